// The answering modal hook for tests of whole commands.
#include "tests/support/modal_script.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/win_modal.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"

namespace {

std::deque<ModalAnswer> answers;
std::vector<ModalSeen> seen;

std::string TextOf(HWND hwnd) {
  char buffer[300] = "";
  if (hwnd) WinQueryWindowText(hwnd, sizeof buffer, buffer);
  return buffer;
}

void Press(HWND hwnd, USHORT id) {
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

void AnsweringHook(HWND hwnd, ULONG kind) {
  ModalSeen shown{kind, TextOf(hwnd), kind == PMMODAL_MESSAGEBOX ? TextOf(WinWindowFromID(hwnd, MBID_TEXT)) : ""};
  seen.push_back(shown);
  if (answers.empty() || answers.front().kind != kind) {
    ADD_FAILURE() << "unexpected modal window of kind " << kind << ": \"" << shown.title << "\" " << shown.text;
    bool messageBox = kind == PMMODAL_MESSAGEBOX;
    Press(hwnd, messageBox ? (WinWindowFromID(hwnd, MBID_NO) ? MBID_NO : MBID_OK) : DID_CANCEL);
    return;
  }
  ModalAnswer answer = answers.front();
  answers.pop_front();
  for (const auto& [id, text] : answer.items) {
    HWND item = WinWindowFromID(hwnd, id);
    EXPECT_NE(item, NULLHANDLE) << "no item " << id << " in \"" << shown.title << "\"";
    WinSetWindowText(item, text.c_str());
  }
  Press(hwnd, answer.press);
}

}  // namespace

ModalScript::ModalScript(std::vector<ModalAnswer> given) {
  answers.assign(given.begin(), given.end());
  seen.clear();
  PmSetModalHook(AnsweringHook);
}

ModalScript::~ModalScript() {
  PmSetModalHook(nullptr);
  answers.clear();
}

const std::vector<ModalSeen>& ModalScript::Seen() const { return seen; }

size_t ModalScript::Left() const { return answers.size(); }
