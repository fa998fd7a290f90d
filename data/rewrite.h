// Writing a graph's style back into its data file as directive lines.
#pragma once

#include "app/state.h"

// Replaces every directive line of graph `graphNumber`'s data file by one
// colour, one line type and one marker line at its top, keeping every other
// line as it was. Returns 1 when the file was rewritten, 0 when it was left
// exactly as it was.
int RewriteDirectives(SHORT graphNumber);
