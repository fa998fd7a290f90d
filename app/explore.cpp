// Zoom, pan and the readout of the main window. Sections: the window's
// layout; taking a range; the steps; the readout.
#include "app/explore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "state/state.h"

ChartLayout windowLayout;

namespace {

// Whether the window has drawn a chart whose layout maps both ways.
bool HasWindowLayout() {
  const ChartLayout& l = windowLayout;
  return l.dataAreaWidth > 0 && l.dataAreaHeight > 0 && std::isfinite(l.xSpan) && std::isfinite(l.ySpan) &&
         l.xSpan != 0 && l.ySpan != 0;
}

// ---- taking a range -----------------------------------------------------------

// The steps taken, oldest first, each as the range it left; the pan in
// progress, by the range it began from.
std::vector<AxisRange> history;
bool panning = false;
bool panStepTaken = false;
AxisRange panStart;

AxisRange CurrentRange() {
  return {options.xFrom, options.xTo, options.yFrom, options.yTo, options.useNewAxesValues};
}

// The range the window shows now, as an explicit one in data units.
AxisRange ShownRange() {
  const ChartLayout& l = windowLayout;
  return {DataX(l, l.worldXMin), DataX(l, l.worldXMax), DataY(l, l.worldYMin), DataY(l, l.worldYMax), 1};
}

// The data that one pel stands for at world value w of an axis: its share
// of the span, or on a logarithmic axis the step of the value it makes.
double PelSizeX(const ChartLayout& l, double w) {
  double pel = l.xSpan / l.dataAreaWidth;
  return l.logAxes & LOG_X ? DataX(l, w + pel) - DataX(l, w) : pel;
}
double PelSizeY(const ChartLayout& l, double w) {
  double pel = l.ySpan / l.dataAreaHeight;
  return l.logAxes & LOG_Y ? DataY(l, w + pel) - DataY(l, w) : pel;
}

void PutRange(const AxisRange& range) {
  options.xFrom = range.xFrom;
  options.xTo = range.xTo;
  options.yFrom = range.yFrom;
  options.yTo = range.yTo;
  options.useNewAxesValues = range.useNewAxesValues;
}

// A value as the Graphic dialog keeps a typed one: in single precision.
double AsTyped(double value) { return static_cast<double>(static_cast<float>(value)); }

// Sets the range as if typed into the Graphic dialog with "Use new axes
// values" on. Refused (0) when an end is no finite number, an axis would
// have no width, or nothing would change. A new step keeps the range it
// leaves.
int TakeRange(AxisRange range, bool newStep) {
  AxisRange typed{AsTyped(range.xFrom), AsTyped(range.xTo), AsTyped(range.yFrom), AsTyped(range.yTo), 1};
  for (double v : {typed.xFrom, typed.xTo, typed.yFrom, typed.yTo})
    if (!std::isfinite(v)) return 0;
  if (typed.xFrom == typed.xTo || typed.yFrom == typed.yTo) return 0;
  AxisRange now = CurrentRange();
  if (now.useNewAxesValues && now.xFrom == typed.xFrom && now.xTo == typed.xTo && now.yFrom == typed.yFrom &&
      now.yTo == typed.yTo)
    return 0;
  if (newStep) history.push_back(now);
  PutRange(typed);
  return 1;
}

}  // namespace

// ---- the window's layout ------------------------------------------------------

void NoteWindowLayout() { windowLayout = chartLayout; }

POINTL WindowPoint(double x, double y) {
  ChartLayout drawing = chartLayout;
  chartLayout = windowLayout;
  POINTL point{MapX(AxisX(x)), MapY(AxisY(y))};
  chartLayout = drawing;
  return point;
}

int IsOverDataArea(double x, double y) {
  const ChartLayout& l = windowLayout;
  if (!HasWindowLayout() || graphTable.graphCount <= 0) return 0;
  return x >= l.leftMargin && x <= l.leftMargin + l.dataAreaWidth && y >= l.bottomMargin &&
         y <= l.bottomMargin + l.dataAreaHeight;
}

// ---- the steps ----------------------------------------------------------------

int ZoomAbout(double x, double y, double xFactor, double yFactor) {
  if (!HasWindowLayout() || !(xFactor > 0) || !(yFactor > 0)) return 0;
  // About the place in world units, which on a logarithmic axis are powers
  // of ten; the range taken is in data units.
  const ChartLayout& l = windowLayout;
  double px = WorldX(l, x), py = WorldY(l, y);
  AxisRange range{DataX(l, px + (l.worldXMin - px) * xFactor), DataX(l, px + (l.worldXMax - px) * xFactor),
                  DataY(l, py + (l.worldYMin - py) * yFactor), DataY(l, py + (l.worldYMax - py) * yFactor), 1};
  return TakeRange(range, true);
}

int ZoomToRectangle(double x1, double y1, double x2, double y2) {
  if (!HasWindowLayout() || !(std::fabs(x2 - x1) >= ZOOM_RECTANGLE_MIN) || !(std::fabs(y2 - y1) >= ZOOM_RECTANGLE_MIN))
    return 0;
  const ChartLayout& l = windowLayout;
  AxisRange range{DataX(l, WorldX(l, std::min(x1, x2))), DataX(l, WorldX(l, std::max(x1, x2))),
                  DataY(l, WorldY(l, std::min(y1, y2))), DataY(l, WorldY(l, std::max(y1, y2))), 1};
  return TakeRange(range, true);
}

void BeginPan() {
  panning = true;
  panStepTaken = false;
  panStart = ShownRange();
}

int PanBy(double dx, double dy) {
  if (!HasWindowLayout()) return 0;
  const ChartLayout& l = windowLayout;
  AxisRange from = panning ? panStart : ShownRange();
  double shiftX = dx * l.xSpan / l.dataAreaWidth, shiftY = dy * l.ySpan / l.dataAreaHeight;
  AxisRange range{DataX(l, AxisX(l, from.xFrom) - shiftX), DataX(l, AxisX(l, from.xTo) - shiftX),
                  DataY(l, AxisY(l, from.yFrom) - shiftY), DataY(l, AxisY(l, from.yTo) - shiftY), 1};
  int taken = TakeRange(range, !(panning && panStepTaken));
  if (taken && panning) panStepTaken = true;
  return taken;
}

void EndPan() { panning = false; }

int ZoomBack() {
  if (history.empty()) return 0;
  PutRange(history.back());
  history.pop_back();
  return 1;
}

int ResetZoom() {
  if (history.empty()) return 0;
  PutRange(history.front());
  history.clear();
  return 1;
}

int CanZoomBack() { return history.empty() ? 0 : 1; }

void ForgetZoom() {
  history.clear();
  panning = false;
}

// ---- the readout --------------------------------------------------------------

void FormatCoordinate(double value, double pelSize, char* text, size_t size) {
  if (size == 0) return;
  pelSize = std::fabs(pelSize);
  if (!std::isfinite(value) || !(pelSize > 0) || !std::isfinite(pelSize)) {
    snprintf(text, size, "%g", value);
    return;
  }
  // The decimal places at which one pel's distance shows.
  int decimals = static_cast<int>(std::ceil(-std::log10(pelSize)));
  if (decimals < 0) decimals = 0;
  if (decimals <= 6 && std::fabs(value) < 1e15) {
    snprintf(text, size, "%.*f", decimals, value);
    return;
  }
  // Exponent form with the significant digits the pel tells apart, at most
  // the 15 that a double holds.
  double magnitude = value == 0 ? pelSize : std::fabs(value);
  double digits = std::clamp(std::ceil(std::log10(magnitude / pelSize)), 2.0, 14.0);
  snprintf(text, size, "%.*e", static_cast<int>(digits), value);
}

void FormatPointerReadout(double x, double y, char* text, size_t size) {
  const ChartLayout& l = windowLayout;
  char xText[40], yText[40];
  double wx = WorldX(l, x), wy = WorldY(l, y);
  FormatCoordinate(DataX(l, wx), PelSizeX(l, wx), xText, sizeof xText);
  FormatCoordinate(DataY(l, wy), PelSizeY(l, wy), yText, sizeof yText);
  snprintf(text, size, "x %s  y %s", xText, yText);
}

NearestPoint FindNearestPoint(double x, double y) {
  NearestPoint best{-1, 0};
  if (!HasWindowLayout()) return best;
  const ChartLayout& l = windowLayout;
  double xScale = l.dataAreaWidth / l.xSpan, yScale = l.dataAreaHeight / l.ySpan;
  double wx = WorldX(l, x), wy = WorldY(l, y);
  double bestDistance = HUGE_VAL;
  // The squared distance on the surface of point j of a slot from the place.
  auto distance = [&](const GraphSlot& slot, LONG j) {
    double dx = (AxisX(l, slot.xValues[j]) - wx) * xScale, dy = (AxisY(l, slot.yValues[j]) - wy) * yScale;
    return dx * dx + dy * dy;
  };
  for (SHORT g = 0; g < graphTable.graphCount && g < MAX_GRAPHS; ++g) {
    const GraphSlot& slot = graphTable.slots[g];
    auto consider = [&](LONG j) {
      double d = distance(slot, j);
      if (d < bestDistance) {
        bestDistance = d;
        best = {g, j};
      }
    };
    if (!slot.xAscending) {
      for (LONG j = 0; j < slot.pointCount; ++j) consider(j);
      continue;
    }
    // In ascending x the search goes out both ways from the place's x and
    // stops where x alone lies farther than the best distance.
    const double* xs = slot.xValues;
    LONG start = static_cast<LONG>(std::lower_bound(xs, xs + slot.pointCount, DataX(l, wx)) - xs);
    for (LONG j = start; j < slot.pointCount; ++j) {
      double dx = (AxisX(l, xs[j]) - wx) * xScale;
      if (dx * dx > bestDistance) break;
      consider(j);
    }
    for (LONG j = start - 1; j >= 0; --j) {
      double dx = (AxisX(l, xs[j]) - wx) * xScale;
      if (dx * dx > bestDistance) break;
      consider(j);
    }
  }
  return best;
}

void FormatPointReadout(NearestPoint point, LONG line, char* text, size_t size) {
  if (point.graph < 0 || point.graph >= graphTable.graphCount) {
    if (size) text[0] = 0;
    return;
  }
  const GraphSlot& slot = graphTable.slots[point.graph];
  const ChartLayout& l = windowLayout;
  char xText[40], yText[40];
  double x = slot.xValues[point.index], y = slot.yValues[point.index];
  FormatCoordinate(x, PelSizeX(l, AxisX(l, x)), xText, sizeof xText);
  FormatCoordinate(y, PelSizeY(l, AxisY(l, y)), yText, sizeof yText);
  const char* name = slot.fileName ? slot.fileName : "";
  const char* slash = strrchr(name, '/');
  name = slash ? slash + 1 : name;
  if (line > 0) snprintf(text, size, "x %s  y %s  %s line %ld", xText, yText, name, static_cast<long>(line));
  else snprintf(text, size, "x %s  y %s  %s", xText, yText, name);
}
