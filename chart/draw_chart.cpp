// The chart renderer. Sections: tick loops; axis lines; the x axis; the
// y axis; DrawChart.
#include "chart/draw_chart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "state/state.h"
#include "chart/chart_font.h"
#include "chart/draw_graph.h"
#include "chart/layout.h"
#include "chart/ticks.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "resources/ids.h"

namespace {

// What one drawing's axes need besides the layout.
struct AxisDrawing {
  HPS hps;
  double width, height;  // the surface
  bool box;
  double minorTickLength;
  double majorTickLength;
  double labelDrop;  // the k of the label offsets: 0.8 of a labelled tick with the box, 1.4 with axes
};

void Segment(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1) {
  POINTL from{x0, y0}, to{x1, y1};
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void Text(HPS hps, LONG x, LONG y, const char* text) {
  POINTL at{x, y};
  GpiCharStringAt(hps, &at, static_cast<LONG>(strlen(text)), text);
}

// The number of characters of a UTF-8 text: the bytes that start one.
LONG CharacterCount(const char* text) {
  LONG count = 0;
  for (const char* p = text; *p; p++)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) count++;
  return count;
}

// Half the estimated width of a text, for centring it on a point.
LONG HalfWidth(const char* text) { return CharacterCount(text) * chartLayout.charWidth / 2; }

// ---- tick loops ---------------------------------------------------------------

// Runs tick(v, k) for the k-th v (from 0) from the first multiple of step
// not below start while v is not above end, adding step each time. Only ticks that can show are
// drawn: one whose coordinate along the axis (`map`) lies farther outside
// the surface's 0 to `extent` than `reach`, or was held to the 16-bit range,
// costs nothing.
template <typename Tick>
void TickLoop(double start, double end, double step, SHORT (*map)(double), double extent, double reach, Tick tick) {
  if (!(step > 0) || !std::isfinite(step)) return;
  double v = FirstTick(start, step);
  for (int count = 0; v <= end && count < TICK_LOOP_LIMIT; ++count) {
    SHORT at = map(v);
    if (at > SHRT_MIN && at < SHRT_MAX && at >= -reach && at <= extent + reach) tick(v, count);
    double next = v + step;
    if (next == v) break;
    v = next;
  }
}

// No span below 10^100 gets more labelled ticks than this from
// ChooseTickSteps; such an axis keeps every label, however small the surface.
constexpr double ordinaryLabelLimit = 100;

// Every how many labelled ticks one gets its label: every one, unless the
// axis has more labels than any ordinary span (spans beyond 10^100 have
// thousands) and more than lines of text fit along the surface's `extent`,
// where labels would only pile up on each other; then they are thinned
// evenly to about that many.
long LabelEvery(double start, double end, double step, double extent) {
  double labels = std::floor((end - FirstTick(start, step)) / step) + 1;
  double room = extent / std::max<LONG>(chartLayout.charHeight, 1) + 2;
  if (!(labels > room && labels > ordinaryLabelLimit)) return 1;
  return static_cast<long>(std::min(std::ceil(labels / room), static_cast<double>(TICK_LOOP_LIMIT)));
}

// How far outside the surface a tick's label may begin and still reach it:
// the longest label and the label's drop from the axis.
double LabelReach(const AxisDrawing& axes) {
  const ChartLayout& l = chartLayout;
  return axes.majorTickLength * (1 + axes.labelDrop) + (TICK_LABEL_MAX + 1) * static_cast<double>(l.charWidth) +
         4.0 * l.charHeight;
}

// The label of a labelled tick; blank at 0 when both axes lie at the origin.
void LabelText(double v, double majorStep, char label[TICK_LABEL_MAX + 1]) {
  if (options.xAxisPosition == ID_X_AXIS_ORIGIN && options.yAxisPosition == ID_Y_AXIS_ORIGIN && v == 0) {
    label[0] = 0;
    return;
  }
  FormatTickLabel(v, majorStep, label);
}

// ---- axis lines -----------------------------------------------------------

void DrawAxisLines(const AxisDrawing& axes) {
  const ChartLayout& l = chartLayout;
  LONG left = MapX(l.worldXMin), right = MapX(l.worldXMax);
  LONG bottom = MapY(l.worldYMin), top = MapY(l.worldYMax);
  if (axes.box) {
    Segment(axes.hps, right, bottom, left, bottom);
    Segment(axes.hps, left, top, right, top);
    Segment(axes.hps, left, bottom, left, top);
    Segment(axes.hps, right, top, right, bottom);
  } else {
    LONG y0 = options.xAxisPosition == ID_X_AXIS_ORIGIN ? MapY(0) : bottom;
    LONG x0 = options.yAxisPosition == ID_Y_AXIS_ORIGIN ? MapX(0) : left;
    Segment(axes.hps, right, y0, left, y0);
    Segment(axes.hps, x0, bottom, x0, top);
  }
}

// ---- the x axis -------------------------------------------------------------

void DrawXAxis(const AxisDrawing& axes) {
  const ChartLayout& l = chartLayout;
  TickSteps steps = ChooseTickSteps(l.xSpan);
  LONG baseline = (options.xAxisPosition == ID_X_AXIS_ORIGIN && !axes.box) ? MapY(0) : MapY(l.worldYMin);
  auto tick = [&](double v, double length) {
    LONG x = MapX(v);
    if (axes.box) {
      LONG bottom = MapY(l.worldYMin), top = MapY(l.worldYMax);
      Segment(axes.hps, x, bottom, x, TruncateToLong(bottom + length));
      Segment(axes.hps, x, top, x, TruncateToLong(top - length));
    } else {
      Segment(axes.hps, x, baseline, x, TruncateToLong(baseline - length));
    }
  };
  double reach = LabelReach(axes);
  TickLoop(l.worldXMin, l.worldXMax, steps.minorStep, MapX, axes.width, reach,
           [&](double v, int) { tick(v, axes.minorTickLength); });
  long every = LabelEvery(l.worldXMin, l.worldXMax, steps.majorStep, axes.width);
  TickLoop(l.worldXMin, l.worldXMax, steps.majorStep, MapX, axes.width, reach, [&](double v, int k) {
    tick(v, axes.majorTickLength);
    if (!options.documentAxes || k % every != 0) return;
    char label[TICK_LABEL_MAX + 1];
    LabelText(v, steps.majorStep, label);
    Text(axes.hps, MapX(v) - HalfWidth(label),
         TruncateToLong(baseline - axes.labelDrop * axes.majorTickLength - 1.2 * l.charHeight), label);
  });
  if (options.documentAxes) {
    const char* title = options.xAxisTitle ? options.xAxisTitle : "";
    Text(axes.hps, MapX((l.worldXMax + l.worldXMin) / 2) - HalfWidth(title),
         TruncateToLong(MapY(l.worldYMin) - axes.labelDrop * axes.majorTickLength - 3.0 * l.charHeight), title);
  }
}

// ---- the y axis -------------------------------------------------------------

void DrawYAxis(const AxisDrawing& axes) {
  const ChartLayout& l = chartLayout;
  TickSteps steps = ChooseTickSteps(l.ySpan);
  LONG baseline = (options.yAxisPosition == ID_Y_AXIS_ORIGIN && !axes.box) ? MapX(0) : MapX(l.worldXMin);
  GRADIENTL upward{0, 100};
  GpiSetCharAngle(axes.hps, &upward);
  auto tick = [&](double v, double length) {
    LONG y = MapY(v);
    if (axes.box) {
      LONG left = MapX(l.worldXMin), right = MapX(l.worldXMax);
      Segment(axes.hps, left, y, TruncateToLong(left + length), y);
      Segment(axes.hps, right, y, TruncateToLong(right - length), y);
    } else {
      Segment(axes.hps, baseline, y, TruncateToLong(baseline - length), y);
    }
  };
  double reach = LabelReach(axes);
  TickLoop(l.worldYMin, l.worldYMax, steps.minorStep, MapY, axes.height, reach,
           [&](double v, int) { tick(v, axes.minorTickLength); });
  long every = LabelEvery(l.worldYMin, l.worldYMax, steps.majorStep, axes.height);
  TickLoop(l.worldYMin, l.worldYMax, steps.majorStep, MapY, axes.height, reach, [&](double v, int k) {
    tick(v, axes.majorTickLength);
    if (!options.documentAxes || k % every != 0) return;
    char label[TICK_LABEL_MAX + 1];
    LabelText(v, steps.majorStep, label);
    Text(axes.hps, TruncateToLong(baseline - axes.labelDrop * axes.majorTickLength - 0.2 * l.charHeight),
         MapY(v) - HalfWidth(label), label);
  });
  if (options.documentAxes) {
    const char* title = options.yAxisTitle ? options.yAxisTitle : "";
    Text(axes.hps, TruncateToLong(MapX(l.worldXMin) - axes.labelDrop * axes.majorTickLength - 2 * l.charHeight),
         MapY((l.worldYMax + l.worldYMin) / 2) - HalfWidth(title), title);
  }
}

}  // namespace

// ---- DrawChart -----------------------------------------------------------------

void DrawChart(HPS hps, double width, double height, LONG toPrinter) {
  if (graphTable.graphCount <= 0) return;
  if (options.thickLines) GpiSetLineWidth(hps, LINEWIDTH_THICK);
  SetupChartFont(hps, width, height, toPrinter);
  ComputeLayout(width, height);
  ComputeWorldRange();
  GpiSetColor(hps, CLR_BLACK);
  if (options.drawFrame) {
    POINTL origin{0, 0}, corner{TruncateToLong(width - 1), TruncateToLong(height - 1)};
    GpiMove(hps, &origin);
    GpiBox(hps, DRO_OUTLINE, &corner, 0, 0);
  }
  if (options.drawAxes) {
    AxisDrawing axes;
    axes.hps = hps;
    axes.width = width;
    axes.height = height;
    axes.box = options.boxInsteadOfAxes != 0;
    axes.minorTickLength = std::min(width, height) / 150;
    axes.majorTickLength = 2 * axes.minorTickLength;
    axes.labelDrop = axes.box ? 0.8 : 1.4;
    DrawAxisLines(axes);
    DrawXAxis(axes);
    DrawYAxis(axes);
  }
  for (SHORT i = 0; i < graphTable.graphCount && i < MAX_GRAPHS; ++i) DrawGraph(hps, &graphTable.slots[i], toPrinter);
  if (options.thickLines) GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
}
