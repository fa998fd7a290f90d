// Exploring the chart: the pointer's place mapped to world values and back,
// each zoom and pan step's range and the steps refused, going back, and the
// readout's texts and nearest point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/explore.h"
#include "chart/layout.h"
#include "data/datafile.h"
#include "data/point_line.h"
#include "resources/ids.h"
#include "tests/support/chart_state.h"
#include "tests/support/temp_dir.h"

namespace {

class ExploreTest : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    ForgetZoom();
    AddGraph({0, 10}, {0, 5});
  }
  void TearDown() override {
    ForgetZoom();
    ChartStateTest::TearDown();
  }
  // The window's layout of a drawing area of width by height with text 6
  // units high, over the options' range when `useRange`, else the data's.
  static void Lay(double width, double height, bool useRange) {
    options.useNewAxesValues = useRange;
    chartLayout.charHeight = 6;
    chartLayout.charWidth = 5;
    ComputeLayout(width, height);
    ComputeWorldRange();
    NoteWindowLayout();
  }
  static void SetRange(double xFrom, double xTo, double yFrom, double yTo) {
    options.xFrom = xFrom;
    options.xTo = xTo;
    options.yFrom = yFrom;
    options.yTo = yTo;
  }
  // The window's place of a world point, before it is cut to a pel.
  static double PelX(double x) {
    chartLayout = windowLayout;
    return SurfaceX(x);
  }
  static double PelY(double y) {
    chartLayout = windowLayout;
    return SurfaceY(y);
  }
};

// How the window's pels map to world values for each look of the chart:
// the margins follow the documented axes and the titles, never the box or
// the axes' positions; a reversed range mirrors its axis; the way back
// gives the same place. A window of 200 x 100 device pels is what a
// 100 x 50 window shows at a scale of 2: its pels map as those of any
// window of that size.
TEST_F(ExploreTest, PelsMapToWorldValuesAndBack) {
  struct Case {
    const char* what;
    double width, height;
    LONG documentAxes, box;
    SHORT xPosition, yPosition;
    const char* yTitle;
    bool useRange;
    double xFrom, xTo, yFrom, yTo;
    double pelX, pelY;      // a place
    double worldX, worldY;  // its world values
  } cases[] = {
      // Margins 9.7, data area 87.8 x 37.8 over the data range 0..10, 0..5.
      {"box", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", false, 0, 0, 0, 0, 9.7, 9.7, 0, 0},
      {"box, far corner", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", false, 0, 0, 0, 0, 97.5, 47.5, 10, 5},
      {"axes at the origin", 100, 50, 1, 0, ID_X_AXIS_ORIGIN, ID_Y_AXIS_ORIGIN, "", false, 0, 0, 0, 0, 53.6, 28.6,
       5, 2.5},
      {"a y title", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "volts", false, 0, 0, 0, 0, 19.3 + 78.2 / 2, 9.7,
       5, 0},
      {"undocumented axes", 100, 50, 0, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", false, 0, 0, 0, 0, 2.5 + 95.0 / 4,
       2.5, 2.5, 0},
      {"explicit range", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", true, -20, 20, 100, 200, 53.6, 9.7, 0,
       100},
      {"reversed x", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", true, 10, 0, 0, 5, 9.7, 47.5, 10, 5},
      {"reversed y", 100, 50, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", true, 0, 10, 5, 0, 97.5, 9.7, 10, 5},
      // Base margin 5, margins 12.2, data area 182.8 x 82.8.
      {"scale 2", 200, 100, 1, 1, ID_X_AXIS_DOWN, ID_Y_AXIS_LEFT, "", false, 0, 0, 0, 0, 12.2 + 182.8 / 2,
       12.2 + 82.8 / 5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.documentAxes = c.documentAxes;
    options.boxInsteadOfAxes = c.box;
    options.xAxisPosition = c.xPosition;
    options.yAxisPosition = c.yPosition;
    SetAxisTitle(&options.yAxisTitle, c.yTitle);
    SetRange(c.xFrom, c.xTo, c.yFrom, c.yTo);
    Lay(c.width, c.height, c.useRange);
    EXPECT_NEAR(WorldX(windowLayout, c.pelX), c.worldX, 1e-9);
    EXPECT_NEAR(WorldY(windowLayout, c.pelY), c.worldY, 1e-9);
    EXPECT_NEAR(PelX(c.worldX), c.pelX, 1e-9);
    EXPECT_NEAR(PelY(c.worldY), c.pelY, 1e-9);
    EXPECT_TRUE(IsOverDataArea(c.pelX, c.pelY));
  }
}

TEST_F(ExploreTest, OnlyTheDataAreaTakesThePointer) {
  Lay(100, 50, false);  // data area 9.7..97.5 by 9.7..47.5
  struct Case {
    double x, y;
    int over;
  } cases[] = {{9.7, 9.7, 1}, {9.6, 20, 0}, {97.6, 20, 0}, {50, 47.6, 0}, {50, 9.6, 0}, {50, 30, 1}};
  for (const Case& c : cases) EXPECT_EQ(IsOverDataArea(c.x, c.y), c.over) << c.x << "," << c.y;
  DiscardGraphs();
  EXPECT_EQ(IsOverDataArea(50, 30), 0);
}

// The range each step leaves in the options, as the Graphic dialog keeps a
// typed one (in single precision, "Use new axes values" on), from the
// chart over 0..10 by 0..5.
TEST_F(ExploreTest, EachStepSetsTheExplicitRange) {
  enum Kind { zoom, rectangle, pan };
  struct Case {
    const char* what;
    Kind kind;
    double a, b, c, d;  // zoom: world place and factors; rectangle: world corners; pan: world shift
    double xFrom, xTo, yFrom, yTo;
  } cases[] = {
      {"zoom in about the centre", zoom, 5, 2.5, 0.5, 0.5, 2.5, 7.5, 1.25, 3.75},
      {"zoom in about a corner", zoom, 0, 0, 0.5, 0.5, 0, 5, 0, 2.5},
      {"zoom out", zoom, 5, 2.5, 2, 2, -5, 15, -2.5, 7.5},
      {"x only", zoom, 2, 1, 0.5, 1, 1, 6, 0, 5},
      {"y only", zoom, 2, 1, 1, 0.5, 0, 10, 0.5, 3},
      {"rectangle", rectangle, 2, 1, 4, 2, 2, 4, 1, 2},
      {"rectangle drawn backwards", rectangle, 4, 2, 2, 1, 2, 4, 1, 2},
      {"pan", pan, 1, -0.5, 0, 0, -1, 9, 0.5, 5.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.useNewAxesValues = 0;
    Lay(100, 50, false);
    int taken = 0;
    if (c.kind == zoom) taken = ZoomAbout(PelX(c.a), PelY(c.b), c.c, c.d);
    if (c.kind == rectangle) taken = ZoomToRectangle(PelX(c.a), PelY(c.b), PelX(c.c), PelY(c.d));
    if (c.kind == pan) taken = PanBy(c.a * 8.78, c.b * 7.56);
    ASSERT_EQ(taken, 1);
    EXPECT_EQ(options.useNewAxesValues, 1);
    for (double v : {options.xFrom, options.xTo, options.yFrom, options.yTo})
      EXPECT_EQ(v, double(float(v))) << "kept as typed";
    EXPECT_NEAR(options.xFrom, c.xFrom, 1e-5);
    EXPECT_NEAR(options.xTo, c.xTo, 1e-5);
    EXPECT_NEAR(options.yFrom, c.yFrom, 1e-5);
    EXPECT_NEAR(options.yTo, c.yTo, 1e-5);
  }
}

TEST_F(ExploreTest, AReversedAxisStaysReversed) {
  SetRange(10, 0, 0, 5);
  Lay(100, 50, true);
  ASSERT_EQ(ZoomToRectangle(PelX(8), PelY(1), PelX(6), PelY(2)), 1);
  EXPECT_NEAR(options.xFrom, 8, 1e-5);
  EXPECT_NEAR(options.xTo, 6, 1e-5);
  Lay(100, 50, true);
  ASSERT_EQ(ZoomAbout(PelX(7), PelY(1.5), 0.5, 0.5), 1);
  EXPECT_NEAR(options.xFrom, 7.5, 1e-5);
  EXPECT_NEAR(options.xTo, 6.5, 1e-5);
}

// Steps that would leave an unusable range, or none at all, change nothing
// and are no step to go back to.
TEST_F(ExploreTest, UnusableRangesAreRefused) {
  struct Case {
    const char* what;
    double xFrom, xTo;
    int (*step)();
  } cases[] = {
      {"a click", 0, 10, [] { return ZoomToRectangle(30, 20, 30, 20); }},
      {"a rectangle two pels wide", 0, 10, [] { return ZoomToRectangle(30, 20, 32, 40); }},
      {"a rectangle two pels high", 0, 10, [] { return ZoomToRectangle(30, 20, 60, 22); }},
      {"a width single precision cannot hold", 1e7, 1e7 + 2, [] { return ZoomAbout(50, 30, 0.01, 1); }},
      {"beyond single precision", 0, 1e38, [] { return ZoomAbout(50, 30, 100, 1); }},
      {"no factor", 0, 10, [] { return ZoomAbout(50, 30, 0, 1); }},
      {"a factor that is no number", 0, 10, [] { return ZoomAbout(50, 30, NAN, 1); }},
      {"a pan of no number", 0, 10, [] { return PanBy(NAN, 0); }},
      {"a pan of nothing", 0, 10, [] { return PanBy(0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRange(c.xFrom, c.xTo, 0, 5);
    Lay(100, 50, true);
    EXPECT_EQ(c.step(), 0);
    EXPECT_EQ(options.xFrom, c.xFrom);
    EXPECT_EQ(options.xTo, c.xTo);
    EXPECT_EQ(CanZoomBack(), 0);
  }
  // Without a chart drawn nothing maps.
  windowLayout = ChartLayout{};
  EXPECT_EQ(ZoomAbout(50, 30, 0.5, 0.5), 0);
  EXPECT_EQ(PanBy(5, 5), 0);
}

// Back goes one step at a time, Reset to the range before the first one,
// the data range included; a pan however long is one step.
TEST_F(ExploreTest, BackAndResetRetraceTheSteps) {
  Lay(100, 50, false);
  ASSERT_EQ(ZoomAbout(PelX(5), PelY(2.5), 0.5, 0.5), 1);  // 2.5..7.5
  Lay(100, 50, true);
  BeginPan();
  ASSERT_EQ(PanBy(8.78 / 2, 0), 1);  // 8.78 pels are half a world unit at this zoom
  ASSERT_EQ(PanBy(8.78, 0), 1);
  EndPan();
  EXPECT_NEAR(options.xFrom, 2.0, 1e-5);  // half a unit from where the pan began
  Lay(100, 50, true);
  ASSERT_EQ(ZoomToRectangle(PelX(2), PelY(1), PelX(4), PelY(2)), 1);
  ASSERT_EQ(ZoomBack(), 1);
  EXPECT_NEAR(options.xFrom, 2.0, 1e-5);
  ASSERT_EQ(ZoomBack(), 1);
  EXPECT_NEAR(options.xFrom, 2.5, 1e-5);
  EXPECT_EQ(options.useNewAxesValues, 1);
  ASSERT_EQ(ZoomToRectangle(PelX(3), PelY(1), PelX(4), PelY(2)), 1);
  ASSERT_EQ(ResetZoom(), 1);
  EXPECT_EQ(options.useNewAxesValues, 0);
  EXPECT_EQ(CanZoomBack(), 0);
  EXPECT_EQ(ZoomBack(), 0);
  EXPECT_EQ(ResetZoom(), 0);
}

TEST_F(ExploreTest, CoordinatesShowTheDigitsAPelTellsApart) {
  struct Case {
    double value, pel;
    const char* text;
  } cases[] = {
      {1.23456, 0.01, "1.23"},    {1.23456, 0.05, "1.23"}, {1234.6, 2, "1235"},   {-0.5, 0.1, "-0.5"},
      {1234.6, 0.11, "1234.6"},   {0, 0.001, "0.000"},     {1.23456e-4, 1e-7, "1.2346e-04"},
      {5e20, 1e18, "5.000e+20"}, {1e300, 1e-300, "1.00000000000000e+300"}, {3, 0, "3"},             {3, NAN, "3"},         {INFINITY, 1, "inf"},
  };
  for (const Case& c : cases) {
    char text[40];
    FormatCoordinate(c.value, c.pel, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value << " at " << c.pel;
  }
}

// Over 0..10 by 0..5 a pel is 0.114 by 0.132 world units: one decimal each.
TEST_F(ExploreTest, TheReadoutNamesThePointersPlace) {
  Lay(100, 50, false);
  char text[200];
  FormatPointerReadout(PelX(2.5), PelY(4), text, sizeof text);
  EXPECT_STREQ(text, "x 2.5  y 4.0");
}

// The point nearest on the surface, of any graph: a search from the
// pointer's x in a graph in ascending x finds the point a look at every
// point finds.
TEST_F(ExploreTest, TheNearestPointIsFoundInEveryGraph) {
  std::vector<double> xs, ys;
  for (int i = 0; i < 200; ++i) {
    xs.push_back(i * 0.05);
    ys.push_back(2.5 + 2.5 * std::sin(i * 0.7));
  }
  GraphSlot* ascending = AddGraph(xs, ys);
  ascending->xAscending = 1;
  free(ascending->fileName);
  ascending->fileName = strdup("/data/run 7/wave.zko");
  AddGraph({9, 1, 5}, {4.9, 0.2, 2.6});  // not in order
  Lay(100, 50, false);
  for (double px = 10; px < 97; px += 3.3) {
    for (double py = 10; py < 47; py += 4.1) {
      NearestPoint found = FindNearestPoint(px, py);
      double best = HUGE_VAL;
      NearestPoint expected{-1, 0};
      for (SHORT g = 0; g < graphTable.graphCount; ++g) {
        const GraphSlot& slot = graphTable.slots[g];
        for (LONG j = 0; j < slot.pointCount; ++j) {
          double dx = PelX(slot.xValues[j]) - px, dy = PelY(slot.yValues[j]) - py;
          if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            expected = {g, j};
          }
        }
      }
      const GraphSlot& slot = graphTable.slots[found.graph];
      double dx = PelX(slot.xValues[found.index]) - px, dy = PelY(slot.yValues[found.index]) - py;
      EXPECT_NEAR(dx * dx + dy * dy, best, 1e-9) << px << "," << py;
      EXPECT_EQ(found.graph, expected.graph) << px << "," << py;
    }
  }
  char text[200];
  FormatPointReadout(FindNearestPoint(PelX(1), PelY(0.2)), 0, text, sizeof text);
  EXPECT_STREQ(text, "x 1.0  y 0.2  test.zko");
  FormatPointReadout(NearestPoint{1, 20}, 12, text, sizeof text);  // x 1, y 2.5 + 2.5 sin 14
  EXPECT_STREQ(text, "x 1.0  y 5.0  wave.zko line 12");
}

// Each point's line in its file, after the load has sorted the points by x:
// comments, directives, blank lines and every kind of line end counted, a
// one-column file by its data lines, and a file changed since the load.
TEST_F(ExploreTest, APointsLineIsFoundInItsFile) {
  TempDir folder;
  struct Case {
    const char* content;
    std::vector<std::pair<double, LONG>> xAndLine;  // a point's x and its line
  } cases[] = {
      {"; sorted by the load\n#COLOR RED\n3 30\n\n1 10\r\n2 20\r4 40\n", {{1, 5}, {2, 6}, {3, 3}, {4, 7}}},
      {"# one column\n7\n8\n; a comment\n9\n", {{0, 2}, {1, 3}, {2, 5}}},
  };
  for (const Case& c : cases) {
    DiscardGraphs();
    ASSERT_EQ(LoadDataFile(folder.Write("points.zko", c.content).c_str()), 1);
    const GraphSlot& slot = graphTable.slots[0];
    for (auto [x, line] : c.xAndLine) {
      LONG index = 0;
      while (index < slot.pointCount && slot.xValues[index] != x) ++index;
      ASSERT_LT(index, slot.pointCount) << x;
      EXPECT_EQ(FindPointLine(&slot, index), line) << c.content << " x " << x;
    }
  }
  folder.Write("points.zko", "5 5\n");
  EXPECT_EQ(FindPointLine(&graphTable.slots[0], 1), 0);
  EXPECT_EQ(FindPointLine(&graphTable.slots[0], 3), 0) << "an index beyond the points";
}

}  // namespace
