// Colour indexes and the logical colour table of a presentation space.
#pragma once

#include "platform/os2def.h"

#define CLR_FALSE (-5)
#define CLR_TRUE (-4)
#define CLR_DEFAULT (-3)
#define CLR_WHITE (-2)
#define CLR_BLACK (-1)
#define CLR_BACKGROUND 0
#define CLR_BLUE 1
#define CLR_RED 2
#define CLR_PINK 3
#define CLR_GREEN 4
#define CLR_CYAN 5
#define CLR_YELLOW 6
#define CLR_NEUTRAL 7
#define CLR_DARKGRAY 8
#define CLR_DARKBLUE 9
#define CLR_DARKRED 10
#define CLR_DARKPINK 11
#define CLR_DARKGREEN 12
#define CLR_DARKCYAN 13
#define CLR_BROWN 14
#define CLR_PALEGRAY 15

// GpiCreateLogColorTable options and formats.
#define LCOL_RESET 0x0001
#define LCOL_REALIZABLE 0x0002
#define LCOL_PURECOLOR 0x0004
#define LCOLF_DEFAULT 0
#define LCOLF_INDRGB 1

// Loads colours into the space's table. LCOL_RESET first restores the
// default table. LCOLF_INDRGB: alTable holds lCount values as index/RGB pairs
// (RGB 0xRRGGBB); LCOLF_DEFAULT with LCOL_RESET only resets. Indexes 0 to 15
// are kept; other formats are left out.
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable);

// The RGB value (0xRRGGBB) the space shows for a colour index; -1 for an
// index outside the table.
LONG GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColor);
