// Drawing one graph: its line and markers over the axes.
#pragma once

#include "platform/os2def.h"
#include "state/state.h"

// The largest number of points handed to one drawing call.
#define GRAPH_CHUNK 3500

// Draws a graph's line and markers through the chart layout of the drawing
// in progress: in its colour, or in the current colour (black) when
// toPrinter is set.
void DrawGraph(HPS hps, const GraphSlot* slot, LONG toPrinter);
