// Vector pages of crowded charts: WriteChartFile of one graph of 10^6
// points with circle markers, x sorted and y spread over a band as a
// measured signal with its noise, as a 14 x 10 cm PDF and SVG page (the
// export size), with each file's size. The drawing runs in the export's
// child process, so its time is in the figure.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "data/datafile.h"
#include "output/chart_file.h"
#include "platform/pm/pm_headless.h"
#include "platform/win/win_window.h"
#include "resources/resources.h"
#include "state/state.h"

namespace {

const long millionPoints = 1000000;

void LoadCrowdedGraph() {
  ResetApplicationState();
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  GraphSlot& slot = graphTable.slots[0];
  slot.pointCount = millionPoints;
  slot.lineType = 7;
  slot.color = 9;
  slot.markersOn = 1;
  slot.markerSymbol = 10;  // the circle
  slot.xValues = static_cast<double*>(malloc(millionPoints * sizeof(double)));
  slot.yValues = static_cast<double*>(malloc(millionPoints * sizeof(double)));
  slot.fileName = strdup("bench.zko");
  dataRange = DataRange{-1000, 1000, 1e20, -1e20};
  for (long i = 0; i < millionPoints; ++i) {
    double y = std::sin(static_cast<double>(random() % millionPoints) * 0.001) + spread(random);
    slot.xValues[i] = -1000.0 + 2000.0 * static_cast<double>(i) / millionPoints;
    slot.yValues[i] = y;
    dataRange.dataYMin = std::min(dataRange.dataYMin, y);
    dataRange.dataYMax = std::max(dataRange.dataYMax, y);
  }
  graphTable.graphCount = 1;
  graphTable.dataLoaded = 1;
  CopyDataRangeToOptions();
  options.markerSize = 3 << 16;
}

void WritePage(benchmark::State& state, int format, const char* extension) {
  LoadCrowdedGraph();
  std::string name = "/tmp/zeko-bench-vector-" + std::to_string(getpid()) + extension;
  for (auto _ : state)
    if (!WriteChartFile(hab, name.c_str(), format, 1400, 1000, 300)) state.SkipWithError("export failed");
  struct stat status {};
  stat(name.c_str(), &status);
  state.counters["file MB"] = static_cast<double>(status.st_size) / 1e6;
  unlink(name.c_str());
  ResetApplicationState();
}

void BM_PdfOfAMillionMarkers(benchmark::State& state) { WritePage(state, CHART_FILE_PDF, ".pdf"); }
void BM_SvgOfAMillionMarkers(benchmark::State& state) { WritePage(state, CHART_FILE_SVG, ".svg"); }

BENCHMARK(BM_PdfOfAMillionMarkers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SvgOfAMillionMarkers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  PmSetModuleResources(&programResources);
  PmUseHeadlessPlatform();
  hab = WinInitialize(0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  WinTerminate(hab);
  return 0;
}
