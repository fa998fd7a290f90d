// Graphics presentation spaces and their attributes: creation over a device
// context, the drawing attributes (colour, line type and width, marker symbol
// and box, character mode, angle, set and box) and erasing.
#pragma once

#include "platform/os2def.h"

#define GPI_ERROR 0
#define GPI_OK 1
#define GPI_ALTERROR (-1)

// Page units, type and association options of GpiCreatePS.
#define PU_ARBITRARY 0x0004
#define PU_PELS 0x0008
#define PU_LOMETRIC 0x000C
#define PU_HIMETRIC 0x0010
#define PU_LOENGLISH 0x0014
#define PU_HIENGLISH 0x0018
#define PU_TWIPS 0x001C
#define GPIF_DEFAULT 0x0000
#define GPIT_NORMAL 0x0000
#define GPIT_MICRO 0x1000
#define GPIA_NOASSOC 0x0000
#define GPIA_ASSOC 0x4000

// Line types.
#define LINETYPE_DEFAULT 0
#define LINETYPE_DOT 1
#define LINETYPE_SHORTDASH 2
#define LINETYPE_DASHDOT 3
#define LINETYPE_DOUBLEDOT 4
#define LINETYPE_LONGDASH 5
#define LINETYPE_DASHDOUBLEDOT 6
#define LINETYPE_SOLID 7
#define LINETYPE_INVISIBLE 8
#define LINETYPE_ALTERNATE 9

// Cosmetic line widths (16.16).
#define LINEWIDTH_DEFAULT 0
#define LINEWIDTH_NORMAL 0x00010000
#define LINEWIDTH_THICK 0x00020000

// Marker symbols.
#define MARKSYM_DEFAULT 0
#define MARKSYM_CROSS 1
#define MARKSYM_PLUS 2
#define MARKSYM_DIAMOND 3
#define MARKSYM_SQUARE 4
#define MARKSYM_SIXPOINTSTAR 5
#define MARKSYM_EIGHTPOINTSTAR 6
#define MARKSYM_SOLIDDIAMOND 7
#define MARKSYM_SOLIDSQUARE 8
#define MARKSYM_DOT 9
#define MARKSYM_SMALLCIRCLE 10

// Character modes.
#define CM_DEFAULT 0
#define CM_MODE1 1
#define CM_MODE2 2
#define CM_MODE3 3

// Creates a presentation space on `hdc`. Only associated micro spaces exist
// here: the page units are PU_PELS or PU_LOMETRIC (others fall back to pels),
// and a page in PU_LOMETRIC lies on the device's pels at its resolution;
// the size is ignored (the device's own) but on an image of a page (a PNG
// device), whose page of psizlSize units is spread over its pels, the first
// and last units of each side on its first and last pels. 0 when hdc is not
// a device context or already has a space.
HPS GpiCreatePS(HAB hab, HDC hdc, const SIZEL* psizlSize, ULONG flOptions);

// Destroys a presentation space; its device context stays open.
BOOL GpiDestroyPS(HPS hps);

// The device context of a space; HDC_ERROR (-1) for a bad handle.
HDC GpiQueryDevice(HPS hps);

// Attribute setters: each takes effect for later drawing. Queries return the
// current value (GPI_ERROR / 0 for a bad handle).
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);
BOOL GpiSetLineType(HPS hps, LONG lLineType);
LONG GpiQueryLineType(HPS hps);
BOOL GpiSetLineWidth(HPS hps, FIXED fxLineWidth);
FIXED GpiQueryLineWidth(HPS hps);
BOOL GpiSetMarker(HPS hps, LONG lSymbol);
LONG GpiQueryMarker(HPS hps);
BOOL GpiSetMarkerBox(HPS hps, const SIZEF* psizfxBox);
BOOL GpiSetCharMode(HPS hps, LONG lMode);
LONG GpiQueryCharMode(HPS hps);
BOOL GpiSetCharAngle(HPS hps, const GRADIENTL* pgradlAngle);
BOOL GpiSetCharSet(HPS hps, LONG llcid);
LONG GpiQueryCharSet(HPS hps);
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox);
BOOL GpiQueryCharBox(HPS hps, SIZEF* psizfxSize);
BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint);

// Fills the whole surface with the background colour (index 0 of the colour
// table; white unless the table was loaded otherwise).
BOOL GpiErase(HPS hps);
