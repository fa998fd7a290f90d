// Choosing a file: the standard file dialog run for a file command, moving
// the current directory to the folder chosen.
#pragma once

#include "platform/os2def.h"

// Runs the standard file dialog of the given kind (FDS_OPEN_DIALOG or
// FDS_SAVEAS_DIALOG) starting from `initial` (a name or a pattern). Moves
// the current directory to the folder of the name in the dialog. Returns 1
// with the chosen full name in currentFileName when the user pressed OK,
// 0 otherwise.
int ChooseFile(HWND owner, ULONG kind, const char* initial);
