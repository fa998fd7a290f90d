// The metrics of a presentation space's current font: GpiQueryFontMetrics.
#pragma once

#include "platform/gpi/gpi_font.h"
#include "platform/os2def.h"

// The default character set of a space (the device's default font).
#define LCID_DEFAULT 0

// Fills the first lMetricsLength bytes (at most sizeof(FONTMETRICS)) of
// pfmMetrics with the metrics of the space's current font at its current
// character box, in device pels: family and face name, em height, x height,
// ascender and descender, average and maximum character width, baseline
// extent, weight and width class, device resolution, nominal point size in
// decipoints, type, definition (outline) and selection bits, and the match
// number GpiQueryFonts gives the family. Kerning, panose and the sub- and
// superscript sizes are 0. FALSE for a bad handle or length.
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics);

// The points of GpiQueryTextBox.
#define TXTBOX_TOPLEFT 0
#define TXTBOX_BOTTOMLEFT 1
#define TXTBOX_TOPRIGHT 2
#define TXTBOX_BOTTOMRIGHT 3
#define TXTBOX_CONCAT 4
#define TXTBOX_COUNT 5

// The box that the lCount1 bytes of UTF-8 text at pchString take when
// GpiCharStringAt draws them at (0, 0) with the space's current font,
// character box and angle: the first lCount2 (at most TXTBOX_COUNT) of its
// corners from the ascender to the descender and the point where text drawn
// next would start, in world coordinates. FALSE for a bad handle or count.
BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pchString, LONG lCount2, POINTL* aptlPoints);
