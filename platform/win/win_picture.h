// Pictures of the program's resources: icons and bitmaps, each kept as one
// or more versions of different sizes in XPM form (rows of characters, one
// character per pixel, with a colour table in front).
#pragma once

#include "platform/os2def.h"

#define PICTURE_ICON 1
#define PICTURE_BITMAP 2

struct PICTURERES {
  ULONG kind;  // PICTURE_ICON or PICTURE_BITMAP
  ULONG id;
  const char* const* xpm;
};

