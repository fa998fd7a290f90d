// Printing through CUPS against a fake scheduler: the spooler entries and
// the page from the destination's attributes, the job the scheduler gets,
// and every way the scheduler can fail a print (missing, silent from any
// request on, without a default destination, rejecting jobs), each ending
// in a bounded time with what the user is told. A print that hung would
// fail here by the test's time-out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "output/print.h"
#include "platform/dev_printer.h"
#include "platform/gpi_dc.h"
#include "platform/prf_profile.h"
#include "platform/win_error.h"
#include "platform/win_modal.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "tests/support/chart_state.h"
#include "tests/support/fake_scheduler.h"
#include "tests/support/modal_script.h"
#include "tests/support/temp_dir.h"

namespace {

// CUPS is asked at a socket in a folder of the test's own, which also stands
// in for the CUPS configuration folder and the home folder, so that no
// lpoptions file or client.conf of the machine takes part.
class FakeCupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<TempDir>();
    setenv("CUPS_SERVER", SocketPath().c_str(), 1);
    setenv("CUPS_SERVERROOT", folder_->path().c_str(), 1);
    setenv("HOME", folder_->path().c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  void TearDown() override { folder_.reset(); }
  static std::string SocketPath() { return folder_->File("cups.sock"); }

 private:
  static std::unique_ptr<TempDir> folder_;
};

std::unique_ptr<TempDir> FakeCupsEnvironment::folder_;

const auto* const fakeCups = ::testing::AddGlobalTestEnvironment(new FakeCupsEnvironment);

// US Letter, and margins of a quarter and a half inch, in hundredths of a mm.
constexpr int letterWidth = 21590, letterLength = 27940, quarterInch = 635, halfInch = 1270;

FakeSchedulerSetup LetterQueue() {
  FakeSchedulerSetup setup;
  setup.mediaDefault = "na_letter_8.5x11in";
  setup.mediaColDefault = {{letterWidth, letterLength, quarterInch, halfInch, quarterInch, halfInch}};
  return setup;
}

// The width and height of a PDF's first page in points, "none" without one.
std::string PageSizeOf(const std::string& pdf) {
  size_t box = pdf.find("/MediaBox [");
  double x0, y0, x1, y1;
  if (box == std::string::npos || std::sscanf(pdf.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1) != 4)
    return "none";
  char size[64];
  std::snprintf(size, sizeof size, "%.2f x %.2f", x1 - x0, y1 - y0);
  return size;
}

std::string Text(ULONG (*query)(PSZ, ULONG)) {
  char text[256];
  query(text, sizeof text);
  return text;
}

class CupsPrinting : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    AddGraph({0.0, 1.0, 2.0}, {0.0, 2.0, 1.0});
    options.drawFrame = 1;
  }
};

TEST_F(CupsPrinting, AQueueThatTakesTheJobGetsOnePdfPageOfItsPaper) {
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), LetterQueue());
  EXPECT_NE(PrintChart(0), 0);
  EXPECT_EQ(QueryPrintFailure(nullptr, 0), 0u);
  EXPECT_EQ(Text(QueryPrintFailure), "");
  EXPECT_EQ(scheduler.LastJobName(), "Print Job");
  std::string pdf = scheduler.LastDocument();
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PageSizeOf(pdf), "612.00 x 792.00");
  // The default printer, its entry, the queue's paper, the job: one request
  // each for the profile's size and text queries.
  EXPECT_EQ(scheduler.Operations(),
            (std::vector<int>{FAKE_IPP_CUPS_GET_DEFAULT, FAKE_IPP_CUPS_GET_DEFAULT, FAKE_IPP_GET_PRINTER_ATTRIBUTES,
                              FAKE_IPP_GET_PRINTER_ATTRIBUTES, FAKE_IPP_GET_PRINTER_ATTRIBUTES, FAKE_IPP_PRINT_JOB}));
}

TEST_F(CupsPrinting, EveryFailureEndsAndSaysWhy) {
  struct Case {
    const char* what;
    bool scheduler;  // a fake scheduler listens at all
    FakeSchedulerSetup setup;
    ULONG message;
    const char* text;
    size_t requests;  // requests the scheduler read; none after the first unanswered one
  };
  auto silentAfter = [](int answers) {
    FakeSchedulerSetup setup = LetterQueue();
    setup.answers = answers;
    return setup;
  };
  FakeSchedulerSetup noDefault = LetterQueue();
  noDefault.isDefault = false;
  FakeSchedulerSetup rejecting = LetterQueue();
  rejecting.acceptsJobs = false;
  const char* noAnswer = "The print service is not running or does not answer.";
  const Case cases[] = {
      {"no scheduler", false, {}, MSG_PRINT_NO_ANSWER, noAnswer, 0},
      {"silent from the start", true, silentAfter(0), MSG_PRINT_NO_ANSWER, noAnswer, 1},
      {"silent after the default's size", true, silentAfter(1), MSG_PRINT_NO_ANSWER, noAnswer, 2},
      {"silent after the default", true, silentAfter(2), MSG_PRINT_NO_ANSWER, noAnswer, 3},
      {"silent after the entry's size", true, silentAfter(3), MSG_PRINT_NO_ANSWER, noAnswer, 4},
      {"silent after the entry", true, silentAfter(4), MSG_PRINT_NO_ANSWER, noAnswer, 5},
      {"silent after the paper", true, silentAfter(5), MSG_PRINT_NO_ANSWER, noAnswer, 6},
      {"no default destination", true, noDefault, MSG_PRINT_NO_PRINTER, "There is no default printer to print on.", 1},
      {"a queue that rejects jobs", true, rejecting, MSG_PRINT_REFUSED,
       "The printer FakeQueue did not accept the job.", 6},
  };
  for (const Case& c : cases) {
    std::unique_ptr<FakeScheduler> scheduler;
    if (c.scheduler) scheduler = std::make_unique<FakeScheduler>(FakeCupsEnvironment::SocketPath(), c.setup);
    EXPECT_EQ(PrintChart(0), 0) << c.what;
    EXPECT_EQ(QueryPrintFailure(nullptr, 0), c.message) << c.what;
    EXPECT_EQ(Text(QueryPrintFailure), c.text) << c.what;
    if (scheduler) {
      EXPECT_EQ(scheduler->Operations().size(), c.requests) << c.what;
    }
  }
}

}  // namespace
