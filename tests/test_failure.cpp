// The one record of why an operation failed: every output (the bitmap file,
// the chart files, the print) sets it when it fails and clears it when it
// succeeds or the user declines, whatever an earlier output left in it; the
// one table of reasons gives each its text; each thread keeps its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "output/bitmap.h"
#include "output/chart_file.h"
#include "output/print.h"
#include "platform/prf/prf_profile.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "tests/support/last_failure.h"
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
  ASSERT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_NO_PRINTER));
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
       FAILURE_NONE, 0, 0, ""},
      {"a bitmap file in a folder that does not exist",
       [&] { return StoreBitmapFile(bits, 32, 2, folder.File("gone/new.bmp").c_str()); }, 0, FAILURE_FILE,
       ENOENT, 15, "The file cannot be written: No such file or directory"},
      {"a PNG file", [&] { return WriteChartFile(hab, folder.File("new.png").c_str(), CHART_FILE_PNG, 64, 40, 96); }, 1,
       FAILURE_NONE, 0, 0, ""},
      {"a PNG file where a folder stands",
       [&] { return WriteChartFile(hab, folder.File("folder.png").c_str(), CHART_FILE_PNG, 64, 40, 96); }, 0,
       FAILURE_FILE, EISDIR, 15, "The file cannot be written: Is a directory"},
      {"a PDF file", [&] { return WriteChartFile(hab, folder.File("new.pdf").c_str(), CHART_FILE_PDF, 1000, 800, 0); }, 1,
       FAILURE_NONE, 0, 0, ""},
      {"an SVG file in a folder that does not exist",
       [&] { return WriteChartFile(hab, folder.File("gone/new.svg").c_str(), CHART_FILE_SVG, 1000, 800, 0); }, 0,
       FAILURE_FILE, ENOENT, 15, "The file cannot be written: No such file or directory"},
      {"a bitmap that cannot be drawn", [&] { return ExportBitmap(hab, NULLHANDLE, 0, 2, NULLHANDLE); }, 0,
       FAILURE_DRAW, ENOMEM, 0, ""},
      {"a bitmap file the user does not let replace the old one",
       [&] {
         std::strcpy(currentFileName, folder.File("old.bmp").c_str());
         ModalScript script({{PMMODAL_MESSAGEBOX, {}, MBID_NO}});
         return WriteBitmapFile(bits, 32, 2, NULLHANDLE);
       },
       0, FAILURE_NONE, 0, 0, ""},
      {"a print on a printer that does not take the job",
       [&] {
         PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "P;");
         PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", "LPT1;NODRIVER.M;Q1;");
         return PrintChart(hab);
       },
       0, FAILURE_PRINT, 0, MSG_PRINT_REFUSED, "The printer P did not accept the job."},
  };
  for (const Case& c : cases) {
    FailAPrint();
    EXPECT_EQ(c.output(), c.result) << c.what;
    FAILURE failure;
    char text[100];
    EXPECT_EQ((QueryFailure(&failure), FormatFailure(&failure, text, sizeof text)), c.messageId) << c.what;
    EXPECT_EQ(failure.reason, c.kind) << c.what;
    EXPECT_EQ(failure.systemError, c.error) << c.what;
    EXPECT_EQ(FailureMessage(&failure), c.messageId) << c.what;
    EXPECT_STREQ(text, c.text) << c.what;
  }
  EXPECT_EQ(folder.Read("old.bmp"), "the old file");
}

// Each reason's text, as a box tells it and as the command line tells it
// after a file's name.
TEST_F(OutputFailures, EachReasonHasItsText) {
  struct Case {
    ULONG reason;
    int systemError;
    ULONG messageId;
    const char* text;
    const char* reasonText;
  } cases[] = {
      {FAILURE_FILE, EACCES, MSG_NOT_PERMITTED, "You may not write this file or its folder.", "Permission denied"},
      {FAILURE_FILE, ENOSPC, MSG_NO_ROOM, "The disk is full or the file is larger than allowed.", "No space left on device"},
      {FAILURE_FILE, ENOENT, MSG_CANNOT_WRITE, "The file cannot be written: No such file or directory",
       "No such file or directory"},
      {FAILURE_NOT_REGULAR, 0, MSG_NOT_REGULAR, nullptr, nullptr},
      {FAILURE_NOT_OPTIONS, 0, MSG_NOT_OPTIONS_FILE, nullptr, nullptr},
      {FAILURE_EMPTY_FILE, 0, MSG_EMPTY_FILE, nullptr, nullptr},
      {FAILURE_FILE_FORMAT, 0, MSG_FILE_FORMAT, nullptr, nullptr},
      {FAILURE_NO_MEMORY_FOR_FILE, ENOMEM, MSG_NO_MEMORY_FOR_FILE, nullptr, nullptr},
      {FAILURE_NO_MEMORY_FOR_PAGE, ENOMEM, MSG_PRINT_NO_MEMORY, "There is not enough memory to draw the page.",
       "There is not enough memory to draw the page."},
      {FAILURE_DRAW, ENOMEM, 0, "", ""},
      {FAILURE_STOPPED, SIGTERM, 0, "", ""},
      {FAILURE_NONE, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SetFailure(c.reason, c.systemError);
    FAILURE failure;
    ASSERT_EQ(QueryFailure(&failure), c.reason);
    char text[200], reasonText[200], message[200];
    EXPECT_EQ(FormatFailure(&failure, text, sizeof text), c.messageId) << c.reason;
    EXPECT_EQ(FormatFailureReason(&failure, reasonText, sizeof reasonText), c.messageId) << c.reason;
    // A reason without a detail of its own is told by its message alone.
    FormatTableMessage(c.messageId, message, sizeof message);
    EXPECT_STREQ(text, c.text ? c.text : message) << c.reason;
    EXPECT_STREQ(reasonText, c.reasonText ? c.reasonText : message) << c.reason;
    if (!c.text) {
      EXPECT_STRNE(message, "") << c.reason;
    }
  }
}

TEST_F(OutputFailures, EachThreadKeepsItsOwnFailure) {
  SetFailure(FAILURE_EMPTY_FILE, 0);
  ULONG seenThere = FAILURE_NONE;
  std::thread other([&] {
    seenThere = QueryFailure(nullptr);
    SetFailure(FAILURE_FILE, EIO);
  });
  other.join();
  EXPECT_EQ(seenThere, static_cast<ULONG>(FAILURE_NONE));
  EXPECT_EQ(QueryFailure(nullptr), static_cast<ULONG>(FAILURE_EMPTY_FILE));
  ClearFailure();
  EXPECT_EQ(QueryFailure(nullptr), static_cast<ULONG>(FAILURE_NONE));
}

}  // namespace
