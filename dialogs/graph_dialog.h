// The Graph dialog: colour, line type and marker of one loaded graph,
// optionally written back into its data file.
#pragma once

#include "platform/os2def.h"

// Dialog procedure of the Graph dialog; it edits slot `editedGraphIndex`.
MRESULT GRAPHDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The command "Graph n" (`commandId` IDM_GRAPH_FIRST to IDM_GRAPH_LAST):
// edits graph n when it is loaded and repaints `hwndOwner` when the dialog
// ended with OK or Save.
void RunGraphCommand(HWND hwndOwner, ULONG commandId);
