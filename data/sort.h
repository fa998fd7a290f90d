// Sorting points by x: a graph's points, and the pairs of numbers the loader
// reads before it widens them.
#pragma once

#include <cstddef>

#include "state/state.h"

// Sorts the slot's points by x, keeping each x with its y and equal x values
// in their order; a NaN x keeps its place and no point passes it. Returns 0,
// with the points untouched, when the working memory cannot be had.
int SortGraphByX(GraphSlot* slot);

// The two numbers of one data line, as read.
struct FilePoint {
  float first;
  float second;
};

// The loader's pairs, sorted by their first number before they are widened;
// the order is the one SortGraphByX gives the widened values, since
// widening keeps every comparison. `spare` has room for `count` points
// (fewer than 2^32).
// Long runs are sorted by `threadCount` threads at once (1: this one only),
// with the same result.
void SortFilePointsByX(FilePoint* points, FilePoint* spare, size_t count, int threadCount);
