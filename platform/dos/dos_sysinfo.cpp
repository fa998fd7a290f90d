// DosQuerySysInfo over sched_getaffinity.
#include "platform/dos/dos_sysinfo.h"

#include <sched.h>

#include <cstring>

// Counts the processors the process's threads may be scheduled on.
APIRET DosQuerySysInfo(ULONG iStart, ULONG iLast, PVOID pBuf, ULONG cbBuf) {
  if (iStart != QSV_NUMPROCESSORS || iLast != QSV_NUMPROCESSORS || pBuf == nullptr) return ERROR_INVALID_PARAMETER;
  if (cbBuf < sizeof(ULONG)) return ERROR_BUFFER_OVERFLOW;
  cpu_set_t allowed;
  ULONG count = 1;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) count = (ULONG)CPU_COUNT(&allowed);
  memcpy(pBuf, &count, sizeof count);
  return NO_ERROR;
}
