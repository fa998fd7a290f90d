// Internal to the stand-in platform: the shapes of the marker symbols, in
// device pels around the marker's centre, shared by every device that draws
// markers so that a marker looks the same on the window, on paper and in a
// bitmap.
#pragma once

#include <vector>

#include "platform/gpi/internal/gpi_device.h"

// A straight stroke from (ax, ay) to (bx, by), relative to the centre, y up.
struct GpiMarkerStroke {
  double ax, ay, bx, by;
};

enum GpiMarkerFill { GPI_MARKER_FILL_NONE, GPI_MARKER_FILL_DIAMOND, GPI_MARKER_FILL_SQUARE, GPI_MARKER_FILL_ELLIPSE };

struct GpiMarkerShape {
  std::vector<GpiMarkerStroke> strokes;  // drawn with a pen `pen` pels wide
  GpiMarkerFill fill = GPI_MARKER_FILL_NONE;
  int fillX = 0;  // the filled area reaches this far left and right of the centre
  int fillY = 0;  // and this far down and up
  int pen = 1;
};

// The current marker of the space at its marker box, in whole device pels:
// the box reaches half its size (rounded down) to each side of the centre.
GpiMarkerShape GpiMarkerShapeOf(const GpiPs& ps);
