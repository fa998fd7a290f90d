// Placing and drawing the legend.
#include "chart/legend.h"

#include <algorithm>
#include <cstring>

#include "chart/draw_graph.h"
#include "chart/layout.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "state/state.h"

namespace {

// The size of a row, the margin inside the box and the length of a sample,
// from the chart font's estimates.
struct LegendMetrics {
  LONG row, pad, sample;
};

LegendMetrics MetricsOfLegend() {
  const ChartLayout& l = chartLayout;
  return {2 * l.charHeight, l.charWidth, 4 * l.charWidth};
}

SHORT LegendRows() { return std::min<SHORT>(graphTable.graphCount, MAX_GRAPHS); }

// The number of characters of the longest graph name.
LONG LongestName() {
  LONG longest = 0;
  for (SHORT i = 0; i < LegendRows(); ++i) {
    LONG count = 0;
    char buffer[GRAPH_NAME_MAX];
    for (const char* p = GraphName(&graphTable.slots[i], buffer); *p; p++)
      if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) count++;
    longest = std::max(longest, count);
  }
  return longest;
}

// The box of the given size in a corner of the data area.
LegendBox BoxInCorner(LONG corner, LONG width, LONG height, double inset) {
  const ChartLayout& l = chartLayout;
  bool left = corner == LEGEND_TOP_LEFT || corner == LEGEND_BOTTOM_LEFT;
  bool bottom = corner == LEGEND_BOTTOM_LEFT || corner == LEGEND_BOTTOM_RIGHT;
  LONG x = left ? TruncateToLong(l.leftMargin + inset)
                : TruncateToLong(l.leftMargin + l.dataAreaWidth - inset) - width;
  LONG y = bottom ? TruncateToLong(l.bottomMargin + inset)
                  : TruncateToLong(l.bottomMargin + l.dataAreaHeight - inset) - height;
  return {x, y, x + width, y + height, corner};
}

}  // namespace

LegendBox PlaceLegend(double inset) {
  LegendMetrics m = MetricsOfLegend();
  LONG width = 3 * m.pad + m.sample + LongestName() * chartLayout.charWidth;
  LONG height = LegendRows() * m.row + m.pad;
  if (reportSettings.legend != LEGEND_AUTO) return BoxInCorner(reportSettings.legend, width, height, inset);
  const LONG corners[4] = {LEGEND_TOP_RIGHT, LEGEND_TOP_LEFT, LEGEND_BOTTOM_RIGHT, LEGEND_BOTTOM_LEFT};
  LegendBox boxes[4];
  LONG covered[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) boxes[c] = BoxInCorner(corners[c], width, height, inset);
  for (SHORT i = 0; i < LegendRows(); ++i) {
    const GraphSlot& slot = graphTable.slots[i];
    for (LONG j = 0; j < slot.pointCount; ++j) {
      double x = SurfaceX(AxisX(slot.xValues[j])), y = SurfaceY(AxisY(slot.yValues[j]));
      for (int c = 0; c < 4; ++c)
        if (x >= boxes[c].left && x <= boxes[c].right && y >= boxes[c].bottom && y <= boxes[c].top) covered[c]++;
    }
  }
  int fewest = 0;
  for (int c = 1; c < 4; ++c)
    if (covered[c] < covered[fewest]) fewest = c;
  return boxes[fewest];
}

void DrawLegend(HPS hps, double width, double height, LONG toPrinter) {
  if (reportSettings.legend == LEGEND_OFF || LegendRows() <= 0) return;
  LegendMetrics m = MetricsOfLegend();
  // Clear of the labelled ticks that the box draws inward.
  double inset = std::min(width, height) / 75 + chartLayout.charWidth;
  LegendBox box = PlaceLegend(inset);
  GpiSetColor(hps, CLR_BLACK);
  GpiSetLineType(hps, LINETYPE_SOLID);
  POINTL corner{box.left, box.bottom}, opposite{box.right, box.top};
  GpiMove(hps, &corner);
  GpiBox(hps, DRO_OUTLINE, &opposite, 0, 0);
  for (SHORT i = 0; i < LegendRows(); ++i) {
    const GraphSlot& slot = graphTable.slots[i];
    LONG middle = box.top - m.pad / 2 - i * m.row - m.row / 2;
    POINTL from{box.left + m.pad, middle}, to{box.left + m.pad + m.sample, middle};
    if (!toPrinter) GpiSetColor(hps, slot.color);
    GpiSetLineType(hps, slot.lineType);
    if (slot.lineType != LINETYPE_INVISIBLE) {
      GpiMove(hps, &from);
      GpiLine(hps, &to);
    }
    if (slot.markersOn) {
      SIZEF markerBox{options.markerSize, options.markerSize};
      GpiSetMarkerBox(hps, &markerBox);
      GpiSetMarker(hps, slot.markerSymbol);
      POINTL centre{box.left + m.pad + m.sample / 2, middle};
      GpiPolyMarker(hps, 1, &centre);
    }
    GpiSetColor(hps, CLR_BLACK);
    char buffer[GRAPH_NAME_MAX];
    const char* name = GraphName(&slot, buffer);
    POINTL at{to.x + m.pad, middle - chartLayout.charHeight / 2};
    GpiCharStringAt(hps, &at, static_cast<LONG>(strlen(name)), name);
  }
}
