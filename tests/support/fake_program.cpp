// Stand-in programs on PATH for tests.
#include "tests/support/fake_program.h"

#include <sys/stat.h>

#include <cstdlib>

FakeProgramFolder::FakeProgramFolder(const std::string& rest) {
  const char* path = getenv("PATH");
  hadPath_ = path != nullptr;
  if (hadPath_) previousPath_ = path;
  std::string newPath = folder_.path();
  if (!rest.empty()) newPath += ":" + rest;
  setenv("PATH", newPath.c_str(), 1);
}

FakeProgramFolder::~FakeProgramFolder() {
  if (hadPath_)
    setenv("PATH", previousPath_.c_str(), 1);
  else
    unsetenv("PATH");
}

std::string FakeProgramFolder::AddScript(const std::string& name, const std::string& body) const {
  std::string full = folder_.Write(name, "#!/bin/sh\n" + body + "\n");
  chmod(full.c_str(), 0755);
  return full;
}
