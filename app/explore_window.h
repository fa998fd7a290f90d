// What GRAPHICPROC hands on for exploring the chart: the pointer's
// messages, the chart's keys, the context menu's commands, the readout
// drawn over the chart.
#pragma once

#include "platform/os2def.h"

// WM_BUTTON1DOWN and UP (a rectangle to zoom to, or with Shift a pan),
// WM_BUTTON3DOWN and UP (a pan), WM_MOUSEMOVE (the pan, the readout),
// WM_MOUSELEAVE, WM_MOUSEWHEEL (a zoom about the pointer) and
// WM_CONTEXTMENU (the chart's context menu) for the client window.
MRESULT ExplorePointer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The chart's keys (WM_CHAR): + and - zoom about the centre, the arrow keys
// pan by a tenth of the data area, Backspace goes back a step and Home to
// where the zooming began. 1 for a key taken, 0 for any other.
int ExploreKey(HWND hwnd, MPARAM mp1, MPARAM mp2);

// A command of the context menu: 1 when `id` is one (it runs when it can
// be chosen now), 0 otherwise.
int RunChartMenuCommand(HWND hwnd, USHORT id);

// After the chart's drawing on the window: notes its layout and draws the
// readout and the mark of its point over it.
void DrawExploreOverlay(HPS hps);

// Forgets the steps, the readout and a pan, for a chart whose graphs
// change.
void ForgetExploring();
