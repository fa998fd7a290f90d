// The records' program-start values and the stored image of the options.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "resources/ids.h"
#include "state/state.h"

namespace {

template <typename T>
T ReadAt(const BYTE* image, size_t offset) {
  T value;
  memcpy(&value, image + offset, sizeof value);
  return value;
}

TEST(OptionsImage, EveryFieldAtItsOffset) {
  OptionsRecord record{};
  record.placementValid = 0x01020304;
  record.windowX = -2;
  record.windowY = 3;
  record.windowCx = 640;
  record.windowCy = 480;
  record.printWidthCm = 1.5f;
  record.printHeightCm = 2.5f;
  record.printMarginLeftCm = 3.5f;
  record.printMarginTopCm = 4.5f;
  record.bitmapWidthCm = 5.5f;
  record.bitmapHeightCm = 6.5f;
  record.bitmapDpi = 7.5f;
  record.textPointSize = MAKEFIXED(12, 0x8000);
  record.markerSize = MAKEFIXED(-3, 0);
  record.useNewAxesValues = 11;
  record.drawAxes = 12;
  record.drawFrame = 13;
  record.thickLines = 14;
  record.documentAxes = 15;
  record.fontChosen = 16;
  record.boxInsteadOfAxes = 17;
  record.centerHorizontally = 18;
  record.centerVertically = 19;
  record.xFrom = -1.25;
  record.xTo = 2.25;
  record.yFrom = 1e20;
  record.yTo = -0.0;
  record.xAxisPosition = ID_X_AXIS_ORIGIN;
  record.yAxisPosition = ID_Y_AXIS_ORIGIN;
  record.reserved = 0x7777;
  char title[] = "title";
  record.xAxisTitle = title;
  record.yAxisTitle = title;

  BYTE image[OPTIONS_IMAGE_SIZE];
  memset(image, 0xAA, sizeof image);
  StoreOptionsImage(&record, image);

  EXPECT_EQ(ReadAt<int32_t>(image, 0), 0x01020304);
  EXPECT_EQ(image[0], 0x04);  // little-endian
  EXPECT_EQ(ReadAt<int16_t>(image, 4), -2);
  EXPECT_EQ(ReadAt<int16_t>(image, 6), 3);
  EXPECT_EQ(ReadAt<int16_t>(image, 8), 640);
  EXPECT_EQ(ReadAt<int16_t>(image, 10), 480);
  EXPECT_EQ(ReadAt<float>(image, 12), 1.5f);
  EXPECT_EQ(ReadAt<float>(image, 16), 2.5f);
  EXPECT_EQ(ReadAt<float>(image, 20), 3.5f);
  EXPECT_EQ(ReadAt<float>(image, 24), 4.5f);
  EXPECT_EQ(ReadAt<float>(image, 28), 5.5f);
  EXPECT_EQ(ReadAt<float>(image, 32), 6.5f);
  EXPECT_EQ(ReadAt<float>(image, 36), 7.5f);
  EXPECT_EQ(ReadAt<int32_t>(image, 40), 0x000C8000);
  EXPECT_EQ(ReadAt<int32_t>(image, 44), MAKEFIXED(-3, 0));
  for (int i = 0; i < 9; i++) EXPECT_EQ(ReadAt<int32_t>(image, 48 + 4 * i), 11 + i) << "switch at " << 48 + 4 * i;
  EXPECT_EQ(ReadAt<double>(image, 84), -1.25);
  EXPECT_EQ(ReadAt<double>(image, 92), 2.25);
  EXPECT_EQ(ReadAt<double>(image, 100), 1e20);
  EXPECT_TRUE(std::signbit(ReadAt<double>(image, 108)));
  EXPECT_EQ(ReadAt<int16_t>(image, 116), ID_X_AXIS_ORIGIN);
  EXPECT_EQ(ReadAt<int16_t>(image, 118), ID_Y_AXIS_ORIGIN);
  for (int offset = 120; offset < 132; offset++) EXPECT_EQ(image[offset], 0) << "reserved or title slot byte " << offset;
}

TEST(OptionsImage, ShortImageOverlaysLeadingBytesOnly) {
  OptionsRecord record = DefaultOptions();
  OptionsRecord source = DefaultOptions();
  source.placementValid = 1;
  source.xFrom = 123.0;
  source.xTo = 456.0;
  BYTE image[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&source, image);

  // 88 bytes: up to and including xFrom's first four bytes.
  LoadOptionsImage(&record, image, 88);
  EXPECT_EQ(record.placementValid, 1);
  EXPECT_EQ(record.xTo, 0.0);
  double mixed;
  BYTE expected[8] = {};
  memcpy(expected, image + 84, 4);  // leading half from the image, the rest from the old 0.0
  memcpy(&mixed, expected, 8);
  EXPECT_EQ(memcmp(&record.xFrom, &mixed, 8), 0);
}

TEST(OptionsImage, TitleSlotsAreIgnoredWhenRead) {
  OptionsRecord record = DefaultOptions();
  char keep[] = "kept";
  record.xAxisTitle = keep;
  BYTE image[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&record, image);
  memset(image + 120, 0xFF, 12);
  LoadOptionsImage(&record, image, OPTIONS_IMAGE_SIZE);
  EXPECT_EQ(record.xAxisTitle, keep);
  EXPECT_EQ(record.yAxisTitle, nullptr);
}

TEST(ApplicationState, BuiltInDefaults) {
  ResetApplicationState();
  EXPECT_EQ(options.placementValid, 0);
  EXPECT_EQ(options.printWidthCm, 19.0f);
  EXPECT_EQ(options.printHeightCm, 14.0f);
  EXPECT_EQ(options.bitmapWidthCm, 14.0f);
  EXPECT_EQ(options.bitmapHeightCm, 10.0f);
  EXPECT_EQ(options.bitmapDpi, 300.0f);
  EXPECT_EQ(options.textPointSize, 0x00080000);
  EXPECT_EQ(options.markerSize, 0x000A0000);
  EXPECT_EQ(options.drawAxes, 1);
  EXPECT_EQ(options.documentAxes, 1);
  EXPECT_EQ(options.boxInsteadOfAxes, 1);
  EXPECT_EQ(options.drawFrame | options.thickLines | options.useNewAxesValues | options.fontChosen, 0);
  EXPECT_EQ(options.xAxisPosition, ID_X_AXIS_DOWN);
  EXPECT_EQ(options.yAxisPosition, ID_Y_AXIS_LEFT);
  BYTE zero[sizeof(FATTRS)] = {};
  EXPECT_EQ(memcmp(&fontAttrs, zero, sizeof zero), 0);
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(frameCreateFlags, 0xC83Fu);
}

}  // namespace
