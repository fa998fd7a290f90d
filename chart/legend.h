// The legend: each graph's name beside a sample of its line and marker, in a
// box inside a corner of the data area.
#pragma once

#include "platform/os2def.h"

// The legend's box on the surface, and the corner it stands in (LEGEND_
// value of state.h).
struct LegendBox {
  LONG left, bottom, right, top;
  LONG corner;
};

// The legend of the loaded graphs in the layout of the drawing in progress,
// `inset` units inside the data area's edges: sized by the chart font's
// estimates to the longest name, in the corner that reportSettings.legend
// asks or, for LEGEND_AUTO, in the one whose box covers the fewest points
// (on a tie the first of top right, top left, bottom right, bottom left).
LegendBox PlaceLegend(double inset);

// Draws the legend while reportSettings.legend is on, after the graphs of a
// drawing of width by height units, in the horizontal character direction:
// the box and the names in black, each sample in its graph's colour (black
// too when toPrinter is set), line type and marker.
void DrawLegend(HPS hps, double width, double height, LONG toPrinter);
