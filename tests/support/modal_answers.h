// Answers the modal windows a test opens (dialogs, message boxes, file and
// font dialogs): each window that opens is handed to the next queued answer.
// A window that opens with no answer left is declined (DeclineModal) and
// counted, so a test never waits for a person.
#pragma once

#include <functional>

#include "platform/os2def.h"

typedef std::function<void(HWND hwndModal, ULONG kind)> ModalAnswer;

// Closes a modal window as a user who declines would: a message box by its
// No button, or OK when it has none; any other window by Cancel.
void DeclineModal(HWND hwndModal, ULONG kind);

class ModalAnswers {
 public:
  ModalAnswers();  // installs the hook
  ~ModalAnswers();  // removes it
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  void Add(ModalAnswer answer);
  // Drops the answers not used.
  void Clear();
  // Windows opened so far, answered or not.
  int opened() const;
  // Windows that opened with no answer queued.
  int unanswered() const;
  // Answers queued but not used.
  int pending() const;
};
