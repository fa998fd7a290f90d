// Internal to the stand-in platform: fonts by their face names, and text
// outlines for the devices. The outline of a string in the space's current
// font, size and angle, placed with its baseline at a device point, in Qt's
// top-down coordinates of a surface `surfaceHeight` pels high (a device row
// y is Qt row height - 1 - y).
#pragma once

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <vector>

#include "platform/gpi/gpi_font.h"
#include "platform/gpi/internal/gpi_device.h"

// Fills the metrics that a record takes from the Qt font itself, in the
// font's pixels: the family and face names, em, x height, ascender and
// descender, leadings, character widths, baseline extent, underscore and
// strikeout; the character range, the point size limits and the outline bit
// as every font here has them; the code page, 850. The rest is left as it
// was.
void GpiDescribeFont(const QFont& font, const QString& family, const QString& face, FONTMETRICS* record);

// The Qt font of the space's current character set at its character box.
QFont GpiTextFont(const GpiPs& ps);

// A font name into a record's field of `size` bytes, as UTF-8 cut on a
// character boundary and terminated.
void GpiCopyName(CHAR* to, size_t size, const QString& name);

// The face name of a family's style: the family, followed by the style
// unless that is empty or "Regular" ("DejaVu Sans ExtraLight").
QString GpiFaceName(const QString& family, const QString& style);

// The installed family and style that a face name stands for, ignoring
// case: a family by its name (the style then empty), else the shortest
// family that begins the name, followed by one of its styles. False when
// the name stands for no installed face.
bool GpiResolveFace(const QString& face, QString* family, QString* style);

// Whether any part of the string, its baseline starting at a device point,
// can fall on a surface of the given size: false only when the point lies
// farther from the surface than the string's widest possible extent, so that
// text wholly outside costs no outline.
bool GpiTextMayShow(const GpiPs& ps, DevPoint at, LONG length, double surfaceWidth, double surfaceHeight);

// A text ready to draw: the characters (its bytes read as UTF-8, the one
// encoding of every text from the dialogs to the devices) in runs of one
// font each, every run starting `x` glyph-space pels along the baseline, and
// where glyph space (baseline at y 0, rows top-down) lies on the surface.
// Text in a face of the family's own style is one run.
struct GpiTextRun {
  QString string;
  QFont font;
  double x;
};
struct GpiTextLayout {
  std::vector<GpiTextRun> runs;
  QTransform place;
};
GpiTextLayout GpiLayOutText(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight);

// The outline of the laid-out text on the surface.
QPainterPath GpiTextPath(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight);
