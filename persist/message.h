// Message boxes with texts from the program's message table.
#pragma once

#include <cstdarg>

#include "platform/os2def.h"
#include "state/failure.h"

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

// The message that tells a failure (state/failure.h), from the one table
// of reasons: a file's by the system's error number (MSG_NOT_PERMITTED,
// MSG_NO_ROOM, or MSG_CANNOT_WRITE with the system's reason), a print's own;
// 0 for a drawing, which has none, and for no failure.
ULONG FailureMessage(const FAILURE* failure);

// Writes the text that tells a failure into text (cut to size): its message
// with the system's reason, the printer's name or the print service's
// status in the placeholder. Returns the message id; 0 and an empty text
// when there is no message to tell.
ULONG FormatFailure(const FAILURE* failure, PSZ text, ULONG size);

// The reason alone, as the command line tells it after a file's name: the
// system's own text for a file that could not be opened, read or written,
// and FormatFailure's text for the others. Returns the message id, as
// FormatFailure does.
ULONG FormatFailureReason(const FAILURE* failure, PSZ text, ULONG size);

// Tells in a box owned by `owner`, under the file's name, that a save
// failed: message `messageId` with the FormatFailure text of the thread's
// last failure in its placeholder.
// Returns the button pressed.
ULONG ShowSaveFailure(HWND owner, ULONG messageId, PCSZ fileName);
