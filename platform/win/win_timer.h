// Timers of a window: WinStartTimer has WM_TIMER sent to the window every
// `dtTimeout` milliseconds, with the timer's id in the low 16 bits of mp1,
// until WinStopTimer or the window's end. Starting a timer the window
// already has restarts it with the new time-out. The messages come from the
// message loop and from the nested loops of modal windows alike.
#pragma once

#include "platform/os2def.h"

#define WM_TIMER 0x0024

// The timer's id (idTimer), or 0 when the window does not exist or the
// id is 0.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);

// TRUE when the window had the timer, which then sends nothing more.
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);
