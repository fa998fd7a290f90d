// The running program's window with a large graph: a full paint through the
// window procedure of a 10^6-point graph on a 1664 x 1181 client area (the
// chart drawn into the window's backing store and shown), the number of drawings
// per action (the table the window test checks), and, each in a fresh
// process, the time from the start to the first painted chart with the peak
// memory of the whole program and what is resident then, by kind: of a
// 10^6-point file named on the command
// line, opened with File, Open, and named with a font chosen afterwards, and
// of a 10^7-point file named on the command line.
//
// The data file is what `gen_datafile 1000000 random` writes: after the
// loader's sort by x, every pel column holds hundreds of points spread over
// the whole height.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "datafile_gen.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"
#include "process_memory.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/support/client_area.h"
#include "tests/support/window_actions.h"

namespace {

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
const LONG clientWidth = 1664, clientHeight = 1181;

// A folder of its own with the files the actions use, current while the
// benchmark runs, removed at the end.
class BenchFolder {
 public:
  explicit BenchFolder(const char* self) {
    // The help library lies beside the program, one folder up from here.
    std::filesystem::path library = std::filesystem::absolute(self).parent_path().parent_path() / "zeko.hlp";
    path_ = std::filesystem::temp_directory_path() / ("zeko-bench-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    WriteGeneratedDataFile("million.zko", 1000000, GENERATED_RANDOM);
    std::ofstream("fall.zko") << "#COLOR  BLUE\n0 5\n1 3\n2 1\n";
    std::ofstream("words.txt") << "no numbers here\n";
    std::error_code ignored;
    std::filesystem::copy_file(library, "zeko.hlp", ignored);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(path_.parent_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

const BenchFolder* folder;

// Starts the program on a file and sizes the frame so that the client area
// is 1664 x 1181.
bool StartOn(const std::string& file) {
  std::string program = "zeko", argument = file;
  char* argv[] = {program.data(), argument.data(), nullptr};
  if (!StartZeko(2, argv)) return false;
  window_actions::HandlePendingWork();
  bool sized = SizeClientArea(hwndFrame, hwndClient, clientWidth, clientHeight);
  window_actions::HandlePendingWork();
  return sized;
}

void BM_ProgramWindowPaint(benchmark::State& state) {
  ResetApplicationState();
  if (!StartOn(folder->File("million.zko"))) {
    state.SkipWithError("the program did not start on a client area of 1664 x 1181");
    EndZeko();
    return;
  }
  RECTL client;
  WinQueryWindowRect(hwndClient, &client);
  for (auto _ : state) {
    WinInvalidateRect(hwndClient, nullptr, FALSE);
    window_actions::HandlePendingWork();
  }
  state.SetLabel(std::to_string(client.xRight) + "x" + std::to_string(client.yTop));
  EndZeko();
  ResetApplicationState();
}

BENCHMARK(BM_ProgramWindowPaint)->Unit(benchmark::kMillisecond);

void ReportDrawingsPerAction() {
  printf("drawings per action (start-up first), as measured and as the window test expects:\n");
  for (const WindowAction& action : WindowActions()) {
    ResetApplicationState();
    WindowDrawings drawings = CountWindowDrawings(action, folder->File("million.zko").c_str());
    printf("  %-42s start %d, action %d (expected 1, %d)\n", action.name, drawings.atStart, drawings.forAction,
           action.drawings);
  }
  ResetApplicationState();
}

// How the program comes to its first chart in a fresh process.
struct StartWay {
  const char* option;
  const char* name;
};
const StartWay startWays[] = {
    {"--named", "the file named on the command line"},
    {"--opened", "the file opened with File, Open"},
    {"--font", "the file named, then a font chosen in the font dialog"},
};

// Waits until nothing waits to be painted any more: the chart has been
// painted.
void FinishPaints() {
  while (WinQueryUpdateRect(hwndClient, nullptr)) window_actions::HandlePendingWork();
}

// The largest resident set seen while a modal window was up, once what its
// opening caused had been handled; -1 before any. The system's high-water
// mark, kept from counters that lag behind, may miss a peak that lasts only
// as long as a dialog when the dialog's memory goes back afterwards.
long modalResident = -1;

void AnswerNotingResident(HWND hwnd, ULONG kind) {
  window_actions::HandlePendingWork();
  modalResident = std::max(modalResident, StatusKilobytes("VmRSS"));
  window_actions::Answer(hwnd, kind);
}

// In a fresh process: from the start of the process to the end of the
// first paint of the chart of `file`, come to the way `option` names, the
// peak memory of the whole program then (the high-water mark, or the
// resident set while a dialog was up when that is larger), the resident set
// while the dialog was up (-1 without one) and what is resident at the end,
// by kind: the program's own memory (anonymous: the heap, the graph's
// arrays, stacks), the pages of mapped files (the code and data of the
// program and its libraries, fonts, the MIME database) and memory shared
// with the display (the window's backing store); printed as milliseconds
// and kilobytes.
int MeasureStart(const char* option, const char* file) {
  PmSetModalHook(AnswerNotingResident);
  bool named = strcmp(option, "--opened") != 0;
  std::string program = "zeko", argument = file;
  char* argv[] = {program.data(), argument.data(), nullptr};
  if (!StartZeko(named ? 2 : 1, argv)) return 1;
  FinishPaints();
  if (!named) {
    window_actions::answers.assign({{PMMODAL_FILEDLG, DID_OK, file}});
    window_actions::Command(IDM_OPEN)();
  } else if (strcmp(option, "--font") == 0) {
    window_actions::answers.assign({{PMMODAL_FONTDLG, DID_OK}});
    window_actions::Command(IDM_SET_FONT)();
  }
  window_actions::HandlePendingWork();
  FinishPaints();
  double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
  printf("%.0f %ld %ld %ld %ld %ld\n", elapsed, std::max(StatusKilobytes("VmHWM"), modalResident), modalResident,
         StatusKilobytes("RssAnon"), StatusKilobytes("RssFile"), StatusKilobytes("RssShmem"));
  EndZeko();
  return 0;
}

// Runs MeasureStart in a fresh process and prints its figures.
void ReportStart(const char* self, const StartWay& way, const char* points, const std::string& file) {
  std::string command = std::string(self) + " " + way.option + " " + file;
  FILE* child = popen(command.c_str(), "r");
  double milliseconds = -1;
  long peak = -1, withDialog = -1, anonymous = -1, files = -1, shared = -1;
  if (child == nullptr ||
      fscanf(child, "%lf %ld %ld %ld %ld %ld", &milliseconds, &peak, &withDialog, &anonymous, &files, &shared) != 6)
    milliseconds = peak = withDialog = anonymous = files = shared = -1;
  if (child) pclose(child);
  char dialog[64] = "";
  if (withDialog >= 0) snprintf(dialog, sizeof dialog, "with the dialog up %.1f MB; ", withDialog / 1024.0);
  printf("first painted chart of a %s-point file, %s: %.0f ms, peak memory of the program %.1f MB"
         " (%sat the end: own %.1f MB, mapped files %.1f MB, shared with the display %.1f MB)\n",
         points, way.name, milliseconds, peak / 1024.0, dialog, anonymous / 1024.0, files / 1024.0, shared / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  PmSetModuleResources(&programResources);
  // A window that opens unasked (a message the program shows) is declined.
  PmSetModalHook(window_actions::Answer);
  if (argc == 3 && strncmp(argv[1], "--", 2) == 0) return MeasureStart(argv[1], argv[2]);
  std::string self = std::filesystem::absolute(argv[0]).string();
  BenchFolder files(self.c_str());
  folder = &files;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ReportDrawingsPerAction();
  for (const StartWay& way : startWays) ReportStart(self.c_str(), way, "10^6", folder->File("million.zko"));
  WriteGeneratedDataFile("ten-million.zko", 10000000, GENERATED_RANDOM);
  ReportStart(self.c_str(), startWays[0], "10^7", folder->File("ten-million.zko"));
  benchmark::Shutdown();
  return 0;
}
