// Choosing the chart font with the standard font dialog.
#pragma once

#include "platform/gpi/gpi_fattrs.h"
#include "platform/os2def.h"

// Runs the font dialog owned by `hwndClient`, opened on the current chart
// font; on OK stores the choice in fontAttrs, textPointSize and fontChosen
// and repaints `hwndClient`. Cancel changes nothing.
void ChooseChartFont(HWND hwndClient);

// Sets the maximum baseline extent and the average character width of
// `attrs` to `pointSize` (16.16 points) in pels of the screen.
void SetFontExtents(FIXED pointSize, FATTRS* attrs);
