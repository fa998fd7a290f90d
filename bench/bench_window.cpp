// The running program's window with a large graph: a full paint through the
// window procedure of a 10^6-point graph on a 1664 x 1181 client area (the
// chart drawn into the window's backing store and shown), the number of drawings
// per action (the table the window test checks), and, in a fresh process,
// the time from the start to the first painted chart of a 10^6-point file
// with the peak memory of the whole program.
//
// The data file is what `gen_datafile 1000000 random` writes: after the
// loader's sort by x, every pel column holds hundreds of points spread over
// the whole height.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

// In a fresh process: from the start of the process to the end of the
// first paint of the chart, and the peak memory of the whole program then,
// printed as milliseconds and kilobytes.
int MeasureStart(const char* file) {
  std::string program = "zeko", argument = file;
  char* argv[] = {program.data(), argument.data(), nullptr};
  if (!StartZeko(2, argv)) return 1;
  // The chart has been painted once nothing waits to be painted any more.
  while (WinQueryUpdateRect(hwndClient, nullptr)) window_actions::HandlePendingWork();
  double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
  printf("%.0f %ld\n", elapsed, StatusKilobytes("VmHWM"));
  EndZeko();
  return 0;
}

void ReportStart(const char* self) {
  std::string command = std::string(self) + " --measure-start " + folder->File("million.zko");
  FILE* child = popen(command.c_str(), "r");
  double milliseconds = -1;
  long kilobytes = -1;
  if (child == nullptr || fscanf(child, "%lf %ld", &milliseconds, &kilobytes) != 2) milliseconds = kilobytes = -1;
  if (child) pclose(child);
  printf("start to the first painted chart of a 10^6-point file: %.0f ms, peak memory of the program %.1f MB\n",
         milliseconds, kilobytes / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  // A window that opens unasked (a message the program shows) is declined.
  PmSetModalHook(window_actions::Answer);
  if (argc == 3 && strcmp(argv[1], "--measure-start") == 0) return MeasureStart(argv[2]);
  std::string self = std::filesystem::absolute(argv[0]).string();
  BenchFolder files(self.c_str());
  folder = &files;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  ReportDrawingsPerAction();
  ReportStart(self.c_str());
  benchmark::Shutdown();
  return 0;
}
