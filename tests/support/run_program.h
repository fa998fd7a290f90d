// Running the built zeko as its own process, as a script would, and what a
// run of the command line did.
#pragma once

#include <string>
#include <vector>

// What one run of the command line did: its exit status (128 and the
// signal's number for a run a signal ended) and what it wrote on standard
// output and standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the built zeko with `words` in `folder`, with no display and no
// platform named and the rest of this process's environment, its standard
// input empty and its standard output and error read into the outcome.
Outcome RunProgram(const std::string &folder, const std::vector<std::string> &words);
