// Internal to the stand-in platform: the handle table of bitmaps.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// A bitmap's record; null for a handle that is not open.
GpiBitmap* GpiBitmapFromHandle(HBITMAP hbm);
