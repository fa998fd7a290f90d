// Choosing the chart font with the standard font dialog.
#pragma once

#include "platform/gpi/gpi_fattrs.h"
#include "platform/os2def.h"

// Runs the font dialog owned by `hwndClient`, opened on the current chart
// font; on OK stores the choice in fontAttrs, textPointSize and fontChosen
// and repaints `hwndClient`. Cancel changes nothing.
void ChooseChartFont(HWND hwndClient);

// The font that the font dialog would give for "FAMILY [STYLE...] SIZE"
// ("DejaVu Sans Bold 10"), taken over as its OK takes it, without a dialog.
// 0, changing nothing, when the text names no installed scalable font.
int ChooseChartFontByName(PCSZ text);

// Whether the chosen chart font (fontAttrs) is a face the machine can load;
// one that is not is drawn in the default face.
int ChartFontLoads();

// Sets the maximum baseline extent and the average character width of
// `attrs` to `pointSize` (16.16 points) in pels of the screen.
void SetFontExtents(FIXED pointSize, FATTRS* attrs);
