// Following a graph's file as it changes: lines appended are read as they
// arrive (only the new bytes, and only whole lines), a file rewritten,
// shortened or replaced under its name is read again whole, and a file that
// is gone leaves its graph as it was.
#pragma once

#include <cstdint>

#include "state/state.h"

// What is known of a followed graph's file.
struct FollowMark {
  int known;        // the fields below describe the file; 0 before the first look
  uint64_t device;  // the file the name stood for
  uint64_t number;
  uint64_t size;    // its length at the last look
  uint64_t readTo;  // the graph holds the lines before this byte
  uint64_t rows;    // the data lines or table rows before readTo
  int partial;      // the file's last line had not ended when it was read whole
  int oneColumn;    // a data file drawn against the line numbers
};

// What FollowGraph found.
#define FOLLOW_UNCHANGED 0  // nothing new, or only part of a line
#define FOLLOW_APPENDED 1   // appended lines added their points
#define FOLLOW_RELOADED 2   // the file was read again whole
#define FOLLOW_FAILED 3     // the file had to be read again and does not load: the graph stays (QueryFailure)
#define FOLLOW_GONE 4       // no file has the name: the graph stays

// Notes the graph's file as it is now; after a load or a reload of the
// slot that read `sizeRead` bytes (the load's file as the name now stands
// for it).
void BeginFollowMark(SHORT slotNumber, uint64_t sizeRead, FollowMark* mark);

// Looks at the graph's file and brings the graph up to it. Points appended
// that do not continue the graph's order of x (or that turn a data file's
// one column into two) have the file read again whole, so that the graph
// is always what a load of the file would give, style aside. The noted
// range of the slot follows its points; the data range is left to the
// caller (RefoldDataRange).
int FollowGraph(SHORT slotNumber, FollowMark* mark);
