// The report's additions to the chart on the metafile device: the legend's
// place and contents, the logarithmic axes' ticks and labels and the points
// they leave out, and the chart title's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "chart/draw_chart.h"
#include "chart/layout.h"
#include "chart/legend.h"
#include "chart/ticks.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "resources/ids.h"
#include "tests/support/chart_state.h"
#include "tests/support/gpi_recording.h"

namespace {

TEST(LogTickLabel, PowersOfTenInTheShorterForm) {
  struct Case {
    double v;
    const char* label;
  };
  const Case cases[] = {
      {0, "1"},       {1, "10"},          {2, "100"},        {4, "10000"},     // as long as "1e+04": fixed point
      {5, "1e+05"},   {-1, "0.1"},        {-3, "0.001"},     {-4, "1e-04"},    {-5, "1e-05"},
      {300, "1e+300"}, {-300, "1e-300"},  {std::log10(2.0), "2"}, {1 + std::log10(5.0), "50"},
      {-2 + std::log10(3.0), "0.03"},     {6 + std::log10(7.0), "7e+06"},   {3 + std::log10(9.0), "9000"},
      {2 - 1e-12, "100"},  // a decade reached by rounding from below
  };
  for (const Case& c : cases) {
    char label[TICK_LABEL_MAX + 1];
    FormatLogTickLabel(c.v, label);
    EXPECT_STREQ(label, c.label) << c.v;
  }
}

class ReportChartTest : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
    SIZEL size{0, 0};
    ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  }
  void TearDown() override {
    DevCloseDC(dc);
    ChartStateTest::TearDown();
  }
  void Draw(double width = 400, double height = 300) {
    MetafileClear(dc);
    DrawChart(ps, width, height, 0);
  }
  void HoldRange(double xFrom, double xTo, double yFrom, double yTo) {
    options.useNewAxesValues = 1;
    options.xFrom = xFrom;
    options.xTo = xTo;
    options.yFrom = yFrom;
    options.yTo = yTo;
  }
  static void Name(GraphSlot* slot, const char* fileName) {
    free(slot->fileName);
    slot->fileName = strdup(fileName);
  }
  const std::vector<GpiCall>& Calls() const { return *MetafileCalls(dc); }
  // The calls from the last turn of the character direction on: the title
  // and the legend, drawn after the graphs.
  std::vector<GpiCall> AfterGraphs() const {
    const std::vector<GpiCall>& calls = Calls();
    size_t last = 0;
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].name == "GpiSetCharAngle") last = i;
    return std::vector<GpiCall>(calls.begin() + static_cast<long>(last), calls.end());
  }
  // The texts drawn upward: the y labels (and the y-axis title, when it is
  // not empty).
  std::vector<std::string> UpwardTexts() const {
    std::vector<std::string> texts;
    bool upward = false;
    for (const GpiCall& call : Calls()) {
      if (call.name == "GpiSetCharAngle") upward = call.args.size() == 2 && call.args[0] == 0;
      if (upward && call.name == "GpiCharStringAt" && !call.text.empty()) texts.push_back(call.text);
    }
    return texts;
  }
  // The y coordinates of the ticks on the y axis of a chart with axes: the
  // segments that start on the axis line and run left from it.
  std::vector<LONG> YTicks() const {
    std::vector<LONG> ticks;
    LONG line = MapX(chartLayout.worldXMin);
    const std::vector<GpiCall>& calls = Calls();
    for (size_t i = 0; i + 1 < calls.size(); ++i)
      if (calls[i].name == "GpiMove" && calls[i + 1].name == "GpiLine" && calls[i].points[0].x == line &&
          calls[i + 1].points[0].x < line && calls[i].points[0].y == calls[i + 1].points[0].y)
        ticks.push_back(calls[i].points[0].y);
    return ticks;
  }
  HDC dc = 0;
  HPS ps = 0;
};

// ---- logarithmic axes -----------------------------------------------------------

TEST_F(ReportChartTest, LogAxisHasDecadesLabelledAndTheirMultiplesBetween) {
  options.boxInsteadOfAxes = 0;
  AddGraph({0, 10}, {1, 1000});
  HoldRange(0, 10, 1, 1000);
  reportSettings.logAxes = LOG_Y;
  Draw(400, 400);
  EXPECT_EQ(UpwardTexts(), (std::vector<std::string>{"1", "10", "100", "1000"}));
  // The small ticks at 2 to 9 of each decade, then the labelled ones at the
  // decades, each where the logarithm of its value maps.
  std::vector<LONG> expected;
  for (int decade = 0; decade < 3; ++decade)
    for (int k = 2; k <= 9; ++k) expected.push_back(MapY(decade + std::log10(k)));
  for (int decade = 0; decade <= 3; ++decade) expected.push_back(MapY(decade));
  EXPECT_EQ(YTicks(), expected);
  EXPECT_DOUBLE_EQ(chartLayout.worldYMin, 0);
  EXPECT_DOUBLE_EQ(chartLayout.worldYMax, 3);
}

TEST_F(ReportChartTest, LogAxisWithinOneDecadeLabelsEveryMultiple) {
  AddGraph({0, 10}, {20, 80});
  HoldRange(0, 10, 20, 80);
  reportSettings.logAxes = LOG_Y;
  Draw(400, 400);
  EXPECT_EQ(UpwardTexts(), (std::vector<std::string>{"20", "30", "40", "50", "60", "70", "80"}));
}

TEST_F(ReportChartTest, LogAxisOverManyDecadesThinsItsLabelsEvenly) {
  options.boxInsteadOfAxes = 0;
  AddGraph({0, 10}, {1e-300, 1e300});
  reportSettings.logAxes = LOG_Y;
  Draw(400, 300);
  std::vector<std::string> labels = UpwardTexts();
  ASSERT_GE(labels.size(), 3u);
  ASSERT_LT(labels.size(), 40u);
  // Thinned as linear labels are: at the multiples of a round number of
  // decades (1, 2, 5, 10, 20...), evenly.
  std::vector<int> exponents;
  for (const std::string& label : labels) exponents.push_back(static_cast<int>(std::lround(std::log10(std::stod(label)))));
  int step = exponents[1] - exponents[0];
  EXPECT_NE(std::string("1 2 5 10 20 50 100 200 500 ").find(std::to_string(step) + " "), std::string::npos) << step;
  for (size_t i = 0; i < exponents.size(); ++i) EXPECT_EQ(exponents[i] % step, 0) << exponents[i];
  for (size_t i = 1; i < exponents.size(); ++i) EXPECT_EQ(exponents[i] - exponents[i - 1], step);
  EXPECT_LE(exponents.front() - step, -300);
  EXPECT_GE(exponents.back() + step, 300);
  // Six hundred decades leave no room for the multiples 2 to 9 between
  // them: every tick stands at a decade.
  std::set<LONG> decades;
  for (int d = -300; d <= 300; ++d) decades.insert(MapY(d));
  std::vector<LONG> ticks = YTicks();
  ASSERT_GT(ticks.size(), labels.size());
  for (LONG y : ticks) EXPECT_TRUE(decades.count(y)) << y;
}

TEST_F(ReportChartTest, PointsAtOrBelowZeroAreLeftOutAndCounted) {
  struct Case {
    LONG logAxes;
    LONG leftOut;
  };
  const Case cases[] = {{0, 0}, {LOG_Y, 2}, {LOG_X, 1}, {LOG_X | LOG_Y, 2}};
  for (const Case& c : cases) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    // x 0 and y 0 on one point count it once with both axes logarithmic.
    options.boxInsteadOfAxes = 0;
    AddGraph({0, 1, 2, 3, 4}, {0, -5, 10, 100, 1000}, LINETYPE_SOLID, 6, CLR_RED);
    reportSettings.logAxes = c.logAxes;
    EXPECT_EQ(CountPointsLeftOut(), c.leftOut) << c.logAxes;
    Draw();
    LONG markers = 0;
    for (const GpiCall& call : Calls())
      if (call.name == "GpiPolyMarker") markers += call.args[0];
    EXPECT_EQ(markers, 5 - c.leftOut) << c.logAxes;
  }
  // On the y axis alone: the line runs only between the three points above
  // zero, from 10 to 1000.
  std::vector<std::string> lines;
  for (const GpiCall& call : Calls())
    if (call.name == "GpiPolyLine") lines.push_back(FormatCall(call));
  ASSERT_EQ(lines.size(), 1u);
}

TEST_F(ReportChartTest, LogRangeTakesTheDataAboveZeroForEndsAtOrBelowIt) {
  AddGraph({-3, 0.5, 2, 8}, {-1, 0.01, 5, 100});
  reportSettings.logAxes = LOG_X | LOG_Y;
  HoldRange(-10, 100, 0, 10);  // explicit ends at or below zero take the data's
  Draw();
  EXPECT_DOUBLE_EQ(chartLayout.worldXMin, std::log10(0.5));
  EXPECT_DOUBLE_EQ(chartLayout.worldXMax, 2);
  EXPECT_DOUBLE_EQ(chartLayout.worldYMin, -2);
  EXPECT_DOUBLE_EQ(chartLayout.worldYMax, 1);
  EXPECT_DOUBLE_EQ(options.xFrom, -10);  // the options keep their data units
  options.useNewAxesValues = 0;
  Draw();
  EXPECT_DOUBLE_EQ(chartLayout.worldXMin, std::log10(0.5));
  EXPECT_DOUBLE_EQ(chartLayout.worldXMax, std::log10(8.0));
  EXPECT_DOUBLE_EQ(chartLayout.worldYMax, 2);
}

// ---- the legend -------------------------------------------------------------------

// The corner the legend takes for graphs whose points crowd some corners of
// the data area, or for the corner asked.
TEST_F(ReportChartTest, LegendTakesTheCornerCoveringTheFewestPoints) {
  struct Case {
    std::vector<double> xs, ys;
    LONG asked, corner;
  };
  // Ten points in a corner of the data area from 0 to 10, where the
  // legend's box would stand, and one in the middle.
  auto crowd = [](std::initializer_list<std::pair<double, double>> corners, std::vector<double>* xs,
                  std::vector<double>* ys) {
    for (auto [x, y] : corners)
      for (int i = 0; i < 10; ++i) xs->push_back(x + 0.01 * i), ys->push_back(y - 0.01 * i);
  };
  std::vector<Case> cases;
  auto add = [&](std::initializer_list<std::pair<double, double>> corners, LONG asked, LONG corner) {
    Case c{{}, {}, asked, corner};
    crowd(corners, &c.xs, &c.ys);
    c.xs.push_back(5), c.ys.push_back(5);
    cases.push_back(c);
  };
  add({}, LEGEND_AUTO, LEGEND_TOP_RIGHT);  // nothing in any corner: the first
  add({{8.5, 9.4}}, LEGEND_AUTO, LEGEND_TOP_LEFT);
  add({{8.5, 9.4}, {1, 9.4}}, LEGEND_AUTO, LEGEND_BOTTOM_RIGHT);
  add({{8.5, 9.4}, {1, 9.4}, {8.5, 0.7}}, LEGEND_AUTO, LEGEND_BOTTOM_LEFT);
  add({{8.5, 9.4}}, LEGEND_TOP_RIGHT, LEGEND_TOP_RIGHT);  // a corner asked is taken, covered or not
  add({}, LEGEND_BOTTOM_LEFT, LEGEND_BOTTOM_LEFT);
  for (const Case& c : cases) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    AddGraph(c.xs, c.ys);
    HoldRange(0, 10, 0, 10);
    reportSettings.legend = c.asked;
    Draw();
    LegendBox box = PlaceLegend(300.0 / 75 + chartLayout.charWidth);
    EXPECT_EQ(box.corner, c.corner) << c.xs.size() << " points, asked " << c.asked;
    // The box drawn is the box placed, inside the data area.
    std::vector<GpiCall> after = AfterGraphs();
    auto boxCall = std::find_if(after.begin(), after.end(), [](const GpiCall& call) { return call.name == "GpiBox"; });
    ASSERT_NE(boxCall, after.end());
    EXPECT_EQ(boxCall->points[0].x, box.right);
    EXPECT_EQ(boxCall->points[0].y, box.top);
    EXPECT_GT(box.left, chartLayout.leftMargin);
    EXPECT_LT(box.right, chartLayout.leftMargin + chartLayout.dataAreaWidth);
    EXPECT_GT(box.bottom, chartLayout.bottomMargin);
    EXPECT_LT(box.top, chartLayout.bottomMargin + chartLayout.dataAreaHeight);
  }
}

TEST_F(ReportChartTest, LegendShowsEachGraphsNameWithItsLineAndMarker) {
  Name(AddGraph({0, 1, 2}, {0, 1, 0}, LINETYPE_SOLID, 0, CLR_RED), "/data/run/decay.zko");
  Name(AddGraph({0, 1, 2}, {1, 0, 1}, LINETYPE_INVISIBLE, 3, CLR_BLUE), "b.zko");
  Name(AddGraph({0, 1, 2}, {0.5, 0.5, 0.5}, LINETYPE_DOT, 6, CLR_DARKGREEN), "runs/third one.zko");
  reportSettings.legend = LEGEND_TOP_LEFT;
  Draw(400, 300);
  // The box in the top left corner, 10 units inside the data area; a row
  // of two character heights for each graph, its sample line and marker in
  // its colour, then its name in black.
  static const std::vector<std::string> expected = {
      "GpiSetCharAngle 100 0",
      "GpiSetColor -1",
      "GpiSetColor -1",
      "GpiSetLineType 7",
      "GpiMove (33,227)",
      "GpiBox 2 0 0 (153,275)",
      "GpiSetColor 2",
      "GpiSetLineType 7",
      "GpiMove (39,265)",
      "GpiLine (63,265)",
      "GpiSetColor -1",
      "GpiCharStringAt 9 (69,262) \"decay.zko\"",
      "GpiSetColor 1",
      "GpiSetLineType 8",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 3",
      "GpiPolyMarker 1 (51,251)",
      "GpiSetColor -1",
      "GpiCharStringAt 5 (69,248) \"b.zko\"",
      "GpiSetColor 12",
      "GpiSetLineType 1",
      "GpiMove (39,237)",
      "GpiLine (63,237)",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 6",
      "GpiPolyMarker 1 (51,237)",
      "GpiSetColor -1",
      "GpiCharStringAt 13 (69,234) \"third one.zko\"",
  };
  EXPECT_TRUE(CallsMatch(expected, AfterGraphs())) << DumpRecording(AfterGraphs());
  // On the printer every sample is black.
  MetafileClear(dc);
  DrawChart(ps, 400, 300, 1);
  for (const GpiCall& call : AfterGraphs()) {
    if (call.name == "GpiSetColor") {
      EXPECT_EQ(call.args[0], CLR_BLACK);
    }
  }
}

// A graph's name: its file's without the folders, or its table column's
// header.
TEST(GraphName, FileNameOrColumnHeader) {
  struct Case {
    const char* fileName;
    const char* filePath;
    LONG separator;
    const char* name;
  };
  const Case cases[] = {
      {"/data/run/decay.zko", "/data/run/decay.zko", 0, "decay.zko"},
      {"decay.zko", "/home/u/decay.zko", 0, "decay.zko"},
      {"runs/v.csv (Voltage)", "/home/u/runs/v.csv", ',', "Voltage"},
      {"run (2).csv (Current (A))", "/home/u/run (2).csv", ';', "Current (A)"},
      {"plain (x).zko", "/home/u/plain (x).zko", 0, "plain (x).zko"},
  };
  for (const Case& c : cases) {
    GraphSlot slot{};
    slot.fileName = const_cast<char*>(c.fileName);
    slot.filePath = const_cast<char*>(c.filePath);
    slot.tableSeparator = c.separator;
    char buffer[GRAPH_NAME_MAX];
    EXPECT_STREQ(GraphName(&slot, buffer), c.name) << c.fileName;
  }
}

// ---- the chart title ------------------------------------------------------------------

TEST_F(ReportChartTest, TitleTakesRoomAboveTheDataAreaInALargerSize) {
  AddGraph({0, 1}, {0, 1});
  Draw(400, 300);
  ChartLayout without = chartLayout;
  reportSettings.titleOn = 1;
  reportSettings.chartTitle = strdup("Decay");
  Draw(400, 300);
  EXPECT_DOUBLE_EQ(chartLayout.titleHeight, 1.25 * chartLayout.charHeight);
  EXPECT_DOUBLE_EQ(chartLayout.dataAreaHeight, without.dataAreaHeight - 2.5 * chartLayout.charHeight);
  EXPECT_DOUBLE_EQ(chartLayout.bottomMargin, without.bottomMargin);
  std::vector<GpiCall> after = AfterGraphs();
  std::vector<std::string> lines = FormatCalls(after);
  LONG box = chartLayout.charBox.cx;
  LONG larger = static_cast<LONG>(box * 1.25);
  ASSERT_EQ(lines.size(), 5u) << DumpRecording(after);
  EXPECT_EQ(lines[0], "GpiSetCharAngle 100 0");
  EXPECT_EQ(lines[1], "GpiSetColor -1");
  EXPECT_EQ(lines[2], "GpiSetCharBox " + std::to_string(larger) + " " + std::to_string(larger));
  EXPECT_EQ(after[3].text, "Decay");
  EXPECT_GT(after[3].points[0].y, chartLayout.bottomMargin + chartLayout.dataAreaHeight);
  EXPECT_LT(after[3].points[0].y, 300 - 0.05 * 300);
  EXPECT_EQ(lines[4], "GpiSetCharBox " + std::to_string(box) + " " + std::to_string(box));
  // Without a text of its own the title is the first graph's name.
  free(reportSettings.chartTitle);
  reportSettings.chartTitle = nullptr;
  Draw(400, 300);
  EXPECT_EQ(AfterGraphs()[3].text, "test.zko");
}

// With every addition off the chart is drawn call for call as without them,
// whatever the settings' other fields hold.
TEST_F(ReportChartTest, AdditionsSwitchedOffDrawNothingOfTheirOwn) {
  AddGraph({0, 1, 2}, {0, -1, 4}, LINETYPE_SOLID, 6);
  Draw();
  std::vector<std::string> plain = FormatCalls(Calls());
  reportSettings.chartTitle = strdup("A title not shown");
  Draw();
  EXPECT_EQ(FormatCalls(Calls()), plain);
  EXPECT_EQ(CountPointsLeftOut(), 0);
}

}  // namespace
