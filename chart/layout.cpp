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

// The smallest and the largest value above zero of one axis of the loaded
// graphs; low above high when there is none.
void PositiveRange(bool xAxis, double* low, double* high) {
  *low = HUGE_VAL;
  *high = -HUGE_VAL;
  for (SHORT i = 0; i < graphTable.graphCount && i < MAX_GRAPHS; ++i) {
    const GraphSlot& slot = graphTable.slots[i];
    const double* values = xAxis ? slot.xValues : slot.yValues;
    for (LONG j = 0; j < slot.pointCount; ++j) {
      double v = values[j];
      if (v > 0 && v < HUGE_VAL) {
        *low = std::min(*low, v);
        *high = std::max(*high, v);
      }
    }
  }
}

// A logarithmic axis's world range from its ends in data units: an end at
// or below zero (or no number) takes the positive data's end instead.
void LogRange(bool xAxis, double* low, double* high) {
  double dataLow, dataHigh;
  PositiveRange(xAxis, &dataLow, &dataHigh);
  if (dataLow > dataHigh) dataLow = 1, dataHigh = 10;
  bool reversed = *low > *high;
  double from = *low > 0 ? *low : reversed ? dataHigh : dataLow;
  double to = *high > 0 ? *high : reversed ? dataLow : dataHigh;
  *low = std::log10(from);
  *high = std::log10(to);
  if (*low == *high) *low -= 1, *high += 1;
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
  layout.titleHeight = ChartTitleText() ? CHART_TITLE_SCALE * charHeight : 0;
  layout.dataAreaHeight = height - layout.bottomMargin - baseMargin - 2.0 * layout.titleHeight;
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
  layout.logAxes = reportSettings.logAxes;
  if (layout.logAxes & LOG_X) LogRange(true, &layout.worldXMin, &layout.worldXMax);
  if (layout.logAxes & LOG_Y) LogRange(false, &layout.worldYMin, &layout.worldYMax);
  WidenIfFlat(&layout.worldXMin, &layout.worldXMax);
  WidenIfFlat(&layout.worldYMin, &layout.worldYMax);
  layout.ySpan = layout.worldYMax - layout.worldYMin;
  layout.xSpan = layout.worldXMax - layout.worldXMin;
}

const char* ChartTitleText() {
  if (!reportSettings.titleOn) return nullptr;
  if (reportSettings.chartTitle && reportSettings.chartTitle[0]) return reportSettings.chartTitle;
  static char firstName[GRAPH_NAME_MAX];
  return graphTable.graphCount > 0 ? GraphName(&graphTable.slots[0], firstName) : nullptr;
}

LONG CountPointsLeftOut() {
  LONG log = reportSettings.logAxes, count = 0;
  if (!log) return 0;
  for (SHORT i = 0; i < graphTable.graphCount && i < MAX_GRAPHS; ++i) {
    const GraphSlot& slot = graphTable.slots[i];
    for (LONG j = 0; j < slot.pointCount; ++j)
      if (((log & LOG_X) && slot.xValues[j] <= 0) || ((log & LOG_Y) && slot.yValues[j] <= 0)) count++;
  }
  return count;
}

LONG TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value <= INT32_MIN) return INT32_MIN;
  if (value >= INT32_MAX) return INT32_MAX;
  return static_cast<LONG>(std::trunc(value));
}
