// Window painting: the painter device that draws the window and the printer
// beside the memory bitmap (solid lines through the shared column runs,
// patterned lines, the frame of a thick pen) and the client window, which
// its procedure paints once per change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chart/draw_graph.h"
#include "chart/layout.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/support/chart_state.h"
#include "tests/support/client_area.h"
#include "tests/support/memory_surface.h"

namespace {

const LONG windowWidth = 1664, windowHeight = 1181;  // the client area of the default window on a 1680 x 1050 screen

// A shown frame whose client is width x height pels; its scratch space
// (WinGetPS) is the painter device on an image of the client's size.
class PainterSurface {
 public:
  PainterSurface(LONG width, LONG height) {
    hab_ = WinInitialize(0);
    WinRegisterClass(hab_, "surface", WinDefWindowProc, CS_SIZEREDRAW, 0);
    ULONG flags = FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "surface", "", 0, 0, 1, &client_);
    EXPECT_TRUE(SizeClientArea(frame_, client_, width, height));
    ps_ = WinGetPS(client_);
    EXPECT_NE(ps_, 0u);
  }
  ~PainterSurface() {
    WinReleasePS(ps_);
    WinDestroyWindow(frame_);
  }
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  HPS ps() const { return ps_; }
  LONG Pel(LONG x, LONG y) const { return PmQuerySpacePel(ps_, x, y); }
  bool Drawn(LONG x, LONG y) const { return Pel(x, y) != 0xFFFFFF; }

 private:
  HAB hab_ = 0;
  HWND frame_ = 0;
  HWND client_ = 0;
  HPS ps_ = 0;
};

// A graph of many points across the surface, hundreds to a pel column, as
// the chart maps a large data file: a sine wave with noise of the given
// share of its height.
std::vector<POINTL> DenseLine(LONG width, LONG height, int count, double noise) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  std::vector<POINTL> points;
  double amplitude = height / 3.0;
  for (int i = 0; i < count; ++i) {
    double x = 20 + (width - 40.0) * i / count;
    double y = height / 2.0 + amplitude * (std::sin(i * 12.0 / count) + noise * spread(random));
    points.push_back({static_cast<LONG>(x), static_cast<LONG>(y)});
  }
  return points;
}

// The line in calls of the chart's chunk size, as one chain.
void DrawChained(HPS hps, const std::vector<POINTL>& points) {
  GpiMove(hps, &points[0]);
  for (size_t from = 1; from < points.size(); from += 3500) {
    LONG count = static_cast<LONG>(std::min<size_t>(3500, points.size() - from));
    GpiPolyLine(hps, count, &points[from]);
  }
}

// The line one segment at a time, each in a call of its own.
void DrawEverySegment(HPS hps, const std::vector<POINTL>& points) {
  for (size_t i = 1; i < points.size(); ++i) {
    GpiMove(hps, &points[i - 1]);
    GpiLine(hps, &points[i]);
  }
}

TEST(PainterDevice, DenseSolidLineInRunsGivesTheSamePelsAsItsSegments) {
  struct Case {
    const char* name;
    FIXED width;
    double noise;
  } cases[] = {{"smooth", LINEWIDTH_NORMAL, 0.01}, {"noisy", LINEWIDTH_NORMAL, 0.5}, {"thick noisy", LINEWIDTH_THICK, 0.5}};
  for (const Case& c : cases) {
    std::vector<POINTL> points = DenseLine(windowWidth, windowHeight, 200000, c.noise);
    PainterSurface chained(windowWidth, windowHeight), apart(windowWidth, windowHeight);
    for (HPS hps : {chained.ps(), apart.ps()}) {
      GpiSetColor(hps, CLR_RED);
      GpiSetLineWidth(hps, c.width);
    }
    DrawChained(chained.ps(), points);
    DrawEverySegment(apart.ps(), points);
    LONG differ = 0, drawn = 0, firstX = -1, firstY = -1;
    std::set<LONG> columns;
    for (LONG y = 0; y < windowHeight; ++y) {
      for (LONG x = 0; x < windowWidth; ++x) {
        LONG pel = chained.Pel(x, y);
        if (pel != 0xFFFFFF) {
          ++drawn;
          columns.insert(x);
          EXPECT_EQ(pel, 0xFF0000) << c.name;
        }
        if (pel != apart.Pel(x, y) && differ++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
    EXPECT_EQ(differ, 0) << c.name << ": first at " << firstX << "," << firstY;
    // Unbroken from the first column to the last, and more than a thin curve.
    EXPECT_EQ(static_cast<LONG>(columns.size()), *columns.rbegin() - *columns.begin() + 1) << c.name;
    EXPECT_GE(*columns.begin(), 19) << c.name;
    EXPECT_LE(*columns.rbegin(), windowWidth - 20) << c.name;
    EXPECT_GT(drawn, 4 * windowWidth) << c.name;
  }
}

// A graph in ascending x drawn on the window, whose dense solid line is
// traced once per pel column there, shows the pels of its whole line as a
// graph not known to ascend draws it, with its axis either way round.
TEST(PainterDevice, AGraphTracedByColumnsShowsItsWholeLinesPels) {
  struct Case {
    const char* name;
    double noise;
    bool reversed;
    LONG marker;
  } cases[] = {{"smooth", 0.01, false, 0}, {"noisy", 0.5, false, 0}, {"reversed", 0.5, true, 0},
               {"with markers", 0.2, false, MARKSYM_DOT}};
  for (const Case& c : cases) {
    ResetApplicationState();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> spread(-1.0, 1.0);
    std::vector<double> xs, ys;
    for (int i = 0; i < 100000; ++i) {
      xs.push_back(i / 100000.0);
      ys.push_back(0.6 * std::sin(i * 0.0001) + c.noise * 0.4 * spread(random));
    }
    GraphSlot* slot = AddGraph(xs, ys, LINETYPE_SOLID, c.marker, CLR_RED);
    ChartLayout& l = chartLayout;
    l.leftMargin = l.bottomMargin = 20;
    l.dataAreaWidth = windowWidth - 40;
    l.dataAreaHeight = windowHeight - 40;
    l.drawingWidth = windowWidth;
    l.drawingHeight = windowHeight;
    l.worldXMin = c.reversed ? 1 : 0;
    l.worldXMax = c.reversed ? 0 : 1;
    l.worldYMin = -1;
    l.worldYMax = 1;
    l.xSpan = l.worldXMax - l.worldXMin;
    l.ySpan = 2;
    PainterSurface columns(windowWidth, windowHeight), whole(windowWidth, windowHeight);
    slot->xAscending = 1;
    DrawGraph(columns.ps(), slot, 0);
    slot->xAscending = 0;
    DrawGraph(whole.ps(), slot, 0);
    LONG differ = 0, drawn = 0;
    for (LONG y = 0; y < windowHeight; ++y) {
      for (LONG x = 0; x < windowWidth; ++x) {
        drawn += columns.Drawn(x, y);
        differ += columns.Pel(x, y) != whole.Pel(x, y);
      }
    }
    EXPECT_EQ(differ, 0) << c.name;
    EXPECT_GT(drawn, 4 * windowWidth) << c.name;
  }
  ResetApplicationState();
}

// The window's and the screen's scratch spaces read white over their whole
// size until something is drawn, and then show what was drawn.
TEST(ScratchSpace, IsWhiteUntilDrawnOnAndThenHoldsTheDrawing) {
  PainterSurface window(96, 64);
  HPS screen = WinGetScreenPS(HWND_DESKTOP);
  ASSERT_NE(screen, 0u);
  struct Case {
    const char* name;
    HPS hps;
    LONG width, height;
  } cases[] = {{"window", window.ps(), 96, 64},
               {"screen", screen, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)}};
  for (const Case& c : cases) {
    const POINTL corners[] = {{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}};
    for (const POINTL& corner : corners) EXPECT_EQ(PmQuerySpacePel(c.hps, corner.x, corner.y), 0xFFFFFF) << c.name;
    EXPECT_EQ(PmQuerySpacePel(c.hps, c.width, 0), -1) << c.name;
    EXPECT_EQ(PmQuerySpacePel(c.hps, 0, c.height), -1) << c.name;
    GpiSetColor(c.hps, CLR_RED);
    POINTL from{2, 3}, to{20, 3};
    GpiMove(c.hps, &from);
    GpiLine(c.hps, &to);
    EXPECT_EQ(PmQuerySpacePel(c.hps, 10, 3), 0xFF0000) << c.name;
    EXPECT_EQ(PmQuerySpacePel(c.hps, 10, 4), 0xFFFFFF) << c.name;
    EXPECT_EQ(PmQuerySpacePel(c.hps, c.width - 1, c.height - 1), 0xFFFFFF) << c.name;
  }
  EXPECT_TRUE(WinReleasePS(screen));
}

TEST(PainterDevice, LevelAndUprightLinesFillTheSamePelsAsTheBitmap) {
  // Steps up and down, single points, and a run back over a column.
  const POINTL points[] = {{4, 4},   {4, 30},  {20, 30}, {20, 30}, {20, 8},  {45, 8},  {45, 50},
                           {45, 12}, {46, 12}, {46, 12}, {70, 12}, {70, 60}, {71, 60}, {90, 60}};
  const LONG count = sizeof points / sizeof points[0];
  for (FIXED width : {LINEWIDTH_NORMAL, LINEWIDTH_THICK}) {
    PainterSurface window(96, 64);
    MemorySurface bitmap(96, 64);
    for (HPS hps : {window.ps(), bitmap.ps()}) {
      GpiSetColor(hps, CLR_BLACK);
      GpiSetLineWidth(hps, width);
      GpiMove(hps, &points[0]);
      GpiPolyLine(hps, count - 1, points + 1);
    }
    std::vector<BYTE> bits = bitmap.Bits();
    std::string windowRows, bitmapRows;
    for (LONG y = 63; y >= 0; --y) {
      for (LONG x = 0; x < 96; ++x) {
        windowRows += window.Drawn(x, y) ? '#' : '.';
        bitmapRows += (bits[static_cast<size_t>(y * 12 + x / 8)] & (0x80 >> (x % 8))) ? '.' : '#';
      }
      windowRows += '\n';
      bitmapRows += '\n';
    }
    EXPECT_EQ(windowRows, bitmapRows) << "width " << width;
    EXPECT_TRUE(window.Drawn(4, 4) && window.Drawn(90, 60) && window.Drawn(45, 50)) << width;
  }
}

TEST(PainterDevice, EveryLineTypeHasTheBitmapsDashes) {
  // A level line of each type drawn in two calls, on the window's device and
  // on the bitmap: the same runs on and off along it from its first pel on,
  // the pattern going on across the calls. (Qt's dashes start a pel later.)
  for (LONG type = LINETYPE_DEFAULT; type <= LINETYPE_ALTERNATE; ++type) {
    PainterSurface window(96, 3);
    MemorySurface bitmap(96, 3);
    for (HPS hps : {window.ps(), bitmap.ps()}) {
      GpiSetColor(hps, CLR_BLACK);
      GpiSetLineType(hps, type);
      POINTL from{0, 1};
      const POINTL to[2] = {{37, 1}, {95, 1}};
      GpiMove(hps, &from);
      GpiPolyLine(hps, 1, &to[0]);
      GpiPolyLine(hps, 1, &to[1]);
    }
    std::string onWindow, onBitmap;
    LONG offRows = 0;
    for (LONG x = 0; x < 96; ++x) {
      onWindow += window.Drawn(x, 1) ? '#' : '.';
      onBitmap += bitmap.Black(x, 1) ? '#' : '.';
      offRows += window.Drawn(x, 0) + window.Drawn(x, 2);
    }
    EXPECT_EQ(offRows, 0) << "line type " << type;
    if (type == LINETYPE_INVISIBLE) {
      EXPECT_EQ(onWindow, std::string(96, '.'));
      EXPECT_EQ(onBitmap, onWindow);
      continue;
    }
    // Eighty pels from the first one drawn: across the second call's start
    // and short of where the line ends.
    size_t windowStart = onWindow.find('#'), bitmapStart = onBitmap.find('#');
    ASSERT_LE(windowStart, 1u) << "line type " << type;
    ASSERT_EQ(bitmapStart, 0u) << "line type " << type;
    EXPECT_EQ(onWindow.substr(windowStart, 80), onBitmap.substr(0, 80)) << "line type " << type;
  }
}

// The frame round a whole surface, on the bitmap and on the window's
// device: how many pels deep it reaches in from each side, along the middle
// row and column, and how many it has in all.
struct FrameDepths {
  LONG left, right, bottom, top, total;
};

FrameDepths MeasureFrame(LONG width, LONG height, const std::function<bool(LONG, LONG)>& drawn) {
  auto depth = [&](LONG x, LONG y, LONG dx, LONG dy) {
    LONG n = 0;
    while (n < 10 && drawn(x + n * dx, y + n * dy)) ++n;
    return n;
  };
  FrameDepths depths{depth(0, height / 2, 1, 0), depth(width - 1, height / 2, -1, 0), depth(width / 2, 0, 0, 1),
                     depth(width / 2, height - 1, 0, -1), 0};
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) depths.total += drawn(x, y);
  return depths;
}

void DrawFrame(HPS hps, LONG width, LONG height, FIXED lineWidth) {
  GpiSetColor(hps, CLR_BLACK);
  GpiSetLineWidth(hps, lineWidth);
  POINTL origin{0, 0}, corner{width - 1, height - 1};
  GpiMove(hps, &origin);
  GpiBox(hps, DRO_OUTLINE, &corner, 0, 0);
}

TEST(ThickLines, FrameOfTheWholeSurfaceIsEvenOnAllFourSidesOnEveryDevice) {
  const LONG width = 120, height = 80;
  for (auto [lineWidth, depth] : {std::pair{LINEWIDTH_NORMAL, 1}, std::pair{LINEWIDTH_THICK, 2}}) {
    MemorySurface bitmap(width, height);
    DrawFrame(bitmap.ps(), width, height, lineWidth);
    std::vector<BYTE> bits = bitmap.Bits();
    LONG stride = (width + 31) / 32 * 4;
    FrameDepths onBitmap = MeasureFrame(width, height, [&](LONG x, LONG y) {
      return x >= 0 && y >= 0 && x < width && y < height &&
             !(bits[static_cast<size_t>(y * stride + x / 8)] & (0x80 >> (x % 8)));
    });
    PainterSurface window(width, height);
    DrawFrame(window.ps(), width, height, lineWidth);
    FrameDepths onWindow = MeasureFrame(width, height, [&](LONG x, LONG y) { return window.Pel(x, y) == 0x000000; });
    LONG total = 2 * depth * (width + height) - 4 * depth * depth;
    for (const auto& [device, measured] : {std::pair{"bitmap", onBitmap}, std::pair{"window", onWindow}}) {
      EXPECT_EQ(measured.left, depth) << device << " " << lineWidth;
      EXPECT_EQ(measured.right, depth) << device << " " << lineWidth;
      EXPECT_EQ(measured.bottom, depth) << device << " " << lineWidth;
      EXPECT_EQ(measured.top, depth) << device << " " << lineWidth;
      EXPECT_EQ(measured.total, total) << device << " " << lineWidth;
    }
  }
}

}  // namespace
