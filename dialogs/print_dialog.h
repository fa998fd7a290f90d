// The Print parameter dialog and the Export to bitmap file dialog. The print
// and export commands run them with WinDlgBox and go on only when the result
// is 1.
#pragma once

#include "platform/os2def.h"

// Size, margins and centring of the printed chart.
MRESULT PRINTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Resolution and size of the exported bitmap.
MRESULT EXPORTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
