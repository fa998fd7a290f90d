// System values: DosQuerySysInfo.
#pragma once

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

// The processors this process may run on.
#define QSV_NUMPROCESSORS 26

// Fills the ULONG values from iStart to iLast into pBuf. Leaves out: every
// value but QSV_NUMPROCESSORS, which counts the processors of the process's
// affinity mask (at least 1). ERROR_INVALID_PARAMETER for any other value;
// ERROR_BUFFER_OVERFLOW when pBuf cannot hold them.
APIRET DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf);
