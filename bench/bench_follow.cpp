// Following a growing file: 10^7 points loaded, then 10^5 lines a second
// appended by a writer thread for a few seconds while the program's side
// looks at the file every 100 ms as the window does (FollowGraph, the data
// range folded again, the chart drawn on a memory bitmap of the export
// size). Prints how far the chart lags behind the file (the largest and
// the mean time from a line's writing to its drawing), the CPU the
// program's side took as a share of one core, and the memory it grew by
// against the 16 bytes of each point added.
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "chart/draw_chart.h"
#include "data/datafile.h"
#include "data/follow.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_window.h"
#include "process_memory.h"
#include "state/state.h"
#include "tests/support/memory_bitmap.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadSeconds() {
  rusage usage;
  getrusage(RUSAGE_THREAD, &usage);
  return (double)usage.ru_utime.tv_sec + (double)usage.ru_stime.tv_sec +
         ((double)usage.ru_utime.tv_usec + (double)usage.ru_stime.tv_usec) / 1e6;
}

void WriteLines(FILE* out, long from, long count) {
  for (long i = from; i < from + count; i++) fprintf(out, "%ld %.6g\n", i, std::sin((double)i * 1e-4));
}

}  // namespace

int main(int argc, char** argv) {
  long points = argc > 1 ? atol(argv[1]) : 10000000;
  double seconds = argc > 2 ? atof(argv[2]) : 5.0;
  const long linesPerSecond = 100000, linesPerWrite = 1000;
  std::string folder = (std::filesystem::temp_directory_path() / "zeko-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  std::string name = folder + "/growing.zko";
  FILE* out = fopen(name.c_str(), "wb");
  if (out == nullptr) return 1;
  WriteLines(out, 0, points);
  fflush(out);

  hab = WinInitialize(0);
  ResetApplicationState();
  if (!LoadDataFile(name.c_str())) return 1;
  FollowMark mark{};
  FollowGraph(0, &mark);
  MemoryBitmap surface = OpenMemoryBitmap(1664, 1181, 0);
  long memoryBefore = StatusKilobytes("VmRSS");

  // The writer appends in steps of 1000 lines and notes when each step was
  // written; the look finds the time of the oldest line it has just drawn.
  std::atomic<long> written{points};
  static Clock::time_point writtenAt[100000];
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    Clock::time_point start = Clock::now();
    long step = 0;
    while (!stop) {
      Clock::time_point due = start + std::chrono::microseconds(step * 1000000 * linesPerWrite / linesPerSecond);
      std::this_thread::sleep_until(due);
      WriteLines(out, written, linesPerWrite);
      fflush(out);
      writtenAt[step % 100000] = Clock::now();
      written += linesPerWrite;
      step++;
    }
  });

  double cpuStart = ThreadSeconds();
  Clock::time_point start = Clock::now(), next = start;
  double lagMax = 0, lagSum = 0;
  long looks = 0, drawn = points;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    next += std::chrono::milliseconds(100);
    std::this_thread::sleep_until(next);
    if (FollowGraph(0, &mark) == FOLLOW_APPENDED) {
      RefoldDataRange();
      GpiErase(surface.ps);
      DrawChart(surface.ps, 1664, 1181, 0);
    }
    Clock::time_point now = Clock::now();
    long count = graphTable.slots[0].pointCount;
    // The oldest line not drawn before this look was written with step
    // (drawn - points) / linesPerWrite; its lag is now minus then.
    if (count > drawn) {
      long step = (drawn - points) / linesPerWrite;
      double lag = std::chrono::duration<double>(now - writtenAt[step % 100000]).count();
      lagMax = std::max(lagMax, lag);
      lagSum += lag;
      looks++;
      drawn = count;
    }
  }
  double cpu = ThreadSeconds() - cpuStart;
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  writer.join();
  fclose(out);
  long memoryAfter = StatusKilobytes("VmRSS");
  long added = drawn - points;
  printf("points loaded %ld, appended and drawn %ld in %.1f s (%ld looks with new lines)\n", points, added, wall, looks);
  printf("lag: largest %.3f s, mean %.3f s\n", lagMax, looks ? lagSum / looks : 0.0);
  printf("cpu: %.2f of one core\n", cpu / wall);
  printf("memory: grew %.1f MB for %.1f MB of points added\n", (memoryAfter - memoryBefore) / 1024.0,
         16.0 * (double)added / (1024.0 * 1024.0));
  CloseMemoryBitmap(surface);
  ResetApplicationState();
  std::filesystem::remove_all(folder);
  return 0;
}
