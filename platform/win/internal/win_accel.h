// Internal to the stand-in platform: keys looked up in the program's
// accelerator tables.
#pragma once

#include "platform/os2def.h"

// Looks a key (WM_CHAR parameters) up in accelerator table idTable: true
// with the command id when an entry matches.
bool PmTranslateAccel(ULONG idTable, MPARAM mp1, MPARAM mp2, USHORT* cmd);
