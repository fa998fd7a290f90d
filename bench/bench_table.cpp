// Tables against data files of the same points: the load of 10^6 and 10^7
// rows of two and of five columns (all y columns drawn), as a .csv table
// and, for two columns, as the .zko data file of the same numbers. Points
// per second and rows per second; the two-column rows of both kinds show
// whether a table loads as fast as the data file.
//
// Run it on one core and on several: taskset -c 0 bench/bench_table,
// taskset -c 0-3 bench/bench_table
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/datafile.h"
#include "data/table.h"
#include "state/state.h"

namespace {

std::string benchFolder;

// Rows of a rising x and `columns` - 1 y values of six or seven digits,
// with a header for a table; the .zko of two columns holds the same numbers.
std::string FileFor(long rows, int columns, bool table) {
  if (benchFolder.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zeko-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "";
    benchFolder = pattern;
  }
  std::string name =
      benchFolder + "/" + std::to_string(rows) + "-" + std::to_string(columns) + (table ? ".csv" : ".zko");
  if (std::filesystem::exists(name)) return name;
  FILE* out = fopen(name.c_str(), "wb");
  if (out == nullptr) return "";
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  if (table) {
    fputs("time", out);
    for (int c = 1; c < columns; c++) fprintf(out, ",v%d", c);
    fputc('\n', out);
  }
  for (long i = 0; i < rows; i++) {
    fprintf(out, "%.7g", 1000.0 * (double)i / (double)rows);
    for (int c = 1; c < columns; c++) fprintf(out, table ? ",%.6g" : " %.6g", spread(random) + std::sin(i * 0.001 * c));
    fputc('\n', out);
  }
  fclose(out);
  return name;
}

void Load(benchmark::State& state, int columns, bool table) {
  long rows = state.range(0);
  std::string name = FileFor(rows, columns, table);
  std::string chosen = "1:2";
  for (int c = 3; c <= columns; c++) chosen += "," + std::to_string(c);
  ResetApplicationState();
  for (auto _ : state) {
    int added = table ? LoadTableFileInChunks(name.c_str(), TABLE_SNIFFED, chosen.c_str(), 0)
                      : LoadDataFile(name.c_str());
    if (added == 0) {
      state.SkipWithError("the load failed");
      break;
    }
    state.PauseTiming();
    DiscardGraphs();
    state.ResumeTiming();
  }
  double done = (double)rows * (double)state.iterations();
  state.counters["rows/s"] = benchmark::Counter(done, benchmark::Counter::kIsRate);
  state.counters["points/s"] = benchmark::Counter(done * (columns - 1), benchmark::Counter::kIsRate);
  state.counters["MB"] = (double)std::filesystem::file_size(name) / (1024.0 * 1024.0);
}

void BM_DataFileTwoColumns(benchmark::State& state) { Load(state, 2, false); }
void BM_TableTwoColumns(benchmark::State& state) { Load(state, 2, true); }
void BM_TableFiveColumns(benchmark::State& state) { Load(state, 5, true); }

BENCHMARK(BM_DataFileTwoColumns)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableTwoColumns)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFiveColumns)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!benchFolder.empty()) std::filesystem::remove_all(benchFolder);
  return 0;
}
