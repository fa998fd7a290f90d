// The Graph dialog (template 220): colour, line type and marker of one loaded
// graph, optionally written back into its data file.
#pragma once

#include "platform/os2def.h"

#define DLG_GRAPH 220

// Dialog procedure of the Graph dialog; it edits slot `editedGraphIndex`.
MRESULT GRAPHDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The command "Graph n" (`commandId` 202 to 211): edits graph n when it is
// loaded and repaints `hwndOwner` when the dialog ended with OK or Save.
void RunGraphCommand(HWND hwndOwner, ULONG commandId);
