// Runs part of a test as a user without privileges, so that permission bits
// hold for it: root writes into read-only folders and files, an ordinary
// user does not.
#pragma once

#include <functional>
#include <string>

// Runs `body` as it is when the process is not root. As root it runs in a
// child process that first gives `folder` and everything in it to the user
// "nobody" and then becomes that user; the test fails when the body failed
// there (its failures are printed by the child) or the child could not run
// it. The process's current directory, records and files are the child's
// own copies, so nothing it changes in memory comes back.
void RunUnprivileged(const std::string& folder, const std::function<void()>& body);
