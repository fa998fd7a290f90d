// The program's icon as an icon theme's files: PmWriteIconTheme.
#pragma once

#include "platform/os2def.h"

// Draws icon resource `idIcon` of the program's module, in its 16 and 32
// pixel versions, into the files a desktop's icon theme takes:
// FOLDER/NAME.svg, one square per pixel of the 32-pixel version, and
// FOLDER/<n>x<n>/NAME.png at 16, 32, 48, 64, 128 and 256 pixels, each a
// whole multiple of one version's pixels. FALSE when the icon lacks one of
// the versions or a file cannot be written.
BOOL PmWriteIconTheme(ULONG idIcon, PCSZ pszFolder, PCSZ pszName);
