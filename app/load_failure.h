// What the command line and the window tell about a file that was loaded:
// why it did not load, and what of it was left out of its graphs.
#pragma once

#include <cstddef>

// Why the last LoadGraphFile failed, in the message table's words: the
// data file message for a file that is not recognized, else the memory or
// the table's reason with its line. Returns 1 for a table's own reason, 0
// for the reasons a data file has too.
int FormatLoadFailure(char* text, size_t size);

// The warnings of the last LoadGraphFile that succeeded, into `texts`: a
// graph of a table that left rows out, and a data file's first line that
// holds more than its numbers (`dataFile` says which the file was). Returns
// how many there are, at most MAX_GRAPHS.
int FormatLoadWarnings(int dataFile, char (*texts)[300]);
