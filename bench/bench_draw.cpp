// Drawing speed: DrawChart of one and of ten graphs of 10^6 points sorted by
// x on a 1664 x 1181 memory bitmap (the default export size) and on the
// window's painter device over an image of the same size, with the window's
// time as a multiple of the bitmap's; and a whole ExportBitmap of 19 x 14 cm
// at 600 dpi, file included, with its peak memory; a chart file of 10^3
// points as BMP and as PNG.
//
// The graphs are smooth curves with a little noise (sine waves); a second
// pair of figures uses noise as tall as the curve, where every segment
// spans much of the height.
//
// Peak memory is measured in a fresh process: the benchmark starts itself
// again with "--measure-export", and that process reads its resident set
// (VmRSS) just before the export and its high-water mark (VmHWM) just after.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "chart/draw_chart.h"
#include "output/bitmap.h"
#include "output/chart_file.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "process_memory.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/support/client_area.h"
#include "tests/support/memory_bitmap.h"

namespace {

const long millionPoints = 1000000;
const LONG surfaceWidth = 1664, surfaceHeight = 1181;

// Fills the graph table with `graphs` graphs of `points` points (10^6
// unless given), x sorted, and sets the data range over them.
void LoadGraphs(int graphs, double noise, long points = millionPoints) {
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  dataRange = DataRange{0, 0, 1e20, -1e20};
  for (int g = 0; g < graphs; ++g) {
    GraphSlot& slot = graphTable.slots[g];
    slot.pointCount = points;
    slot.lineType = 7;
    slot.color = g + 1;
    slot.xValues = static_cast<double*>(malloc(points * sizeof(double)));
    slot.yValues = static_cast<double*>(malloc(points * sizeof(double)));
    slot.fileName = strdup("bench.zko");
    for (long i = 0; i < points; ++i) {
      double x = 100.0 * static_cast<double>(i) / points;
      double y = std::sin(x * 0.3 + g) + g * 0.5 + noise * spread(random);
      slot.xValues[i] = x;
      slot.yValues[i] = y;
      dataRange.dataYMin = std::min(dataRange.dataYMin, y);
      dataRange.dataYMax = std::max(dataRange.dataYMax, y);
    }
  }
  dataRange.dataXMax = 100.0 * (points - 1) / points;
  graphTable.graphCount = static_cast<SHORT>(graphs);
  graphTable.dataLoaded = 1;
}

void DrawGraphs(benchmark::State& state, HPS hps, int graphs, double noise) {
  LoadGraphs(graphs, noise);
  for (auto _ : state) {
    GpiErase(hps);
    DrawChart(hps, surfaceWidth, surfaceHeight, 0);
  }
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(graphs) * millionPoints, benchmark::Counter::kIsIterationInvariantRate);
  ResetApplicationState();
}

void OnBitmap(benchmark::State& state, int graphs, double noise) {
  MemoryBitmap surface = OpenMemoryBitmap(surfaceWidth, surfaceHeight, 0);
  DrawGraphs(state, surface.ps, graphs, noise);
  CloseMemoryBitmap(surface);
}

// The painter device on an image of a client window's size, as the window
// paints its backing store.
void OnWindow(benchmark::State& state, int graphs, double noise) {
  HWND client = 0;
  bool sized = false;
  HWND frame = OpenSurfaceWindow(surfaceWidth, surfaceHeight, &client, &sized);
  if (!sized) state.SkipWithError("the client area has another size");
  HPS hps = WinGetPS(client);
  DrawGraphs(state, hps, graphs, noise);
  WinReleasePS(hps);
  WinDestroyWindow(frame);
}

void BM_DrawOneGraph(benchmark::State& state) { OnBitmap(state, 1, 0.01); }
void BM_DrawTenGraphs(benchmark::State& state) { OnBitmap(state, 10, 0.01); }
void BM_DrawOneNoisyGraph(benchmark::State& state) { OnBitmap(state, 1, 1.0); }
void BM_DrawTenNoisyGraphs(benchmark::State& state) { OnBitmap(state, 10, 1.0); }
void BM_WindowDrawOneGraph(benchmark::State& state) { OnWindow(state, 1, 0.01); }
void BM_WindowDrawTenGraphs(benchmark::State& state) { OnWindow(state, 10, 0.01); }
void BM_WindowDrawOneNoisyGraph(benchmark::State& state) { OnWindow(state, 1, 1.0); }
void BM_WindowDrawTenNoisyGraphs(benchmark::State& state) { OnWindow(state, 10, 1.0); }

// 19 x 14 cm at 600 dpi, as the export command sizes it.
const LONG exportWidth = 32 * static_cast<LONG>((19.0f * 600.0f / 2.54 + 31) / 32);
const LONG exportHeight = static_cast<LONG>(14.0f * 600.0f / 2.54);

std::string ExportFileName() { return "/tmp/zeko-bench-export-" + std::to_string(getpid()) + ".bmp"; }

void BM_Export600Dpi(benchmark::State& state) {
  LoadGraphs(1, 0.01);
  std::string name = ExportFileName();
  strcpy(currentFileName, name.c_str());
  for (auto _ : state) {
    unlink(currentFileName);  // no question about replacing it
    if (!ExportBitmap(hab, 0, exportWidth, exportHeight, 0)) state.SkipWithError("export failed");
  }
  unlink(currentFileName);
  state.SetLabel(std::to_string(exportWidth) + "x" + std::to_string(exportHeight));
  ResetApplicationState();
}

// A chart file of 10^3 noisy points at the command line's default size
// (14 x 10 cm at 300 dpi), as BMP and as PNG: the PNG's time is to stay
// near the BMP's.
void ChartFileOfThousandPoints(benchmark::State& state, int format, const char* extension) {
  LoadGraphs(1, 1.0, 1000);
  std::string name = "/tmp/zeko-bench-chart-" + std::to_string(getpid()) + extension;
  LONG width = 0, height = 0;
  ComputeChartFileSize(format, 14.0f, 10.0f, 300.0f, &width, &height);
  for (auto _ : state)
    if (!WriteChartFile(hab, name.c_str(), format, width, height, 300.0f, "")) state.SkipWithError("export failed");
  unlink(name.c_str());
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
  ResetApplicationState();
}
void BM_ChartFileBmp(benchmark::State& state) { ChartFileOfThousandPoints(state, CHART_FILE_BMP, ".bmp"); }
void BM_ChartFilePng(benchmark::State& state) { ChartFileOfThousandPoints(state, CHART_FILE_PNG, ".png"); }

BENCHMARK(BM_DrawOneGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTenGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOneNoisyGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTenNoisyGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDrawOneGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDrawTenGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDrawOneNoisyGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDrawTenNoisyGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export600Dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFileBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFilePng)->Unit(benchmark::kMillisecond);

// In a fresh process: one export's peak memory, printed as two numbers in
// kilobytes (the export's own, the whole process's).
int MeasureExport() {
  LoadGraphs(1, 0.01);
  std::string name = ExportFileName();
  strcpy(currentFileName, name.c_str());
  long before = StatusKilobytes("VmRSS");
  LONG result = ExportBitmap(hab, 0, exportWidth, exportHeight, 0);
  long peak = StatusKilobytes("VmHWM");
  unlink(currentFileName);
  printf("%ld %ld\n", peak - before, peak);
  return result ? 0 : 1;
}

void ReportExportPeak(const char* self) {
  std::string command = std::string(self) + " --measure-export";
  FILE* child = popen(command.c_str(), "r");
  long own = -1, whole = -1;
  if (child == nullptr || fscanf(child, "%ld %ld", &own, &whole) != 2) own = whole = -1;
  if (child) pclose(child);
  printf("export %dx%d at 600 dpi: peak memory %.1f MB for the export, %.1f MB for the whole process "
         "(with the 16 MB of one million-point graph)\n",
         exportWidth, exportHeight, own / 1024.0, whole / 1024.0);
}

// The console's report, keeping each benchmark's time per iteration.
class KeepingTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// The window's drawing time as a multiple of the bitmap's, for each pair
// that ran.
void ReportWindowToBitmap(const std::map<std::string, double>& times) {
  for (const char* graphs : {"OneGraph", "TenGraphs", "OneNoisyGraph", "TenNoisyGraphs"}) {
    auto window = times.find(std::string("BM_WindowDraw") + graphs), bitmap = times.find(std::string("BM_Draw") + graphs);
    if (window == times.end() || bitmap == times.end()) continue;
    printf("window / bitmap, %s: %.2f\n", graphs, window->second / bitmap->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  PmSetModuleResources(&programResources);
  if (argc == 2 && strcmp(argv[1], "--measure-export") == 0) return MeasureExport();
  benchmark::Initialize(&argc, argv);
  KeepingTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  ReportWindowToBitmap(reporter.times);
  ReportExportPeak(argv[0]);
  benchmark::Shutdown();
  return 0;
}
