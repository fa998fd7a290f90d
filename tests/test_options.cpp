// The options file: the 196-byte image a save writes, loads of full, short,
// foreign, empty and long files, and saves that fail without harming the
// file saved before.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "persist/options.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class OptionsFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }

  // Options and font attributes that differ from the defaults everywhere.
  static void SetDistinctValues() {
    options.placementValid = 1;
    options.windowX = 100;
    options.windowY = 50;
    options.windowCx = 640;
    options.windowCy = 480;
    options.printWidthCm = 21.5f;
    options.bitmapDpi = 600.0f;
    options.textPointSize = MAKEFIXED(12, 0);
    options.drawFrame = 1;
    options.centerVertically = 1;
    options.xFrom = -2.5;
    options.xTo = 7.25;
    options.yFrom = 1e-3;
    options.yTo = 1e6;
    options.xAxisPosition = ID_X_AXIS_ORIGIN;
    options.yAxisPosition = ID_Y_AXIS_ORIGIN;
    fontAttrs.usRecordLength = sizeof(FATTRS);
    fontAttrs.lMatch = 77;
    strcpy(fontAttrs.szFacename, "DejaVu Sans");
    fontAttrs.fsFontUse = 4;
  }

  // The 196 bytes a save of the live records must give.
  static std::string ExpectedFile() {
    BYTE image[OPTIONS_IMAGE_SIZE];
    StoreOptionsImage(&options, image);
    return std::string("ZEKO.INI") + std::string(reinterpret_cast<char*>(image), sizeof image) +
           std::string(reinterpret_cast<const char*>(&fontAttrs), sizeof fontAttrs);
  }

  TempDir folder_;
  CurrentDirGuard inFolder_{folder_.path()};
};

TEST_F(OptionsFile, ASaveWritesTheMagicTheRecordAndTheFont) {
  SetDistinctValues();
  char title[] = "a title";
  options.xAxisTitle = strdup(title);
  ASSERT_NE(SaveOptions(), 0);
  std::string saved = folder_.Read("zeko.ini");
  ASSERT_EQ(saved.size(), (size_t)OPTIONS_FILE_SIZE);
  EXPECT_EQ(saved, ExpectedFile());
  // The placement at file offsets 8 to 19, the title slots written as 0.
  int16_t placement[4];
  memcpy(placement, saved.data() + 12, sizeof placement);
  EXPECT_EQ(placement[0], 100);
  EXPECT_EQ(placement[3], 480);
  EXPECT_EQ(saved.substr(132, 8), std::string(8, '\0'));
  EXPECT_EQ(saved.substr(148, 11), "DejaVu Sans");
  // Saving again gives the same 196 bytes and no other file.
  ASSERT_NE(SaveOptions(), 0);
  EXPECT_EQ(folder_.Read("zeko.ini"), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(OptionsFile, AFullFileRoundTrips) {
  SetDistinctValues();
  ASSERT_NE(SaveOptions(), 0);
  std::string saved = ExpectedFile();
  ResetApplicationState();
  EXPECT_NE(LoadOptions(), 0);
  EXPECT_EQ(ExpectedFile(), saved);
  EXPECT_EQ(options.xAxisTitle, nullptr);  // titles are never restored
}

// Each row writes a file and expects the live records afterwards to be the
// defaults overlaid by the leading `overlaid` bytes of the distinct values'
// file (none when the magic does not match).
TEST_F(OptionsFile, ShortForeignEmptyAndLongFiles) {
  SetDistinctValues();
  const std::string full = ExpectedFile();
  ResetApplicationState();
  const std::string defaults = ExpectedFile();
  struct Case {
    const char* what;
    std::string content;
    size_t overlaid;
    int result;
  };
  const Case cases[] = {
      {"full", full, 196, 1},
      {"longer than 196 bytes", full + "trailing bytes", 196, 1},
      {"100 bytes: placementValid up to and including xFrom", full.substr(0, 100), 100, 0},
      {"the magic alone", full.substr(0, 8), 8, 0},
      {"the record and part of the font", full.substr(0, 150), 150, 0},
      {"empty", "", 0, 0},
      {"a leading part of the magic", "ZEKO", 0, 0},
      {"foreign: the magic in lower case", "zeko.ini" + full.substr(8), 0, 0},
      {"foreign: a zero byte in the magic", std::string("ZEKO\0INI", 8) + full.substr(8), 0, 0},
      {"foreign: text", "[options]\nwidth=19\n", 0, 0},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    folder_.Write("zeko.ini", c.content);
    EXPECT_EQ(LoadOptions() != 0, c.result != 0) << c.what;
    std::string expected = full.substr(0, c.overlaid) + defaults.substr(c.overlaid);
    EXPECT_EQ(ExpectedFile(), expected) << c.what;
  }
  // A 100-byte file: xFrom (file offsets 92 to 99) came from the file, xTo
  // onwards kept its value.
  ResetApplicationState();
  folder_.Write("zeko.ini", full.substr(0, 100));
  LoadOptions();
  EXPECT_EQ(options.xFrom, -2.5);
  EXPECT_EQ(options.xTo, 0.0);
  EXPECT_EQ(options.xAxisPosition, ID_X_AXIS_DOWN);
  EXPECT_EQ(fontAttrs.lMatch, 0);
}

// A file whose values make no chart, as the command line tells them, is not
// used: the options stay as they were (here the defaults), and so does the
// font. Such files drew for seconds.
TEST_F(OptionsFile, AFileOfValuesThatMakeNoChartIsNotUsed) {
  ResetApplicationState();
  const std::string defaults = ExpectedFile();
  struct Case {
    const char* what;
    void (*change)();
  };
  const Case cases[] = {
      {"a text size of -0.999 points", [] { options.textPointSize = -65470; }},
      {"a text size of 0", [] { options.textPointSize = 0; }},
      {"a switch of 2", [] { options.drawAxes = 2; }},
      {"a switch of -1", [] { options.documentAxes = -1; }},
      {"an axis position that is no choice", [] { options.xAxisPosition = 7; }},
      {"a marker size above the largest", [] { options.markerSize = (MARKER_SIZE_MAX + 1) << 16; }},
      {"axis values that are not finite", [] {
         options.useNewAxesValues = 1;
         options.yTo = HUGE_VAL;
       }},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    SetDistinctValues();
    c.change();
    ASSERT_NE(SaveOptions(), 0) << c.what;
    ResetApplicationState();
    EXPECT_EQ(LoadOptions(), 0) << c.what;
    EXPECT_EQ(ExpectedFile(), defaults) << c.what;
  }
  // Values near the ends of the double range are finite: they are used.
  ResetApplicationState();
  SetDistinctValues();
  options.useNewAxesValues = 1;
  options.xFrom = -1e300;
  options.xTo = 1e300;
  ASSERT_NE(SaveOptions(), 0);
  ResetApplicationState();
  EXPECT_NE(LoadOptions(), 0);
  EXPECT_EQ(options.xTo, 1e300);
}

TEST_F(OptionsFile, NoFileChangesNothing) {
  EXPECT_EQ(LoadOptions(), 0);
  OptionsRecord defaults = DefaultOptions();
  EXPECT_EQ(memcmp(&options, &defaults, sizeof defaults), 0);
  ASSERT_EQ(mkdir("zeko.ini", 0755), 0);  // a folder of that name
  EXPECT_EQ(LoadOptions(), 0);
  EXPECT_EQ(memcmp(&options, &defaults, sizeof defaults), 0);
}

TEST_F(OptionsFile, AFailedWriteKeepsTheOldFile) {
  ASSERT_NE(SaveOptions(), 0);
  const std::string before = folder_.Read("zeko.ini");
  SetDistinctValues();
  {
    ResourceLimit fileSize(RLIMIT_FSIZE, 100);
    EXPECT_EQ(SaveOptions(), 0);
  }
  EXPECT_EQ(folder_.Read("zeko.ini"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(OptionsFile, AMissingFolderFails) {
  std::filesystem::create_directory(folder_.File("gone"));
  CurrentDirGuard inGone(folder_.File("gone"));
  std::filesystem::remove(folder_.File("gone"));
  EXPECT_EQ(SaveOptions(), 0);
}

// Both as an ordinary user: root writes where the permission bits say no.
TEST_F(OptionsFile, AReadOnlyFolderFails) {
  RunUnprivileged(folder_.path(), [&] {
    ASSERT_NE(SaveOptions(), 0);
    const std::string before = folder_.Read("zeko.ini");
    ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
    SetDistinctValues();
    EXPECT_EQ(SaveOptions(), 0);
    chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(folder_.Read("zeko.ini"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  });
}

TEST_F(OptionsFile, AReadOnlyFileIsKept) {
  RunUnprivileged(folder_.path(), [&] {
    ASSERT_NE(SaveOptions(), 0);
    const std::string before = folder_.Read("zeko.ini");
    ASSERT_EQ(chmod("zeko.ini", 0444), 0);
    SetDistinctValues();
    EXPECT_EQ(SaveOptions(), 0);
    EXPECT_EQ(folder_.Read("zeko.ini"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  });
}

}  // namespace
