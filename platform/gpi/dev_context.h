// Device contexts: DevOpenDC for memory bitmaps and metafiles (the printer
// opens through the same call), DevCloseDC, DevQueryCaps.
#pragma once

#include "platform/os2def.h"

#define OD_SCREEN 0
#define OD_QUEUED 2
#define OD_DIRECT 5
#define OD_INFO 6
#define OD_METAFILE 7
#define OD_MEMORY 8
#define OD_METAFILE_NOQUERY 9

#define DEV_ERROR 0
#define DEV_OK 1
#define HDC_ERROR ((HDC)-1)

// Capability indexes of DevQueryCaps.
#define CAPS_FAMILY 0
#define CAPS_IO_CAPS 1
#define CAPS_TECHNOLOGY 2
// Answers of CAPS_TECHNOLOGY: a window's context is a raster display; the
// stand-in tells no other kind.
#define CAPS_TECH_UNKNOWN 0
#define CAPS_TECH_RASTER_DISPLAY 2
#define CAPS_DRIVER_VERSION 3
#define CAPS_WIDTH 4
#define CAPS_HEIGHT 5
#define CAPS_WIDTH_IN_CHARS 6
#define CAPS_HEIGHT_IN_CHARS 7
#define CAPS_HORIZONTAL_RESOLUTION 8
#define CAPS_VERTICAL_RESOLUTION 9
#define CAPS_CHAR_WIDTH 10
#define CAPS_CHAR_HEIGHT 11
#define CAPS_COLORS 14
#define CAPS_COLOR_PLANES 15
#define CAPS_COLOR_BITCOUNT 16
#define CAPS_HORIZONTAL_FONT_RES 37
#define CAPS_VERTICAL_FONT_RES 38

// The open data of DevOpenDC: an array of `lCount` text pointers (logical
// address, driver name, driver data, ...); the printer's record fills it.
typedef PSZ* PDEVOPENDATA;

// Opens a device context of type OD_MEMORY (a memory bitmap device taking
// the font resolution of hdcComp, or the screen's when hdcComp is 0) or
// OD_METAFILE (a recorder of every call; see dev_metafile.h). Other types
// give DEV_ERROR (0) unless a device for them is built in.
HDC DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp);

// Closes a device context, and destroys the presentation space still
// associated with it. DEV_OK, or DEV_ERROR for a bad handle.
LHANDLE DevCloseDC(HDC hdc);

// Fills alArray with lCount capabilities from index lStart: sizes in pels,
// resolutions in pels per metre (CAPS_*_RESOLUTION) and dots per inch
// (CAPS_*_FONT_RES), colours, the technology. Unknown indexes give 0.
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, LONG* alArray);
