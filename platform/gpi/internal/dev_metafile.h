// Internal to the stand-in platform: the metafile device that DevOpenDC
// makes for OD_METAFILE.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// A metafile device that records every call.
GpiDevice* NewMetafileDevice();
