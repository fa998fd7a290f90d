// What the chart draws: DrawGraph's and DrawChart's call sequences on the
// metafile device, and pixels of a chart rendered into a memory bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "chart/draw_chart.h"
#include "chart/draw_graph.h"
#include "chart/layout.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "resources/ids.h"
#include "tests/support/chart_state.h"
#include "tests/support/gpi_recording.h"
#include "tests/support/memory_surface.h"

namespace {

std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class ChartDrawTest : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
    SIZEL size{0, 0};
    ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    MetafileClear(dc);
  }
  void TearDown() override {
    DevCloseDC(dc);
    ChartStateTest::TearDown();
  }
  const std::vector<GpiCall>& Calls() const { return *MetafileCalls(dc); }
  // The recorded calls with one of the given names.
  std::vector<GpiCall> Only(std::initializer_list<const char*> names) const {
    std::vector<GpiCall> kept;
    for (const GpiCall& call : Calls())
      for (const char* name : names)
        if (call.name == name) kept.push_back(call);
    return kept;
  }
  // A chart of one graph from (xFrom, yFrom) to (xTo, yTo), the axes held
  // to the graph's range, drawn afresh with the box or with axes on a surface
  // of width by height units.
  void DrawRangeChart(double xFrom, double xTo, double yFrom, double yTo, double width, double height,
                      bool box = true) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    options.boxInsteadOfAxes = box;
    AddGraph({xFrom, xTo}, {yFrom, yTo});
    options.useNewAxesValues = 1;
    options.xFrom = xFrom;
    options.xTo = xTo;
    options.yFrom = yFrom;
    options.yTo = yTo;
    MetafileClear(dc);
    DrawChart(ps, width, height, 0);
  }
  // The same from (0, 0) to (xTo, 1), 200 units high.
  void DrawXAxisChart(double xTo, double width) { DrawRangeChart(0, xTo, 0, 1, width, 200); }
  // The texts drawn before the character angle turns for the y axis: the x
  // labels and the x-axis title.
  std::vector<std::string> XAxisTexts() const {
    std::vector<std::string> texts;
    for (const GpiCall& call : Calls()) {
      if (call.name == "GpiSetCharAngle") break;
      if (call.name == "GpiCharStringAt") texts.push_back(call.text);
    }
    return texts;
  }
  // The texts drawn after the character angle turns: the y labels and the
  // y-axis title.
  std::vector<std::string> YAxisTexts() const {
    std::vector<std::string> texts;
    bool upward = false;
    for (const GpiCall& call : Calls()) {
      if (call.name == "GpiSetCharAngle") upward = true;
      if (upward && call.name == "GpiCharStringAt") texts.push_back(call.text);
    }
    return texts;
  }
  // A text drawn along an axis: its text and where it starts and ends along
  // the axis, by the estimate that centres it (charWidth per character).
  struct AxisLabel {
    std::string text;
    bool upward;
    LONG start, end;
  };
  // Every text of the drawing, the titles among them.
  std::vector<AxisLabel> AxisLabels() const {
    std::vector<AxisLabel> labels;
    bool upward = false;
    for (const GpiCall& call : Calls()) {
      if (call.name == "GpiSetCharAngle") upward = true;
      if (call.name != "GpiCharStringAt") continue;
      LONG start = upward ? call.points[0].y : call.points[0].x;
      labels.push_back({call.text, upward, start, start + call.args[0] * chartLayout.charWidth});
    }
    return labels;
  }
  // A layout that maps every value to itself.
  static void IdentityLayout() {
    chartLayout.leftMargin = chartLayout.bottomMargin = 0;
    chartLayout.dataAreaWidth = chartLayout.dataAreaHeight = 1;
    chartLayout.worldXMin = chartLayout.worldYMin = 0;
    chartLayout.worldXMax = chartLayout.worldYMax = 1;
    chartLayout.xSpan = chartLayout.ySpan = 1;
  }
  HDC dc = 0;
  HPS ps = 0;
};

// ---- DrawGraph -------------------------------------------------------------------

// A graph in ascending x drawn on a range a hundredth of its own: only its
// points that can show on the 100-unit drawing area are drawn, from the
// last one left of it to the first one right of it, with the markers'
// reach besides (10 + 8 + 1 units); every other point as before. A graph
// not known to ascend is drawn whole.
TEST_F(ChartDrawTest, AGraphInAscendingXIsDrawnOverTheSpanThatShows) {
  IdentityLayout();
  chartLayout.dataAreaWidth = 100;
  chartLayout.drawingWidth = 100;
  chartLayout.worldXMin = 5000;
  chartLayout.worldXMax = 5100;
  chartLayout.xSpan = 100;
  GraphSlot* slot = AddSawGraph(10000, LINETYPE_SOLID, MARKSYM_DIAMOND, CLR_RED);
  struct Case {
    LONG ascending;
    LONG drawn;
    LONG firstX, lastX;
  } cases[] = {{1, 141, -20, 120}, {0, 10000, -5000, 4999}};
  for (const Case& c : cases) {
    slot->xAscending = c.ascending;
    MetafileClear(dc);
    DrawGraph(ps, slot, 0);
    std::vector<POINTL> line, markers;
    for (const GpiCall& call : Only({"GpiMove", "GpiPolyLine"})) line.insert(line.end(), call.points.begin(), call.points.end());
    for (const GpiCall& call : Only({"GpiPolyMarker"})) markers.insert(markers.end(), call.points.begin(), call.points.end());
    SCOPED_TRACE(c.ascending);
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(LONG(markers.size()), c.drawn);
    EXPECT_EQ(markers.front().x, c.firstX);
    EXPECT_EQ(markers.back().x, c.lastX);
    EXPECT_EQ(line.front().x, c.firstX);
    EXPECT_EQ(line.back().x, c.lastX);
    for (size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i].y, (c.firstX + 5000 + LONG(i)) % 7) << i;
  }
}

TEST_F(ChartDrawTest, GraphOfOneChunkWithMarkers) {
  IdentityLayout();
  GraphSlot* slot = AddSawGraph(3500, LINETYPE_SOLID, MARKSYM_DIAMOND, CLR_RED);
  DrawGraph(ps, slot, 0);
  static const std::vector<std::string> expected = {
      "GpiSetColor 2",
      "GpiSetLineType 7",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 3",
      "GpiMove (0,0)",
      "GpiPolyLine 3499 [3499] (1,1)..(3499,6)",
      "GpiPolyMarker 3500 [3500] (0,0)..(3499,6)",
  };
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, OnePointMoreThanAChunk) {
  IdentityLayout();
  GraphSlot* slot = AddSawGraph(3501, LINETYPE_DOT, MARKSYM_CROSS, CLR_BLUE);
  DrawGraph(ps, slot, 0);
  static const std::vector<std::string> expected = {
      "GpiSetColor 1",
      "GpiSetLineType 1",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 1",
      "GpiMove (0,0)",
      "GpiPolyLine 3500 [3500] (0,0)..(3499,6)",
      "GpiPolyLine 1 (3500,0)",
      "GpiPolyMarker 3500 [3500] (0,0)..(3499,6)",
      "GpiPolyMarker 1 (3500,0)",
  };
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, TwoChunksExactlyEndWithAnEmptyCall) {
  IdentityLayout();
  options.markerSize = MAKEFIXED(7, 0);
  GraphSlot* slot = AddSawGraph(7000, LINETYPE_LONGDASH, MARKSYM_SOLIDSQUARE, CLR_DARKGREEN);
  DrawGraph(ps, slot, 0);
  static const std::vector<std::string> expected = {
      "GpiSetColor 12",
      "GpiSetLineType 5",
      "GpiSetMarkerBox 458752 458752",
      "GpiSetMarker 8",
      "GpiMove (0,0)",
      "GpiPolyLine 3500 [3500] (0,0)..(3499,6)",
      "GpiPolyLine 3500 [3500] (3500,0)..(6999,6)",
      "GpiPolyLine 0",
      "GpiPolyMarker 3500 [3500] (0,0)..(3499,6)",
      "GpiPolyMarker 3500 [3500] (3500,0)..(6999,6)",
      "GpiPolyMarker 0",
  };
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
  // The chunks together hold every point in order: the line is unbroken.
  std::vector<POINTL> drawn;
  for (const GpiCall& call : Only({"GpiPolyLine"})) drawn.insert(drawn.end(), call.points.begin(), call.points.end());
  ASSERT_EQ(drawn.size(), 7000u);
  for (LONG i = 0; i < 7000; ++i) {
    ASSERT_EQ(drawn[static_cast<size_t>(i)].x, i);
    ASSERT_EQ(drawn[static_cast<size_t>(i)].y, i % 7);
  }
}

// Each chunk is mapped on its own: on a layout that scales and shifts, every
// point of every chunk, of the line and of the markers alike, is the point
// MapX and MapY give, for graphs of one chunk, of a chunk and a rest, and of
// whole chunks.
TEST_F(ChartDrawTest, EveryChunkHoldsItsOwnPointsAsTheyMap) {
  for (LONG count : {2, 3500, 3501, 10499, 10500}) {
    ResetApplicationState();
    MetafileClear(dc);
    chartLayout.leftMargin = 31.5;
    chartLayout.bottomMargin = -7.25;
    chartLayout.dataAreaWidth = 1600;
    chartLayout.dataAreaHeight = 900;
    chartLayout.worldXMin = -3;
    chartLayout.worldYMin = -2;
    chartLayout.xSpan = count + 5;
    chartLayout.ySpan = 11;
    GraphSlot* slot = AddSawGraph(count, LINETYPE_SOLID, MARKSYM_CROSS, CLR_RED);
    DrawGraph(ps, slot, 0);
    std::vector<POINTL> expected;
    for (LONG i = 0; i < count; ++i) expected.push_back({MapX(slot->xValues[i]), MapY(slot->yValues[i])});
    std::vector<GpiCall> moves = Only({"GpiMove"});
    ASSERT_EQ(moves.size(), 1u) << count;
    // A graph of one chunk draws its line from the move on; a longer one
    // starts its first chunk where the move stands.
    std::vector<POINTL> line, markers;
    if (count <= GRAPH_CHUNK) line = moves[0].points;
    for (const GpiCall& call : Only({"GpiPolyLine"})) {
      EXPECT_LE(call.points.size(), size_t{GRAPH_CHUNK});
      line.insert(line.end(), call.points.begin(), call.points.end());
    }
    for (const GpiCall& call : Only({"GpiPolyMarker"})) markers.insert(markers.end(), call.points.begin(), call.points.end());
    auto same = [](const std::vector<POINTL>& a, const std::vector<POINTL>& b) {
      return a.size() == b.size() &&
             std::equal(a.begin(), a.end(), b.begin(), [](POINTL p, POINTL q) { return p.x == q.x && p.y == q.y; });
    };
    EXPECT_TRUE(same(moves[0].points, {expected[0]})) << count;
    EXPECT_TRUE(same(line, expected)) << count;
    EXPECT_TRUE(same(markers, expected)) << count;
  }
}

TEST_F(ChartDrawTest, InvisibleLineWithMarkersDrawsOnlyMarkers) {
  IdentityLayout();
  GraphSlot* slot = AddSawGraph(8000, LINETYPE_INVISIBLE, MARKSYM_PLUS, CLR_BLACK);
  DrawGraph(ps, slot, 0);
  static const std::vector<std::string> expected = {
      "GpiSetColor -1",
      "GpiSetLineType 8",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 2",
      "GpiPolyMarker 3500 [3500] (0,0)..(3499,6)",
      "GpiPolyMarker 3500 [3500] (3500,0)..(6999,6)",
      "GpiPolyMarker 1000 [1000] (7000,0)..(7999,5)",
  };
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, InvisibleLineWithoutMarkersLeavesNoTrace) {
  IdentityLayout();
  GraphSlot* slot = AddSawGraph(10, LINETYPE_INVISIBLE, 0, CLR_BLUE);
  DrawGraph(ps, slot, 0);
  EXPECT_TRUE(CallsMatch({"GpiSetColor 1", "GpiSetLineType 8"}, Calls())) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, PrinterDrawsEveryGraphInTheCurrentBlack) {
  IdentityLayout();
  GraphSlot* slot = AddSawGraph(3, LINETYPE_SHORTDASH, 0, CLR_RED);
  DrawGraph(ps, slot, 1);
  static const std::vector<std::string> expected = {
      "GpiSetLineType 2",
      "GpiMove (0,0)",
      "GpiPolyLine 2 (1,1) (2,2)",
  };
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
}

// A point without a coordinate (an infinite value, or a place beyond the
// 16-bit range) sends the graph the clipped way: the line breaks at an
// infinite point and resumes at the next finite one, a segment that leaves
// the coordinate range is cut where it leaves and keeps its direction, and
// markers stand only on points with a coordinate.
TEST_F(ChartDrawTest, LinesBreakAtInfinitePointsAndAreClippedAtTheCoordinateRange) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<double> xs, ys;
    std::vector<std::string> calls;  // after the style calls
  };
  const Case cases[] = {
      {"a far point on the line y = x / 2 keeps the line straight",
       {0, 100, 1e6},
       {0, 50, 5e5},
       {"GpiMove (0,0)", "GpiPolyLine 2 (100,50) (32767,16383)", "GpiPolyMarker 2 (0,0) (100,50)"}},
      {"a far point below and to the left",
       {-1e9, 10, 20},
       {-1e9, 10, 0},
       {"GpiMove (-32768,-32768)", "GpiPolyLine 2 (10,10) (20,0)", "GpiPolyMarker 2 (10,10) (20,0)"}},
      {"out to a far point and back: the line resumes where it comes back",
       {0, 1e6, 10},
       {0, 0, 10},
       {"GpiMove (0,0)", "GpiPolyLine 1 (32767,0)", "GpiMove (32767,9)", "GpiPolyLine 1 (10,10)",
        "GpiPolyMarker 2 (0,0) (10,10)"}},
      {"a segment wholly beyond the range is left out",
       {0, 40000, 50000, 10},
       {0, 40000, 40000, 10},
       {"GpiMove (0,0)", "GpiPolyLine 1 (32767,32767)", "GpiMove (32767,26214)", "GpiPolyLine 1 (10,10)",
        "GpiPolyMarker 2 (0,0) (10,10)"}},
      {"an infinite point breaks the line and has no marker",
       {0, 10, inf, 20, 30},
       {0, 10, 5, 20, 10},
       {"GpiMove (0,0)", "GpiPolyLine 1 (10,10)", "GpiMove (20,20)", "GpiPolyLine 1 (30,10)",
        "GpiPolyMarker 4 (0,0) (10,10) (20,20) (30,10)"}},
      {"an infinite y breaks it too", {0, 10, 20}, {0, -inf, 20}, {"GpiPolyMarker 2 (0,0) (20,20)"}},
      {"infinite points only: nothing at all", {inf, -inf, 3}, {1, 2, inf}, {}},
  };
  const std::vector<std::string> style = {"GpiSetColor 2", "GpiSetLineType 7", "GpiSetMarkerBox 655360 655360",
                                          "GpiSetMarker 1"};
  for (const Case& c : cases) {
    ResetApplicationState();
    MetafileClear(dc);
    IdentityLayout();
    GraphSlot* slot = AddGraph(c.xs, c.ys, LINETYPE_SOLID, MARKSYM_CROSS, CLR_RED);
    DrawGraph(ps, slot, 0);
    EXPECT_TRUE(CallsMatch(Join(style, c.calls), Calls())) << c.what << "\n" << DumpRecording(Calls());
  }
}

// The graph goes the clipped way exactly when some point has no coordinate,
// wherever in the graph that point stands and whichever way the axis runs:
// a graph of 4000 points that goes the mapped way starts its first chunk at
// point 0, the clipped way at point 1.
TEST_F(ChartDrawTest, TheClippedWayExactlyWhenSomePointHasNoCoordinate) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    bool yAxis;       // the odd point's value is its y, else its x
    double span;      // of the axis (negative: the axis runs the other way)
    double value;     // of point 2000
    bool mapped;
  };
  const Case cases[] = {
      {"just inside the top", false, 1, 32767.99, true},
      {"on the top's far edge", false, 1, 32768, false},
      {"just inside the bottom", false, 1, -32768.99, true},
      {"on the bottom's far edge", false, 1, -32769, false},
      {"reversed axis, just inside", false, -1, -32767.99, true},
      {"reversed axis, beyond", false, -1, 32769, false},
      {"y just inside", true, 1, 32767.5, true},
      {"y beyond", true, 1, -40000, false},
      {"an infinite x", false, 1, inf, false},
      {"a NaN y", true, 1, std::nan(""), false},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    MetafileClear(dc);
    IdentityLayout();
    std::vector<double> xs, ys;
    for (int i = 0; i < 4000; ++i) {
      xs.push_back(c.span < 0 ? -i : i);
      ys.push_back(i % 7);
    }
    (c.yAxis ? ys : xs)[2000] = c.value;
    (c.yAxis ? chartLayout.ySpan : chartLayout.xSpan) = c.span;
    GraphSlot* slot = AddGraph(xs, ys);
    DrawGraph(ps, slot, 0);
    std::vector<GpiCall> lines = Only({"GpiPolyLine"});
    ASSERT_FALSE(lines.empty()) << c.what;
    ASSERT_FALSE(lines[0].points.empty()) << c.what;
    EXPECT_EQ(lines[0].points[0].x == 0 && lines[0].points[0].y == 0, c.mapped) << c.what << "\n"
                                                                                 << DumpRecording(Calls());
  }
}

TEST_F(ChartDrawTest, AClippedLineStillGoesInChunks) {
  // 5000 points, then an infinite one: one run of 4999 segments.
  std::vector<double> xs, ys;
  for (int i = 0; i < 5000; ++i) {
    xs.push_back(i);
    ys.push_back(i % 7);
  }
  xs.push_back(std::numeric_limits<double>::infinity());
  ys.push_back(0);
  IdentityLayout();
  GraphSlot* slot = AddGraph(xs, ys, LINETYPE_SOLID, MARKSYM_CROSS, CLR_RED);
  DrawGraph(ps, slot, 0);
  EXPECT_TRUE(CallsMatch({"GpiMove (0,0)", "GpiPolyLine 3500 [3500] (1,1)..(3500,0)",
                          "GpiPolyLine 1499 [1499] (3501,1)..(4999,1)", "GpiPolyMarker 3500 [3500] (0,0)..(3499,6)",
                          "GpiPolyMarker 1500 [1500] (3500,0)..(4999,1)"},
                         Only({"GpiMove", "GpiPolyLine", "GpiPolyMarker"})))
      << DumpRecording(Calls());
}

// ---- DrawChart -------------------------------------------------------------------

// The chart font's set-up on a 96 dpi surface with 8-point text: a box of 11
// pels, charWidth 6 and charHeight 7.
const std::vector<std::string> fontSetup = {
    "GpiSetCharMode 3",
    "GpiQueryFonts 3 20 228",
    "GpiQueryDevice",
    "DevQueryCaps 38 1",
    "GpiConvert 5 1 2 (0,1) (0,12)",
    "GpiCreateLogFont 70 2 0 \"ZEKO 1.2\"",
    "GpiSetCharSet 70",
    "GpiSetCharBox 720896 720896",
};

std::vector<GpiCall> Slice(const std::vector<GpiCall>& calls, size_t from, size_t count) {
  if (from >= calls.size()) return {};
  return std::vector<GpiCall>(calls.begin() + static_cast<long>(from),
                              calls.begin() + static_cast<long>(std::min(calls.size(), from + count)));
}

// The chart of the examples below: 300 x 200 pels, x from 0 to 40 (ticks every
// 2.5, labels every 5), y from 0 to 4.5 (ticks every 0.25, labels every 0.5),
// both titles set: the margins are 29.6 at the left and bottom and 10 at the
// right and top, so X(0) = 29, X(40) = 290, Y(0) = 29, Y(4.5) = 190. Ticks
// are 1.33 and 2.67 pels long.
class ChartSequenceTest : public ChartDrawTest {
 protected:
  void SetUp() override {
    ChartDrawTest::SetUp();
    SetAxisTitle(&options.xAxisTitle, "x");
    SetAxisTitle(&options.yAxisTitle, "y");
    AddGraph({0, 40}, {0, 4.5});
  }
};

TEST_F(ChartSequenceTest, BoxWithInwardTicksLabelsAndTitles) {
  DrawChart(ps, 300, 200, 0);
  const std::vector<GpiCall>& calls = Calls();
  static const std::vector<std::string> head = {
      "GpiSetColor -1",
      "GpiMove (290,29)", "GpiLine (29,29)",    // bottom edge
      "GpiMove (29,190)", "GpiLine (290,190)",  // top edge
      "GpiMove (29,29)", "GpiLine (29,190)",    // left edge
      "GpiMove (290,190)", "GpiLine (290,29)",  // right edge
      "GpiMove (29,29)", "GpiLine (29,30)",     // small tick at x = 0, up from the bottom
      "GpiMove (29,190)", "GpiLine (29,188)",   // and down from the top
      "GpiMove (45,29)", "GpiLine (45,30)",     // x = 2.5
  };
  EXPECT_TRUE(CallsMatch(Join(fontSetup, head), Slice(calls, 0, fontSetup.size() + head.size())))
      << DumpRecording(calls);
  // The first labelled x tick follows the seventeen small ones.
  static const std::vector<std::string> firstLabelled = {
      "GpiMove (29,29)", "GpiLine (29,31)", "GpiMove (29,190)", "GpiLine (29,187)", "GpiCharStringAt 1 (26,18) \"0\"",
  };
  EXPECT_TRUE(CallsMatch(firstLabelled, Slice(calls, fontSetup.size() + 9 + 17 * 4, 5))) << DumpRecording(calls);
  static const std::vector<std::string> texts = {
      "GpiCharStringAt 1 (26,18) \"0\"",    "GpiCharStringAt 1 (59,18) \"5\"",    "GpiCharStringAt 2 (88,18) \"10\"",
      "GpiCharStringAt 2 (121,18) \"15\"",  "GpiCharStringAt 2 (153,18) \"20\"",  "GpiCharStringAt 2 (186,18) \"25\"",
      "GpiCharStringAt 2 (218,18) \"30\"",  "GpiCharStringAt 2 (251,18) \"35\"",  "GpiCharStringAt 2 (284,18) \"40\"",
      "GpiCharStringAt 1 (156,5) \"x\"",    "GpiSetCharAngle 0 100",
      "GpiCharStringAt 1 (25,26) \"0\"",    "GpiCharStringAt 3 (25,38) \"0.5\"",  "GpiCharStringAt 1 (25,62) \"1\"",
      "GpiCharStringAt 3 (25,74) \"1.5\"",  "GpiCharStringAt 1 (25,97) \"2\"",    "GpiCharStringAt 3 (25,109) \"2.5\"",
      "GpiCharStringAt 1 (25,133) \"3\"",   "GpiCharStringAt 3 (25,145) \"3.5\"", "GpiCharStringAt 1 (25,169) \"4\"",
      "GpiCharStringAt 3 (25,181) \"4.5\"", "GpiCharStringAt 1 (12,106) \"y\"",
  };
  EXPECT_TRUE(CallsMatch(texts, Only({"GpiCharStringAt", "GpiSetCharAngle"}))) << DumpRecording(calls);
  // Every tick is two segments with the box: x 17 + 9, y 19 + 10; then the graph.
  EXPECT_EQ(Only({"GpiLine"}).size(), 4u + 2 * (17 + 9) + 2 * (19 + 10));
  static const std::vector<std::string> tail = {
      "GpiSetColor -1", "GpiSetLineType 7", "GpiMove (29,29)", "GpiPolyLine 1 (290,190)",
  };
  EXPECT_TRUE(CallsMatch(tail, Slice(calls, calls.size() - 4, 4))) << DumpRecording(calls);
}

// A title is centred by its characters, not its bytes: "äöü" is three
// characters in six bytes of UTF-8, "µs" two in three.
TEST_F(ChartSequenceTest, TitlesAreCentredByTheirCharacters) {
  SetAxisTitle(&options.xAxisTitle, "\xc3\xa4\xc3\xb6\xc3\xbc");
  SetAxisTitle(&options.yAxisTitle, "\xc2\xb5s");
  DrawChart(ps, 300, 200, 0);
  std::vector<GpiCall> texts = Only({"GpiCharStringAt"});
  ASSERT_GE(texts.size(), 2u);
  auto xTitle = std::find_if(texts.begin(), texts.end(), [](const GpiCall& c) { return c.text.size() == 6; });
  ASSERT_NE(xTitle, texts.end());
  // X(20) = 159, less 3 x 6 / 2; Y(2.25) = 109, less 2 x 6 / 2.
  EXPECT_EQ(FormatCall(*xTitle), "GpiCharStringAt 6 (150,5) \"\xc3\xa4\xc3\xb6\xc3\xbc\"");
  EXPECT_EQ(FormatCall(texts.back()), "GpiCharStringAt 3 (12,103) \"\xc2\xb5s\"");
}

TEST_F(ChartSequenceTest, AxesWithOutwardTicks) {
  options.boxInsteadOfAxes = 0;
  DrawChart(ps, 300, 200, 0);
  const std::vector<GpiCall>& calls = Calls();
  static const std::vector<std::string> head = {
      "GpiSetColor -1",
      "GpiMove (290,29)", "GpiLine (29,29)",  // x axis
      "GpiMove (29,29)", "GpiLine (29,190)",  // y axis
      "GpiMove (29,29)", "GpiLine (29,27)",   // small tick at x = 0, down from the axis
      "GpiMove (45,29)", "GpiLine (45,27)",
  };
  EXPECT_TRUE(CallsMatch(Join(fontSetup, head), Slice(calls, 0, fontSetup.size() + head.size())))
      << DumpRecording(calls);
  static const std::vector<std::string> firstLabelled = {
      "GpiMove (29,29)", "GpiLine (29,26)", "GpiCharStringAt 1 (26,16) \"0\"",
  };
  EXPECT_TRUE(CallsMatch(firstLabelled, Slice(calls, fontSetup.size() + 5 + 17 * 2, 3))) << DumpRecording(calls);
  std::vector<GpiCall> texts = Only({"GpiCharStringAt"});
  ASSERT_EQ(texts.size(), 21u);
  EXPECT_EQ(FormatCall(texts[9]), "GpiCharStringAt 1 (156,4) \"x\"");
  EXPECT_EQ(FormatCall(texts[10]), "GpiCharStringAt 1 (23,26) \"0\"");
  EXPECT_EQ(FormatCall(texts[20]), "GpiCharStringAt 1 (11,106) \"y\"");
  // y ticks point left of the axis.
  std::vector<GpiCall> lines = Only({"GpiMove", "GpiLine"});
  EXPECT_EQ(FormatCall(lines[4 + 2 * (17 + 9)]), "GpiMove (29,29)");
  EXPECT_EQ(FormatCall(lines[4 + 2 * (17 + 9) + 1]), "GpiLine (27,29)");
  EXPECT_EQ(Only({"GpiLine"}).size(), 2u + (17 + 9) + (19 + 10));
}

TEST_F(ChartSequenceTest, XAxisAtTheOriginBelowTheData) {
  options.boxInsteadOfAxes = 0;
  options.xAxisPosition = ID_X_AXIS_ORIGIN;
  options.useNewAxesValues = 1;
  options.xFrom = 0;
  options.xTo = 40;
  options.yFrom = 5;
  options.yTo = 10;
  DrawChart(ps, 300, 200, 0);
  // Y(0) = -130: the axis, its ticks and labels lie there; the title stays
  // below Y(5) = 29.
  std::vector<GpiCall> lines = Only({"GpiMove", "GpiLine"});
  EXPECT_EQ(FormatCall(lines[0]), "GpiMove (290,-130)");
  EXPECT_EQ(FormatCall(lines[1]), "GpiLine (29,-130)");
  EXPECT_EQ(FormatCall(lines[5]), "GpiLine (29,-131)");
  std::vector<GpiCall> texts = Only({"GpiCharStringAt"});
  EXPECT_EQ(FormatCall(texts[0]), "GpiCharStringAt 1 (26,-142) \"0\"");
  EXPECT_EQ(FormatCall(texts[9]), "GpiCharStringAt 1 (156,4) \"x\"");
}

TEST_F(ChartSequenceTest, BothAxesAtTheOriginBlankTheLabelsAtZero) {
  options.boxInsteadOfAxes = 0;
  options.useNewAxesValues = 1;
  options.xFrom = -20;
  options.xTo = 20;
  options.yFrom = -2;
  options.yTo = 2;
  auto labelsAtZero = [&]() {
    std::vector<std::string> found;
    for (const GpiCall& call : Only({"GpiCharStringAt"}))
      if (call.args[0] == 0 || call.text == "0") found.push_back(call.text.empty() ? "(blank)" : call.text);
    return found;
  };
  options.xAxisPosition = ID_X_AXIS_ORIGIN;
  options.yAxisPosition = ID_Y_AXIS_ORIGIN;
  DrawChart(ps, 300, 200, 0);
  EXPECT_EQ(labelsAtZero(), (std::vector<std::string>{"(blank)", "(blank)"}));
  std::vector<GpiCall> lines = Only({"GpiMove", "GpiLine"});
  // The axes cross at X(0) = 159 and Y(0) = 109.
  EXPECT_EQ(FormatCall(lines[0]), "GpiMove (290,109)");
  EXPECT_EQ(FormatCall(lines[2]), "GpiMove (159,29)");
  MetafileClear(dc);
  options.yAxisPosition = ID_Y_AXIS_LEFT;
  DrawChart(ps, 300, 200, 0);
  EXPECT_EQ(labelsAtZero(), (std::vector<std::string>{"0", "0"}));
}

TEST_F(ChartSequenceTest, UndocumentedAxesHaveTicksButNoTexts) {
  options.documentAxes = 0;
  DrawChart(ps, 300, 200, 0);
  EXPECT_TRUE(Only({"GpiCharStringAt"}).empty()) << DumpRecording(Calls());
  // The margins are the base margin: X(0) = 10, X(40) = 290, Y(0) = 10.
  static const std::vector<std::string> head = {
      "GpiSetColor -1", "GpiMove (290,10)", "GpiLine (10,10)", "GpiMove (10,190)", "GpiLine (290,190)",
  };
  EXPECT_TRUE(CallsMatch(Join(fontSetup, head), Slice(Calls(), 0, fontSetup.size() + head.size())))
      << DumpRecording(Calls());
  EXPECT_EQ(Only({"GpiLine"}).size(), 4u + 2 * (17 + 9) + 2 * (19 + 10) + 0);
}

TEST_F(ChartSequenceTest, WithoutAxesOnlyFrameAndGraphs) {
  options.drawAxes = 0;
  options.drawFrame = 1;
  options.thickLines = 1;
  DrawChart(ps, 300, 200, 0);
  static const std::vector<std::string> rest = {
      "GpiSetColor -1",
      "GpiMove (0,0)",
      "GpiBox 2 0 0 (299,199)",
      "GpiSetColor -1",
      "GpiSetLineType 7",
      "GpiMove (29,29)",
      "GpiPolyLine 1 (290,190)",
      "GpiSetLineWidth 65536",
  };
  std::vector<std::string> expected = Join({"GpiSetLineWidth 131072"}, Join(fontSetup, rest));
  EXPECT_TRUE(CallsMatch(expected, Calls())) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, FrameOfAWindowRunsToItsLastPel) {
  options.drawAxes = 0;
  options.drawFrame = 1;
  AddGraph({0, 1}, {0, 1}, LINETYPE_INVISIBLE);
  DrawChart(ps, 640, 480, 0);
  std::vector<GpiCall> box = Only({"GpiBox"});
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(FormatCall(box[0]), "GpiBox 2 0 0 (639,479)");
}

TEST_F(ChartDrawTest, SizesBeyondThe32BitRangeOrNotANumberGiveDefinedCoordinates) {
  // A printed size typed as 10^30 cm, or as something that reads as no
  // number: the frame stops at the ends of the coordinate range, or at 0.
  options.drawFrame = 1;
  AddGraph({0, 1}, {0, 1});
  struct Case {
    double size;
    const char* box;
  };
  const double nan = std::nan("");
  const Case cases[] = {{1e32, "GpiBox 2 0 0 (2147483647,2147483647)"},
                        {-1e32, "GpiBox 2 0 0 (-2147483648,-2147483648)"},
                        {nan, "GpiBox 2 0 0 (0,0)"}};
  for (const Case& c : cases) {
    MetafileClear(dc);
    DrawChart(ps, c.size, c.size, 1);
    std::vector<GpiCall> box = Only({"GpiBox"});
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(FormatCall(box[0]), c.box);
  }
}

TEST_F(ChartDrawTest, NoGraphDrawsNothingAtAll) {
  options.drawFrame = 1;
  DrawChart(ps, 640, 480, 0);
  EXPECT_TRUE(Calls().empty()) << DumpRecording(Calls());
}

TEST_F(ChartDrawTest, GraphsInLoadOrderAndBlackOnThePrinter) {
  options.drawAxes = 0;
  AddGraph({0, 1}, {0, 1}, LINETYPE_SOLID, 0, CLR_RED);
  AddGraph({0, 1}, {1, 0}, LINETYPE_DOT, 0, CLR_BLUE);
  DrawChart(ps, 300, 200, 0);
  EXPECT_TRUE(CallsMatch({"GpiSetColor -1", "GpiSetColor 2", "GpiSetColor 1"}, Only({"GpiSetColor"})));
  EXPECT_TRUE(CallsMatch({"GpiSetLineType 7", "GpiSetLineType 1"}, Only({"GpiSetLineType"})));
  MetafileClear(dc);
  DrawChart(ps, 300, 200, 1);
  EXPECT_TRUE(CallsMatch({"GpiSetColor -1"}, Only({"GpiSetColor"})));
}

// An axis whose range runs from its greater end to its smaller is drawn
// mirrored, ticks and labels with it: each label of v sits where the label
// of -v sits on the axis from -10 to 10, and there are as many ticks.
TEST_F(ChartDrawTest, AReversedAxisHasItsTicksAndLabelsMirrored) {
  auto draw = [&](bool reverseX, bool reverseY, bool box) {
    double x = reverseX ? 10 : -10, y = reverseY ? 10 : -10;
    DrawRangeChart(x, -x, y, -y, 300, 200, box);
  };
  // The centre of each tick label by its value, per axis.
  auto centres = [&]() {
    std::map<std::pair<bool, long>, LONG> found;
    std::vector<AxisLabel> labels = AxisLabels();
    for (size_t i = 0; i < labels.size(); ++i) {
      bool title = i + 1 == labels.size() || labels[i + 1].upward != labels[i].upward;
      if (!title) found[{labels[i].upward, std::stol(labels[i].text)}] = (labels[i].start + labels[i].end) / 2;
    }
    return found;
  };
  const struct {
    bool reverseX, reverseY, box;
  } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x reversed " << c.reverseX << ", y reversed " << c.reverseY << ", box "
                                      << c.box);
    draw(false, false, c.box);
    auto forward = centres();
    size_t forwardLines = Only({"GpiLine"}).size();
    ASSERT_EQ(forward.size(), 2u * 5);  // -10, -5, 0, 5 and 10 on each axis
    draw(c.reverseX, c.reverseY, c.box);
    auto reversed = centres();
    EXPECT_EQ(Only({"GpiLine"}).size(), forwardLines);
    ASSERT_EQ(reversed.size(), forward.size()) << DumpRecording(Calls());
    for (const auto& [key, centre] : reversed) {
      bool mirrored = key.first ? c.reverseY : c.reverseX;
      EXPECT_EQ(centre, forward.at({key.first, mirrored ? -key.second : key.second}))
          << (key.first ? "y " : "x ") << key.second;
    }
  }
}

// The y labels of running tick values: one that reaches just below 1 reads
// 1.0; one that reaches just below 0 (-0.8 + 4 x 0.2 on the y range of the
// damped sine example) reads 0, and is blanked as 0 is when both axes lie at
// the origin.
TEST_F(ChartDrawTest, RunningTickValuesAreLabelledByTheirSteps) {
  const struct {
    double yFrom, yTo;
    bool origin;
    std::vector<std::string> labels;  // the y labels, then the (empty) title
  } cases[] = {
      {0.5, 1, false, {"0.5", "0.6", "0.7", "0.8", "0.9", "1.0", ""}},
      {-0.6273, 0.85872, false, {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", ""}},
      {-0.6273, 0.85872, true, {"-0.6", "-0.4", "-0.2", "", "0.2", "0.4", "0.6", "0.8", ""}},
  };
  for (const auto& c : cases) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    AddGraph({0, 10}, {c.yFrom, c.yTo});
    options.useNewAxesValues = 1;
    options.xFrom = 0;
    options.xTo = 10;
    options.yFrom = c.yFrom;
    options.yTo = c.yTo;
    options.xAxisPosition = c.origin ? ID_X_AXIS_ORIGIN : ID_X_AXIS_DOWN;
    options.yAxisPosition = c.origin ? ID_Y_AXIS_ORIGIN : ID_Y_AXIS_LEFT;
    MetafileClear(dc);
    DrawChart(ps, 300, 400, 0);
    EXPECT_EQ(YAxisTexts(), c.labels) << c.yFrom << " to " << c.yTo << (c.origin ? " at the origin" : "");
  }
}

TEST_F(ChartDrawTest, FlatAndInfiniteRangesEndTheirTickLoops) {
  AddGraph({1, 1, 1}, {2, 2, 2});
  DrawChart(ps, 300, 200, 0);
  EXPECT_FALSE(Only({"GpiPolyLine"}).empty());
  MetafileClear(dc);
  options.useNewAxesValues = 1;
  options.xFrom = 0;
  options.xTo = 1e300 * 1e300;  // infinite
  // A step of 2.5 does not move a running value of 10^17 (its spacing is
  // 16): that loop draws its first tick and stops. A step of 10 moves it by
  // 16 each time: five labelled ticks up to 10^17 + 64. (Without labels,
  // whose length would thin the ticks.)
  options.documentAxes = 0;
  options.yFrom = 1e17;
  options.yTo = 1e17 + 64;
  DrawChart(ps, 300, 200, 0);
  EXPECT_LE(Calls().size(), 4u * TICK_LOOP_LIMIT);
  bool upward = false;
  size_t yTickLines = 0;
  for (const GpiCall& call : Calls()) {
    if (call.name == "GpiSetCharAngle") upward = true;
    else if (upward && call.name == "GpiLine") ++yTickLines;
  }
  EXPECT_EQ(yTickLines, 2u * (1 + 5));  // two segments a tick with the box
}

// The labels of an axis as values: every one a multiple of the step between
// them, a step of 1, 2 or 5 times a power of ten: round values.
::testing::AssertionResult AtRoundValues(const std::vector<std::string>& labels) {
  std::vector<double> values;
  for (const std::string& label : labels) values.push_back(std::strtod(label.c_str(), nullptr));
  if (values.size() < 2) return ::testing::AssertionSuccess();
  double step = values[1] - values[0];
  double lead = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  if (!(std::fabs(lead - 1) < 1e-6 || std::fabs(lead - 2) < 1e-6 || std::fabs(lead - 5) < 1e-6))
    return ::testing::AssertionFailure() << "a step of " << step;
  for (double value : values) {
    double multiple = value / step;
    if (std::fabs(multiple - std::round(multiple)) > 1e-3 * std::max(1.0, std::fabs(multiple)) + 1e-6)
      return ::testing::AssertionFailure() << value << " is no multiple of " << step;
  }
  for (size_t i = 1; i < values.size(); i++)
    if (std::fabs(values[i] - values[i - 1] - step) > 1e-3 * std::fabs(step))
      return ::testing::AssertionFailure() << values[i - 1] << " then " << values[i];
  return ::testing::AssertionSuccess();
}

// A span of 10^300 has its labelled ticks 10^297 apart and its small ones
// half that: 1001 labelled ticks, far closer than their labels of nine
// characters. They are thinned to the multiples of a round step at which
// the labels keep half a character apart, and the small ticks to the
// fewest of its round parts at which they stand a labelled tick's length
// apart (2.67 units on a surface 200 units high).
TEST_F(ChartDrawTest, TheWidestAxisIsThinnedToRoundTicks) {
  struct Case {
    double width;
    const char* second;  // the second x label, after "0"
    const char* last;    // the last x label
    size_t ticks;        // labelled and small ticks
  };
  const Case cases[] = {
      // 7971.6 units for 1000 steps of 10^297: labels every 10th, small ticks at every one
      {8000, "1.00e+298", "9.90e+299", 1001},
      {300, "5.00e+299", "1.00e+300", 101},    // 271.6: every 500th, small ticks every 5th
      {1000, "1.00e+299", "1.00e+300", 201},   // 971.6: every 100th, small ticks every 5th
  };
  for (const Case& c : cases) {
    DrawXAxisChart(1e300, c.width);
    std::vector<LONG> ticks;  // where the x ticks stand, from their lines after the box's four
    size_t lines = 0;
    for (const GpiCall& call : Calls()) {
      if (call.name == "GpiSetCharAngle") break;
      if (call.name == "GpiLine" && ++lines > 4 && lines % 2 == 1) ticks.push_back(call.points[0].x);
    }
    std::sort(ticks.begin(), ticks.end());
    // A small tick under each labelled one, or a unit beside it where the
    // running values of the two loops truncate to neighbouring units.
    ticks.erase(std::unique(ticks.begin(), ticks.end(), [](LONG a, LONG b) { return b - a <= 1; }), ticks.end());
    EXPECT_EQ(ticks.size(), c.ticks) << c.width;
    for (size_t i = 1; i < ticks.size(); i++)
      EXPECT_GE(ticks[i] - ticks[i - 1], 2) << c.width << ": ticks at " << ticks[i - 1] << " and " << ticks[i];
    std::vector<std::string> xLabels = XAxisTexts();
    ASSERT_GE(xLabels.size(), 3u) << c.width;
    EXPECT_EQ(xLabels.back(), "") << c.width;  // the (empty) title
    xLabels.pop_back();
    EXPECT_EQ(xLabels.front(), "0") << c.width;
    EXPECT_EQ(xLabels[1], c.second) << c.width;
    EXPECT_EQ(xLabels.back(), c.last) << c.width;
    EXPECT_TRUE(AtRoundValues(xLabels)) << c.width;
  }
}

// A graph whose every point has an infinite value leaves the data range at
// its start values; the chart shows an empty box over -1 to 1 with its
// ticks and labels, and no line.
TEST_F(ChartDrawTest, AGraphOfInfinitePointsOnlyDrawsAnEmptyChart) {
  const double inf = std::numeric_limits<double>::infinity();
  AddGraph({inf, -inf, 1}, {1, 2, -inf}, LINETYPE_SOLID, MARKSYM_CROSS);
  ASSERT_EQ(dataRange.dataXMin, 1.0e20);
  DrawChart(ps, 300, 200, 0);
  EXPECT_TRUE(Only({"GpiPolyLine", "GpiPolyMarker"}).empty()) << DumpRecording(Calls());
  EXPECT_EQ(XAxisTexts(), (std::vector<std::string>{"-1", "-0.5", "0", "0.5", "1", ""}));
}

// Labels that would run into each other are thinned, on either axis, to
// the multiples of a round step at which each one drawn stands at least
// half a character clear of the next: on a tiny surface, on an x axis of
// 10^-300 to 10^300 at 30 cm (1134 units at 96 dpi), on a y axis of 10^-38
// to 3 x 10^38 and on one of 1.2 to 2 in a small window. Labels that stand
// clear are all drawn, and a label at an edge stays inside the surface.
TEST_F(ChartDrawTest, LabelsThatWouldRunIntoEachOtherAreThinned) {
  const struct {
    double xFrom, xTo, yFrom, yTo, width, height;
    bool box;
    size_t xLabels, yLabels;
  } cases[] = {
      {0, 10, 0, 1, 30, 200, true, 2, 6},  // "0" and "10" of 0 to 10
      {0, 10, 0, 1, 300, 200, true, 11, 6},
      {1e-300, 1e300, 0, 1, 1134, 200, true, 10, 6},  // 10^299 to 9 x 10^299
      {1e-300, 1e300, 0, 1, 1134, 200, false, 10, 6},
      {0, 1, 1e-38, 3e38, 300, 200, true, 6, 1},  // "2.50e+38": 10^38 apart they would touch
      {0, 1, 1e-38, 3e38, 300, 480, true, 6, 6},
      {0, 10, 1.2, 2, 300, 120, true, 11, 5},  // 1.2, 1.4 ... 2.0, not all nine tenths
  };
  for (const auto& c : cases) {
    DrawRangeChart(c.xFrom, c.xTo, c.yFrom, c.yTo, c.width, c.height, c.box);
    SCOPED_TRACE(::testing::Message() << "x " << c.xFrom << " to " << c.xTo << ", y " << c.yFrom << " to " << c.yTo
                                      << " on " << c.width << " x " << c.height << (c.box ? " with the box" : ""));
    std::vector<AxisLabel> labels = AxisLabels();
    std::vector<std::string> texts[2];
    for (size_t i = 0; i + 1 < labels.size(); ++i) {
      if (labels[i + 1].upward != labels[i].upward) continue;  // a title follows
      texts[labels[i].upward].push_back(labels[i].text);
      double extent = labels[i].upward ? c.height : c.width;
      EXPECT_GE(labels[i].start, 0) << labels[i].text;
      EXPECT_LE(labels[i].end, extent + chartLayout.charWidth) << labels[i].text;
      if (i + 2 < labels.size() && labels[i + 2].upward == labels[i].upward) {
        const AxisLabel &a = labels[i], &b = labels[i + 1];
        EXPECT_GE(std::max(b.start - a.end, a.start - b.end), chartLayout.charWidth / 2)
            << "\"" << a.text << "\" and \"" << b.text << "\"";
      }
    }
    EXPECT_EQ(texts[0].size(), c.xLabels);
    EXPECT_EQ(texts[1].size(), c.yLabels);
    EXPECT_TRUE(AtRoundValues(texts[0]));
    EXPECT_TRUE(AtRoundValues(texts[1]));
  }
}

// ---- pixels ---------------------------------------------------------------------

// A far point of a straight line: the part of the line that shows runs on
// straight to the edge of the data area.
TEST_F(ChartDrawTest, AFarPointLeavesTheVisibleLineStraight) {
  MemorySurface surface(320, 240);
  options.drawAxes = 0;
  AddGraph({0, 50, 1e6}, {0, 25, 5e5}, LINETYPE_SOLID);
  options.useNewAxesValues = 1;
  options.xFrom = 0;
  options.xTo = 100;
  options.yFrom = 0;
  options.yTo = 50;
  DrawChart(surface.ps(), 320, 240, 0);
  for (double x : {10.0, 40.0, 60.0, 75.0, 90.0, 99.0}) {
    LONG column = MapX(x), row = MapY(x / 2);
    EXPECT_TRUE(surface.Black(column, row) || surface.Black(column, row + 1) || surface.Black(column, row - 1))
        << "x " << x << " at (" << column << ", " << row << ")";
  }
}

TEST_F(ChartDrawTest, RenderedBoxFrameAndGraphLieWhereTheMappingPutsThem) {
  MemorySurface surface(320, 240);
  options.drawFrame = 1;
  options.documentAxes = 0;
  AddGraph({0, 10, 20}, {0, 10, 0}, LINETYPE_SOLID, 0, CLR_RED);
  DrawChart(surface.ps(), 320, 240, 0);
  LONG left = MapX(0), right = MapX(20), bottom = MapY(0), top = MapY(10);
  EXPECT_EQ(left, 12);
  EXPECT_EQ(bottom, 12);
  // The frame runs around the whole surface.
  for (LONG x : {0L, 160L, 319L}) {
    EXPECT_TRUE(surface.Black(x, 0)) << x;
    EXPECT_TRUE(surface.Black(x, 239)) << x;
  }
  EXPECT_TRUE(surface.Black(0, 120));
  EXPECT_TRUE(surface.Black(319, 120));
  // The box edges, and white just outside them.
  LONG middleX = (left + right) / 2 + 7, middleY = (bottom + top) / 2 + 5;
  EXPECT_TRUE(surface.Black(middleX, bottom));
  EXPECT_TRUE(surface.Black(middleX, top));
  EXPECT_TRUE(surface.Black(left, middleY));
  EXPECT_TRUE(surface.Black(right, middleY));
  EXPECT_FALSE(surface.Black(middleX, bottom - 1));
  EXPECT_FALSE(surface.Black(middleX, top + 1));
  EXPECT_FALSE(surface.Black(left - 1, middleY));
  EXPECT_FALSE(surface.Black(right + 1, middleY));
  // The graph's peak and a point on its rising line.
  EXPECT_TRUE(surface.Black(MapX(10), MapY(10)));
  EXPECT_TRUE(surface.Black(MapX(5), MapY(5)));
  EXPECT_FALSE(surface.Black(MapX(5), MapY(5) + 6));
}

}  // namespace
