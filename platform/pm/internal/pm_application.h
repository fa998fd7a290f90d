// Internal to the stand-in platform: the one Qt application object that every
// service (windows, fonts, printing) runs on. Created on first use, so that
// headless callers (tests, bitmap export) need no WinInitialize.
#pragma once

#include "platform/os2def.h"

class QApplication;

QApplication* PmApplication();

// The process-wide settings of a run: a file-size limit makes writes fail
// rather than end the process. Made by WinInitialize and by the first use of
// the application object.
void PmSetUpProcess();

// Whether a window run can start: a display is named (unless QT_QPA_PLATFORM
// names a platform other than X's) and the process has the file descriptors
// the run needs. FALSE with the reason as the last error (PMERR_NO_DISPLAY,
// PMERR_NO_FILE_HANDLES, PMERR_NO_MEMORY) otherwise.
BOOL PmCheckWindowSystem();

// The time stamp (the window system's milliseconds) of the latest key or
// mouse button event the application has seen; 0 before the first.
ULONG PmLastInputTime();
