// Scripted answers, each queued as one answer of ModalAnswers.
#include "tests/support/modal_script.h"

#include <gtest/gtest.h>

#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "tests/support/window_text.h"

ModalScript::ModalScript(std::vector<ScriptedAnswer> given) {
  for (const ScriptedAnswer& answer : given) {
    answers_.Add([this, answer](HWND hwnd, ULONG kind) { Answer(hwnd, kind, answer); });
  }
}

ModalScript::~ModalScript() {
  EXPECT_EQ(answers_.unanswered(), 0) << "a modal window opened after the last answer";
}

void ModalScript::Answer(HWND hwnd, ULONG kind, const ScriptedAnswer& answer) {
  ModalSeen shown{kind, WindowText(hwnd), kind == PMMODAL_MESSAGEBOX ? WindowText(WinWindowFromID(hwnd, MBID_TEXT)) : ""};
  seen_.push_back(shown);
  if (answer.kind != kind) {
    ADD_FAILURE() << "unexpected modal window of kind " << kind << ": \"" << shown.title << "\" " << shown.text;
    DeclineModal(hwnd, kind);
    return;
  }
  for (const auto& [id, text] : answer.items) {
    HWND item = WinWindowFromID(hwnd, id);
    EXPECT_NE(item, NULLHANDLE) << "no item " << id << " in \"" << shown.title << "\"";
    WinSetWindowText(item, text.c_str());
  }
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(answer.press), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}
