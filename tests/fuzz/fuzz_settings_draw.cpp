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
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The graph of an input with fewer than two points: (1, 1) and (10, 100), which a logarithmic axis can draw.
const double fewPoints[4] = {1, 1, 10, 100};

constexpr double askedPixelsMax = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartChart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = static_cast<const uint8_t*>(memchr(data, 0, size));
  size_t textSize = end ? static_cast<size_t>(end - data) : size;
  std::string text(reinterpret_cast<const char*>(data), textSize);
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
  FuzzLoadGraph(data + textSize, size - textSize, fewPoints, "runs/fuzz.zko");
  SettingsFile file;
  char what[400];
  if (ReadSettingsText(text, &file, what, sizeof what)) {
    file.line.fontName = nullptr;  // the fonts are not what is tried here
    FuzzCheck(ApplySettingsFile(&file) == 1, "settings without a font were not taken");
  }
  strcpy(currentFileName, (FuzzFolder() + "/chart.bmp").c_str());
  FuzzExport(320, 240);
  LONG width = 0, height = 0;
  if (ComputeExportSize(options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width, &height) &&
      static_cast<double>(width) * height <= askedPixelsMax)
    FuzzExport(width, height);
  graphTable.slots[0] = GraphSlot{};
  graphTable.graphCount = 0;
  ResetApplicationState();
  return 0;
}
