// Internal to the stand-in platform: constructors of the built-in devices
// that DevOpenDC dispatches to.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// A memory bitmap device; its font resolution is that of `compatible`, or
// the screen's logical resolution when there is none.
GpiDevice* NewMemoryDevice(const GpiDc* compatible);

// A metafile device that records every call.
GpiDevice* NewMetafileDevice();

// The screen's logical vertical resolution in dots per inch (Qt's).
LONG ScreenResolution();
