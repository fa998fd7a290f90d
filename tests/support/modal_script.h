// Declarative answers for the modal windows of a command in a given order (a
// dialog, a file dialog, a message box ...), over ModalAnswers, recording
// what each window showed, so that a test runs a whole command without a
// person.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/os2def.h"
#include "tests/support/modal_answers.h"

// One answer: the kind of window expected (PMMODAL_*), the item texts to set
// before pressing (item id to text; for a file dialog the chosen name goes
// into DID_FILENAME_ED) and the button to press.
struct ScriptedAnswer {
  ULONG kind;
  std::map<ULONG, std::string> items;
  USHORT press;
};

// What a modal window showed: its kind, its title (a message box's caption)
// and, for a message box, its text.
struct ModalSeen {
  ULONG kind;
  std::string title;
  std::string text;
};

// Installs the answers; a window of another kind than expected, or one
// beyond the answers, fails the test and is declined.
class ModalScript {
 public:
  explicit ModalScript(std::vector<ScriptedAnswer> answers);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The windows answered so far, in order.
  const std::vector<ModalSeen>& Seen() const { return seen_; }
  // The answers not used.
  size_t Left() const { return (size_t)answers_.pending(); }

 private:
  void Answer(HWND hwnd, ULONG kind, const ScriptedAnswer& answer);
  ModalAnswers answers_;
  std::vector<ModalSeen> seen_;
};
