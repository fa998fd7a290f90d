// Internal to the stand-in platform: the device of the recording printer
// driver.
#pragma once

#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/dev_printer.h"

// The device of the recording driver, given a checked open record and the
// printable area its device name gives.
GpiDevice* NewRecorderPrinterDevice(const DEVOPENSTRUC& open, LONG width, LONG height, LONG dotsPerInch);
