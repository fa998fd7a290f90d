// Fuzz target: an options file loaded and the chart drawn with it the ways
// the program draws: exported at the default size and at the size the file
// asks for (when that is small), and printed on the recording driver. The
// bytes after the options file are the points of the one graph.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "output/bitmap.h"
#include "output/print.h"
#include "persist/options.h"
#include "platform/prf/prf_profile.h"
#include "platform/spl/dev_printer_recorder.h"
#include "platform/win/win_resource.h"
#include "platform/win/win_window.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The export size of the built-in options, and the most pixels of a size
// the file asks for that is drawn too.
constexpr LONG defaultWidth = 1664, defaultHeight = 1181;
constexpr double askedPixelsMax = 1 << 20;

// A graph of the points in `data`, pairs of doubles; (0, 0) and (1, 1)
// when there are fewer than two.
void LoadGraph(const uint8_t* data, size_t size) {
  static double xs[32], ys[32];
  static char name[] = "fuzz.zko";
  LONG count = 0;
  for (; count < 32 && size >= 16; count++, data += 16, size -= 16) {
    memcpy(&xs[count], data, 8);
    memcpy(&ys[count], data + 8, 8);
  }
  if (count < 2) {
    xs[0] = ys[0] = 0;
    xs[1] = ys[1] = 1;
    count = 2;
  }
  DataRange range{1.0e20, -1.0e20, 1.0e20, -1.0e20};
  for (LONG i = 0; i < count; i++) {
    if (xs[i] < range.dataXMin) range.dataXMin = xs[i];
    if (xs[i] > range.dataXMax) range.dataXMax = xs[i];
    if (ys[i] < range.dataYMin) range.dataYMin = ys[i];
    if (ys[i] > range.dataYMax) range.dataYMax = ys[i];
  }
  graphTable.slots[0] = GraphSlot{.pointCount = count, .lineType = 7, .markerSymbol = 3, .color = 4, .markersOn = 1,
                                  .xValues = xs, .yValues = ys, .fileName = name, .filePath = name};
  graphTable.graphCount = 1;
  graphTable.dataLoaded = 1;
  dataRange = range;
}

void Export(LONG width, LONG height) {
  unlink(currentFileName);  // so that no question is asked
  ExportBitmap(hab, NULLHANDLE, width, height, NULLHANDLE);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzCheck(chdir(FuzzFolder().c_str()) == 0, "cannot enter the scratch folder");
  PmSetModuleResources(&programResources);
  hab = WinInitialize(0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t optionsSize = size < OPTIONS_FILE_SIZE ? size : OPTIONS_FILE_SIZE;
  {
    std::ofstream out("zeko.ini", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(optionsSize));
  }
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
  LoadOptions();
  LoadGraph(data + optionsSize, size - optionsSize);
  // Titles make room below and beside the data area.
  if (size > optionsSize && (data[size - 1] & 1)) {
    options.xAxisTitle = strdup("time [s]");
    options.yAxisTitle = strdup("level");
  }
  strcpy(currentFileName, (FuzzFolder() + "/chart.bmp").c_str());
  Export(defaultWidth, defaultHeight);
  LONG width = 0, height = 0;
  if (ComputeExportSize(options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width, &height) &&
      static_cast<double>(width) * height <= askedPixelsMax)
    Export(width, height);

  PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "P;");
  PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", "LPT1;RECORDER.4000x5740@508;Q1;");
  ResetPrintRecorder();
  PrintChart(hab);
  ResetPrintRecorder();

  graphTable.slots[0] = GraphSlot{};
  graphTable.graphCount = 0;
  ResetApplicationState();
  return 0;
}
