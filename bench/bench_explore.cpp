// Zoom and pan steps: the time of one pan step with its redraw on the
// window's painter device over an image of 1664 x 1181, for one graph of
// 10^6 and of 10^7 points, zoomed in 10 and 1000 times about the centre,
// beside the full chart (zoom 1). The points are a sine wave with a little
// noise ("sorted"), or random in x and y ("random"), both in ascending x as
// the load leaves them: such a graph is drawn over its visible span only,
// found by search, and its dense line traced once per pel column. For
// comparison, random points left in their random order ("unsorted", 10^6
// only), which are gone through whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "app/explore.h"
#include "chart/draw_chart.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/support/client_area.h"

namespace {

const LONG surfaceWidth = 1664, surfaceHeight = 1181;

enum Kind { sorted, random, unsorted };
const char* const kindNames[] = {"sorted", "random", "unsorted"};

// One graph of `count` points over x 0 to 100 of the kind.
void LoadGraph(long count, Kind kind) {
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
  std::mt19937_64 generator(12345);
  std::uniform_real_distribution<double> spread(0.0, 1.0);
  GraphSlot& slot = graphTable.slots[0];
  slot.pointCount = static_cast<LONG>(count);
  slot.lineType = 7;
  slot.color = 1;
  slot.xValues = static_cast<double*>(malloc(count * sizeof(double)));
  slot.yValues = static_cast<double*>(malloc(count * sizeof(double)));
  slot.fileName = strdup("bench.zko");
  slot.xAscending = kind != unsorted;
  for (long i = 0; i < count; ++i) {
    double x = kind == sorted ? 100.0 * static_cast<double>(i) / count : 100.0 * spread(generator);
    slot.xValues[i] = x;
    slot.yValues[i] = kind == sorted ? std::sin(x * 0.3) + 0.01 * spread(generator) : 2 * spread(generator) - 1;
  }
  if (kind == random) std::sort(slot.xValues, slot.xValues + count);
  dataRange = DataRange{0, 100, -1, 1.01};
  graphTable.graphCount = 1;
  graphTable.dataLoaded = 1;
}

// Draws the chart once, as a paint does, and notes its layout.
void Paint(HPS hps) {
  GpiErase(hps);
  DrawChart(hps, surfaceWidth, surfaceHeight, 0);
  NoteWindowLayout();
}

void Step(benchmark::State& state) {
  long count = state.range(0);
  auto kind = static_cast<Kind>(state.range(1));
  double zoom = static_cast<double>(state.range(2));
  HWND client = 0;
  bool sized = false;
  HWND frame = OpenSurfaceWindow(surfaceWidth, surfaceHeight, &client, &sized);
  if (!sized) state.SkipWithError("the client area has another size");
  HPS hps = WinGetPS(client);
  LoadGraph(count, kind);
  Paint(hps);
  const ChartLayout& l = windowLayout;
  double centreX = l.leftMargin + l.dataAreaWidth / 2, centreY = l.bottomMargin + l.dataAreaHeight / 2;
  if (zoom > 1 && !ZoomAbout(centreX, centreY, 1 / zoom, 1)) state.SkipWithError("the zoom was refused");
  Paint(hps);
  // A pan step of one pel one way, then back, each redrawn.
  double way = 1;
  for (auto _ : state) {
    PanBy(way, 0);
    Paint(hps);
    way = -way;
  }
  state.SetLabel(std::string(kindNames[kind]) + " zoom " + std::to_string(state.range(2)));
  ForgetZoom();
  ResetApplicationState();
  WinReleasePS(hps);
  WinDestroyWindow(frame);
}

BENCHMARK(Step)
    ->ArgsProduct({{1000000, 10000000}, {sorted, random}, {1, 10, 1000}})
    ->ArgsProduct({{1000000}, {unsorted}, {1, 10, 1000}})
    ->ArgNames({"points", "kind", "zoom"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  PmSetModuleResources(&programResources);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
