// The Print parameter dialog (template 120) and the Export to bitmap file
// dialog (template 121). The print and export commands run them with
// WinDlgBox and go on only when the result is 1.
#pragma once

#include "platform/os2def.h"

#define DLG_PRINT 120
#define DLG_EXPORT 121

// Size, margins and centring of the printed chart.
MRESULT PRINTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Resolution and size of the exported bitmap.
MRESULT EXPORTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
