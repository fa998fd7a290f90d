// Chart layout, world range and mapping.
#include "chart/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "state/state.h"

ChartLayout chartLayout;

namespace {

bool HasText(const char* text) { return text && text[0] != 0; }

// Widens an axis whose ends are equal: by half the value each way, or by one
// around 0.
void WidenIfFlat(double* low, double* high) {
  if (*high != *low) return;
  double half = *low == 0 ? 1.0 : std::fabs(*low) * 0.5;
  *low -= half;
  *high += half;
}

// The data range starts at +1.0e20 for its minima and -1.0e20 for its
// maxima, and only a point folded in brings them in order: an axis still
// the wrong way round holds no point at all and is drawn at 0.
void EmptyToZero(double* low, double* high) {
  if (*low > *high) *low = *high = 0;
}

}  // namespace

void ComputeLayout(double width, double height) {
  ChartLayout& layout = chartLayout;
  double charHeight = layout.charHeight;
  double baseMargin = 0.05 * std::min(width, height);
  layout.drawingWidth = width;
  layout.drawingHeight = height;
  // Without documented axes there are no labels or titles to make room for:
  // the ticks are shorter than the base margin.
  layout.leftMargin = baseMargin;
  layout.bottomMargin = baseMargin;
  if (options.documentAxes) {
    layout.leftMargin = layout.bottomMargin = baseMargin + 1.2 * charHeight;
    if (HasText(options.xAxisTitle)) layout.bottomMargin += 1.6 * charHeight;
    if (HasText(options.yAxisTitle)) layout.leftMargin += 1.6 * charHeight;
  }
  layout.dataAreaWidth = width - layout.leftMargin - baseMargin;
  layout.dataAreaHeight = height - layout.bottomMargin - baseMargin;
  if (layout.dataAreaWidth < 0) {
    layout.leftMargin = 0.065 * width;
    layout.dataAreaWidth = 0.85 * width;
  }
  if (layout.dataAreaHeight < 0) {
    layout.bottomMargin = 0.08 * height;
    layout.dataAreaHeight = 0.85 * height;
  }
}

void ComputeWorldRange() {
  ChartLayout& layout = chartLayout;
  if (options.useNewAxesValues) {
    layout.worldXMin = options.xFrom;
    layout.worldXMax = options.xTo;
    layout.worldYMin = options.yFrom;
    layout.worldYMax = options.yTo;
  } else {
    layout.worldXMin = dataRange.dataXMin;
    layout.worldXMax = dataRange.dataXMax;
    layout.worldYMin = dataRange.dataYMin;
    layout.worldYMax = dataRange.dataYMax;
  }
  if (!options.useNewAxesValues) {
    EmptyToZero(&layout.worldXMin, &layout.worldXMax);
    EmptyToZero(&layout.worldYMin, &layout.worldYMax);
  }
  WidenIfFlat(&layout.worldXMin, &layout.worldXMax);
  WidenIfFlat(&layout.worldYMin, &layout.worldYMax);
  layout.ySpan = layout.worldYMax - layout.worldYMin;
  layout.xSpan = layout.worldXMax - layout.worldXMin;
}

LONG TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value <= INT32_MIN) return INT32_MIN;
  if (value >= INT32_MAX) return INT32_MAX;
  return static_cast<LONG>(std::trunc(value));
}
