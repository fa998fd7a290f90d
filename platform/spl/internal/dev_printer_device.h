// Internal to the stand-in platform: what DevEscape asks of the devices
// behind queued printer contexts.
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
