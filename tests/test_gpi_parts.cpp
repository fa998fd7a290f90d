// GpiDrawParts: the parts of one drawing shared among threads on a memory
// bitmap give the pels, and leave the current position, of the same parts
// drawn in turn; elsewhere they are drawn in turn, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_parallel.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "tests/support/gpi_recording.h"
#include "tests/support/memory_surface.h"
#include "tests/support/one_processor.h"

namespace {

constexpr LONG PARTS = 13;
constexpr LONG PART_POINTS = 400;
constexpr LONG SIDE = 160;

// A line of PARTS * PART_POINTS points over the surface and somewhat beyond
// it, in dense columns and long jumps, and a count of the parts drawn apart.
struct Drawing {
  std::vector<POINTL> points;
  bool line = true, markers = false;
  std::atomic<int> apart{0};
};

Drawing* NewDrawing() {
  Drawing* drawing = new Drawing;
  unsigned seed = 2024;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<LONG>((seed >> 16) % range);
  };
  POINTL at{-4, 20};
  for (LONG i = 0; i < PARTS * PART_POINTS; i++) {
    LONG move = next(50);
    if (move == 0) at.x += 1 + next(4);
    if (move == 1) at.x = next(SIDE + 20) - 10;
    if (move > 25) at.y = next(SIDE + 20) - 10;
    drawing->points.push_back(at);
  }
  return drawing;
}

// Part `part`: its points' line from where the part before ends (a part
// drawn apart moves there first), then their markers.
void DrawPart(HPS hps, LONG part, BOOL apart, PVOID context) {
  Drawing& drawing = *static_cast<Drawing*>(context);
  const POINTL* first = drawing.points.data() + part * PART_POINTS;
  if (apart) drawing.apart++;
  if (drawing.line) {
    if (part == 0 || apart) GpiMove(hps, part == 0 ? first : first - 1);
    GpiPolyLine(hps, PART_POINTS, first);
  }
  if (drawing.markers) GpiPolyMarker(hps, PART_POINTS, first);
}

// Draws under the attributes of a case: a black ground first when the
// drawing is white, so that its pels show.
void SetUpSpace(HPS hps, LONG color, FIXED width, LONG lineType, LONG marker) {
  if (color == CLR_WHITE) {
    GpiSetLineWidth(hps, LINEWIDTH_THICK);
    for (LONG y = 0; y < SIDE; y++) {
      POINTL from{0, y}, to{SIDE - 1, y};
      GpiMove(hps, &from);
      GpiLine(hps, &to);
    }
  }
  GpiSetColor(hps, color);
  GpiSetLineWidth(hps, width);
  GpiSetLineType(hps, lineType);
  SIZEF box{MAKEFIXED(7, 0), MAKEFIXED(7, 0)};
  GpiSetMarkerBox(hps, &box);
  GpiSetMarker(hps, marker);
}

struct PartsCase {
  const char* name;
  LONG color;
  FIXED width;
  LONG lineType;
  bool markers;
  LONG marker;
};

const PartsCase partsCases[] = {
    {"black line", CLR_BLACK, LINEWIDTH_NORMAL, LINETYPE_SOLID, false, MARKSYM_CROSS},
    {"thick red line", CLR_RED, LINEWIDTH_THICK, LINETYPE_DEFAULT, false, MARKSYM_CROSS},
    {"white line and squares", CLR_WHITE, LINEWIDTH_THICK, LINETYPE_SOLID, true, MARKSYM_SOLIDSQUARE},
    {"blue crosses only", CLR_BLUE, LINEWIDTH_NORMAL, LINETYPE_INVISIBLE, true, MARKSYM_CROSS},
    {"dashed line and diamonds", CLR_BLACK, LINEWIDTH_NORMAL, LINETYPE_DASHDOT, true, MARKSYM_DIAMOND},
};

TEST(GpiDrawParts, PartsSharedOutGiveThePelsAndPositionOfPartsInTurn) {
  for (const PartsCase& c : partsCases) {
    std::unique_ptr<Drawing> shared(NewDrawing()), inTurn(NewDrawing());
    shared->markers = inTurn->markers = c.markers;
    MemorySurface together(SIDE, SIDE), alone(SIDE, SIDE);
    SetUpSpace(together.ps(), c.color, c.width, c.lineType, c.marker);
    SetUpSpace(alone.ps(), c.color, c.width, c.lineType, c.marker);
    ASSERT_EQ(GpiDrawParts(together.ps(), PARTS, DrawPart, shared.get()), GPI_OK) << c.name;
    for (LONG part = 0; part < PARTS; part++) DrawPart(alone.ps(), part, FALSE, inTurn.get());
    EXPECT_EQ(together.Bits(), alone.Bits()) << c.name;
    POINTL sharedAt{-1, -1}, aloneAt{-2, -2};
    GpiQueryCurrentPosition(together.ps(), &sharedAt);
    GpiQueryCurrentPosition(alone.ps(), &aloneAt);
    EXPECT_EQ(sharedAt.x, aloneAt.x) << c.name;
    EXPECT_EQ(sharedAt.y, aloneAt.y) << c.name;
    // A pattern runs on from part to part: those are never drawn apart.
    bool patterned = c.lineType == LINETYPE_DASHDOT;
    EXPECT_EQ(shared->apart > 0, UsableThreadCount() > 1 && !patterned) << c.name;
  }
}

// On one processor, or on a recording, the parts are drawn in turn in their
// order, each call recorded as it was made.
TEST(GpiDrawParts, OneProcessorOrARecordingDrawsThePartsInTurn) {
  std::unique_ptr<Drawing> pinned(NewDrawing());
  MemorySurface surface(SIDE, SIDE);
  ASSERT_TRUE(OnOneProcessor([&] { EXPECT_EQ(GpiDrawParts(surface.ps(), PARTS, DrawPart, pinned.get()), GPI_OK); }));
  EXPECT_EQ(pinned->apart, 0);
  EXPECT_GT(surface.BlackCount(0, 0, SIDE - 1, SIDE - 1), 1000);

  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  MetafileClear(dc);
  std::unique_ptr<Drawing> recorded(NewDrawing());
  recorded->markers = true;
  EXPECT_EQ(GpiDrawParts(ps, 3, DrawPart, recorded.get()), GPI_OK);
  EXPECT_EQ(recorded->apart, 0);
  auto pt = [](POINTL p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; };
  auto calls = [&](const char* name, LONG part) {
    const POINTL* from = recorded->points.data() + part * PART_POINTS;
    return std::string(name) + " 400 [400] " + pt(from[0]) + ".." + pt(from[PART_POINTS - 1]);
  };
  EXPECT_TRUE(CallsMatch({"GpiMove " + pt(recorded->points[0]), calls("GpiPolyLine", 0), calls("GpiPolyMarker", 0),
                          calls("GpiPolyLine", 1), calls("GpiPolyMarker", 1), calls("GpiPolyLine", 2),
                          calls("GpiPolyMarker", 2)},
                         *MetafileCalls(dc)));
  DevCloseDC(dc);
}

TEST(GpiDrawParts, BadArgumentsFailAndNoPartsDrawNothing) {
  std::unique_ptr<Drawing> drawing(NewDrawing());
  MemorySurface surface(SIDE, SIDE);
  EXPECT_EQ(GpiDrawParts(0, PARTS, DrawPart, drawing.get()), GPI_ERROR);
  EXPECT_EQ(GpiDrawParts(surface.ps(), -1, DrawPart, drawing.get()), GPI_ERROR);
  EXPECT_EQ(GpiDrawParts(surface.ps(), PARTS, nullptr, drawing.get()), GPI_ERROR);
  EXPECT_EQ(GpiDrawParts(surface.ps(), 0, DrawPart, drawing.get()), GPI_OK);
  EXPECT_EQ(surface.BlackCount(0, 0, SIDE - 1, SIDE - 1), 0);
}

}  // namespace
