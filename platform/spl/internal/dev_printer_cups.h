// Internal to the stand-in platform: the device of the CUPS printer driver.
#pragma once

#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/dev_printer.h"

// The device of the CUPS driver, given a checked open record.
GpiDevice* NewCupsPrinterDevice(const DEVOPENSTRUC& open);
