// The Graphic dialog (template 280): chart-wide options, axis titles and the
// explicit axis range.
#pragma once

#include "platform/os2def.h"

// Resource id of the Graphic dialog and its items.
#define DLG_GRAPHIC 280

// Dialog procedure of the Graphic dialog.
MRESULT GRAPHICDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The Graphic command: runs the dialog owned by `hwndOwner` and repaints
// that window when the dialog ended with OK.
void RunGraphicCommand(HWND hwndOwner);
