// Internal to the stand-in platform: colours as the devices draw them.
#pragma once

#include <cstdint>

#include "platform/gpi/internal/gpi_device.h"

// The default colour table and the RGB value of an index on a space.
void GpiResetColorTable(GpiPs& ps);
uint32_t GpiColorRgb(const GpiPs& ps, LONG index);
// Whether an index draws white (1) on a one-bit surface: the background and
// white do, every other colour draws black.
bool GpiColorIsWhite(LONG index);
