// The Export command: the bitmap size contract, the dialogs it runs and
// answers through the modal hook, the notice, the overwrite question and the
// size that cannot be exported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "output/bitmap.h"
#include "output/export_command.h"
#include "platform/dos/dos_file.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/modal_script.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

TEST(ExportSize, PixelsFromCentimetresAndResolution) {
  struct Case {
    float widthCm, heightCm, dpi;
    LONG width, height;
  };
  const Case cases[] = {
      {2.0f, 1.0f, 96.0f, 96, 37},       // 75.59 pixels wide: a multiple of 32 above the whole part
      {1.0f, 1.0f, 96.0f, 64, 37},       // 37.8 + 31 = 68.8
      {0.329f, 1.0f, 254.0f, 32, 100},   // 32.9 pixels: the whole part 32 is already a multiple
      {0.33f, 1.0f, 254.0f, 64, 100},    // 33.0 pixels
      {14.0f, 10.0f, 300.0f, 1664, 1181},  // the built-in export size
      {0.03f, 0.03f, 96.0f, 32, 1},      // 1.13 pixels each way: the smallest bitmap
      {138.5f, 138.716f, 600.0f, 32736, 32767},  // the widest and the tallest
  };
  for (const Case& c : cases) {
    LONG width = -1, height = -1;
    ASSERT_EQ(ComputeExportSize(c.widthCm, c.heightCm, c.dpi, &width, &height), 1) << c.widthCm;
    EXPECT_EQ(width, c.width) << c.widthCm << " cm at " << c.dpi;
    EXPECT_EQ(height, c.height) << c.heightCm << " cm at " << c.dpi;
  }
}

TEST(ExportSize, SizesThatCannotBeExported) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float cases[][3] = {
      {0.0f, 1.0f, 96.0f},        // no width
      {0.01f, 1.0f, 96.0f},       // 0.38 pixels wide
      {1.0f, 0.02f, 96.0f},       // 0.76 pixels high
      {-1.0f, 1.0f, 96.0f},       // negative
      {1.0f, 1.0f, -96.0f},       // negative resolution
      {1.0f, 1.0f, 0.0f},         // no resolution
      {nan, 1.0f, 96.0f},         // not a number
      {1.0f, 1.0f, nan},
      {1000.0f, 1000.0f, 10000.0f},  // 3937008 x 3937007 pixels: far beyond 2 GB of pixel data
      {1e30f, 1.0f, 96.0f},       // a width beyond any count
      {150.0f, 5.0f, 600.0f},     // 35456 pixels wide: beyond the 16-bit coordinates
      {138.6f, 1.0f, 600.0f},     // 32740.2 pixels make a width of 32768
      {1.0f, 138.72f, 600.0f},    // 32769 pixels high
  };
  for (const auto& c : cases) {
    LONG width = -1, height = -1;
    EXPECT_EQ(ComputeExportSize(c[0], c[1], c[2], &width, &height), 0) << c[0] << " " << c[1] << " " << c[2];
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
  }
  // Large, yet within the limit: 23648 x 23622 pixels, 70 MB of pixel data.
  LONG width = 0, height = 0;
  EXPECT_EQ(ComputeExportSize(100.0f, 100.0f, 600.0f, &width, &height), 1);
  EXPECT_EQ(width, 23648);
  EXPECT_EQ(height, 23622);
}

// The Export help panel states the largest picture: it is the largest size
// the export takes, one pixel more either way is refused, and the width it
// names as too wide at 600 dpi is.
TEST(ExportSize, TheHelpPanelStatesTheLimitsTheExportKeeps) {
  std::ifstream source(std::string(getenv("ZEKO_SOURCE_DIR")) + "/resources/zeko.hlp");
  std::string library((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  size_t start = library.find(":panel " + std::to_string(PANEL_EXPORT) + " ");
  ASSERT_NE(start, std::string::npos);
  std::string panel = library.substr(start, library.find(":panel", start + 1) - start);
  std::smatch most, refused, tooWide;
  ASSERT_TRUE(std::regex_search(panel, most, std::regex("can be (\\d+) pixels wide and (\\d+) pixels high at most")));
  ASSERT_TRUE(std::regex_search(panel, refused, std::regex("(\\d+) pixels wide or more, or (\\d+) pixels high or more")));
  ASSERT_TRUE(std::regex_search(panel, tooWide, std::regex("at 600 dpi a width of ([0-9.]+) cm is already too wide")));
  LONG widest = std::stol(most[1]), tallest = std::stol(most[2]);
  EXPECT_EQ(std::stol(refused[1]), widest + 1);
  EXPECT_EQ(std::stol(refused[2]), tallest + 1);
  // At 2.54 dpi a length of n + 0.5 cm has the whole part of n pixels.
  auto size = [](LONG widthPixels, LONG heightPixels, LONG* width, LONG* height) {
    return ComputeExportSize(static_cast<float>(widthPixels) + 0.5f, static_cast<float>(heightPixels) + 0.5f, 2.54f,
                             width, height);
  };
  LONG width = 0, height = 0;
  ASSERT_EQ(size(widest, tallest, &width, &height), 1);
  EXPECT_EQ(width, widest);
  EXPECT_EQ(height, tallest);
  EXPECT_EQ(size(widest + 1, 1, &width, &height), 0);
  EXPECT_EQ(size(1, tallest + 1, &width, &height), 0);
  EXPECT_EQ(ComputeExportSize(std::stof(tooWide[1]), 1.0f, 600.0f, &width, &height), 0);
}

// The Export command with one graph loaded, in a folder of its own.
class ExportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    WinInitialize(0);
    ResetApplicationState();
    std::string data = dir.Write("chart.zko", "0 0\n1 2\n2 1\n");
    ASSERT_TRUE(LoadDataFile(data.c_str()));
  }
  void TearDown() override { ResetApplicationState(); }

  // The answer to the Export dialog with a size, and to the file dialog with a name.
  static ScriptedAnswer ExportDialog(const char* dpi, const char* widthCm, const char* heightCm) {
    return {PMMODAL_DIALOG, {{ID_RESOLUTION, dpi}, {ID_WIDTH, widthCm}, {ID_HEIGHT, heightCm}}, DID_OK};
  }
  ScriptedAnswer FileDialog(const std::string& name) const {
    return {PMMODAL_FILEDLG, {{DID_FILENAME_ED, dir.File(name)}}, DID_OK};
  }
  static ScriptedAnswer Press(ULONG kind, USHORT button) { return {kind, {}, button}; }

  TempDir dir;
  CurrentDirGuard inDir{dir.path()};
};

TEST_F(ExportCommand, SavesTheBitmapAndTellsItsSize) {
  ModalScript script({ExportDialog("96", "2", "1"), FileDialog("out.bmp"), Press(PMMODAL_MESSAGEBOX, MBID_OK)});
  RunExportCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 3u);
  EXPECT_EQ(script.Seen()[0].title, "Export to bitmap file");
  EXPECT_EQ(script.Seen()[2].title, "Done");
  EXPECT_EQ(script.Seen()[2].text, "A 96x37 bitmap has been saved.");
  EXPECT_EQ(dir.Read("out.bmp").size(), 506u);
  EXPECT_EQ(std::string(currentFileName), dir.File("out.bmp"));
  EXPECT_FLOAT_EQ(options.bitmapDpi, 96.0f);
}

TEST_F(ExportCommand, ANameWithoutExtensionIsWrittenAsTypedAndItsFolderBecomesCurrent) {
  ASSERT_EQ(mkdir(dir.File("pictures").c_str(), 0755), 0);
  ModalScript script({ExportDialog("96", "1", "1"), FileDialog("pictures/chart"), Press(PMMODAL_MESSAGEBOX, MBID_OK)});
  RunExportCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 3u);
  EXPECT_EQ(script.Seen()[2].text, "A 64x37 bitmap has been saved.");
  EXPECT_EQ(dir.Read("pictures/chart").size(), 62u + 64 * 37 / 8);
  EXPECT_EQ(dir.Read("pictures/chart.bmp"), "");
  EXPECT_EQ(std::string(currentFileName), dir.File("pictures/chart"));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(std::string(cwd), dir.File("pictures"));
}

TEST_F(ExportCommand, AnExistingFileIsKeptWhenTheAnswerIsNo) {
  dir.Write("out.bmp", "the old file");
  ModalScript script({ExportDialog("96", "2", "1"), FileDialog("out.bmp"), Press(PMMODAL_MESSAGEBOX, MBID_NO)});
  RunExportCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 3u);  // no notice after the question
  EXPECT_EQ(script.Seen()[2].text, "This file already exists. Do you want to overwrite it?");
  EXPECT_EQ(dir.Read("out.bmp"), "the old file");
}

TEST_F(ExportCommand, AnExistingFileIsReplacedWhenTheAnswerIsYes) {
  dir.Write("out.bmp", std::string(2000, 'x'));
  ModalScript script({ExportDialog("96", "2", "1"), FileDialog("out.bmp"), Press(PMMODAL_MESSAGEBOX, MBID_YES),
                      Press(PMMODAL_MESSAGEBOX, MBID_OK)});
  RunExportCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 4u);
  EXPECT_EQ(script.Seen()[3].text, "A 96x37 bitmap has been saved.");
  std::string written = dir.Read("out.bmp");
  ASSERT_EQ(written.size(), 506u);  // nothing of the longer old file is left
  EXPECT_EQ(written.substr(0, 2), "BM");
}

TEST_F(ExportCommand, ASizeThatCannotBeExportedIsReportedAndNothingIsAsked) {
  const char* sizes[][3] = {
      {"96", "0", "1"}, {"96", "1", "abc"}, {"10000", "1000", "1000"}, {"-96", "2", "1"}, {"600", "150", "5"}};
  for (const auto& size : sizes) {
    ModalScript script({ExportDialog(size[0], size[1], size[2]), Press(PMMODAL_MESSAGEBOX, MBID_OK)});
    RunExportCommand(NULLHANDLE);
    ASSERT_EQ(script.Seen().size(), 2u) << size[0] << " " << size[1] << " " << size[2];
    EXPECT_EQ(script.Seen()[1].text, "This bitmap size is not possible. Check size and dpi.");
  }
  EXPECT_EQ(dir.Read("out.bmp"), "");
}

// Files that cannot be written: the box names the file in its caption and
// says why, and whatever stood there before is as it was, with nothing new
// beside it.
TEST_F(ExportCommand, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("missing/chart.bmp", dir.File("into-nowhere.bmp").c_str()), 0);
  struct Case {
    const char* what;
    const char* name;
    bool exists;  // the overwrite question comes first
    rlim_t sizeLimit;
    const char* text;
  };
  const Case cases[] = {
      {"larger than the file-size limit", "old.bmp", true, 300, "The disk is full or the file is larger than allowed."},
      {"a link into a folder that does not exist", "into-nowhere.bmp", false, RLIM_INFINITY,
       "The file cannot be written: No such file or directory"},
      {"a folder of that name", "folder", true, RLIM_INFINITY, "The file cannot be written: Is a directory"},
      {"a name in a folder that does not exist", "gone/chart.bmp", false, RLIM_INFINITY,
       "The file cannot be written: No such file or directory"},
  };
  for (const Case& c : cases) {
    dir.Write("old.bmp", "the old file");
    std::vector<ScriptedAnswer> answers{ExportDialog("96", "2", "1"), FileDialog(c.name)};
    if (c.exists) answers.push_back(Press(PMMODAL_MESSAGEBOX, MBID_YES));
    answers.push_back(Press(PMMODAL_MESSAGEBOX, MBID_OK));
    ModalScript script(answers);
    {
      ResourceLimit fileSize(RLIMIT_FSIZE, c.sizeLimit);
      RunExportCommand(NULLHANDLE);
    }
    ASSERT_EQ(script.Seen().size(), answers.size()) << c.what;
    EXPECT_EQ(script.Seen().back().title, dir.File(c.name)) << c.what;
    EXPECT_EQ(script.Seen().back().text, c.text) << c.what;
    EXPECT_EQ(dir.Read("old.bmp"), "the old file") << c.what;
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"chart.zko", "folder", "into-nowhere.bmp", "old.bmp"}))
        << c.what;
    DosSetCurrentDir(dir.path().c_str());
  }
}

// A folder without write permission, as an ordinary user.
TEST_F(ExportCommand, AFolderWithoutWritePermissionIsReported) {
  ASSERT_EQ(mkdir(dir.File("locked").c_str(), 0755), 0);
  dir.Write("locked/chart.bmp", "the old file");
  RunUnprivileged(dir.path(), [&] {
    ASSERT_EQ(chmod(dir.File("locked").c_str(), 0555), 0);
    ModalScript script({ExportDialog("96", "2", "1"), FileDialog("locked/chart.bmp"),
                        Press(PMMODAL_MESSAGEBOX, MBID_YES), Press(PMMODAL_MESSAGEBOX, MBID_OK)});
    RunExportCommand(NULLHANDLE);
    ASSERT_EQ(script.Seen().size(), 4u);
    EXPECT_EQ(script.Seen()[3].title, dir.File("locked/chart.bmp"));
    EXPECT_EQ(script.Seen()[3].text, "You may not write this file or its folder.");
    EXPECT_EQ(dir.Read("locked/chart.bmp"), "the old file");
    EXPECT_EQ(FolderEntries(dir.File("locked")), std::vector<std::string>{"chart.bmp"});
  });
}

// A dangling symbolic link stands for the file it names, as a plain name
// would: that file is made, and the link stays.
TEST_F(ExportCommand, ADanglingLinkCreatesTheFileItNames) {
  ASSERT_EQ(mkdir(dir.File("pictures").c_str(), 0755), 0);
  ASSERT_EQ(symlink("pictures/target.bmp", dir.File("link.bmp").c_str()), 0);
  ModalScript script({ExportDialog("96", "2", "1"), FileDialog("link.bmp"), Press(PMMODAL_MESSAGEBOX, MBID_OK)});
  RunExportCommand(NULLHANDLE);
  ASSERT_EQ(script.Seen().size(), 3u);  // no question: nothing exists there yet
  EXPECT_EQ(script.Seen()[2].text, "A 96x37 bitmap has been saved.");
  EXPECT_EQ(dir.Read("pictures/target.bmp").size(), 506u);
  struct stat status;
  ASSERT_EQ(lstat(dir.File("link.bmp").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(FolderEntries(dir.File("pictures")), std::vector<std::string>{"target.bmp"});
}

TEST_F(ExportCommand, CancelEndsTheCommandQuietly) {
  {
    ModalScript script({Press(PMMODAL_DIALOG, DID_CANCEL)});
    RunExportCommand(NULLHANDLE);
    EXPECT_EQ(script.Seen().size(), 1u);
    EXPECT_FLOAT_EQ(options.bitmapDpi, 300.0f);
  }
  {
    ModalScript script({ExportDialog("96", "2", "1"), Press(PMMODAL_FILEDLG, DID_CANCEL)});
    RunExportCommand(NULLHANDLE);
    EXPECT_EQ(script.Seen().size(), 2u);
  }
  EXPECT_EQ(dir.Read("out.bmp"), "");
}

TEST_F(ExportCommand, NothingHappensWithoutAGraph) {
  DiscardGraphs();
  ModalScript script({});
  RunExportCommand(NULLHANDLE);
  EXPECT_TRUE(script.Seen().empty());
}

}  // namespace
