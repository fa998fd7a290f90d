// Work shared among threads inside one operation: the loads of data files
// and tables, the sort and the drawing of a large graph. Nothing of it
// outlives the call.
#pragma once

#include <thread>

#include "platform/dos/dos_sysinfo.h"

// At most this many threads share one piece of work.
#define PARALLEL_THREADS_MAX 64

// How many threads the process may run at once: the processors it may be
// scheduled on, at most PARALLEL_THREADS_MAX.
inline int UsableThreadCount() {
  ULONG processors = 1;
  if (DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &processors, sizeof processors) != NO_ERROR) return 1;
  return processors > PARALLEL_THREADS_MAX ? PARALLEL_THREADS_MAX : (int)processors;
}

// Calls work(i) for every i from 0 to count - 1 (at most
// PARALLEL_THREADS_MAX), each on a thread of its own, 0 on the calling
// thread, and returns when all have returned. A thread that cannot be
// started leaves its call to the calling thread, so every call is made
// whatever the system allows.
template <typename Work>
void RunInParallel(int count, Work work) {
  std::thread threads[PARALLEL_THREADS_MAX];
  bool started[PARALLEL_THREADS_MAX] = {};
  for (int i = 1; i < count && i < PARALLEL_THREADS_MAX; i++) {
    try {
      threads[i] = std::thread(work, i);
      started[i] = true;
    } catch (...) {
    }
  }
  if (count > 0) work(0);
  for (int i = 1; i < count && i < PARALLEL_THREADS_MAX; i++) {
    if (started[i]) threads[i].join();
    else work(i);
  }
}
