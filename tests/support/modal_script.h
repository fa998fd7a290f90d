// A modal hook that answers the modal windows of a command in a given order
// (a dialog, a file dialog, a message box ...) and records what each showed,
// so that a test runs a whole command without a person.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/os2def.h"

// One answer: the kind of window expected (PMMODAL_*), the item texts to set
// before pressing (item id to text; for a file dialog the chosen name goes
// into DID_FILENAME_ED) and the button to press.
struct ModalAnswer {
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

// Installs the hook with the answers; a window beyond them, or of another
// kind than expected, fails the test and is cancelled.
class ModalScript {
 public:
  explicit ModalScript(std::vector<ModalAnswer> answers);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The windows shown so far, in order.
  const std::vector<ModalSeen>& Seen() const;
  // The answers not used.
  size_t Left() const;
};
