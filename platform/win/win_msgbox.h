// Message boxes and the alarm: WinMessageBox, WinAlarm.
#pragma once

#include "platform/os2def.h"

// Buttons (one of these) and icon (one of these) of a message box.
#define MB_OK 0x0000
#define MB_YESNO 0x0004
#define MB_ICONQUESTION 0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_ICONHAND 0x0040

// Results: the id of the button that ended the box.
#define MBID_OK 1
#define MBID_YES 6
#define MBID_NO 7
#define MBID_ERROR 0xFFFF

// The item of a message box that shows its text.
#define MBID_TEXT 0x0100

// The error alarm.
#define WA_ERROR 2

// Shows a modal message box with the text, the caption (null: "Error") and
// the buttons and icon of flStyle; returns the id of the button pressed.
// Closing the box (Escape, the close button) answers No or OK, whichever it
// has. Keys reach the box as WM_CHAR: a button's underlined letter (y, n,
// o), alone or with Alt, presses it; Enter presses the focused button, else
// the first. Keys typed ahead of the box (pressed within a quarter of a
// second of the input that opened it, or a held key repeating) answer
// nothing. Other windows keep painting meanwhile. The box stands over its
// owner's window while that is shown, else in the middle of the screen.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle);

// Sounds the alarm (the system bell; every kind sounds alike). TRUE.
BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);

// For tests: the number of alarms sounded since the program started.
ULONG PmQueryAlarmCount();

// For tests: the style (buttons and icon) a message box that runs was made
// with; 0 for a window that is no message box.
ULONG PmQueryMessageBoxStyle(HWND hwndBox);
