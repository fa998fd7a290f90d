// Printing through CUPS against a fake scheduler: the spooler entries and
// the page from the destination's attributes, the job the scheduler gets,
// and every way the scheduler can fail a print (missing, silent from any
// request on, slow, redirecting, refusing, without a default destination,
// rejecting jobs), each ending in a bounded time and number of requests with
// what the user is told. A print that hung would fail here by the test's
// time-out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "output/print.h"
#include "platform/gpi/dev_context.h"
#include "platform/prf/prf_profile.h"
#include "platform/spl/dev_printer.h"
#include "platform/spl/internal/spl_cups.h"
#include "platform/pm/pm_error.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "tests/support/last_failure.h"
#include "tests/support/chart_state.h"
#include "tests/support/fake_scheduler.h"
#include "tests/support/modal_script.h"
#include "tests/support/temp_dir.h"

namespace {

// CUPS is asked at a socket in a folder of the test's own, which also stands
// in for the CUPS configuration folder and the home folder, so that no
// lpoptions file or client.conf of the machine takes part. The scheduler is
// given up after 200 ms without an answer instead of 2 s, and the requests
// of one print share 800 ms instead of 8 s: each silent case waits out one
// bound, each slow one the shared limit.
class FakeCupsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetCupsTimeout(200);
    folder_ = std::make_unique<TempDir>();
    setenv("CUPS_SERVER", SocketPath().c_str(), 1);
    setenv("CUPS_SERVERROOT", folder_->path().c_str(), 1);
    setenv("HOME", folder_->path().c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  void TearDown() override { folder_.reset(); }
  static std::string SocketPath() { return folder_->File("cups.sock"); }
  // The home folder, which holds the user's lpoptions in .cups, and the
  // CUPS configuration folder, which holds the system's.
  static const TempDir& Folder() { return *folder_; }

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

// The text of why the last print failed.
std::string FailureText() {
  char text[256];
  LastFailureText(text, sizeof text);
  return text;
}

// Opens a queued printer context on the fake scheduler's queue through the
// CUPS driver, as PrintChart does; 0 when the driver refuses.
HDC OpenCupsQueue() {
  const char* device = "Fake Printer";
  LONG length = DevPostDeviceModes(0, nullptr, "CUPS", device, "FakeQueue", DPDM_CHANGEPROP);
  std::vector<char> properties(static_cast<size_t>(length > 0 ? length : 0));
  if (length <= 0 ||
      DevPostDeviceModes(0, reinterpret_cast<PDRIVDATA>(properties.data()), "CUPS", device, "FakeQueue",
                         DPDM_CHANGEPROP) != DEV_OK)
    return NULLHANDLE;
  char queue[] = "FakeQueue", driver[] = "CUPS", dataType[] = "PM_Q_STD";
  DEVOPENSTRUC open{queue,   driver,  reinterpret_cast<PDRIVDATA>(properties.data()), dataType, nullptr,
                    nullptr, nullptr, nullptr, nullptr};
  return DevOpenDC(0, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&open), NULLHANDLE);
}

TEST(CupsPaper, ThePageIsTheQueuesDefaultPaperAndThePrintableAreaLiesInsideItsMargins) {
  struct Case {
    const char* what;
    std::string mediaDefault;
    std::vector<FakeMedia> colDefault, colDatabase;
    LONG width, height;  // the printable area in pixels at 1200 dpi
    const char* page;    // the PDF page, in whole points as Qt writes pages
  };
  const FakeMedia letterWithMargins{letterWidth, letterLength, quarterInch, halfInch, quarterInch, halfInch};
  const FakeMedia a4WithMargins{21000, 29700, 1000, 1000, 1000, 1000};
  const FakeMedia letterQuarterInch{letterWidth, letterLength, quarterInch, quarterInch, quarterInch, quarterInch};
  const Case cases[] = {
      {"a PWG name and its margins", "na_letter_8.5x11in", {letterWithMargins}, {}, 9600, 12000,
       "612.00 x 792.00"},
      {"a PPD name, margins of the database entry of its size", "Letter", {a4WithMargins},
       {a4WithMargins, letterQuarterInch}, 9600, 12600, "612.00 x 792.00"},
      {"a name alone: no margins", "iso_a4_210x297mm", {}, {}, 9917, 14033, "595.00 x 842.00"},
      {"a name, and its size in a PPD's whole points with margins", "iso_a4_210x297mm",
       {{20990, 29704, quarterInch, halfInch, quarterInch, halfInch}}, {}, 9317, 12833, "595.00 x 842.00"},
      {"a name, and a collection more than a point off", "iso_a4_210x297mm", {{21040, 29700, 1000, 1000, 1000, 1000}},
       {}, 9917, 14033, "595.00 x 842.00"},
      {"a custom size", "custom_100x150mm_100x150mm", {}, {}, 4717, 7083, "283.00 x 425.00"},
      {"a sheet wider than long", "", {{letterLength, letterWidth, 0, 0, 0, 0}}, {}, 13200, 10200,
       "792.00 x 612.00"},
      {"no name: the default collection", "", {letterQuarterInch}, {}, 9600, 12600, "612.00 x 792.00"},
      {"an unknown name: the default collection", "zeko_no_such_paper", {letterWithMargins}, {}, 9600, 12000,
       "612.00 x 792.00"},
      {"margins wider than the paper are dropped", "na_letter_8.5x11in",
       {{letterWidth, letterLength, 20000, 0, 20000, 0}}, {}, 10200, 13200, "612.00 x 792.00"},
      {"negative margins are dropped", "na_letter_8.5x11in", {{letterWidth, letterLength, -635, 0, 0, 0}}, {},
       10200, 13200, "612.00 x 792.00"},
      {"a sheet larger than a PDF page: A4", "", {{600000, 600000, 0, 0, 0, 0}}, {}, 9917, 14033,
       "595.00 x 842.00"},
      {"nothing stated (a raw queue): A4", "", {}, {}, 9917, 14033, "595.00 x 842.00"},
  };
  for (const Case& c : cases) {
    FakeSchedulerSetup setup;
    setup.mediaDefault = c.mediaDefault;
    setup.mediaColDefault = c.colDefault;
    setup.mediaColDatabase = c.colDatabase;
    FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
    HDC hdc = OpenCupsQueue();
    ASSERT_NE(hdc, NULLHANDLE) << c.what;
    LONG caps[2] = {0, 0};
    EXPECT_TRUE(DevQueryCaps(hdc, CAPS_WIDTH, 2, caps));
    EXPECT_EQ(caps[0], c.width) << c.what;
    EXPECT_EQ(caps[1], c.height) << c.what;
    const BYTE name[] = "Page";
    LONG outCount = 0;
    EXPECT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEV_OK) << c.what;
    EXPECT_EQ(DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, nullptr), DEV_OK) << c.what;
    EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
    EXPECT_EQ(PageSizeOf(scheduler.LastDocument()), c.page) << c.what;
    EXPECT_EQ(scheduler.LastJobName(), "Page") << c.what;
  }
}

TEST(CupsPaper, AJobStartedAndNeverEndedIsNotSent) {
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), LetterQueue());
  HDC hdc = OpenCupsQueue();
  ASSERT_NE(hdc, NULLHANDLE);
  const BYTE name[] = "Page";
  LONG outCount = 0;
  EXPECT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEV_OK);
  EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
  EXPECT_EQ(scheduler.Operations(), std::vector<int>{FAKE_IPP_GET_PRINTER_ATTRIBUTES});
}

// The page is drawn between the requests of a print, and however long that
// takes (here longer than the whole limit of 800 ms), the job still goes.
TEST(CupsPaper, DrawingThePageUsesNoneOfThePrintServicesTime) {
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), LetterQueue());
  BeginPrintServiceLimit();
  HDC hdc = OpenCupsQueue();
  ASSERT_NE(hdc, NULLHANDLE);
  const BYTE name[] = "Page";
  LONG outCount = 0;
  EXPECT_EQ(DevEscape(hdc, DEVESC_STARTDOC, sizeof name, name, &outCount, nullptr), DEV_OK);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  BYTE jobNumber[2];
  outCount = sizeof jobNumber;
  EXPECT_EQ(DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, jobNumber), DEV_OK);
  EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
  EndPrintServiceLimit();
  EXPECT_EQ(scheduler.LastJobName(), "Page");
}

TEST(CupsSpoolerEntries, TheProfileAsksTheSchedulerAndTellsWhenItDoesNotAnswer) {
  struct Case {
    const char* what;
    bool scheduler;
    int answers;
    PCSZ app, key;
    const char* value;  // null: no entry
    ERRORID error;
  };
  const Case cases[] = {
      {"the default printer", true, -1, "PM_SPOOLER", "PRINTER", "FakeQueue;", PMERR_OK},
      {"its entry", true, -1, "PM_SPOOLER_PRINTER", "FakeQueue", "file:///dev/null;CUPS.Fake Printer;FakeQueue;",
       PMERR_OK},
      {"a queue it does not know", true, -1, "PM_SPOOLER_PRINTER", "Other", nullptr, PMERR_OK},
      {"other applications are never asked", true, -1, "PM_OTHER", "FakeQueue", nullptr, PMERR_OK},
      {"a silent scheduler", true, 0, "PM_SPOOLER", "PRINTER", nullptr, PMERR_SPL_SPOOLER_NOT_INSTALLED},
      {"a silent scheduler, an entry", true, 0, "PM_SPOOLER_PRINTER", "FakeQueue", nullptr,
       PMERR_SPL_SPOOLER_NOT_INSTALLED},
      {"no scheduler", false, -1, "PM_SPOOLER", "PRINTER", nullptr, PMERR_SPL_SPOOLER_NOT_INSTALLED},
  };
  for (const Case& c : cases) {
    FakeSchedulerSetup setup = LetterQueue();
    setup.answers = c.answers;
    std::unique_ptr<FakeScheduler> scheduler;
    if (c.scheduler) scheduler = std::make_unique<FakeScheduler>(FakeCupsEnvironment::SocketPath(), setup);
    WinGetLastError(0);
    ULONG size = 0;
    EXPECT_EQ(PrfQueryProfileSize(HINI_PROFILE, c.app, c.key, &size), c.value != nullptr) << c.what;
    EXPECT_EQ(WinGetLastError(0), c.error) << c.what;
    if (c.value) {
      EXPECT_EQ(size, std::string(c.value).size() + 1) << c.what;
      char buffer[128];
      EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, c.app, c.key, "", buffer, sizeof buffer), size) << c.what;
      EXPECT_STREQ(buffer, c.value) << c.what;
    }
    EXPECT_EQ(WinGetLastError(0), PMERR_OK) << c.what;  // read once, the error is gone
  }
}

TEST(CupsSpoolerEntries, ADefaultPrinterSetOnThisMachineIsTakenWithoutAskingTheScheduler) {
  struct Case {
    const char* what;
    const char* lpdest;
    const char* printer;
    const char* userOptions;    // null: no file
    const char* systemOptions;  // null: no file
    const char* value;
    size_t requests;
  };
  const Case cases[] = {
      {"LPDEST first", "Here", "Other", "Default User", nullptr, "Here;", 0},
      {"then PRINTER", nullptr, "Here", "Default User", nullptr, "Here;", 0},
      {"without its instance", "Here/draft", nullptr, nullptr, nullptr, "Here;", 0},
      {"PRINTER lp names none", nullptr, "lp", nullptr, nullptr, "FakeQueue;", 1},
      {"then the user's lpoptions", nullptr, nullptr, "Dest Other sides=one\ndefault User/draft sides=two\n",
       "Default System\n", "User;", 0},
      {"then the system's", nullptr, nullptr, "Dest Other sides=one\n", "Default System\n", "System;", 0},
      {"else the scheduler's", nullptr, nullptr, nullptr, nullptr, "FakeQueue;", 1},
  };
  const TempDir& folder = FakeCupsEnvironment::Folder();
  mkdir(folder.File(".cups").c_str(), 0700);
  for (const Case& c : cases) {
    FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), LetterQueue());
    if (c.lpdest) setenv("LPDEST", c.lpdest, 1);
    if (c.printer) setenv("PRINTER", c.printer, 1);
    if (c.userOptions) folder.Write(".cups/lpoptions", c.userOptions);
    if (c.systemOptions) folder.Write("lpoptions", c.systemOptions);
    char buffer[64];
    EXPECT_GT(PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "", buffer, sizeof buffer), 0u) << c.what;
    EXPECT_STREQ(buffer, c.value) << c.what;
    EXPECT_EQ(scheduler.Operations().size(), c.requests) << c.what;
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    std::remove(folder.File(".cups/lpoptions").c_str());
    std::remove(folder.File("lpoptions").c_str());
  }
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
  EXPECT_EQ(LastFailureText(nullptr, 0), 0u);
  EXPECT_EQ(FailureText(), "");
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
    EXPECT_EQ(LastFailureText(nullptr, 0), c.message) << c.what;
    EXPECT_EQ(FailureText(), c.text) << c.what;
    if (scheduler) {
      EXPECT_EQ(scheduler->Operations().size(), c.requests) << c.what;
    }
  }
}

// The process's address space in kilobytes (VmSize); -1 when unknown.
long AddressSpaceKilobytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmSize:", 7) == 0) kilobytes = std::strtol(line + 7, nullptr, 10);
  std::fclose(status);
  return kilobytes;
}

// A page of scattered markers whose drawing needs more memory than the
// process may have (a child whose address space is limited to 16 MB more
// than it holds) is told as that, and the scheduler gets no job; it is the
// page the queue takes whole when memory is there.
TEST_F(CupsPrinting, APageThatRunsOutOfMemoryIsToldSoAndNotSent) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  std::vector<double> xs, ys;
  unsigned seed = 1;
  for (int i = 0; i < 100000; ++i) {
    seed = seed * 1103515245u + 12345u;
    xs.push_back(i);
    ys.push_back((seed >> 8) % 100000);
  }
  AddGraph(xs, ys, 7, 10);
  options.markerSize = 3 << 16;
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), LetterQueue());
  ASSERT_NE(PrintChart(0), 0);
  ASSERT_EQ(scheduler.Operations().back(), FAKE_IPP_PRINT_JOB);
  size_t requests = scheduler.Operations().size();
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(AddressSpaceKilobytes() + 16 * 1024) * 1024;
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(10);
    if (PrintChart(0) != 0) _exit(11);
    if (QueryFailure(nullptr) != FAILURE_NO_MEMORY_FOR_PAGE) _exit(12);
    _exit(FailureText() == "There is not enough memory to draw the page." ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 limit, 11 printed, 12 other reason, 13 other text";
  // The child asked for the printer and its paper, and sent no job.
  std::vector<int> operations = scheduler.Operations();
  ASSERT_GE(operations.size(), requests);
  EXPECT_EQ(std::vector<int>(operations.begin() + static_cast<long>(requests), operations.end()),
            (std::vector<int>{FAKE_IPP_CUPS_GET_DEFAULT, FAKE_IPP_CUPS_GET_DEFAULT, FAKE_IPP_GET_PRINTER_ATTRIBUTES,
                              FAKE_IPP_GET_PRINTER_ATTRIBUTES, FAKE_IPP_GET_PRINTER_ATTRIBUTES}));
}

TEST_F(CupsPrinting, AServerThatDoesNotServeEndsThePrintWithinItsLimits) {
  struct Case {
    const char* what;
    int httpStatus, answerDelayMs, byteIntervalMs;
    ULONG message;
    const char* text;
    size_t requests;  // at most
  };
  const char* noAnswer = "The print service is not running or does not answer.";
  const Case cases[] = {
      {"a redirection to itself, 301", 301, 0, 0, MSG_PRINT_SERVICE_REFUSED,
       "The print service refused the request (301 Moved Permanently).", 1},
      {"a redirection to itself, 302", 302, 0, 0, MSG_PRINT_SERVICE_REFUSED,
       "The print service refused the request (302 Found).", 1},
      {"a redirection to itself, 307", 307, 0, 0, MSG_PRINT_SERVICE_REFUSED,
       "The print service refused the request (307 Temporary Redirect).", 1},
      {"forbidden", 403, 0, 0, MSG_PRINT_SERVICE_REFUSED, "The print service refused the request (403 Forbidden).",
       1},
      {"encryption wanted", 426, 0, 0, MSG_PRINT_SERVICE_REFUSED,
       "The print service refused the request (426 Upgrade Required).", 1},
      // Each answer within the bound of a wait, all of them beyond the
      // print's: the job is never sent.
      {"every answer late", 200, 190, 0, MSG_PRINT_NO_ANSWER, noAnswer, 5},
      {"every answer a byte at a time", 200, 0, 5, MSG_PRINT_NO_ANSWER, noAnswer, 5},
  };
  for (const Case& c : cases) {
    FakeSchedulerSetup setup = LetterQueue();
    setup.httpStatus = c.httpStatus;
    setup.answerDelayMs = c.answerDelayMs;
    setup.byteIntervalMs = c.byteIntervalMs;
    FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
    EXPECT_EQ(PrintChart(0), 0) << c.what;
    EXPECT_EQ(LastFailureText(nullptr, 0), c.message) << c.what;
    EXPECT_EQ(FailureText(), c.text) << c.what;
    EXPECT_GE(scheduler.Operations().size(), 1u) << c.what;
    EXPECT_LE(scheduler.Operations().size(), c.requests) << c.what;
  }
}

TEST_F(CupsPrinting, ADefaultPrinterThatDoesNotExistIsToldSo) {
  struct Case {
    const char* what;
    const char* schedulersDefault;
    const char* lpdest;  // null: not set
  };
  const Case cases[] = {
      {"the scheduler's", "Gone", nullptr},
      {"LPDEST's", "", "Gone"},
  };
  for (const Case& c : cases) {
    FakeSchedulerSetup setup = LetterQueue();
    setup.defaultName = c.schedulersDefault;
    FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
    if (c.lpdest) setenv("LPDEST", c.lpdest, 1);
    EXPECT_EQ(PrintChart(0), 0) << c.what;
    unsetenv("LPDEST");
    EXPECT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_NO_SUCH_PRINTER)) << c.what;
    EXPECT_EQ(FailureText(), "The printer Gone does not exist.") << c.what;
  }
}

TEST_F(CupsPrinting, AQueueNameIsEscapedInTheRequestPath) {
  FakeSchedulerSetup setup = LetterQueue();
  setup.queue = "a/b?c#d %";
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
  EXPECT_NE(PrintChart(0), 0);
  const std::string path = "/printers/a%2Fb%3Fc%23d%20%25";
  EXPECT_EQ(scheduler.Paths(), (std::vector<std::string>{"/", "/", path, path, path, path}));
  EXPECT_EQ(scheduler.LastJobName(), "Print Job");
}

// A destination named for the print takes the job, default or not; a name
// that CUPS does not know is told as such.
TEST_F(CupsPrinting, TheNamedDestinationGetsTheJob) {
  FakeSchedulerSetup setup = LetterQueue();
  setup.isDefault = false;
  FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
  EXPECT_NE(PrintChart(0, "FakeQueue"), 0);
  EXPECT_EQ(scheduler.LastJobName(), "Print Job");
  EXPECT_EQ(PrintChart(0, "Gone"), 0);
  EXPECT_EQ(LastFailureText(nullptr, 0), static_cast<ULONG>(MSG_PRINT_NO_SUCH_PRINTER));
  EXPECT_EQ(FailureText(), "The printer Gone does not exist.");
}

TEST_F(CupsPrinting, ThePrintCommandSaysWhyAPrintFailedAndNothingWhenItSucceeded) {
  WinInitialize(0);
  struct Case {
    const char* what;
    bool acceptsJobs;
    int httpStatus;
    const char* text;  // null: no message box
  };
  const Case cases[] = {
      {"printed", true, 200, nullptr},
      {"rejected", false, 200, "The printer FakeQueue did not accept the job."},
      {"redirected", true, 301, "The print service refused the request (301 Moved Permanently)."},
  };
  for (const Case& c : cases) {
    FakeSchedulerSetup setup = LetterQueue();
    setup.acceptsJobs = c.acceptsJobs;
    setup.httpStatus = c.httpStatus;
    FakeScheduler scheduler(FakeCupsEnvironment::SocketPath(), setup);
    std::vector<ScriptedAnswer> answers{{PMMODAL_DIALOG, {}, DID_OK}};
    if (c.text) answers.push_back({PMMODAL_MESSAGEBOX, {}, MBID_OK});
    ModalScript script(answers);
    RunPrintCommand(NULLHANDLE);
    ASSERT_EQ(script.Seen().size(), answers.size()) << c.what;
    EXPECT_EQ(script.Left(), 0u) << c.what;
    if (c.httpStatus == 200) {
      EXPECT_EQ(scheduler.LastJobName(), "Print Job") << c.what;
    }
    if (c.text) {
      EXPECT_EQ(script.Seen()[1].title, "Print") << c.what;
      EXPECT_EQ(script.Seen()[1].text, c.text) << c.what;
    }
  }
}

TEST_F(CupsPrinting, TheFailureTextIsCutToItsBuffer) {
  EXPECT_EQ(PrintChart(0), 0);  // no scheduler listens
  char text[10];
  EXPECT_EQ(LastFailureText(text, sizeof text), static_cast<ULONG>(MSG_PRINT_NO_ANSWER));
  EXPECT_STREQ(text, "The print");
}

}  // namespace
