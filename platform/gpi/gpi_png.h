// Writing a one-bit bitmap as a PNG file.
#pragma once

#include "platform/os2def.h"

// Writes width x height pixels as a one-bit PNG file (black and white),
// given the rows as GpiQueryBitmapBits delivers them: bottom row first, each
// padded to whole 32-bit words, leftmost pixel in the top bit, 1 white and
// 0 black. The file records pelsPerMetre as its resolution. An old file of
// that name is replaced only once the new one is complete. TRUE when the
// file was written; FALSE otherwise, with errno telling why.
BOOL PmWritePngFile(PCSZ fileName, const BYTE* bits, LONG width, LONG height, LONG pelsPerMetre);
