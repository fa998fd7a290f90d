// The Graphic dialog: chart-wide options, axis titles and the explicit axis
// range.
#pragma once

#include "platform/os2def.h"

// Dialog procedure of the Graphic dialog.
MRESULT GRAPHICDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The Graphic command: runs the dialog owned by `hwndOwner` and repaints
// that window when the dialog ended with OK.
void RunGraphicCommand(HWND hwndOwner);
