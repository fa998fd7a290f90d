// The chart's arithmetic: layout, world range and mapping, tick steps, first
// ticks, label texts and the chart font's sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/chart_font.h"
#include "chart/layout.h"
#include "chart/ticks.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_font.h"
#include "platform/gpi/gpi_ps.h"
#include "tests/support/chart_state.h"

namespace {

using ChartLayoutTest = ChartStateTest;

struct LayoutCase {
  double width, height;
  LONG charHeight;
  const char* xTitle;
  const char* yTitle;
  double left, bottom, dataWidth, dataHeight;
};

TEST_F(ChartLayoutTest, MarginsAndDataArea) {
  static const LayoutCase cases[] = {
      {100, 50, 6, "", "", 9.7, 9.7, 87.8, 37.8},
      {100, 50, 6, "", "y", 19.3, 9.7, 78.2, 37.8},
      {100, 50, 6, "x", "", 9.7, 19.3, 87.8, 28.2},
      {640, 20, 8, "x", "y", 0.05 * 20 + 1.2 * 8 + 1.6 * 8, 1.6, 615.6, 17.0},
      {0, 0, 7, "", "", 0, 0, 0, 0},
      {30, 400, 30, "", "", 1.95, 37.5, 25.5, 361},  // too narrow: the width falls back alone
  };
  for (const LayoutCase& c : cases) {
    chartLayout.charHeight = c.charHeight;
    SetAxisTitle(&options.xAxisTitle, c.xTitle);
    SetAxisTitle(&options.yAxisTitle, c.yTitle);
    ComputeLayout(c.width, c.height);
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " titles '" << c.xTitle << "' '" << c.yTitle << "'");
    EXPECT_NEAR(chartLayout.leftMargin, c.left, 1e-9);
    EXPECT_NEAR(chartLayout.bottomMargin, c.bottom, 1e-9);
    EXPECT_NEAR(chartLayout.dataAreaWidth, c.dataWidth, 1e-9);
    EXPECT_NEAR(chartLayout.dataAreaHeight, c.dataHeight, 1e-9);
  }
}

TEST_F(ChartLayoutTest, UndocumentedAxesKeepOnlyTheBaseMargin) {
  options.documentAxes = 0;
  SetAxisTitle(&options.xAxisTitle, "time");
  SetAxisTitle(&options.yAxisTitle, "value");
  chartLayout.charHeight = 8;
  ComputeLayout(400, 200);
  EXPECT_DOUBLE_EQ(chartLayout.leftMargin, 10);
  EXPECT_DOUBLE_EQ(chartLayout.bottomMargin, 10);
  EXPECT_DOUBLE_EQ(chartLayout.dataAreaWidth, 380);
  EXPECT_DOUBLE_EQ(chartLayout.dataAreaHeight, 180);
}

// A layout with the area and world range of the mapping examples.
void SetMapping(double xMin, double xMax, double yMin, double yMax) {
  chartLayout.leftMargin = 9.7;
  chartLayout.bottomMargin = 9.7;
  chartLayout.dataAreaWidth = 87.8;
  chartLayout.dataAreaHeight = 37.8;
  options.useNewAxesValues = 1;
  options.xFrom = xMin;
  options.xTo = xMax;
  options.yFrom = yMin;
  options.yTo = yMax;
  ComputeWorldRange();
}

TEST_F(ChartLayoutTest, MappingTruncatesTowardZero) {
  SetMapping(0, 10, 0, 10);
  EXPECT_EQ(MapX(0), 9);
  EXPECT_EQ(MapX(5), 53);
  EXPECT_EQ(MapX(10), 97);
  EXPECT_EQ(MapX(-2), -7);
  EXPECT_EQ(MapY(0), 9);
  EXPECT_EQ(MapY(10), 47);
  EXPECT_EQ(MapY(-100), -368);  // outside the range: not clipped
}

TEST_F(ChartLayoutTest, NegativeSpanMirrorsTheAxis) {
  SetMapping(10, 0, 0, 10);
  EXPECT_DOUBLE_EQ(chartLayout.xSpan, -10);
  EXPECT_EQ(MapX(10), 9);
  EXPECT_EQ(MapX(0), 97);
  EXPECT_GT(MapX(2), MapX(8));
}

TEST_F(ChartLayoutTest, WorldRangeFromDataUnlessTheUserRangeIsOn) {
  dataRange = DataRange{1, 3, -2, 2};
  options.xFrom = 100;
  options.xTo = 200;
  options.useNewAxesValues = 0;
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldXMin, 1);
  EXPECT_EQ(chartLayout.worldXMax, 3);
  EXPECT_EQ(chartLayout.xSpan, 2);
  EXPECT_EQ(chartLayout.ySpan, 4);
  options.useNewAxesValues = 1;
  options.yFrom = 0;
  options.yTo = 1;
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldXMin, 100);
  EXPECT_EQ(chartLayout.xSpan, 100);
  EXPECT_EQ(chartLayout.ySpan, 1);
}

TEST_F(ChartLayoutTest, FlatAxisIsWidenedAroundItsValue) {
  dataRange = DataRange{0, 10, 4, 4};
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldYMin, 2);
  EXPECT_EQ(chartLayout.worldYMax, 6);
  dataRange = DataRange{0, 0, -1, 1};
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldXMin, -1);
  EXPECT_EQ(chartLayout.worldXMax, 1);
  // The value itself lands in the middle of the data area.
  chartLayout.leftMargin = 10;
  chartLayout.dataAreaWidth = 100;
  EXPECT_EQ(MapX(0), 60);
}

// A data range that no point has widened still holds its start values, the
// wrong way round: its axes are drawn over -1 to 1. A user range the wrong
// way round stays as typed and mirrors its axis.
TEST_F(ChartLayoutTest, AnEmptyDataRangeIsDrawnAroundZero) {
  dataRange = DataRange{1.0e20, -1.0e20, 1.0e20, -1.0e20};
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldXMin, -1);
  EXPECT_EQ(chartLayout.worldXMax, 1);
  EXPECT_EQ(chartLayout.worldYMin, -1);
  EXPECT_EQ(chartLayout.worldYMax, 1);
  options.useNewAxesValues = 1;
  options.xFrom = 1.0e20;
  options.xTo = -1.0e20;
  options.yFrom = 5;
  options.yTo = 1;
  ComputeWorldRange();
  EXPECT_EQ(chartLayout.worldXMin, 1.0e20);
  EXPECT_EQ(chartLayout.xSpan, -2.0e20);
  EXPECT_EQ(chartLayout.ySpan, -4);
}

TEST_F(ChartLayoutTest, ValuesBeyondSixteenBitsAndNonNumbersAreHeld) {
  SetMapping(0, 1, 0, 1);
  EXPECT_EQ(MapX(1e6), 32767);
  EXPECT_EQ(MapX(-1e6), -32768);
  EXPECT_EQ(MapY(std::numeric_limits<double>::infinity()), 32767);
  EXPECT_EQ(MapY(std::numeric_limits<double>::quiet_NaN()), -32768);
  SetMapping(0, std::numeric_limits<double>::infinity(), 0, 1);
  EXPECT_EQ(MapX(5), 9);  // an infinite span squeezes every finite value to the left edge
}

// A place is a coordinate when its truncation toward zero lies in the
// 16-bit range; any other place is held to the nearer end.
TEST(SurfaceCoordinates, TruncatedAndHeldAtTheEnds) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double place;
    bool coordinate;
    SHORT value;
  };
  const Case cases[] = {
      {0.0, true, 0},           {53.6, true, 53},          {-7.86, true, -7},          {-0.5, true, 0},
      {32767.0, true, 32767},   {32767.99, true, 32767},   {32768.0, false, 32767},    {-32768.0, true, -32768},
      {-32768.99, true, -32768}, {-32769.0, false, -32768}, {1e300, false, 32767},      {-inf, false, -32768},
      {inf, false, 32767},      {std::nan(""), false, -32768},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSurfaceCoordinate(c.place), c.coordinate) << c.place;
    EXPECT_EQ(ToSurfaceCoordinate(c.place), c.value) << c.place;
  }
}

TEST(ChartTicks, StepsForSpans) {
  static const struct {
    double span, major, minor;
  } cases[] = {
      {1, 0.2, 0.05},     {1.7, 0.2, 0.1},  {2, 0.5, 0.1},     {3, 0.5, 0.1},      {4.5, 0.5, 0.25},
      {7, 1, 0.25},       {10, 1, 0.5},     {10.3, 2, 0.5},    {25, 5, 1},         {40, 5, 2.5},
      {60, 10, 2.5},      {100, 10, 5},     {1000, 100, 50},   {110, 20, 5},       {0.5, 0.1, 0.025},
      {0.1, 0.02, 0.005}, {0.095, 0.01, 0.005},
  };
  for (const auto& c : cases) {
    TickSteps steps = ChooseTickSteps(c.span);
    EXPECT_NEAR(steps.majorStep, c.major, c.major * 1e-12) << c.span;
    EXPECT_NEAR(steps.minorStep, c.minor, c.minor * 1e-12) << c.span;
  }
}

TEST(ChartTicks, SpansWithoutStepsGiveNoTicks) {
  for (double span : {0.0, -5.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    TickSteps steps = ChooseTickSteps(span);
    EXPECT_EQ(steps.majorStep, 0) << span;
    EXPECT_EQ(steps.minorStep, 0) << span;
  }
}

TEST(ChartTicks, FirstTickIsTheSmallestMultipleNotBelowTheStart) {
  EXPECT_DOUBLE_EQ(FirstTick(-3.7, 0.5), -3.5);
  EXPECT_DOUBLE_EQ(FirstTick(2.0, 0.5), 2.0);
  EXPECT_DOUBLE_EQ(FirstTick(-10, 2), -10);
  EXPECT_DOUBLE_EQ(FirstTick(0.1, 0.25), 0.25);
}

TEST(ChartTicks, LabelTexts) {
  static const struct {
    double value, step;
    const char* text;
  } cases[] = {
      {3.0, 0.5, "3"},
      {2.5, 0.5, "2.5"},
      {0.25, 0.05, "0.25"},
      {0.0125, 0.0025, "0.013"},
      {0.0005, 0.0001, "5.00e-04"},
      {1e10, 1e9, "10000000000.0"},
      {-2147483648.0, 1, "-2147483648"},
      {0.5 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1, 0.1, "1.0"},
      {1e-17, 0.1, "0"},  // a running value within rounding of zero
      {-2.7755575615628914e-17, 0.2, "0"},
      {-1e-7, 0.2, "0"},
      {-3e18, 1e18, "-3.00e+18"},  // the fixed form would not fit
      {1.5e300, 1e299, "1.50e+300"},
  };
  for (const auto& c : cases) {
    char label[TICK_LABEL_MAX + 1];
    FormatTickLabel(c.value, c.step, label);
    EXPECT_STREQ(label, c.text) << c.value;
  }
}

// ---- chart font ---------------------------------------------------------------

using ChartFontTest = ChartStateTest;

struct FontCase {
  LONG resolution;
  LONG points;
  LONG box, charWidth, charHeight;
};

LONG SizeOn(LONG units, LONG resolution, FIXED points, SIZEF* recordedBox = nullptr) {
  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  MetafileSetResolution(dc, resolution);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, static_cast<ULONG>(units) | GPIA_ASSOC);
  options.textPointSize = points;
  SetupChartFont(ps, 100, 100, 0);
  if (recordedBox) GpiQueryCharBox(ps, recordedBox);
  DevCloseDC(dc);
  return chartLayout.charBox.cy / 65536;
}

TEST_F(ChartFontTest, SizesOnPelSurfaces) {
  static const FontCase cases[] = {
      {96, 8, 11, 6, 7}, {96, 10, 13, 7, 8}, {120, 8, 13, 7, 8}, {96, 16, 21, 12, 13}, {72, 8, 8, 4, 5},
  };
  for (const FontCase& c : cases) {
    SIZEF box{};
    EXPECT_EQ(SizeOn(PU_PELS, c.resolution, MAKEFIXED(c.points, 0), &box), c.box) << c.resolution << " " << c.points;
    EXPECT_EQ(box.cy, c.box * 65536);
    EXPECT_EQ(box.cx, c.box * 65536);
    EXPECT_EQ(chartLayout.charWidth, c.charWidth);
    EXPECT_EQ(chartLayout.charHeight, c.charHeight);
  }
}

TEST_F(ChartFontTest, PrinterBoxIsTheSameHeightAtAnyResolution) {
  for (LONG resolution : {300, 600, 1200}) {
    LONG box = SizeOn(PU_LOMETRIC, resolution, MAKEFIXED(8, 0));
    EXPECT_GE(box, 27) << resolution;
    EXPECT_LE(box, 30) << resolution;
  }
}

TEST_F(ChartFontTest, PixelHeightRoundsHalvesUpAndDoesNotWrap) {
  EXPECT_EQ(ChartFontPixelHeight(96, MAKEFIXED(8, 0)), 12);
  EXPECT_EQ(ChartFontPixelHeight(96, MAKEFIXED(8, 0xA000)), 13);  // 828 / 72 = 11.5 rounds up to 12, + 1
  EXPECT_EQ(ChartFontPixelHeight(600, MAKEFIXED(60, 0)), 501);     // 36000 would not fit 16.16
  EXPECT_EQ(ChartFontPixelHeight(1200, MAKEFIXED(30000, 0)), 32768);
}

TEST_F(ChartFontTest, UnknownResolutionCountsAsNinetySixDots) {
  EXPECT_EQ(SizeOn(PU_PELS, 0, MAKEFIXED(8, 0)), 11);
  EXPECT_EQ(chartLayout.charHeight, 7);
}

TEST_F(ChartFontTest, MatchNumberFollowsTheSecondListedFontUntilOneIsChosen) {
  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  FONTMETRICS fonts[20];
  LONG count = 20;
  GpiQueryFonts(ps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), fonts);
  ASSERT_GE(count, 2);
  fontAttrs.lMatch = 12345;
  SetupChartFont(ps, 100, 100, 0);
  EXPECT_EQ(fontAttrs.lMatch, fonts[1].lMatch);
  options.fontChosen = 1;
  fontAttrs.lMatch = fonts[0].lMatch;
  SetupChartFont(ps, 100, 100, 0);
  EXPECT_EQ(fontAttrs.lMatch, fonts[0].lMatch);
  DevCloseDC(dc);
}

}  // namespace
