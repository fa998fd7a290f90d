// Internal to the stand-in platform: the recorder's device names.
#pragma once

#include "platform/os2def.h"

// The printable area of a recorder device name "<width>x<height>@<dpi>";
// false when the name does not read so, or a value is not positive.
bool ParseRecorderDeviceName(const char* deviceName, LONG* width, LONG* height, LONG* dotsPerInch);
