// Chart font set-up.
#include "chart/chart_font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chart/layout.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_font.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/gpi_transform.h"
#include "state/state.h"

namespace {

// The resolution assumed when the surface cannot tell its own, and the
// largest character box in pels.
constexpr LONG FALLBACK_RESOLUTION = 96;
constexpr LONG CHAR_BOX_MAX = 32767;

}  // namespace

LONG ChartFontPixelHeight(LONG dotsPerInch, FIXED pointSize) {
  // Whole units of resolution x points, without the 32-bit limit of 16.16.
  int64_t product = (static_cast<int64_t>(dotsPerInch) * pointSize) / 65536;
  int64_t pixels = (product + 36) / 72 + 1;
  if (pixels > CHAR_BOX_MAX + 1) pixels = CHAR_BOX_MAX + 1;
  if (pixels < -CHAR_BOX_MAX) pixels = -CHAR_BOX_MAX;
  return static_cast<LONG>(pixels);
}

LONG SetupChartFont(HPS hps, double, double, LONG) {
  GpiSetCharMode(hps, CM_MODE3);
  GpiLoadFonts(hab, "fonts");
  FONTMETRICS fonts[20];
  LONG fontCount = 20;
  GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &fontCount, sizeof(FONTMETRICS), fonts);
  if (!options.fontChosen) {
    // The second font listed is the desktop's default face; with fewer the
    // first stands in, and with none the match number 0 asks for the default.
    if (fontCount >= 2) fontAttrs.lMatch = fonts[1].lMatch;
    else if (fontCount == 1) fontAttrs.lMatch = fonts[0].lMatch;
    else fontAttrs.lMatch = 0;
  }
  LONG resolution = FALLBACK_RESOLUTION;
  BOOL success = FALSE;
  HDC hdc = GpiQueryDevice(hps);
  if (hdc != 0 && hdc != HDC_ERROR) {
    success = DevQueryCaps(hdc, CAPS_VERTICAL_FONT_RES, 1, &resolution);
    if (!success || resolution <= 0) resolution = FALLBACK_RESOLUTION;
  }
  LONG pixelHeight = ChartFontPixelHeight(resolution, options.textPointSize);
  POINTL points[2] = {{0, 1}, {0, pixelHeight}};
  if (success) success = GpiConvert(hps, CVTC_DEVICE, CVTC_WORLD, 2, points);
  // The converted points may lie anywhere in 32 bits on a space of any size.
  int64_t height = int64_t{points[1].y} - points[0].y;
  LONG boxHeight = static_cast<LONG>(std::clamp<int64_t>(height, -CHAR_BOX_MAX, CHAR_BOX_MAX));
  if (success) {
    STR8 name;
    memcpy(name.str, windowTitle, sizeof name.str);
    GpiCreateLogFont(hps, &name, CHART_FONT_ID, &fontAttrs);
    GpiSetCharSet(hps, CHART_FONT_ID);
  }
  ChartLayout& layout = chartLayout;
  layout.charBox.cx = layout.charBox.cy = boxHeight * 65536;
  if (success) GpiSetCharBox(hps, &layout.charBox);
  layout.charWidth = layout.charBox.cx / 110000;
  layout.charHeight = layout.charBox.cy / 100000;
  return layout.charHeight;
}
