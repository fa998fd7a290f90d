// LoadDataFile on generated files of 10^4 to 10^7 points: points per second,
// and the peak memory of one load.
//
// Peak memory is measured in a fresh process per file: the benchmark starts
// itself again with "--measure-peak <file>", and that process reads its
// resident set (VmRSS) just before the load and its high-water mark (VmHWM)
// just after; the difference is the memory the load took at its peak. A
// fresh process keeps earlier loads and the benchmark's own buffers out of
// the figure. The budget is the graph's 16 bytes per point plus 2 MB.
//
// Run it on one core and on four, to see what the load gains from the
// cores: taskset -c 0 bench/bench_load, taskset -c 0-3 bench/bench_load
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "data/datafile.h"
#include "datafile_gen.h"
#include "process_memory.h"
#include "state/state.h"

namespace {

int MeasurePeak(const char* fileName) {
  long before = StatusKilobytes("VmRSS");
  int loaded = LoadDataFile(fileName);
  long peak = StatusKilobytes("VmHWM");
  printf("%d %ld\n", loaded, (peak - before) * 1024);
  return loaded ? 0 : 1;
}

// The peak bytes one load of `fileName` takes, from a fresh process; -1 when
// the measurement failed.
long PeakBytesOfOneLoad(const std::string& fileName) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(channel[1], STDOUT_FILENO);
    close(channel[0]);
    close(channel[1]);
    execl("/proc/self/exe", "bench_load", "--measure-peak", fileName.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(channel[1]);
  char reply[64] = {};
  ssize_t got = read(channel[0], reply, sizeof reply - 1);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  int loaded = 0;
  long bytes = -1;
  if (got <= 0 || sscanf(reply, "%d %ld", &loaded, &bytes) != 2 || !loaded) return -1;
  return bytes;
}

// Generated files live in one temporary folder for the run, removed at its
// end.
std::string benchFolder;

std::string DataFileFor(long points, GeneratedOrder order) {
  if (benchFolder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeko-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "";
    benchFolder = pattern;
  }
  const std::string& folder = benchFolder;
  static const char* names[] = {"random", "sorted", "one-column"};
  std::string fileName = folder + "/" + names[order] + "-" + std::to_string(points) + ".zko";
  if (!std::filesystem::exists(fileName)) WriteGeneratedDataFile(fileName, points, order);
  return fileName;
}

void LoadBenchmark(benchmark::State& state, GeneratedOrder order) {
  long points = state.range(0);
  std::string fileName = DataFileFor(points, order);
  ResetApplicationState();
  for (auto _ : state) {
    if (!LoadDataFile(fileName.c_str())) {
      state.SkipWithError("the load failed");
      break;
    }
    state.PauseTiming();
    DiscardGraphs();
    state.ResumeTiming();
  }
  state.counters["points/s"] = benchmark::Counter((double)points * (double)state.iterations(), benchmark::Counter::kIsRate);
  // Measured once per file, though the benchmark runs this function again
  // for each estimate of the iteration count.
  static std::map<std::string, long> peaks;
  if (peaks.find(fileName) == peaks.end()) peaks[fileName] = PeakBytesOfOneLoad(fileName);
  long peak = peaks[fileName];
  double budget = 16.0 * (double)points + 2.0 * 1024 * 1024;
  state.counters["peakMB"] = (double)peak / (1024.0 * 1024.0);
  state.counters["budgetMB"] = budget / (1024.0 * 1024.0);
  state.counters["peakB/point"] = (double)peak / (double)points;
}

void BM_LoadRandom(benchmark::State& state) { LoadBenchmark(state, GENERATED_RANDOM); }
void BM_LoadSorted(benchmark::State& state) { LoadBenchmark(state, GENERATED_SORTED); }
void BM_LoadOneColumn(benchmark::State& state) { LoadBenchmark(state, GENERATED_ONE_COLUMN); }

BENCHMARK(BM_LoadRandom)->RangeMultiplier(10)->Range(10000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSorted)->RangeMultiplier(10)->Range(10000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneColumn)->RangeMultiplier(10)->Range(10000, 10000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--measure-peak") == 0) return MeasurePeak(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!benchFolder.empty()) std::filesystem::remove_all(benchFolder);
  return 0;
}
