// The chart renderer. Sections: tick loops; axis lines; the axes; the chart
// title; DrawChart.
#include "chart/draw_chart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "chart/chart_font.h"
#include "chart/draw_graph.h"
#include "chart/layout.h"
#include "chart/legend.h"
#include "chart/ticks.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_fontmetrics.h"
#include "platform/gpi/gpi_ps.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

// What one drawing's axes need besides the layout.
struct AxisDrawing {
  HPS hps;
  bool box;
  double minorTickLength;
  double majorTickLength;
  double labelDrop;  // the k of the label offsets: 0.8 of a labelled tick with the box, 1.4 with axes
};

// One axis as its ticks and texts see it. Along the axis: its world range,
// the mapping of world values to coordinates and the surface's size; across
// it: where its line runs and where the data area's edges stand.
struct Axis {
  bool upward;  // the axis runs up the surface: along is y, across is x
  bool log;     // logarithmic: the world values are powers of ten
  double worldMin, worldMax, span;
  SHORT (*map)(double);
  double scale;  // surface units per world unit along the axis
  double extent;
  LONG line;               // the axis line, at the near edge with the box
  LONG nearEdge, farEdge;  // the box's ticks stand on both
  double labelGap;         // character heights from the labelled ticks' drop to a label's line
  double titleGap;         // the same for the title, from the near edge
  const char* title;
};

void Segment(HPS hps, POINTL from, POINTL to) {
  GpiMove(hps, &from);
  GpiLine(hps, &to);
}

void Text(HPS hps, POINTL at, const char* text) {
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

// The multiples of each decade that carry ticks on a logarithmic axis.
struct DecadeMarks {
  const int* marks;
  int count;
};
const int decadeAll[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
const int decadeRound[] = {1, 2, 5};
const int decadeBetween[] = {2, 3, 4, 5, 6, 7, 8, 9};

// The same as TickLoop on a logarithmic axis: tick(v, k) for the k-th power
// of ten v from start to end that stands for a mark of its decade.
template <typename Tick>
void LogTickLoop(double start, double end, DecadeMarks marks, SHORT (*map)(double), double extent, double reach,
                 Tick tick) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  int count = 0;
  for (double decade = std::floor(start); decade <= end && count < TICK_LOOP_LIMIT; decade += 1) {
    for (int i = 0; i < marks.count && count < TICK_LOOP_LIMIT; ++i) {
      double v = decade + std::log10(static_cast<double>(marks.marks[i]));
      if (v < start - 1e-9 || v > end + 1e-9) continue;
      SHORT at = map(v);
      if (at > SHRT_MIN && at < SHRT_MAX && at >= -reach && at <= extent + reach) tick(v, count);
      ++count;
    }
  }
}

// How far outside the surface a tick's label may begin and still reach it:
// the longest label and the label's drop from the axis.
double LabelReach(const AxisDrawing& axes) {
  const ChartLayout& l = chartLayout;
  return axes.majorTickLength * (1 + axes.labelDrop) + (TICK_LABEL_MAX + 1) * static_cast<double>(l.charWidth) +
         4.0 * l.charHeight;
}

// The label of a labelled tick; blank at 0 when both axes lie at the origin
// (a value, not a power of ten).
void LabelText(const Axis& axis, double v, double majorStep, char label[TICK_LABEL_MAX + 1]) {
  if (axis.log) {
    FormatLogTickLabel(v, label);
    return;
  }
  if (options.xAxisPosition == ID_X_AXIS_ORIGIN && options.yAxisPosition == ID_Y_AXIS_ORIGIN &&
      TickValue(v, majorStep) == 0) {
    label[0] = 0;
    return;
  }
  FormatTickLabel(v, majorStep, label);
}

// The i-th of 1, 2, 5, 10, 20, 50, 100...: the factors that keep multiples
// of a round step round.
double RoundFactor(int i) {
  static const double leads[] = {1, 2, 5};
  return leads[i % 3] * std::pow(10.0, i / 3);
}

// ---- axis lines -----------------------------------------------------------

// The box around the data area, or the line of each axis.
void DrawAxisLines(const AxisDrawing& axes, const Axis& x, const Axis& y) {
  LONG left = y.nearEdge, right = y.farEdge, bottom = x.nearEdge, top = x.farEdge;
  if (axes.box) {
    Segment(axes.hps, {right, bottom}, {left, bottom});
    Segment(axes.hps, {left, top}, {right, top});
    Segment(axes.hps, {left, bottom}, {left, top});
    Segment(axes.hps, {right, top}, {right, bottom});
  } else {
    Segment(axes.hps, {right, x.line}, {left, x.line});
    Segment(axes.hps, {y.line, bottom}, {y.line, top});
  }
}

// ---- the axes ---------------------------------------------------------------

// The surface point at `along` and `across` the axis.
POINTL AxisPoint(const Axis& axis, LONG along, LONG across) {
  return axis.upward ? POINTL{across, along} : POINTL{along, across};
}

// A text from `start` along the axis, its line `gap` character heights
// beyond the labelled ticks' drop from `across`.
void AxisText(const AxisDrawing& axes, const Axis& axis, LONG start, LONG across, double gap, const char* text) {
  double line = across - axes.labelDrop * axes.majorTickLength - gap * chartLayout.charHeight;
  Text(axes.hps, AxisPoint(axis, start, TruncateToLong(line)), text);
}

// The stretch a label takes along its axis, as drawn: centred on the tick
// at `along` by the estimate of its width, and moved inside the surface
// where it would reach past an edge.
struct LabelSpan {
  LONG start, end;
};
LabelSpan SpanOfLabel(const AxisDrawing& axes, const Axis& axis, LONG along, const char* label) {
  LONG length = static_cast<LONG>(strlen(label));
  POINTL box[TXTBOX_COUNT];
  LONG width = CharacterCount(label) * chartLayout.charWidth;
  if (GpiQueryTextBox(axes.hps, length, label, TXTBOX_COUNT, box))
    width = TruncateToLong(std::hypot(box[TXTBOX_CONCAT].x, box[TXTBOX_CONCAT].y));
  LONG start = std::max<LONG>(0, std::min<LONG>(along - HalfWidth(label), TruncateToLong(axis.extent) - width));
  return {start, start + width};
}

// How far apart two labels' stretches lie; negative where they overlap.
LONG LabelGap(LabelSpan a, LabelSpan b) { return std::max(b.start - a.end, a.start - b.end); }

// The ticks of an axis, small and labelled, the labels and the title. The
// texts run in the character direction already set. The ticks run from the
// axis's smaller end to its greater, whichever way round its range is.
void DrawAxis(const AxisDrawing& axes, const Axis& axis) {
  double low = std::min(axis.worldMin, axis.worldMax), high = std::max(axis.worldMin, axis.worldMax);
  // A logarithmic axis is labelled at its decades. With fewer than two in
  // its range it is labelled at every multiple of 1 to 9 of them instead,
  // or at 1, 2 and 5 where those would run together.
  TickSteps steps = axis.log ? TickSteps{1, 1} : ChooseTickSteps(std::fabs(axis.span));
  bool fewDecades = axis.log && std::floor(high + 1e-9) - std::ceil(low - 1e-9) < 1;
  DecadeMarks fewMarks{decadeAll, 9};
  // A tick runs across the axis: inward from both edges with the box, down
  // or to the left from the axis line without it.
  auto tick = [&](double v, double length) {
    LONG along = axis.map(v);
    auto across = [&](LONG from, double to) {
      Segment(axes.hps, AxisPoint(axis, along, from), AxisPoint(axis, along, TruncateToLong(to)));
    };
    if (axes.box) {
      across(axis.nearEdge, axis.nearEdge + length);
      across(axis.farEdge, axis.farEdge - length);
    } else {
      across(axis.line, axis.line - length);
    }
  };
  double reach = LabelReach(axes);
  // Runs label(span, text) for the labels of the ticks that show at
  // multiples of `step`; blank labels are passed over.
  // The labelled ticks at multiples of `step`: tick(v, k).
  auto labelled = [&](double step, auto tick) {
    if (fewDecades && step == 1)
      LogTickLoop(low, high, fewMarks, axis.map, axis.extent, reach, tick);
    else
      TickLoop(low, high, step, axis.map, axis.extent, reach, tick);
  };
  auto labels = [&](double step, auto label) {
    labelled(step, [&](double v, int) {
      char text[TICK_LABEL_MAX + 1];
      LabelText(axis, v, step, text);
      if (text[0] != 0) label(SpanOfLabel(axes, axis, axis.map(v), text), text);
    });
  };
  // Whether the labels at multiples of `step` stand half a character apart;
  // notes the widest label.
  LONG widest = 0, clear = chartLayout.charWidth / 2;
  auto apart = [&](double step) {
    bool apart = true, first = true;
    LabelSpan last{0, 0};
    labels(step, [&](LabelSpan span, const char*) {
      widest = std::max(widest, span.end - span.start);
      if (!first && LabelGap(last, span) < clear) apart = false;
      first = false;
      last = span;
    });
    return apart;
  };
  // Labels that would run together, or ticks closer than a labelled tick is
  // long, are thinned: the labelled ticks go to the multiples of the fewest
  // of 1, 2, 5, 10, 20... labelled steps at which both keep apart (tried from
  // the spacing the widest label needs), so that they stay round, and the
  // small ticks to the fewest steps of that series, dividing it, at which
  // they do; small ticks that alone would crowd are left out.
  double spacing = std::fabs(steps.majorStep * axis.scale), least = axes.majorTickLength;
  double range = high - low;
  auto fits = [&](double every) {
    return every * spacing >= least && (!options.documentAxes || apart(every * steps.majorStep));
  };
  if (fewDecades && !fits(1)) fewMarks = DecadeMarks{decadeRound, 3};
  if (!fits(1)) {
    double needed = std::max(least, options.documentAxes ? static_cast<double>(widest + clear) : 0.0) / spacing;
    int i = 1;
    while (!(RoundFactor(i) >= needed) && RoundFactor(i) * steps.majorStep < range) i++;
    while (!fits(RoundFactor(i)) && RoundFactor(i) * steps.majorStep < range) i++;
    double every = RoundFactor(i);
    int small = 0;
    while (small < i && !(std::fmod(every, RoundFactor(small)) == 0 && RoundFactor(small) * spacing >= least)) small++;
    steps = TickSteps{every * steps.majorStep, RoundFactor(small) * steps.majorStep};
  } else if (!(std::fabs(steps.minorStep * axis.scale) >= least)) {
    steps.minorStep = steps.majorStep;
  }
  // A logarithmic axis labelled at each decade has small ticks at their
  // multiples 2 to 9, while the closest two (9 and 10) keep apart.
  auto small = [&](double v, int) { tick(v, axes.minorTickLength); };
  if (!axis.log || steps.majorStep != 1)
    TickLoop(low, high, steps.minorStep, axis.map, axis.extent, reach, small);
  else if (!fewDecades && std::log10(10.0 / 9) * spacing >= axes.minorTickLength)
    LogTickLoop(low, high, DecadeMarks{decadeBetween, 8}, axis.map, axis.extent, reach, small);
  labelled(steps.majorStep, [&](double v, int) {
    tick(v, axes.majorTickLength);
    if (!options.documentAxes) return;
    char label[TICK_LABEL_MAX + 1];
    LabelText(axis, v, steps.majorStep, label);
    AxisText(axes, axis, SpanOfLabel(axes, axis, axis.map(v), label).start, axis.line, axis.labelGap, label);
  });
  if (options.documentAxes) {
    const char* title = axis.title ? axis.title : "";
    AxisText(axes, axis, axis.map((axis.worldMax + axis.worldMin) / 2) - HalfWidth(title), axis.nearEdge,
             axis.titleGap, title);
  }
}

// The axis lines or the box, then the x axis and the y axis, on a surface
// of width by height units.
void DrawAxes(HPS hps, double width, double height) {
  AxisDrawing axes;
  axes.hps = hps;
  axes.box = options.boxInsteadOfAxes != 0;
  axes.minorTickLength = std::min(width, height) / 150;
  axes.majorTickLength = 2 * axes.minorTickLength;
  axes.labelDrop = axes.box ? 0.8 : 1.4;
  const ChartLayout& l = chartLayout;
  LONG left = MapX(l.worldXMin), right = MapX(l.worldXMax);
  LONG bottom = MapY(l.worldYMin), top = MapY(l.worldYMax);
  LONG xLine = options.xAxisPosition == ID_X_AXIS_ORIGIN && !axes.box ? MapY(0) : bottom;
  LONG yLine = options.yAxisPosition == ID_Y_AXIS_ORIGIN && !axes.box ? MapX(0) : left;
  // The x axis runs along the width, across from the bottom; the y axis up
  // the height, across from the left.
  const Axis x{false, (l.logAxes & LOG_X) != 0, l.worldXMin, l.worldXMax, l.xSpan, MapX, l.dataAreaWidth / l.xSpan, width,
               xLine, bottom,      top,         1.2,     3.0,  options.xAxisTitle};
  const Axis y{true,  (l.logAxes & LOG_Y) != 0, l.worldYMin, l.worldYMax, l.ySpan, MapY, l.dataAreaHeight / l.ySpan, height,
               yLine, left,        right,       0.2,     2.0,  options.yAxisTitle};
  DrawAxisLines(axes, x, y);
  DrawAxis(axes, x);
  GRADIENTL upward{0, 100};  // the y axis's texts read upward
  GpiSetCharAngle(hps, &upward);
  DrawAxis(axes, y);
}

// ---- the chart title --------------------------------------------------------------

// The chart title centred above the data area, in the chart font's face a
// size larger; the character box is put back after it.
void DrawChartTitle(HPS hps, const char* title) {
  const ChartLayout& l = chartLayout;
  // The largest box of the chart font, scaled, stays within 16.16.
  auto larger = [](FIXED side) {
    return static_cast<FIXED>(std::clamp(side * CHART_TITLE_SCALE, -2147483648.0, 2147483647.0));
  };
  SIZEF box{larger(l.charBox.cx), larger(l.charBox.cy)};
  GpiSetCharBox(hps, &box);
  double half = CharacterCount(title) * l.charWidth * CHART_TITLE_SCALE / 2;
  double top = l.bottomMargin + l.dataAreaHeight;
  POINTL at{TruncateToLong(l.leftMargin + l.dataAreaWidth / 2 - half), TruncateToLong(top + 0.8 * l.titleHeight)};
  GpiCharStringAt(hps, &at, static_cast<LONG>(strlen(title)), title);
  GpiSetCharBox(hps, &l.charBox);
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
  if (options.drawAxes) DrawAxes(hps, width, height);
  for (SHORT i = 0; i < graphTable.graphCount && i < MAX_GRAPHS; ++i) DrawGraph(hps, &graphTable.slots[i], toPrinter);
  // The title and the legend read left to right, in black, over the graphs.
  const char* title = ChartTitleText();
  if (title || reportSettings.legend != LEGEND_OFF) {
    GRADIENTL across{100, 0};
    GpiSetCharAngle(hps, &across);
    GpiSetColor(hps, CLR_BLACK);
  }
  if (title) DrawChartTitle(hps, title);
  DrawLegend(hps, width, height, toPrinter);
  if (options.thickLines) GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
}
