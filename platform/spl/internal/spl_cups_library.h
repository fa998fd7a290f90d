// libcups, loaded when the spooler first talks to the scheduler: a window or
// a command-line export that never prints does not load it, nor the
// libraries it brings along (TLS, Kerberos, DNS-SD), which cost every start
// time and some 3 MB of memory.
#pragma once

#include <cups/cups.h>

// The calls of libcups that the spooler makes.
#define PM_CUPS_CALLS(CALL)                                                                                           \
  CALL(cupsServer) CALL(cupsUser) CALL(httpClose) CALL(httpConnect2) CALL(httpGetFd) CALL(ippAddString)               \
  CALL(ippAddStrings) CALL(ippDelete) CALL(ippFindAttribute) CALL(ippGetCollection) CALL(ippGetCount)                 \
  CALL(ippGetInteger) CALL(ippGetStatusCode) CALL(ippGetString) CALL(ippNew) CALL(ippNewRequest) CALL(ippPort)        \
  CALL(ippReadIO) CALL(ippWriteIO) CALL(pwgMediaForLegacy) CALL(pwgMediaForPPD) CALL(pwgMediaForPWG)

struct CupsCalls {
#define PM_CUPS_CALL_POINTER(name) decltype(&::name) name;
  PM_CUPS_CALLS(PM_CUPS_CALL_POINTER)
#undef PM_CUPS_CALL_POINTER
};

// The calls, from libcups loaded on first use (and kept for the rest of the
// run); null when the library or one of its calls cannot be had.
const CupsCalls* PmCupsCalls();
