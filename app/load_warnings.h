// What the command line tells about a file that loaded: what of it was
// left out of its graphs, and a data file's line that holds more than the
// loader reads from it.
#pragma once

// The warnings of the last LoadGraphFile that succeeded, into `texts`: a
// graph of a table that left rows out, and a data file's first line that
// holds more than its numbers (`dataFile` says which the file was). Returns
// how many there are, at most MAX_GRAPHS.
int FormatLoadWarnings(int dataFile, char (*texts)[300]);
