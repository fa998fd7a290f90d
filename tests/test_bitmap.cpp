// Bitmap export: sizes, the headers, the written file and what it holds,
// the doubled text size and failed writes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "chart/draw_chart.h"
#include "output/bitmap.h"
#include "tests/support/chart_state.h"
#include "tests/support/memory_surface.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"

namespace {

class BitmapTest : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    SetAxisTitle(&options.xAxisTitle, "time");
    SetAxisTitle(&options.yAxisTitle, "level");
    AddGraph({0, 1, 2, 3}, {0, 3, 1, 2}, 7, 4, 2);
  }
  void Target(const std::string& name) { strcpy(currentFileName, folder.File(name).c_str()); }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.path()), {}));
  }
  TempDir folder;
};

// The pixel rows of the chart drawn straight into a memory bitmap.
std::string RenderedRows(LONG width, LONG height, FIXED pointSize) {
  MemorySurface surface(width, height);
  FIXED saved = options.textPointSize;
  options.textPointSize = pointSize;
  DrawChart(surface.ps(), width, height, 0);
  options.textPointSize = saved;
  std::vector<BYTE> bits = surface.Bits();
  return std::string(bits.begin(), bits.end());
}

TEST(BitmapSize, DataSizeAndLimits) {
  EXPECT_EQ(BitmapDataSize(96, 37), 444);
  EXPECT_EQ(BitmapDataSize(64, 1), 8);
  EXPECT_EQ(BitmapDataSize(1664, 1181), 1664 / 8 * 1181);
  EXPECT_EQ(BitmapDataSize(0, 10), 0);
  EXPECT_EQ(BitmapDataSize(32, 0), 0);
  EXPECT_EQ(BitmapDataSize(-32, 5), 0);
  // Surface coordinates are 16-bit: no side beyond 32767 pixels.
  EXPECT_EQ(BitmapDataSize(32767, 32767), 32768 / 8 * 32767);
  EXPECT_EQ(BitmapDataSize(32768, 1), 0);
  EXPECT_EQ(BitmapDataSize(32, 32768), 0);
  EXPECT_EQ(BitmapDataSize(131072, 131071), 0);
}

TEST(BitmapSize, HeadersByteForByte) {
  BYTE headers[BITMAP_HEADERS_SIZE];
  FillBitmapHeaders(headers, 96, 37);
  static const BYTE expected[BITMAP_HEADERS_SIZE] = {
      'B', 'M', 0xFA, 0x01, 0, 0,    0, 0, 0, 0, 62, 0, 0, 0,        // file header: 506 bytes, data at 62
      40,  0,   0,    0,    96, 0,   0, 0, 37, 0, 0, 0, 1, 0, 1, 0,  // 40-byte header, 96 x 37, 1 plane, 1 bit
      0,   0,   0,    0,    0xBC, 0x01, 0, 0,                        // no compression, 444 bytes of data
      0x35, 0x0C, 0, 0,     0x35, 0x0C, 0, 0,                        // 3125 pels per metre both ways
      2,   0,   0,    0,    2, 0,   0, 0,                            // two colours, both important
      0,   0,   0,    0,    255, 255, 255, 0,                        // black, white
  };
  EXPECT_EQ(memcmp(headers, expected, sizeof expected), 0);
}

TEST_F(BitmapTest, TwoByOneCentimetresAtNinetySixDotsWritesTheWholeFile) {
  Target("chart.bmp");
  FIXED pointSize = options.textPointSize;
  ASSERT_EQ(ExportBitmap(hab, 0, 96, 37, 0), 1);
  EXPECT_EQ(options.textPointSize, pointSize);
  std::string file = folder.Read("chart.bmp");
  ASSERT_EQ(file.size(), 506u);
  BYTE headers[BITMAP_HEADERS_SIZE];
  FillBitmapHeaders(headers, 96, 37);
  EXPECT_EQ(file.substr(0, 62), std::string(reinterpret_cast<char*>(headers), 62));
  // The pixels are the chart's rows bottom first, drawn at twice the point
  // size: not what the chosen size gives.
  std::string pixels = file.substr(62);
  EXPECT_EQ(pixels, RenderedRows(96, 37, pointSize * 2));
  EXPECT_NE(pixels, RenderedRows(96, 37, pointSize));
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(BitmapTest, RowsRunBottomFirstWithTheLeftmostPixelInTheTopBit) {
  // Without axes, a frame alone: the bottom row and the top row are black,
  // the rows between are black only at their first and last pixel.
  options.drawAxes = 0;
  options.drawFrame = 1;
  graphTable.slots[0].lineType = 8;
  graphTable.slots[0].markersOn = 0;
  Target("frame.bmp");
  ASSERT_EQ(ExportBitmap(hab, 0, 64, 3, 0), 1);
  std::string file = folder.Read("frame.bmp");
  ASSERT_EQ(file.size(), 62u + 24u);
  const std::string black(8, '\0');
  EXPECT_EQ(file.substr(62, 8), black);
  EXPECT_EQ(file.substr(62 + 16, 8), black);
  EXPECT_EQ(static_cast<BYTE>(file[62 + 8]), 0x7F);
  EXPECT_EQ(static_cast<BYTE>(file[62 + 9]), 0xFF);
  EXPECT_EQ(static_cast<BYTE>(file[62 + 15]), 0xFE);
}

TEST_F(BitmapTest, InvalidSizesTouchNothing) {
  Target("never.bmp");
  FIXED pointSize = options.textPointSize;
  for (auto size : {std::pair<LONG, LONG>{0, 37}, {96, 0}, {-32, 10}, {131072, 131072}, {2147483647, 16}}) {
    EXPECT_EQ(ExportBitmap(hab, 0, size.first, size.second, 0), 0) << size.first << "x" << size.second;
    EXPECT_EQ(options.textPointSize, pointSize);
  }
  BYTE bits[8] = {};
  EXPECT_EQ(WriteBitmapFile(bits, 0, 1, 0), 0);
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(BitmapTest, NameWithoutExtensionIsUsedAsItStands) {
  Target("plain");
  ASSERT_EQ(ExportBitmap(hab, 0, 32, 8, 0), 1);
  EXPECT_TRUE(std::filesystem::exists(folder.File("plain")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("plain.bmp")));
}

TEST_F(BitmapTest, AShortWriteLeavesNoFileAndFails) {
  Target("full.bmp");
  {
    ResourceLimit fileSize(RLIMIT_FSIZE, 300);
    EXPECT_EQ(ExportBitmap(hab, 0, 96, 37, 0), 0);
  }
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(BitmapTest, AFolderThatDoesNotExistFails) {
  Target("missing/chart.bmp");
  EXPECT_EQ(ExportBitmap(hab, 0, 96, 37, 0), 0);
  EXPECT_EQ(FilesInFolder(), 0u);
}

}  // namespace
