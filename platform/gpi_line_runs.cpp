// Whole pels and pen footprints for the line geometry the devices share.
#include "platform/gpi_line_runs.h"

#include <cmath>

int GpiPel(double value) {
  if (!(value > -1e9)) return -1000000000;  // also a value that is not a number
  if (value > 1e9) return 1000000000;
  return static_cast<int>(std::floor(value + 0.5));
}

GpiFootprint GpiPenFootprint(int width) {
  if (width < 1) width = 1;
  return {(width - 1) / 2, width / 2};
}
