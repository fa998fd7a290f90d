// The record of the last output's failure.
#include "output/output_failure.h"

#include <cstdio>
#include <cstring>

#include "persist/message.h"
#include "resources/ids.h"

namespace {

OutputFailure outputFailure{};

}  // namespace

void ClearOutputFailure() { outputFailure = OutputFailure{}; }

void SetOutputFailure(int kind, int error) {
  outputFailure = OutputFailure{};
  outputFailure.kind = kind;
  outputFailure.error = error;
  if (kind == OUTPUT_FAILURE_FILE) outputFailure.messageId = FileFailureMessage(error);
}

void SetPrintFailure(ULONG messageId, PCSZ printerName, PCSZ serviceStatus) {
  outputFailure = OutputFailure{};
  outputFailure.kind = OUTPUT_FAILURE_PRINT;
  outputFailure.messageId = messageId;
  std::snprintf(outputFailure.printerName, sizeof outputFailure.printerName, "%s", printerName);
  std::snprintf(outputFailure.serviceStatus, sizeof outputFailure.serviceStatus, "%s", serviceStatus);
}

ULONG QueryOutputFailure(OutputFailure* failure, PSZ text, ULONG size) {
  if (failure) *failure = outputFailure;
  if (text && size > 0) text[0] = '\0';
  if (outputFailure.messageId == 0) return 0;
  const char* detail = outputFailure.messageId == MSG_PRINT_SERVICE_REFUSED ? outputFailure.serviceStatus
                       : outputFailure.kind == OUTPUT_FAILURE_PRINT    ? outputFailure.printerName
                                                                       : std::strerror(outputFailure.error);
  FormatTableMessage(outputFailure.messageId, text, size, detail);
  return outputFailure.messageId;
}
