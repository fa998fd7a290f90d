// Error information: WinGetLastError, and the error codes that the stand-in's
// services record when a call fails for a reason the program can tell the
// user.
#pragma once

#include "platform/os2def.h"

typedef ULONG ERRORID;

// No error recorded.
#define PMERR_OK 0

// The print spooler cannot be reached: no CUPS scheduler runs, or it stopped
// answering within the time the stand-in waits for each of its answers.
// (The value is this stand-in's own.)
#define PMERR_SPL_SPOOLER_NOT_INSTALLED 0x4009

// WinInitialize cannot set up the window services: no display is named (no
// DISPLAY, no WAYLAND_DISPLAY), the process is short of file descriptors, or
// memory ran out; PMERR_NO_MEMORY is also what any call records that fails
// for want of memory. (The values are this stand-in's own.)
#define PMERR_NO_DISPLAY 0x400A
#define PMERR_NO_FILE_HANDLES 0x400B
#define PMERR_NO_MEMORY 0x400C

// The error that the last failing call of the thread recorded, PMERR_OK when
// none did since the last query; the query clears it. Calls that succeed
// leave it as it is.
ERRORID WinGetLastError(HAB hab);

// Inside the stand-in only: records the error of a call that fails.
void PmSetLastError(ERRORID error);
