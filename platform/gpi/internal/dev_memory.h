// Internal to the stand-in platform: the memory bitmap device that DevOpenDC
// makes for OD_MEMORY, and the screen resolution it takes by default.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// A memory bitmap device; its font resolution is that of `compatible`, or
// the screen's logical resolution when there is none.
GpiDevice* NewMemoryDevice(const GpiDc* compatible);

// The screen's logical vertical resolution in dots per inch (Qt's).
LONG ScreenResolution();
