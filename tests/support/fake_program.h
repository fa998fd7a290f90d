// Stand-in programs for tests: shell scripts in a folder of their own that
// PATH is pointed at for the lifetime of the object.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

class FakeProgramFolder {
 public:
  // PATH becomes this folder followed by `rest` (the system folders by
  // default, so that the scripts find their tools).
  explicit FakeProgramFolder(const std::string& rest = "/usr/bin:/bin");
  ~FakeProgramFolder();
  FakeProgramFolder(const FakeProgramFolder&) = delete;
  FakeProgramFolder& operator=(const FakeProgramFolder&) = delete;

  // Writes an executable shell script `name` with `body` after its "#!/bin/sh"
  // line; returns its full name.
  std::string AddScript(const std::string& name, const std::string& body) const;
  const TempDir& folder() const { return folder_; }

 private:
  TempDir folder_;
  std::string previousPath_;
  bool hadPath_;
};
