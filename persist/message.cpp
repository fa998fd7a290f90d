// ShowMessage: a message table text in a message box.
#include "persist/message.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/win/win_msgbox.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

// A message box's text: room for 59 characters and the terminator; longer
// texts are cut.
constexpr LONG MESSAGE_BUFFER_SIZE = 60;

// A format is loaded whole, however long the text of the table (the command
// line's help is the longest); only what it makes is cut, to the caller's size.
constexpr LONG FORMAT_BUFFER_SIZE = 4096;

// Loads the text, sounds the alarm when asked, shows the box; a text that
// cannot be loaded sounds the alarm and shows nothing.
ULONG ShowTableMessage(HWND owner, ULONG messageId, PCSZ caption, ULONG style, int alarm) {
  char text[MESSAGE_BUFFER_SIZE];
  if (WinLoadMessage(hab, NULLHANDLE, messageId, sizeof text, text) == 0) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    return MESSAGE_MISSING;
  }
  if (alarm) WinAlarm(HWND_DESKTOP, WA_ERROR);
  return WinMessageBox(HWND_DESKTOP, owner, text, caption, 0, style);
}

}  // namespace

ULONG ShowMessage(HWND owner, ULONG messageId, ULONG style, int alarm) {
  return ShowTableMessage(owner, messageId, nullptr, style, alarm);
}

ULONG ShowCaptionedMessage(HWND owner, ULONG messageId, PCSZ caption, ULONG style) {
  return ShowTableMessage(owner, messageId, caption, style, 0);
}

ULONG FormatTableMessage(ULONG messageId, PSZ text, ULONG size, ...) {
  va_list arguments;
  va_start(arguments, size);
  ULONG length = FormatTableMessageList(messageId, text, size, arguments);
  va_end(arguments);
  return length;
}

ULONG FormatTableMessageList(ULONG messageId, PSZ text, ULONG size, va_list arguments) {
  if (!text || size == 0) return 0;
  text[0] = '\0';
  char format[FORMAT_BUFFER_SIZE];
  if (WinLoadMessage(hab, NULLHANDLE, messageId, sizeof format, format) == 0) return 0;
  int length = std::vsnprintf(text, size, format, arguments);
  if (length < 0) {
    text[0] = '\0';
    return 0;
  }
  return static_cast<ULONG>(length) < size ? static_cast<ULONG>(length) : size - 1;
}

namespace {

// The one table of reasons and the messages that tell them; a file's and a
// print's message follow from the record itself.
struct ReasonMessage {
  ULONG reason;
  ULONG messageId;
};
const ReasonMessage reasonMessages[] = {
    {FAILURE_NOT_REGULAR, MSG_NOT_REGULAR},   {FAILURE_NOT_OPTIONS, MSG_NOT_OPTIONS_FILE},
    {FAILURE_EMPTY_FILE, MSG_EMPTY_FILE},     {FAILURE_FILE_FORMAT, MSG_FILE_FORMAT},
    {FAILURE_NO_MEMORY_FOR_FILE, MSG_NO_MEMORY_FOR_FILE},
    {FAILURE_TABLE_SHORT_ROW, MSG_TABLE_SHORT_ROW},    {FAILURE_TABLE_NO_COLUMN, MSG_TABLE_NO_COLUMN},
    {FAILURE_TABLE_FEW_ROWS, MSG_TABLE_FEW_ROWS},      {FAILURE_TABLE_TOO_MANY, MSG_TABLE_TOO_MANY},
    {FAILURE_NO_MEMORY_FOR_PAGE, MSG_PRINT_NO_MEMORY},
};

// The text of a message with the detail its placeholder takes.
ULONG FormatFailureMessage(const FAILURE& failure, ULONG messageId, PSZ text, ULONG size) {
  auto line = static_cast<unsigned long long>(failure.line);
  switch (failure.reason) {
    case FAILURE_TABLE_SHORT_ROW: FormatTableMessage(messageId, text, size, line, failure.fields, failure.column); return messageId;
    case FAILURE_TABLE_NO_COLUMN:
    case FAILURE_TABLE_FEW_ROWS: FormatTableMessage(messageId, text, size, line, failure.name); return messageId;
    case FAILURE_TABLE_TOO_MANY: FormatTableMessage(messageId, text, size, failure.fields, MAX_GRAPHS); return messageId;
    default: break;
  }
  const char* detail = messageId == MSG_PRINT_SERVICE_REFUSED ? failure.serviceStatus
                       : failure.reason == FAILURE_PRINT    ? failure.printerName
                                                            : std::strerror(failure.systemError);
  FormatTableMessage(messageId, text, size, detail);
  return messageId;
}

}  // namespace

ULONG FailureMessage(const FAILURE* failure) {
  if (failure->reason == FAILURE_PRINT) return failure->messageId;
  if (failure->reason == FAILURE_FILE) {
    int error = failure->systemError;
    if (error == EACCES || error == EPERM || error == EROFS) return MSG_NOT_PERMITTED;
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) return MSG_NO_ROOM;
    return MSG_CANNOT_WRITE;
  }
  for (const ReasonMessage& entry : reasonMessages)
    if (entry.reason == failure->reason) return entry.messageId;
  return 0;
}

ULONG FormatFailure(const FAILURE* failure, PSZ text, ULONG size) {
  if (text && size > 0) text[0] = '\0';
  ULONG messageId = FailureMessage(failure);
  return messageId ? FormatFailureMessage(*failure, messageId, text, size) : 0;
}

ULONG FormatFailureReason(const FAILURE* failure, PSZ text, ULONG size) {
  if (failure->reason != FAILURE_FILE) return FormatFailure(failure, text, size);
  if (text && size > 0) std::snprintf(text, size, "%s", std::strerror(failure->systemError));
  return FailureMessage(failure);
}

ULONG ShowSaveFailure(HWND owner, ULONG messageId, PCSZ fileName) {
  FAILURE failure;
  QueryFailure(&failure);
  char reason[100];
  FormatFailure(&failure, reason, sizeof reason);
  char text[200];
  FormatTableMessage(messageId, text, sizeof text, reason);
  return WinMessageBox(HWND_DESKTOP, owner, text, fileName, 0, MB_OK | MB_ICONEXCLAMATION);
}
