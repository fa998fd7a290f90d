// The queue of answers behind the platform's modal hook.
#include "tests/support/modal_answers.h"

#include <deque>

#include "platform/win/win_dialog.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"

namespace {

std::deque<ModalAnswer> answers;
int openedCount;
int unansweredCount;
PFNMODALHOOK previousHook;

void AnswerModal(HWND hwnd, ULONG kind) {
  openedCount++;
  if (answers.empty()) {
    unansweredCount++;
    DeclineModal(hwnd, kind);
    return;
  }
  ModalAnswer answer = std::move(answers.front());
  answers.pop_front();
  answer(hwnd, kind);
}

}  // namespace

void DeclineModal(HWND hwnd, ULONG kind) {
  USHORT button = DID_CANCEL;
  if (kind == PMMODAL_MESSAGEBOX) button = WinWindowFromID(hwnd, MBID_NO) ? MBID_NO : MBID_OK;
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(button), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

ModalAnswers::ModalAnswers() {
  answers.clear();
  openedCount = 0;
  unansweredCount = 0;
  previousHook = PmSetModalHook(AnswerModal);
}

ModalAnswers::~ModalAnswers() {
  PmSetModalHook(previousHook);
  answers.clear();
}

void ModalAnswers::Add(ModalAnswer answer) {
  answers.push_back(std::move(answer));
}

void ModalAnswers::Clear() {
  answers.clear();
}

int ModalAnswers::opened() const {
  return openedCount;
}

int ModalAnswers::unanswered() const {
  return unansweredCount;
}

int ModalAnswers::pending() const {
  return (int)answers.size();
}
