// Internal to the stand-in platform: text outlines for the devices. The
// outline of a string in the space's current font, size and angle, placed
// with its baseline at a device point, in Qt's top-down coordinates of a
// surface `surfaceHeight` pels high (a device row y is Qt row height - 1 - y).
#pragma once

#include <QFont>
#include <QPainterPath>

#include "platform/gpi_device.h"
#include "platform/gpi_font.h"

// Fills the metrics that a record takes from the Qt font itself, in the
// font's pixels: the family and face names, em, x height, ascender and
// descender, leadings, character widths, baseline extent, underscore and
// strikeout; the character range, the point size limits and the outline bit
// as every font here has them; the code page, 850. The rest is left as it
// was.
void GpiDescribeFont(const QFont& font, const QString& family, const QString& face, FONTMETRICS* record);

// The Qt font of the space's current character set at its character box.
QFont GpiTextFont(const GpiPs& ps);

// Whether any part of the string, its baseline starting at a device point,
// can fall on a surface of the given size: false only when the point lies
// farther from the surface than the string's widest possible extent, so that
// text wholly outside costs no outline.
bool GpiTextMayShow(const GpiPs& ps, DevPoint at, LONG length, double surfaceWidth, double surfaceHeight);

QPainterPath GpiTextPath(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight);
