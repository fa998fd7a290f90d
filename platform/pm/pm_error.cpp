// Error information: the last error recorded on the thread.
#include "platform/pm/pm_error.h"

namespace {

thread_local ERRORID lastError = PMERR_OK;

}  // namespace

// Reads and clears the thread's last error; the anchor block is not checked.
ERRORID WinGetLastError(HAB) {
  ERRORID error = lastError;
  lastError = PMERR_OK;
  return error;
}

void PmSetLastError(ERRORID error) { lastError = error; }
