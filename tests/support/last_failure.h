// The text of the thread's last failure, as the program's boxes and the
// command line tell it, for tests that check what an operation recorded.
#pragma once

#include "persist/message.h"
#include "state/failure.h"

// FormatFailure on the thread's last failure; text may be null when only
// the message id counts.
inline ULONG LastFailureText(PSZ text, ULONG size) {
  FAILURE failure;
  QueryFailure(&failure);
  return FormatFailure(&failure, text, size);
}
