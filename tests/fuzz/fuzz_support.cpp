// Scratch folder, checks and sanitizer settings of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/bitmap.h"
#include "platform/win/win_resource.h"
#include "platform/win/win_window.h"
#include "resources/resources.h"
#include "state/state.h"

// fontconfig keeps its pattern caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    // scripts/fuzz.sh gives a folder it removes afterwards (libFuzzer ends
    // without the process's exit handlers). Each process takes a folder of
    // its own in it: with -jobs several processes run side by side.
    const char* given = getenv("ZEKO_FUZZ_SCRATCH");
    std::string base = given ? given : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zeko-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      perror("mkdtemp");
      abort();
    }
    return pattern;
  }();
  return folder;
}

void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}

void FuzzStartChart() {
  FuzzCheck(chdir(FuzzFolder().c_str()) == 0, "cannot enter the scratch folder");
  PmSetModuleResources(&programResources);
  hab = WinInitialize(0);
}

void FuzzLoadGraph(const uint8_t* data, size_t size, const double fallback[4], const char* name) {
  static double xs[32], ys[32];
  static char nameCopy[64];
  snprintf(nameCopy, sizeof nameCopy, "%s", name);
  LONG count = 0;
  for (; count < 32 && size >= 16; count++, data += 16, size -= 16) {
    memcpy(&xs[count], data, 8);
    memcpy(&ys[count], data + 8, 8);
  }
  if (count < 2) {
    xs[0] = fallback[0];
    ys[0] = fallback[1];
    xs[1] = fallback[2];
    ys[1] = fallback[3];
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
                                  .xValues = xs, .yValues = ys, .fileName = nameCopy, .filePath = nameCopy};
  graphTable.graphCount = 1;
  graphTable.dataLoaded = 1;
  dataRange = range;
}

void FuzzExport(LONG width, LONG height) {
  unlink(currentFileName);  // so that no question is asked
  ExportBitmap(hab, NULLHANDLE, width, height, NULLHANDLE);
}
