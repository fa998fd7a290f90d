// Running a piece of a test on one processor: the calling thread is held to
// the first processor it may run on, so that the work it does counts one
// processor and shares nothing out among threads, and gets its processors
// back afterwards.
#pragma once

#include <sched.h>

// Calls work() on one processor; false (and work not called) when the
// thread's processors cannot be read or set.
template <typename Work>
bool OnOneProcessor(Work work) {
  cpu_set_t before;
  if (sched_getaffinity(0, sizeof before, &before) != 0) return false;
  int first = 0;
  while (!CPU_ISSET(first, &before)) first++;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) return false;
  work();
  return sched_setaffinity(0, sizeof before, &before) == 0;
}
