// Internal to the stand-in platform: the geometry that every device draws a
// solid line with, so that the window, the printer and the memory bitmap put
// a dense graph on the same pels.
//
// A polyline in device pels is rounded to whole pels. The segments that stay
// in one pel column (a graph of a million points has hundreds per column) are
// gathered into one run per column, and every other segment is handed on as
// it comes. Drawing the runs and the segments gives the same pels as drawing
// each segment on its own: a chain of segments within one column covers one
// contiguous range of rows.
//
// A line wider than one pel lies beside its centre pel as the footprint says:
// `low` pels to the left (or below), `high` pels to the right (or above).
#pragma once

#include <algorithm>

#include "platform/gpi/internal/gpi_device.h"

// A device coordinate as a whole pel: rounded to the nearest, kept within
// plus or minus 10^9 so that the arithmetic on it cannot overflow (a value
// that is not a number counts as the low end).
inline int GpiPel(double value) {
  if (!(value > -1e9)) return -1000000000;
  if (value > 1e9) return 1000000000;
  // The floor of the sum by truncation, one lower where that went up: what
  // std::floor gives, in fewer steps on a processor without a rounding
  // instruction of its own.
  double sum = value + 0.5;
  int cut = static_cast<int>(sum);
  return cut - (sum < cut);
}

struct GpiFootprint {
  int low;
  int high;
};

// The footprint of a pen `width` pels wide: (width - 1) / 2 below, width / 2
// above, so a one-pel pen covers its centre pel only.
inline GpiFootprint GpiPenFootprint(int width) {
  if (width < 1) width = 1;
  return {(width - 1) / 2, width / 2};
}

// The segments of one column: the rows their vertical parts cover and the
// rows of their single points (segments of no length). A device draws the
// vertical parts across the line's width and the points along it, as it
// draws a vertical segment and a point on their own.
struct GpiColumnRun {
  int x = 0;
  bool segments = false;
  int low = 0, high = 0;
  bool points = false;
  int pointLow = 0, pointHigh = 0;
};

// A rectangle of pels, both corners included.
struct GpiPelRect {
  int x0, y0, x1, y1;
};

// The pels a column run covers with a pen of the given footprint, as
// drawing each of its segments covers them: the vertical parts across the
// line's width, the points along it. Fills up to two rectangles and returns
// how many.
inline int GpiColumnRunPels(const GpiColumnRun& run, GpiFootprint side, GpiPelRect rects[2]) {
  int count = 0;
  if (run.segments) rects[count++] = {run.x - side.low, run.low, run.x + side.high, run.high};
  if (run.points) rects[count++] = {run.x, run.pointLow - side.low, run.x, run.pointHigh + side.high};
  return count;
}

// Walks a solid polyline of `count` device points (the first is where it
// starts): column(run) for each run of segments within one column, and
// segment(x0, y0, x1, y1) for each segment that leaves its column, in the
// order of the line. A graph has hundreds of points per column, moving or
// standing still in an order no branch predictor follows, so each step
// widens the bounds of both kinds, the kind it is not by a value beyond
// every row, which the compiler does with conditional moves; bounds that
// hold nothing yet lie beyond every row too.
template <typename Column, typename Segment>
void GpiTraceSolidLine(const DevPoint* points, LONG count, Column column, Segment segment) {
  if (count < 2) return;
  constexpr int none = 2000000000;  // beyond every pel GpiPel gives
  int segmentLow = none, segmentHigh = -none, pointLow = none, pointHigh = -none;
  bool active = false;
  int x = GpiPel(points[0].x), y = GpiPel(points[0].y);
  auto close = [&]() {
    GpiColumnRun run;
    run.x = x;
    run.segments = segmentLow <= segmentHigh;
    run.low = segmentLow;
    run.high = segmentHigh;
    run.points = pointLow <= pointHigh;
    run.pointLow = pointLow;
    run.pointHigh = pointHigh;
    column(static_cast<const GpiColumnRun&>(run));
    segmentLow = pointLow = none;
    segmentHigh = pointHigh = -none;
    active = false;
  };
  for (LONG i = 1; i < count; ++i) {
    int nx = GpiPel(points[i].x), ny = GpiPel(points[i].y);
    if (nx == x) {
      active = true;
      bool still = ny == y;
      segmentLow = std::min(segmentLow, still ? none : std::min(y, ny));
      segmentHigh = std::max(segmentHigh, still ? -none : std::max(y, ny));
      pointLow = std::min(pointLow, still ? y : none);
      pointHigh = std::max(pointHigh, still ? y : -none);
    } else {
      if (active) close();
      segment(x, y, nx, ny);
    }
    x = nx;
    y = ny;
  }
  if (active) close();
}
