// Data files read on a thread of their own while the main thread does other
// work (the platform's start-up). The thread reads into records of its own:
// it reads and writes no process-wide record, starts no program and tells
// nothing. Once it has ended, the main thread puts what it read into the
// graph table and loads the files it left as if no thread had run.
#pragma once

#include <thread>

#include "data/datafile.h"
#include "state/state.h"

// Data files at least this long together are worth reading on a thread of
// their own while the program starts up; shorter ones load in less time
// than that saves, and wait for the start-up.
#define LOAD_BESIDE_MIN (1 << 20)

// A side load: its thread and what the thread has, the thread's alone until
// it is joined.
struct SideLoad {
  std::thread thread;
  char* fileNames[MAX_GRAPHS];  // copies of the names the thread reads
  int fileCount = 0;
  int readCount = 0;  // the files read whole, from the first on
  DataFileRead reads[MAX_GRAPHS];
};

// Begins reading the named files, in order and at most as many as the graph
// table has room for, on a thread of their own: when those that can be
// looked at are LOAD_BESIDE_MIN bytes or more together and a thread can be
// had, and no load of `load` runs. The thread stops at the first file that
// does not read at once (a stream, an empty file, one that cannot be read
// or holds no graph), which it leaves, with those after it, to the main
// thread.
void BeginSideLoad(SideLoad* load, const char* const* fileNames, int fileCount);

// Whether a load of `load` runs (begun and not finished).
int SideLoadRunning(const SideLoad* load);

// Waits for the load of `load`, if one runs, and puts the graphs it read,
// in order, into the graph table as LoadDataFile would have. Returns how
// many of the files, from the first on, are loaded so (0 when no load ran);
// the caller loads the others itself.
int FinishSideLoad(SideLoad* load);
