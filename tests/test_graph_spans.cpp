// The spans a load notes in a graph's slot: what NoteGraphSpans finds for
// short and long graphs, and that a drawing with the noted spans is the
// drawing without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "app/graph_spans.h"
#include "chart/draw_chart.h"
#include "chart/draw_graph.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_ps.h"
#include "tests/support/chart_state.h"
#include "tests/support/gpi_recording.h"

namespace {

using GraphSpans = ChartStateTest;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The span of the values one by one.
ValueSpan SpanOneByOne(const double* values, LONG count) {
  ValueSpan span{*std::min_element(values, values + count), *std::max_element(values, values + count), 1};
  for (LONG i = 0; i < count; i++) span.finite = span.finite && std::isfinite(values[i]);
  return span;
}

// Whether two recordings hold the same calls, every point included.
bool SameCalls(const std::vector<GpiCall>& a, const std::vector<GpiCall>& b) {
  auto samePoints = [](const std::vector<POINTL>& p, const std::vector<POINTL>& q) {
    return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                      [](const POINTL& u, const POINTL& v) { return u.x == v.x && u.y == v.y; });
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const GpiCall& u, const GpiCall& v) {
    return u.name == v.name && u.args == v.args && u.text == v.text && samePoints(u.points, v.points);
  });
}

void ExpectSpan(const ValueSpan& noted, const ValueSpan& expected, const char* what) {
  EXPECT_EQ(noted.finite, expected.finite) << what;
  if (!expected.finite) return;  // the ends of a span that is not finite are of no use
  EXPECT_EQ(noted.low, expected.low) << what;
  EXPECT_EQ(noted.high, expected.high) << what;
}

// Short graphs go through one thread, long ones through several: an end or
// a value that is not finite in any slice, the first and the last included,
// is found.
TEST_F(GraphSpans, NotedSpansAreThoseOfAllPoints) {
  const LONG longCount = (LONG(1) << 20) + 3;
  struct Case {
    const char* what;
    LONG count;
    LONG at;  // where `x` and `y` replace the saw's values; -1: nowhere
    double x, y;
  };
  const Case cases[] = {
      {"one point", 1, -1, 0, 0},
      {"five points, a low y last", 5, 4, 2, -3},
      {"long, a high x first", longCount, 0, 1e300, 1},
      {"long, a low y last", longCount, longCount - 1, longCount, -1e300},
      {"long, an infinite x in the middle", longCount, longCount / 2, inf, 2},
      {"long, no number for y last", longCount, longCount - 1, 3, nan},
      {"long, minus infinity for y first", longCount, 0, 0, -inf},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    GraphSlot* slot = AddSawGraph(c.count);
    if (c.at >= 0) {
      slot->xValues[c.at] = c.x;
      slot->yValues[c.at] = c.y;
    }
    NoteGraphSpans(slot);
    EXPECT_EQ(slot->spansNoted, 1) << c.what;
    ExpectSpan(slot->xSpan, SpanOneByOne(slot->xValues, c.count), c.what);
    ExpectSpan(slot->ySpan, SpanOneByOne(slot->yValues, c.count), c.what);
  }
}

TEST_F(GraphSpans, AnEmptiedSlotHasNoSpans) {
  NoteGraphSpans(AddSawGraph(10));
  ASSERT_EQ(graphTable.slots[0].spansNoted, 1);
  DiscardGraphs();
  EXPECT_EQ(graphTable.slots[0].spansNoted, 0);
}

// Graphs of several chunks that all map and that do not (a point far
// beyond the range the axes are held to, a value that is not finite) are
// drawn by the same calls with their spans noted as without them.
TEST_F(GraphSpans, ADrawingWithNotedSpansIsTheDrawingWithout) {
  struct Case {
    const char* what;
    double x, y;  // point 100's
  };
  const Case cases[] = {{"every point maps", 100, 2}, {"a point far above", 100, 1e12}, {"no number", nan, 2}};
  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  for (const Case& c : cases) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    GraphSlot* slot = AddSawGraph(2 * GRAPH_CHUNK + 50);
    slot->xValues[100] = c.x;
    slot->yValues[100] = c.y;
    options.useNewAxesValues = 1;
    options.xFrom = 0;
    options.xTo = 2 * GRAPH_CHUNK + 50;
    options.yFrom = 0;
    options.yTo = 7;
    std::vector<std::vector<GpiCall>> drawings;
    for (int noted = 0; noted < 2; noted++) {
      if (noted) NoteGraphSpans(slot);
      MetafileClear(dc);
      DrawChart(ps, 640, 480, 0);
      drawings.push_back(*MetafileCalls(dc));
    }
    ASSERT_EQ(slot->spansNoted, 1) << c.what;
    EXPECT_TRUE(SameCalls(drawings[0], drawings[1])) << c.what << "\n" << DumpRecording(drawings[1]);
    EXPECT_GT(drawings[0].size(), 3u) << c.what;
  }
  DevCloseDC(dc);
}

}  // namespace
