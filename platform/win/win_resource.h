// Resource tables of the program. The program's resources/ folder defines
// them as plain data; the stand-in platform reads them where the real one
// would read the module's resource segment (module handle 0).
#pragma once

#include "platform/os2def.h"

// One entry of the string table or the message table.
struct RESTEXT {
  ULONG id;
  const char* text;
};

extern const RESTEXT programStrings[];
extern const ULONG programStringCount;
extern const RESTEXT programMessages[];
extern const ULONG programMessageCount;
