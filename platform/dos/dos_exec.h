// Starting programs: DosExecPgm.
#pragma once

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

// Execution modes.
#define EXEC_SYNC 0   // wait for the program to end
#define EXEC_ASYNC 1  // start it and go on; its result is discarded

// How a program ended (EXEC_SYNC), or its process id (EXEC_ASYNC).
struct RESULTCODES {
  ULONG codeTerminate;  // EXEC_SYNC: TC_EXIT or TC_KILLPROCESS; EXEC_ASYNC: the process id
  ULONG codeResult;     // the exit code, or the number of the signal that ended it
};

#define TC_EXIT 0
#define TC_KILLPROCESS 3

// Starts program `pName` with the argument block `pArg`: the program's own
// name, a zero byte, the argument text, a zero byte and a final zero byte.
// The argument text reaches the program as one argument exactly as it
// stands (no shell is involved); an empty argument text passes none. `pEnv`
// must be null: the program inherits this process's environment. The name
// is looked up in the absolute folders of PATH; "E.EXE", when PATH has no
// program of that name, is the platform's own editor `zeko-edit`, looked for
// beside the running program and then on PATH. EXEC_SYNC waits for the end,
// keeping the application's windows painted meanwhile (user input waits).
// On failure `pObjname` receives the program name (cut to cbObjname - 1).
APIRET DosExecPgm(PSZ pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv, RESULTCODES* pRes,
                  PCSZ pName);
