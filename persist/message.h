// Message boxes with texts from the program's message table.
#pragma once

#include <cstdarg>

#include "platform/os2def.h"

// The result of ShowMessage when the text is not in the table.
#define MESSAGE_MISSING 0xFFFF

// Shows message `messageId` in a box owned by `owner`, with the platform's
// default caption and the buttons and icon of `style`; sounds the error
// alarm first when `alarm` is non-zero. Returns the id of the button that
// closed the box, or MESSAGE_MISSING (after the alarm, without a box) when
// the message cannot be loaded.
ULONG ShowMessage(HWND owner, ULONG messageId, ULONG style, int alarm);

// The same box under a caption of its own, without the alarm before it.
ULONG ShowCaptionedMessage(HWND owner, ULONG messageId, PCSZ caption, ULONG style);

// Loads message `messageId` and writes it into text (cut to size), its
// printf placeholders filled from the arguments. The length written; 0 and an
// empty text when the message cannot be loaded.
ULONG FormatTableMessage(ULONG messageId, PSZ text, ULONG size, ...);

// The same with the arguments in a va_list.
ULONG FormatTableMessageList(ULONG messageId, PSZ text, ULONG size, va_list arguments);

// The message that tells why a file could not be written, for the system's
// error number: MSG_NOT_PERMITTED, MSG_NO_ROOM, or MSG_CANNOT_WRITE with the
// system's reason.
ULONG FileFailureMessage(int error);

// Tells in a box owned by `owner`, under the file's name, that a save
// failed: message `messageId` with the reason of FileFailureMessage in its
// placeholder. Returns the button pressed.
ULONG ShowSaveFailure(HWND owner, ULONG messageId, PCSZ fileName, int error);
