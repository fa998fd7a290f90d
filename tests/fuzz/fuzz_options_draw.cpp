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
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The graph of an input with fewer than two points: (0, 0) and (1, 1).
const double fewPoints[4] = {0, 0, 1, 1};

// The export size of the built-in options, and the most pixels of a size
// the file asks for that is drawn too.
constexpr LONG defaultWidth = 1664, defaultHeight = 1181;
constexpr double askedPixelsMax = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartChart();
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
  FuzzLoadGraph(data + optionsSize, size - optionsSize, fewPoints, "fuzz.zko");
  // Titles make room below and beside the data area.
  if (size > optionsSize && (data[size - 1] & 1)) {
    options.xAxisTitle = strdup("time [s]");
    options.yAxisTitle = strdup("level");
  }
  strcpy(currentFileName, (FuzzFolder() + "/chart.bmp").c_str());
  FuzzExport(defaultWidth, defaultHeight);
  LONG width = 0, height = 0;
  if (ComputeExportSize(options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width, &height) &&
      static_cast<double>(width) * height <= askedPixelsMax)
    FuzzExport(width, height);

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
