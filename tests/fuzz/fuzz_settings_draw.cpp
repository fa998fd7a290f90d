// Fuzz target: a settings file read and the chart drawn with what it sets,
// the legend, the logarithmic axes and the title among them: exported at a
// small size and at the size it asks for (when that is small). The bytes up
// to the first zero byte are the file; those after it the points of the one
// graph, pairs of doubles.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/settings_file.h"
#include "output/bitmap.h"
#include "platform/win/win_resource.h"
#include "platform/win/win_window.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr double askedPixelsMax = 1 << 20;

// A graph of the points in `data`; (1, 1) and (10, 100) when there are
// fewer than two.
void LoadGraph(const uint8_t* data, size_t size) {
  static double xs[32], ys[32];
  static char name[] = "runs/fuzz.zko";
  LONG count = 0;
  for (; count < 32 && size >= 16; count++, data += 16, size -= 16) {
    memcpy(&xs[count], data, 8);
    memcpy(&ys[count], data + 8, 8);
  }
  if (count < 2) {
    xs[0] = ys[0] = 1;
    xs[1] = 10;
    ys[1] = 100;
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
  const uint8_t* end = static_cast<const uint8_t*>(memchr(data, 0, size));
  size_t textSize = end ? static_cast<size_t>(end - data) : size;
  std::string text(reinterpret_cast<const char*>(data), textSize);
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
  LoadGraph(data + textSize, size - textSize);
  SettingsFile file;
  char what[400];
  if (ReadSettingsText(text, &file, what, sizeof what)) {
    file.line.fontName = nullptr;  // the fonts are not what is tried here
    FuzzCheck(ApplySettingsFile(&file) == 1, "settings without a font were not taken");
  }
  strcpy(currentFileName, (FuzzFolder() + "/chart.bmp").c_str());
  Export(320, 240);
  LONG width = 0, height = 0;
  if (ComputeExportSize(options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width, &height) &&
      static_cast<double>(width) * height <= askedPixelsMax)
    Export(width, height);
  graphTable.slots[0] = GraphSlot{};
  graphTable.graphCount = 0;
  ResetApplicationState();
  return 0;
}
