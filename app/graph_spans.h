// The spans of a loaded graph's values, noted in its slot once at the load
// so that no drawing goes through the points for them again.
#pragma once

#include "state/state.h"

// Notes the spans of the slot's x and y values (at least one point), the
// points of a long graph gone through in slices side by side, one thread
// each.
void NoteGraphSpans(GraphSlot* slot);
