// The clipboard: opened, emptied, given data of several formats, closed.
// What is put on it between WinOpenClipbrd and WinCloseClipbrd reaches the
// desktop's clipboard at the close, all formats at once.
#pragma once

#include "platform/os2def.h"

// Opens the clipboard for the program; FALSE when it is open already.
BOOL WinOpenClipbrd(HAB hab);

// Drops what the clipboard holds (at the close) and what was put on it
// since it was opened. FALSE when it is not open.
BOOL WinEmptyClipbrd(HAB hab);

// The stand-in's form of WinSetClipbrdData for data given by value: a copy
// of cbData bytes of a format named by its MIME type ("image/png",
// "image/svg+xml", "text/plain"). A PNG image is offered as an image in
// the desktop's other picture formats besides. FALSE when the clipboard is
// not open.
BOOL PmSetClipbrdBytes(HAB hab, PCSZ pszFormat, const void* pData, ULONG cbData);

// Hands what was put on the clipboard to the desktop and closes it; FALSE
// when it was not open.
BOOL WinCloseClipbrd(HAB hab);

// For tests: copies the desktop clipboard's data of the format into the
// buffer (at most cbBuffer bytes) and returns its whole length; 0 when it
// holds none of that format.
ULONG PmQueryClipbrdBytes(HAB hab, PCSZ pszFormat, void* pBuffer, ULONG cbBuffer);
