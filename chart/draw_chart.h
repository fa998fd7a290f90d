// Drawing the whole chart on a presentation space: frame, axes or box,
// ticks, labels, titles and every loaded graph, then the chart title and the
// legend while they are switched on (state.h, reportSettings).
#pragma once

#include "platform/os2def.h"

// Draws the chart into a drawing area of width by height units of the
// space; toPrinter draws every graph in black. Draws nothing while no graph
// is loaded.
void DrawChart(HPS hps, double width, double height, LONG toPrinter);

// The most ticks one tick loop draws; a step too small to move the running
// value on ends the loop as well. The steps of ChooseTickSteps give at most
// about 3400 ticks on an axis of any finite span (a span near the largest
// double has its small ticks 1/3400 of it apart), and rounding of the
// running value can at most double that.
#define TICK_LOOP_LIMIT 8000
