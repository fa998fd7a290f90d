// The line of a graph's data file that holds one of its points, found by
// reading the file again as the loader read it.
#pragma once

#include "platform/os2def.h"
#include "state/state.h"

// The number (from 1) of the first line of the slot's file whose data piece
// gives point `index`: two numbers that read as its x and y, else (a file of
// one column) the index-th data piece reading as its y. 0 when no line does
// (the file changed since the load) or the file cannot be read.
LONG FindPointLine(const GraphSlot* slot, LONG index);
