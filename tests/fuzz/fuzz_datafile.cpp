// Fuzz target: a data file loaded, its style written back by the directive
// rewrite, and loaded again, which must give the same points and style.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "data/datafile.h"
#include "data/rewrite.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool SameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty file starts the system editor and waits for it.
  if (size == 0) return 0;
  const std::string file = FuzzFolder() + "/data.zko";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ResetApplicationState();
  if (!LoadDataFile(file.c_str())) return 0;
  // The style the rewrite writes: from the last byte, within the codes a
  // graph may have.
  GraphSlot& first = graphTable.slots[0];
  uint8_t pick = data[size - 1];
  if (pick & 1) {
    first.color = pick % 18 - 2;
    first.lineType = pick % 9 + 1;
    first.markerSymbol = pick % 11;
    first.markersOn = first.markerSymbol != 0;
  }
  FuzzCheck(RewriteDirectives(0) == 1, "the rewrite of a loaded file failed");
  FuzzCheck(LoadDataFile(file.c_str()) == 1, "the rewritten file does not load");
  const GraphSlot& again = graphTable.slots[1];
  FuzzCheck(again.color == first.color && again.lineType == first.lineType &&
                again.markerSymbol == first.markerSymbol && again.markersOn == first.markersOn,
            "the rewritten file gives another style");
  FuzzCheck(again.pointCount == first.pointCount, "the rewritten file gives another number of points");
  for (LONG i = 0; i < first.pointCount; i++)
    FuzzCheck(SameValue(again.xValues[i], first.xValues[i]) && SameValue(again.yValues[i], first.yValues[i]),
              "the rewritten file gives other points");
  ResetApplicationState();
  return 0;
}
