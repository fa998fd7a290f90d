// Internal to the stand-in platform: the devices behind queued printer
// contexts, what DevEscape asks of them, and their construction from the
// open record, which DevOpenDC dispatches to for OD_QUEUED.
#pragma once

#include <string>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/dev_printer.h"

// What a printer device adds to its drawing surface (a GpiDevice whose area
// is the printable area, origin at its lower left): one document between
// StartDoc and EndDoc. Printer devices derive from a GpiDevice and this.
class QueuedPrinterDevice {
 public:
  virtual ~QueuedPrinterDevice() = default;
  // Starts the job under its name; false when the printer refuses.
  virtual bool StartDoc(const std::string& documentName) = 0;
  // Ends the page and hands the job to the queue; false when that fails.
  // *jobNumber is the queue's number of the job, 0 when it is not known.
  virtual bool EndDoc(LONG* jobNumber) = 0;
};

// The printable area of a recorder device name "<width>x<height>@<dpi>";
// false when the name does not read so, or a value is not positive.
bool ParseRecorderDeviceName(const char* deviceName, LONG* width, LONG* height, LONG* dotsPerInch);

// A device for the open data of DevOpenDC (up to nine DEVOPENSTRUC fields):
// the driver named there, with its job properties; null when the driver is
// unknown, its job properties are missing or not its own, or it refuses.
GpiDevice* NewQueuedPrinterDevice(LONG count, const PDEVOPENDATA openData);

// The devices of the two drivers, given a checked open record.
GpiDevice* NewCupsPrinterDevice(const DEVOPENSTRUC& open);
GpiDevice* NewRecorderPrinterDevice(const DEVOPENSTRUC& open, LONG width, LONG height, LONG dotsPerInch);
