// The Export command of the main window: its dialog, the bitmap size, the
// file dialog, the export and the notice.
#pragma once

#include "platform/os2def.h"

// The bitmap size in pixels for a size in centimetres at a resolution: the
// width rounded down to a whole pixel and then up to a multiple of 32, the
// height rounded down. 0 when no bitmap of that size can be made (less than
// 1 by 1 pixel, not a number, or wider or taller than BITMAP_SIDE_MAX); the
// outputs are then not set.
int ComputeExportSize(float widthCm, float heightCm, float dotsPerInch, LONG* width, LONG* height);

// Export (103): while a graph is loaded, dialog 121, the save-as file dialog
// and the bitmap file, then the notice with the size. A size that cannot be
// exported is reported, and nothing is asked or written; a file that cannot
// be written is reported under its name with the reason, and any old file of
// that name stays as it was.
void RunExportCommand(HWND hwndClient);
