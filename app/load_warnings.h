// What the command line tells about a file that loaded: what of it was
// left out of its graphs, and a data file's line that holds more than the
// loader reads from it.
#pragma once

#include <cstdint>

// The warnings of a file that loaded, into `texts`: for a data file
// (`dataFile` non-zero) its first line that holds more than its numbers
// (`extraLine`, 0 for none); for a table, each graph of the last table that
// loaded that left rows out. Returns how many there are, at most MAX_GRAPHS.
int FormatLoadWarnings(int dataFile, uint64_t extraLine, char (*texts)[300]);
