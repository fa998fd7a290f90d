// The main window's client procedure and the file commands: GRAPHICPROC,
// SetMenuItemEnabled.
#pragma once

#include "data/table.h"
#include "platform/os2def.h"

// The client window procedure of the main window: WM_CREATE, WM_PAINT,
// WM_DESTROY, WM_COMMAND, the pointer's messages and the chart's keys
// (WM_CHAR), WM_TIMER while it follows its files, and DM_DRAGOVER and
// DM_DROP for dropped files; everything else goes to WinDefWindowProc.
MRESULT GRAPHICPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Begins reading the command-line file (currentFileName) beside the start-up
// of the window services, as a side load (data/side_load.h); the main
// window's creation then waits for it and puts its graph into the table. A
// file the side load does not read (one shorter than LOAD_BESIDE_MIN, an
// empty one, one that does not load) is loaded by the creation, editor and
// message as without this call.
void BeginCommandLineLoad();

// Finishes a load BeginCommandLineLoad began that the creation has not
// taken, for a start-up that ends before the main window is created.
void EndCommandLineLoad();

// A switch of the report's additions, from the chart's context menu or a
// key (IDM_LEGEND: the legend in the corner that covers the fewest points,
// or none; IDM_LOG_X, IDM_LOG_Y: a logarithmic axis or a linear one;
// IDM_CHART_TITLE: the chart title or none): the chart is drawn anew, and
// the points a logarithmic axis leaves out are told when their number
// changes.
void SwitchReportSetting(HWND hwnd, USHORT id);

// How the window reads the files of its command line (--separator and
// --columns); File, Open reads files as their names say.
void SetWindowTableChoice(const TableChoice* choice);

// Opens a further file of the command line as the next graph (or graphs),
// as the window's first file opens.
void OpenCommandLineFile(HWND hwnd, const char* fileName);

// Follows the graphs' files from now on, as Shift+F5 does: lines appended
// are added as they arrive, a file rewritten or replaced is read again,
// and the chart is redrawn at most ten times a second.
void BeginFollowing(HWND hwnd);

// Enables (enable non-zero) or greys menu item `id` of the frame of the
// window `hwnd` (a client window).
void SetMenuItemEnabled(HWND hwnd, USHORT id, int enable);
