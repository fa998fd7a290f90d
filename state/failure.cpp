// The record of the thread's last failure.
#include "state/failure.h"

#include <cstdio>

namespace {

thread_local FAILURE lastFailure{};

}  // namespace

void ClearFailure() { lastFailure = FAILURE{}; }

void SetFailure(ULONG reason, int systemError) {
  lastFailure = FAILURE{};
  lastFailure.reason = reason;
  lastFailure.systemError = systemError;
}

void SetPrintFailure(ULONG messageId, PCSZ printerName, PCSZ serviceStatus) {
  lastFailure = FAILURE{};
  lastFailure.reason = FAILURE_PRINT;
  lastFailure.messageId = messageId;
  std::snprintf(lastFailure.printerName, sizeof lastFailure.printerName, "%s", printerName);
  std::snprintf(lastFailure.serviceStatus, sizeof lastFailure.serviceStatus, "%s", serviceStatus);
}

void SetTableFailure(ULONG reason, uint64_t line, long fields, long column, PCSZ name) {
  lastFailure = FAILURE{};
  lastFailure.reason = reason;
  lastFailure.line = line;
  lastFailure.fields = fields;
  lastFailure.column = column;
  std::snprintf(lastFailure.name, sizeof lastFailure.name, "%s", name ? name : "");
}

ULONG QueryFailure(FAILURE* failure) {
  if (failure) *failure = lastFailure;
  return lastFailure.reason;
}
