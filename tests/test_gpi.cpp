// The graphics stand-in: presentation space attributes, the metafile
// recording, the memory bitmap's pixels, line types, markers, text, fonts,
// resolutions, conversion and the model transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_font.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/gpi_transform.h"
#include "tests/support/gpi_recording.h"
#include "tests/support/memory_surface.h"

namespace {

// A metafile context with its space, closed at the end of the test.
struct Metafile {
  explicit Metafile(LONG units = PU_PELS, LONG dpi = 96) {
    dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
    MetafileSetResolution(dc, dpi);
    SIZEL size{0, 0};
    ps = GpiCreatePS(0, dc, &size, static_cast<ULONG>(units) | GPIT_MICRO | GPIA_ASSOC);
    MetafileClear(dc);
  }
  ~Metafile() { DevCloseDC(dc); }
  const std::vector<GpiCall>& Calls() const { return *MetafileCalls(dc); }
  HDC dc;
  HPS ps;
};

// The on/off sequence of the first `length` pixels of row y.
std::string Row(const MemorySurface& surface, LONG y, LONG length) {
  std::string row;
  for (LONG x = 0; x < length; ++x) row += surface.Black(x, y) ? '#' : '.';
  return row;
}

TEST(GpiMetafile, RecordsEveryCallWithItsArguments) {
  Metafile meta;
  SIZEF box{MAKEFIXED(10, 0), MAKEFIXED(10, 0)};
  GRADIENTL up{0, 100};
  const POINTL line[3] = {{5, 6}, {7, 8}, {9, 10}};
  POINTL start{1, 2}, corner{30, 40};
  GpiSetColor(meta.ps, CLR_RED);
  GpiSetLineType(meta.ps, LINETYPE_DOT);
  GpiSetLineWidth(meta.ps, LINEWIDTH_THICK);
  GpiSetMarkerBox(meta.ps, &box);
  GpiSetMarker(meta.ps, MARKSYM_PLUS);
  GpiSetCharAngle(meta.ps, &up);
  GpiMove(meta.ps, &start);
  GpiPolyLine(meta.ps, 3, line);
  GpiPolyMarker(meta.ps, 0, line);
  GpiBox(meta.ps, DRO_OUTLINE, &corner, 0, 0);
  GpiCharStringAt(meta.ps, &start, 3, "abc");
  LONG caps = 0;
  DevQueryCaps(meta.dc, CAPS_VERTICAL_FONT_RES, 1, &caps);
  static const std::vector<std::string> expected = {
      "GpiSetColor 2",
      "GpiSetLineType 1",
      "GpiSetLineWidth 131072",
      "GpiSetMarkerBox 655360 655360",
      "GpiSetMarker 2",
      "GpiSetCharAngle 0 100",
      "GpiMove (1,2)",
      "GpiPolyLine 3 (5,6) (7,8) (9,10)",
      "GpiPolyMarker 0",
      "GpiBox 2 0 0 (30,40)",
      "GpiCharStringAt 3 (1,2) \"abc\"",
      "DevQueryCaps 38 1",
  };
  EXPECT_TRUE(CallsMatch(expected, meta.Calls())) << DumpRecording(meta.Calls());
  EXPECT_EQ(caps, 96);
}

TEST(GpiMetafile, MismatchPrintsBothColumns) {
  Metafile meta;
  GpiSetColor(meta.ps, CLR_BLUE);
  ::testing::AssertionResult result = CallsMatch({"GpiSetColor 2"}, meta.Calls());
  ASSERT_FALSE(result);
  std::string message = result.message();
  EXPECT_NE(message.find("* GpiSetColor 2"), std::string::npos) << message;
  EXPECT_NE(message.find("| GpiSetColor 1"), std::string::npos) << message;
}

TEST(GpiPresentationSpace, AttributesAreKeptAndBadValuesRefused) {
  Metafile meta;
  EXPECT_EQ(GpiQueryColor(meta.ps), CLR_NEUTRAL);
  EXPECT_EQ(GpiQueryLineWidth(meta.ps), LINEWIDTH_NORMAL);
  EXPECT_TRUE(GpiSetColor(meta.ps, CLR_DARKGREEN));
  EXPECT_FALSE(GpiSetColor(meta.ps, 16));
  EXPECT_EQ(GpiQueryColor(meta.ps), CLR_DARKGREEN);
  EXPECT_TRUE(GpiSetLineType(meta.ps, LINETYPE_ALTERNATE));
  EXPECT_FALSE(GpiSetLineType(meta.ps, 10));
  EXPECT_EQ(GpiQueryLineType(meta.ps), LINETYPE_ALTERNATE);
  EXPECT_TRUE(GpiSetMarker(meta.ps, MARKSYM_SMALLCIRCLE));
  EXPECT_FALSE(GpiSetMarker(meta.ps, 11));
  EXPECT_EQ(GpiQueryMarker(meta.ps), MARKSYM_SMALLCIRCLE);
  EXPECT_TRUE(GpiSetCharMode(meta.ps, CM_MODE3));
  EXPECT_EQ(GpiQueryCharMode(meta.ps), CM_MODE3);
  SIZEF box{MAKEFIXED(13, 0), MAKEFIXED(13, 0)}, read{};
  GpiSetCharBox(meta.ps, &box);
  GpiQueryCharBox(meta.ps, &read);
  EXPECT_EQ(read.cy, MAKEFIXED(13, 0));
  EXPECT_FALSE(GpiSetCharSet(meta.ps, 70));  // not defined yet
  FATTRS attrs{};
  attrs.usRecordLength = sizeof attrs;
  STR8 name;
  memcpy(name.str, "ZEKO 1.2", 8);
  EXPECT_NE(GpiCreateLogFont(meta.ps, &name, 70, &attrs), GPI_ERROR);
  EXPECT_TRUE(GpiSetCharSet(meta.ps, 70));
  EXPECT_EQ(GpiQueryCharSet(meta.ps), 70);
  POINTL to{4, 5}, at{};
  GpiMove(meta.ps, &to);
  GpiQueryCurrentPosition(meta.ps, &at);
  EXPECT_EQ(at.x, 4);
  EXPECT_EQ(at.y, 5);
  EXPECT_EQ(GpiQueryDevice(meta.ps), meta.dc);
  EXPECT_EQ(GpiQueryDevice(12345), HDC_ERROR);
}

TEST(GpiDeviceContext, OnlyKnownTypesOpenAndOneSpacePerContext) {
  EXPECT_EQ(DevOpenDC(0, 42, "*", 0, nullptr, 0), 0u);
  HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, 0);
  ASSERT_NE(dc, 0u);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  EXPECT_NE(ps, 0u);
  EXPECT_EQ(GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC), 0u);
  EXPECT_EQ(DevCloseDC(dc), static_cast<LHANDLE>(DEV_OK));
  EXPECT_EQ(GpiQueryColor(ps), GPI_ERROR);  // went with its context
  EXPECT_EQ(DevCloseDC(dc), static_cast<LHANDLE>(DEV_ERROR));
}

TEST(GpiResolution, MemoryTakesItsCompatibleDevice) {
  HDC meta = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  MetafileSetResolution(meta, 120);
  HDC memory = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, meta);
  LONG resolution = 0;
  ASSERT_TRUE(DevQueryCaps(memory, CAPS_VERTICAL_FONT_RES, 1, &resolution));
  EXPECT_EQ(resolution, 120);
  LONG pelsPerMetre = 0;
  DevQueryCaps(memory, CAPS_VERTICAL_RESOLUTION, 1, &pelsPerMetre);
  EXPECT_EQ(pelsPerMetre, 4724);
  DevCloseDC(memory);
  DevCloseDC(meta);
  HDC screenCompatible = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, 0);
  DevQueryCaps(screenCompatible, CAPS_VERTICAL_FONT_RES, 1, &resolution);
  EXPECT_GT(resolution, 0);
  DevCloseDC(screenCompatible);
}

TEST(GpiConvert, LometricSpaceAt600Dpi) {
  Metafile meta(PU_LOMETRIC, 600);
  POINTL points[2] = {{0, 1}, {0, 68}};
  ASSERT_TRUE(GpiConvert(meta.ps, CVTC_DEVICE, CVTC_WORLD, 2, points));
  EXPECT_EQ(points[0].y, 0);
  EXPECT_EQ(points[1].y, 29);  // 68 pels of 600 dpi are 2.88 mm
  POINTL back{254, 100};
  GpiConvert(meta.ps, CVTC_WORLD, CVTC_DEVICE, 1, &back);
  EXPECT_EQ(back.x, 600);
  EXPECT_EQ(back.y, 236);
  Metafile pels;
  POINTL same[2] = {{0, 1}, {0, 12}};
  GpiConvert(pels.ps, CVTC_DEVICE, CVTC_WORLD, 2, same);
  EXPECT_EQ(same[1].y - same[0].y, 11);
}

TEST(GpiTransform, TranslationMovesDrawing) {
  MemorySurface surface(64, 32);
  MATRIXLF matrix{};
  POINTL shift{20, 10};
  ASSERT_TRUE(GpiTranslate(surface.ps(), &matrix, TRANSFORM_REPLACE, &shift));
  EXPECT_EQ(matrix.fxM11, 0x10000);
  EXPECT_EQ(matrix.lM31, 20);
  ASSERT_TRUE(GpiSetModelTransformMatrix(surface.ps(), 9, &matrix, TRANSFORM_REPLACE));
  POINTL origin{0, 0}, end{5, 0};
  GpiMove(surface.ps(), &origin);
  GpiLine(surface.ps(), &end);
  RECTL bounds;
  ASSERT_TRUE(surface.BlackBounds(&bounds));
  EXPECT_EQ(bounds.xLeft, 20);
  EXPECT_EQ(bounds.xRight, 25);
  EXPECT_EQ(bounds.yBottom, 10);
  EXPECT_EQ(bounds.yTop, 10);
  // TRANSFORM_ADD applies a second translation after the first.
  POINTL more{1, 1};
  GpiTranslate(surface.ps(), &matrix, TRANSFORM_ADD, &more);
  EXPECT_EQ(matrix.lM31, 21);
  EXPECT_EQ(matrix.lM32, 11);
}

TEST(GpiMemoryBitmap, FrameOfTheWholeSurfaceIsVisibleAndRowsRunBottomFirst) {
  MemorySurface surface(640, 480);
  POINTL origin{0, 0}, corner{639, 479};
  GpiSetColor(surface.ps(), CLR_BLACK);
  GpiMove(surface.ps(), &origin);
  GpiBox(surface.ps(), DRO_OUTLINE, &corner, 0, 0);
  for (LONG x : {0, 1, 320, 638, 639}) {
    EXPECT_TRUE(surface.Black(x, 0)) << x;
    EXPECT_TRUE(surface.Black(x, 479)) << x;
  }
  for (LONG y : {0, 240, 479}) {
    EXPECT_TRUE(surface.Black(0, y)) << y;
    EXPECT_TRUE(surface.Black(639, y)) << y;
  }
  EXPECT_FALSE(surface.Black(1, 1));
  EXPECT_EQ(surface.BlackCount(1, 1, 638, 478), 0);
  // The first byte holds the bottom row's leftmost pixels, leftmost in the
  // top bit: a single black pixel at (1, 0) on an otherwise white row.
  MemorySurface small(32, 2);
  POINTL pixel{1, 0};
  GpiMove(small.ps(), &pixel);
  GpiLine(small.ps(), &pixel);
  std::vector<BYTE> bits = small.Bits();
  ASSERT_EQ(bits.size(), 8u);
  EXPECT_EQ(bits[0], 0xBF);
  EXPECT_EQ(bits[1], 0xFF);
  EXPECT_EQ(bits[4], 0xFF);
}

TEST(GpiMemoryBitmap, BackgroundAndWhiteGiveOneEveryOtherColourZero) {
  for (LONG color = CLR_WHITE; color <= CLR_PALEGRAY; ++color) {
    MemorySurface surface(32, 4);
    GpiSetColor(surface.ps(), color);
    POINTL from{0, 1}, to{31, 1};
    GpiMove(surface.ps(), &from);
    GpiLine(surface.ps(), &to);
    bool white = color == CLR_WHITE || color == CLR_BACKGROUND;
    EXPECT_EQ(surface.BlackCount(0, 0, 31, 3), white ? 0 : 32) << color;
  }
}

TEST(GpiMemoryBitmap, NineLineTypesAreDistinctAndInvisibleDrawsNothing) {
  std::set<std::string> seen;
  for (LONG type = LINETYPE_DOT; type <= LINETYPE_ALTERNATE; ++type) {
    MemorySurface surface(96, 3);
    GpiSetColor(surface.ps(), CLR_BLACK);
    GpiSetLineType(surface.ps(), type);
    POINTL from{0, 1}, to{95, 1};
    GpiMove(surface.ps(), &from);
    GpiLine(surface.ps(), &to);
    std::string row = Row(surface, 1, 96);
    LONG black = surface.BlackCount(0, 0, 95, 2);
    if (type == LINETYPE_INVISIBLE) {
      EXPECT_EQ(black, 0);
    } else if (type == LINETYPE_SOLID) {
      EXPECT_EQ(black, 96);
    } else {
      EXPECT_GT(black, 10) << type << " " << row;
      EXPECT_LT(black, 96) << type << " " << row;
    }
    EXPECT_TRUE(seen.insert(row).second) << "line type " << type << " looks like another: " << row;
  }
}

TEST(GpiMemoryBitmap, PatternRunsOnAcrossPolyLineCalls) {
  // One line of 40 pels drawn in one call and in two halves gives the same
  // dashes: the second call goes on where the first stopped.
  auto draw = [](bool split) {
    MemorySurface surface(64, 3);
    GpiSetLineType(surface.ps(), LINETYPE_DASHDOT);
    POINTL from{0, 1};
    GpiMove(surface.ps(), &from);
    const POINTL whole[2] = {{17, 1}, {40, 1}};
    if (split) {
      GpiPolyLine(surface.ps(), 1, whole);
      GpiPolyLine(surface.ps(), 1, whole + 1);
    } else {
      GpiPolyLine(surface.ps(), 2, whole);
    }
    return Row(surface, 1, 64);
  };
  EXPECT_EQ(draw(false), draw(true));
}

TEST(GpiMemoryBitmap, DenseLineInOneCallGivesTheSamePixelsAsItsSegments) {
  // Many segments in few columns, as a graph of many points draws them:
  // vertical runs, single points and steps to the next column.
  const POINTL points[] = {{5, 2},  {5, 10}, {5, 4},  {5, 4},  {5, 7},  {6, 30}, {6, 1},
                           {6, 12}, {9, 12}, {9, 12}, {9, 3},  {10, 3}, {10, 3}, {12, 20}};
  const LONG count = sizeof points / sizeof points[0];
  for (FIXED width : {LINEWIDTH_NORMAL, LINEWIDTH_THICK}) {
    MemorySurface together(32, 32), apart(32, 32);
    GpiSetLineWidth(together.ps(), width);
    GpiSetLineWidth(apart.ps(), width);
    GpiMove(together.ps(), &points[0]);
    GpiPolyLine(together.ps(), count - 1, points + 1);
    for (LONG i = 1; i < count; ++i) {
      GpiMove(apart.ps(), &points[i - 1]);
      GpiLine(apart.ps(), &points[i]);
    }
    EXPECT_EQ(together.Bits(), apart.Bits()) << width;
    EXPECT_EQ(together.BlackCount(5, 0, 5, 10), 9) << width;  // rows 2 to 10 of the first column
    EXPECT_EQ(together.BlackCount(4, 0, 4, 31), 0) << width;
  }
}

TEST(GpiMemoryBitmap, LongDenseLineGivesTheSamePixelsAsItsSegments) {
  // A graph's worth of points over a few columns, partly beyond the
  // surface: each step stays in its column, stands still or moves on.
  std::vector<POINTL> points;
  unsigned seed = 12345;
  auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<LONG>((seed >> 16) % range);
  };
  POINTL at{-3, 10};
  for (int i = 0; i < 3000; ++i) {
    LONG move = next(40);
    if (move == 0) at.x += 1 + next(3);
    if (move > 20) at.y = next(60) - 8;
    points.push_back(at);
  }
  for (FIXED width : {LINEWIDTH_NORMAL, LINEWIDTH_THICK}) {
    MemorySurface together(48, 48), apart(48, 48);
    GpiSetLineWidth(together.ps(), width);
    GpiSetLineWidth(apart.ps(), width);
    GpiMove(together.ps(), &points[0]);
    GpiPolyLine(together.ps(), static_cast<LONG>(points.size()) - 1, points.data() + 1);
    for (size_t i = 1; i < points.size(); ++i) {
      GpiMove(apart.ps(), &points[i - 1]);
      GpiLine(apart.ps(), &points[i]);
    }
    EXPECT_EQ(together.Bits(), apart.Bits()) << width;
    EXPECT_GT(together.BlackCount(0, 0, 47, 47), 300) << width;
  }
}

TEST(GpiMemoryBitmap, DeviceEndsRoundToTheNearestPelHalvesUpward) {
  // A model transform of a quarter puts world points between pels; a line
  // of no length marks the one pel its end rounds to.
  struct Case {
    LONG world;  // on both axes
    LONG pel;    // -1: beyond the surface, nothing drawn
  } cases[] = {{9, 2}, {10, 3}, {11, 3}, {-2, 0}, {-3, -1}, {-1, 0}, {0, 0}};
  for (const Case& c : cases) {
    MemorySurface surface(8, 8);
    MATRIXLF matrix{};
    matrix.fxM11 = matrix.fxM22 = 0x4000;
    matrix.lM33 = 1;
    ASSERT_TRUE(GpiSetModelTransformMatrix(surface.ps(), 9, &matrix, TRANSFORM_REPLACE));
    POINTL point{c.world, c.world};
    GpiMove(surface.ps(), &point);
    GpiLine(surface.ps(), &point);
    RECTL bounds;
    bool any = surface.BlackBounds(&bounds);
    EXPECT_EQ(any, c.pel >= 0) << c.world;
    if (!any || c.pel < 0) continue;
    EXPECT_EQ(bounds.xLeft, c.pel) << c.world;
    EXPECT_EQ(bounds.xRight, c.pel) << c.world;
    EXPECT_EQ(bounds.yBottom, c.pel) << c.world;
    EXPECT_EQ(bounds.yTop, c.pel) << c.world;
  }
}

TEST(GpiMemoryBitmap, ThickLinesAreWiderThanNormal) {
  auto rows = [](FIXED width) {
    MemorySurface surface(32, 16);
    GpiSetLineWidth(surface.ps(), width);
    POINTL from{2, 8}, to{29, 8};
    GpiMove(surface.ps(), &from);
    GpiLine(surface.ps(), &to);
    return surface.BlackCount(0, 0, 31, 15) / 28;
  };
  LONG normal = rows(LINEWIDTH_NORMAL), thick = rows(LINEWIDTH_THICK);
  EXPECT_GE(normal, 1);
  EXPECT_EQ(thick, 2 * normal);
}

TEST(GpiMemoryBitmap, MarkersAreCentredAtTheirBoxSize) {
  std::set<std::string> shapes;  // each marker's bits, as a byte string
  for (LONG symbol = MARKSYM_CROSS; symbol <= MARKSYM_SMALLCIRCLE; ++symbol) {
    MemorySurface surface(64, 64);
    SIZEF box{MAKEFIXED(20, 0), MAKEFIXED(20, 0)};
    GpiSetMarkerBox(surface.ps(), &box);
    GpiSetMarker(surface.ps(), symbol);
    POINTL at{30, 25};
    GpiPolyMarker(surface.ps(), 1, &at);
    RECTL bounds;
    ASSERT_TRUE(surface.BlackBounds(&bounds)) << symbol;
    EXPECT_EQ(bounds.xLeft + bounds.xRight, 60) << symbol;
    EXPECT_EQ(bounds.yBottom + bounds.yTop, 50) << symbol;
    EXPECT_LE(bounds.xRight - bounds.xLeft, 20) << symbol;
    EXPECT_LE(bounds.yTop - bounds.yBottom, 20) << symbol;
    if (symbol != MARKSYM_DOT && symbol != MARKSYM_SMALLCIRCLE && symbol != MARKSYM_SIXPOINTSTAR) {
      EXPECT_EQ(bounds.xRight - bounds.xLeft, 20) << symbol;
    }
    std::vector<BYTE> bits = surface.Bits();
    EXPECT_TRUE(shapes.insert(std::string(bits.begin(), bits.end())).second) << "marker " << symbol << " looks like another";
  }
}

TEST(GpiMemoryBitmap, TextSitsOnItsBaselineAndTurnsUpward) {
  MemorySurface surface(200, 200);
  surface.SelectFont("", 20);
  POINTL at{20, 100};
  GpiCharStringAt(surface.ps(), &at, 4, "HHHH");
  RECTL across;
  ASSERT_TRUE(surface.BlackBounds(&across));
  EXPECT_GE(across.xLeft, 20);
  EXPECT_LE(across.xLeft, 24);
  EXPECT_EQ(across.yBottom, 100);          // capitals stand on the baseline
  EXPECT_NEAR(across.yTop - across.yBottom, 14, 3);  // cap height of a 20-pel em
  EXPECT_GT(across.xRight - across.xLeft, 40);

  MemorySurface upward(200, 200);
  upward.SelectFont("", 20);
  GRADIENTL up{0, 100};
  GpiSetCharAngle(upward.ps(), &up);
  POINTL start{100, 20};
  GpiCharStringAt(upward.ps(), &start, 4, "HHHH");
  RECTL along;
  ASSERT_TRUE(upward.BlackBounds(&along));
  EXPECT_EQ(along.xRight, 99);  // the letters stand left of the baseline
  EXPECT_GE(along.yBottom, 20);
  EXPECT_GT(along.yTop - along.yBottom, 40);
  EXPECT_NEAR(along.xRight - along.xLeft, 14, 3);
}

// Text is UTF-8 on every device: "ä" is one glyph, as wide as "a" and
// taller, not the two glyphs "Ã¤" of its bytes read as Latin-1.
TEST(GpiMemoryBitmap, TextIsUtf8) {
  auto inkOf = [](const char* text) {
    MemorySurface surface(200, 100);
    surface.SelectFont("", 40);
    POINTL at{20, 30};
    GpiCharStringAt(surface.ps(), &at, (LONG)strlen(text), text);
    RECTL ink{};
    EXPECT_TRUE(surface.BlackBounds(&ink)) << text;
    return ink;
  };
  struct Case {
    const char* utf8;
    const char* base;  // the letter without its mark
  };
  const Case cases[] = {{"\xc3\xa4", "a"}, {"\xc3\xb6", "o"}, {"\xc3\xbc", "u"}, {"\xc3\x84", "A"}};
  for (const Case& c : cases) {
    RECTL marked = inkOf(c.utf8), plain = inkOf(c.base);
    EXPECT_NEAR(marked.xRight - marked.xLeft, plain.xRight - plain.xLeft, 3) << c.base;
    EXPECT_GT(marked.yTop, plain.yTop) << c.base;
    EXPECT_EQ(marked.yBottom, plain.yBottom) << c.base;
  }
  // "µ" reaches below the baseline, as "u" does not.
  EXPECT_LT(inkOf("\xc2\xb5").yBottom, inkOf("u").yBottom);
}

TEST(GpiFonts, ScalableFontsWithTheDefaultSansSecond) {
  Metafile meta;
  FONTMETRICS fonts[20];
  LONG requested = 20;
  LONG remaining = GpiQueryFonts(meta.ps, QF_PUBLIC | QF_PRIVATE, nullptr, &requested, sizeof(FONTMETRICS), fonts);
  ASSERT_GE(remaining, 0);
  ASSERT_GE(requested, 2);  // the test machine has several fonts
  std::set<LONG> matches;
  for (LONG i = 0; i < requested; ++i) {
    EXPECT_TRUE(fonts[i].fsDefn & FM_DEFN_OUTLINE);
    EXPECT_NE(fonts[i].szFacename[0], 0);
    EXPECT_TRUE(matches.insert(fonts[i].lMatch).second);
  }
  // Asking by the second font's name finds exactly it.
  FONTMETRICS byName[20];
  LONG one = 20;
  GpiQueryFonts(meta.ps, QF_PUBLIC, fonts[1].szFacename, &one, sizeof(FONTMETRICS), byName);
  ASSERT_EQ(one, 1);
  EXPECT_EQ(byName[0].lMatch, fonts[1].lMatch);
  // Asking for fewer reports how many were left.
  LONG two = 2;
  LONG left = GpiQueryFonts(meta.ps, QF_PUBLIC, nullptr, &two, sizeof(FONTMETRICS), byName);
  EXPECT_EQ(two, 2);
  EXPECT_EQ(left, requested + remaining - 2);
  // The match number selects the font; an unknown face falls back.
  FATTRS attrs{};
  attrs.lMatch = fonts[1].lMatch;
  EXPECT_EQ(GpiCreateLogFont(meta.ps, nullptr, 70, &attrs), FONT_MATCH);
  FATTRS unknown{};
  strcpy(unknown.szFacename, "No Such Face Anywhere");
  EXPECT_EQ(GpiCreateLogFont(meta.ps, nullptr, 71, &unknown), FONT_DEFAULT);
  EXPECT_EQ(GpiCreateLogFont(meta.ps, nullptr, 0, &attrs), GPI_ERROR);
}

TEST(GpiBitmaps, OnlyOneBitBitmapsAndSelectionRules) {
  HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIA_ASSOC);
  BITMAPINFOHEADER2 header{};
  header.cbFix = 16;
  header.cx = 40;
  header.cy = 3;
  header.cPlanes = 1;
  header.cBitCount = 8;
  EXPECT_EQ(GpiCreateBitmap(ps, &header, 0, nullptr, nullptr), 0u);
  header.cBitCount = 1;
  HBITMAP bitmap = GpiCreateBitmap(ps, &header, 0, nullptr, nullptr);
  ASSERT_NE(bitmap, 0u);
  EXPECT_EQ(GpiSetBitmap(ps, bitmap), 0u);
  EXPECT_FALSE(GpiDeleteBitmap(bitmap));  // still selected
  BYTE bits[24];
  BYTE info[72] = {};
  reinterpret_cast<BITMAPINFO2*>(info)->cbFix = 16;
  EXPECT_EQ(GpiQueryBitmapBits(ps, 0, 3, bits, reinterpret_cast<BITMAPINFO2*>(info)), 3);
  EXPECT_EQ(bits[0], 0xFF);  // a new bitmap is white; rows of 40 pels take 8 bytes
  const BYTE white[4] = {255, 255, 255, 0}, black[4] = {0, 0, 0, 0};
  EXPECT_EQ(memcmp(info + 16, black, 4), 0);
  EXPECT_EQ(memcmp(info + 20, white, 4), 0);
  EXPECT_EQ(GpiSetBitmap(ps, 0), bitmap);
  EXPECT_TRUE(GpiDeleteBitmap(bitmap));
  GpiDestroyPS(ps);
  DevCloseDC(dc);
}

TEST(GpiColorTable, ResetAndPairsAsThePaintLoadsThem) {
  Metafile meta;
  const LONG table[4] = {CLR_NEUTRAL, 0x000000, CLR_BACKGROUND, 0xCCCCCC};
  ASSERT_TRUE(GpiCreateLogColorTable(meta.ps, LCOL_RESET, LCOLF_INDRGB, 0, 4, table));
  EXPECT_EQ(GpiQueryRGBColor(meta.ps, 0, CLR_BACKGROUND), 0xCCCCCC);
  EXPECT_EQ(GpiQueryRGBColor(meta.ps, 0, CLR_NEUTRAL), 0);
  EXPECT_EQ(GpiQueryRGBColor(meta.ps, 0, CLR_BLUE), 0x0000FF);
  EXPECT_FALSE(GpiCreateLogColorTable(meta.ps, LCOL_RESET, LCOLF_INDRGB, 0, 3, table));
  GpiCreateLogColorTable(meta.ps, LCOL_RESET, LCOLF_DEFAULT, 0, 0, nullptr);
  EXPECT_EQ(GpiQueryRGBColor(meta.ps, 0, CLR_BACKGROUND), 0xFFFFFF);
}

}  // namespace
