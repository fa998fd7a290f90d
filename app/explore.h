// Exploring the chart in the main window: the steps that zoom and pan it,
// each setting the options' explicit axis range as the Graphic dialog sets
// it, the steps taken for going back, and the readout of the coordinates
// under the pointer. Places are in the window's surface units (device pels,
// origin at the lower left), mapped through the layout of the window's last
// drawing.
#pragma once

#include <cstddef>

#include "chart/layout.h"
#include "platform/os2def.h"

// The layout the window's last paint drew with; the pointer maps through it.
extern ChartLayout windowLayout;

// Notes the layout of the drawing just made on the window.
void NoteWindowLayout();

// The window's pel of a world point, mapped as its last drawing mapped.
POINTL WindowPoint(double x, double y);

// Whether the window has drawn a chart and the place lies over its data
// area (its edges included).
int IsOverDataArea(double x, double y);

// The explicit axis range of the options and its switch, as a step finds
// and leaves them.
struct AxisRange {
  double xFrom, xTo, yFrom, yTo;
  LONG useNewAxesValues;
};

// The zoom factor of one wheel notch or one + key: the spans shrink to it.
#define ZOOM_STEP 0.8

// Zooms about the place: each span is multiplied by its factor (below 1
// zooms in) and the world value at the place stays there.
int ZoomAbout(double x, double y, double xFactor, double yFactor);

// Zooms to the rectangle between two corners; one narrower or lower than
// ZOOM_RECTANGLE_MIN pels is refused, as a click is.
#define ZOOM_RECTANGLE_MIN 3
int ZoomToRectangle(double x1, double y1, double x2, double y2);

// Pans so that the chart moves by dx, dy with the pointer. A pan begun with
// BeginPan is one step however often PanBy moves it, each move measured from
// where it began; without one each call is a step of its own.
void BeginPan();
int PanBy(double dx, double dy);
void EndPan();

// Goes back one step; 0 when no step is kept.
int ZoomBack();

// Goes back to the range before the first step kept; 0 when none is kept.
int ResetZoom();

// Whether a step is kept to go back to.
int CanZoomBack();

// Forgets the steps, for a chart that changes its graphs.
void ForgetZoom();

// A coordinate of the readout: `value` written as a tick label is, with as
// many decimals as a world distance of `pelSize` needs to be told apart.
void FormatCoordinate(double value, double pelSize, char* text, size_t size);

// The readout's text for the place: its x and y in world units.
void FormatPointerReadout(double x, double y, char* text, size_t size);

// The point of any graph nearest on the surface to a place, with its graph.
struct NearestPoint {
  SHORT graph;  // -1: none
  LONG index;
};
NearestPoint FindNearestPoint(double x, double y);

// The readout's text for a point: its x and y, its graph's file name and
// `line`, the point's line in the file (0: not known, not shown).
void FormatPointReadout(NearestPoint point, LONG line, char* text, size_t size);
