// Internal to the stand-in platform: the handle table of presentation
// spaces.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// A space's record; null for a handle that is not open.
GpiPs* GpiPsFromHandle(HPS hps);
