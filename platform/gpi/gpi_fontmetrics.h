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
