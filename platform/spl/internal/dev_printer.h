// Internal to the stand-in platform: the queued printer context that
// DevOpenDC makes for OD_QUEUED from its open data, and the recorder's
// device names.
#pragma once

#include "platform/gpi/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/dev_printer.h"

// The printable area of a recorder device name "<width>x<height>@<dpi>";
// false when the name does not read so, or a value is not positive.
bool ParseRecorderDeviceName(const char* deviceName, LONG* width, LONG* height, LONG* dotsPerInch);

// A device for the open data of DevOpenDC (up to nine DEVOPENSTRUC fields):
// the driver named there, with its job properties; null when the driver is
// unknown, its job properties are missing or not its own, or it refuses.
GpiDevice* NewQueuedPrinterDevice(LONG count, const PDEVOPENDATA openData);
