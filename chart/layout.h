// Where the data area lies in the drawing area, which world values its edges
// stand for, and the mapping of world values to surface coordinates.
#pragma once

#include "platform/os2def.h"

struct ChartLayout {
  double leftMargin;
  double bottomMargin;
  double dataAreaWidth;
  double dataAreaHeight;
  double worldXMin;
  double worldXMax;
  double worldYMin;
  double worldYMax;
  double xSpan;
  double ySpan;
  SIZEF charBox;
  LONG charWidth;
  LONG charHeight;
  // The drawing area ComputeLayout was given, surface units.
  double drawingWidth;
  double drawingHeight;
};

// The layout of the drawing in progress; every drawing rewrites it.
extern ChartLayout chartLayout;

// Places the data area in a drawing area of width by height surface units,
// leaving room for tick labels and titles when the axes are documented.
// Needs charHeight from SetupChartFont.
void ComputeLayout(double width, double height);

// Takes the world range from the options' axis range or from the data range,
// and the spans from it. An axis whose ends are equal is widened around its
// value, so that its graphs still show as lines; so is an axis of a data
// range that no point has widened (every value of it infinite), around 0.
void ComputeWorldRange();

// The range of surface coordinates.
#define SURFACE_COORD_MIN (-32768)
#define SURFACE_COORD_MAX 32767

// A world value's place on the surface, scaled into the data area, before
// it is cut to a coordinate.
inline double SurfaceX(double x) {
  return (x - chartLayout.worldXMin) * chartLayout.dataAreaWidth / chartLayout.xSpan + chartLayout.leftMargin;
}
inline double SurfaceY(double y) {
  return (y - chartLayout.worldYMin) * chartLayout.dataAreaHeight / chartLayout.ySpan + chartLayout.bottomMargin;
}

// The world value at a place on the surface of a layout: SurfaceX and
// SurfaceY undone.
inline double WorldX(const ChartLayout& layout, double surfaceX) {
  return (surfaceX - layout.leftMargin) * layout.xSpan / layout.dataAreaWidth + layout.worldXMin;
}
inline double WorldY(const ChartLayout& layout, double surfaceY) {
  return (surfaceY - layout.bottomMargin) * layout.ySpan / layout.dataAreaHeight + layout.worldYMin;
}

// Whether a place on the surface cuts to a coordinate without being held:
// its truncation lies in the coordinate range (false for a NaN).
inline bool IsSurfaceCoordinate(double position) {
  return position > SURFACE_COORD_MIN - 1.0 && position < SURFACE_COORD_MAX + 1.0;
}

// A place on the surface to a coordinate: cut toward zero, held to the
// signed 16-bit range (a value that is not a number goes to its lowest end).
inline SHORT ToSurfaceCoordinate(double position) {
  if (IsSurfaceCoordinate(position)) return static_cast<SHORT>(static_cast<int>(position));
  return position > 0 ? SURFACE_COORD_MAX : SURFACE_COORD_MIN;
}

// A world value to a surface coordinate: the two steps above.
inline SHORT MapX(double x) { return ToSurfaceCoordinate(SurfaceX(x)); }
inline SHORT MapY(double y) { return ToSurfaceCoordinate(SurfaceY(y)); }

// A computed position to a 32-bit coordinate, cut toward zero. Sizes come
// from what the user typed, so a position may lie beyond the 32-bit range
// (it stops at its ends) or be no number at all (it gives 0).
LONG TruncateToLong(double value);
