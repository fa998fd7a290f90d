// The one record of an output's failure: every output (the bitmap file, the
// chart files, the print) sets it when it fails and clears it when it
// succeeds or the user declines, whatever an earlier output left in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "output/bitmap.h"
#include "output/chart_file.h"
#include "output/output_failure.h"
#include "output/print.h"
#include "platform/prf/prf_profile.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "tests/support/chart_state.h"
#include "tests/support/modal_script.h"
#include "tests/support/no_scheduler.h"
#include "tests/support/temp_dir.h"

namespace {

const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);

class OutputFailures : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    hab = WinInitialize(0);
    AddGraph({0.0, 1.0, 2.0}, {1.0, 3.0, 2.0});
  }
};

// A print that fails for want of a default printer: the record then holds a
// failure of another kind than the files'.
void FailAPrint() {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", nullptr));
  ASSERT_EQ(PrintChart(hab), 0);
  ASSERT_EQ(QueryOutputFailure(nullptr, nullptr, 0), static_cast<ULONG>(MSG_PRINT_NO_PRINTER));
}

TEST_F(OutputFailures, EveryOutputLeavesWhatBecameOfIt) {
  TempDir folder;
  ASSERT_EQ(mkdir(folder.File("folder.png").c_str(), 0755), 0);
  folder.Write("old.bmp", "the old file");
  static const BYTE bits[4 * 2] = {};
  struct Case {
    const char* what;
    std::function<int()> output;
    int result;
    int kind;
    int error;
    ULONG messageId;
    const char* text;
  };
  const Case cases[] = {
      {"a bitmap file", [&] { return StoreBitmapFile(bits, 32, 2, folder.File("new.bmp").c_str()); }, 1,
       OUTPUT_FAILURE_NONE, 0, 0, ""},
      {"a bitmap file in a folder that does not exist",
       [&] { return StoreBitmapFile(bits, 32, 2, folder.File("gone/new.bmp").c_str()); }, 0, OUTPUT_FAILURE_FILE,
       ENOENT, 15, "The file cannot be written: No such file or directory"},
      {"a PNG file", [&] { return WriteChartFile(hab, folder.File("new.png").c_str(), CHART_FILE_PNG, 64, 40, 96); }, 1,
       OUTPUT_FAILURE_NONE, 0, 0, ""},
      {"a PNG file where a folder stands",
       [&] { return WriteChartFile(hab, folder.File("folder.png").c_str(), CHART_FILE_PNG, 64, 40, 96); }, 0,
       OUTPUT_FAILURE_FILE, EISDIR, 15, "The file cannot be written: Is a directory"},
      {"a PDF file", [&] { return WriteChartFile(hab, folder.File("new.pdf").c_str(), CHART_FILE_PDF, 1000, 800, 0); }, 1,
       OUTPUT_FAILURE_NONE, 0, 0, ""},
      {"an SVG file in a folder that does not exist",
       [&] { return WriteChartFile(hab, folder.File("gone/new.svg").c_str(), CHART_FILE_SVG, 1000, 800, 0); }, 0,
       OUTPUT_FAILURE_FILE, ENOENT, 15, "The file cannot be written: No such file or directory"},
      {"a bitmap that cannot be drawn", [&] { return ExportBitmap(hab, NULLHANDLE, 0, 2, NULLHANDLE); }, 0,
       OUTPUT_FAILURE_DRAW, ENOMEM, 0, ""},
      {"a bitmap file the user does not let replace the old one",
       [&] {
         std::strcpy(currentFileName, folder.File("old.bmp").c_str());
         ModalScript script({{PMMODAL_MESSAGEBOX, {}, MBID_NO}});
         return WriteBitmapFile(bits, 32, 2, NULLHANDLE);
       },
       0, OUTPUT_FAILURE_NONE, 0, 0, ""},
      {"a print on a printer that does not take the job",
       [&] {
         PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "P;");
         PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", "LPT1;NODRIVER.M;Q1;");
         return PrintChart(hab);
       },
       0, OUTPUT_FAILURE_PRINT, 0, MSG_PRINT_REFUSED, "The printer P did not accept the job."},
  };
  for (const Case& c : cases) {
    FailAPrint();
    EXPECT_EQ(c.output(), c.result) << c.what;
    OutputFailure failure;
    char text[100];
    EXPECT_EQ(QueryOutputFailure(&failure, text, sizeof text), c.messageId) << c.what;
    EXPECT_EQ(failure.kind, c.kind) << c.what;
    EXPECT_EQ(failure.error, c.error) << c.what;
    EXPECT_EQ(failure.messageId, c.messageId) << c.what;
    EXPECT_STREQ(text, c.text) << c.what;
  }
  EXPECT_EQ(folder.Read("old.bmp"), "the old file");
}

}  // namespace
