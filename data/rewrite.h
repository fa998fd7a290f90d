// Writing a graph's style back into its data file as directive lines.
#pragma once

#include "state/state.h"

// Replaces every directive line of graph `graphNumber`'s data file (the file
// of that name where it was loaded from, by its file path) by one colour,
// one line type and one marker line at its top, keeping every other line as
// it was. Returns 1 when the file was rewritten, 0 when it was left exactly
// as it was; a file that is no longer there is not created. After a failure
// the failure (state/failure.h) is FAILURE_FILE with the system's error
// number of why (EINVAL for a graph or style that cannot be written, or a
// file that is no regular file).
int RewriteDirectives(SHORT graphNumber);
