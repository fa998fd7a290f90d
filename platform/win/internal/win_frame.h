// Internal to the stand-in platform: where a top-level window goes on the
// screens, worked out from plain rectangles.
#pragma once

#include <vector>

#include "platform/os2def.h"

// The outer rectangle PmFitToWorkArea gives a top-level window for the one
// asked for, all in screen pels with the origin at the lower left. A rectangle within one of
// the work areas and at least 100 pels wide and high stays exactly as it is.
// Any other goes onto the work area it overlaps most (the first one, the
// primary screen's, when it overlaps none): along each axis on which it is
// shorter than 100 pels it takes the area's length less 4 pels on each
// side, as the default placement does; along each axis on which it reaches
// out of that area it is cut down to that length where it is longer, and moved
// in by the least distance that leaves it 4 pels from the area's edges, as
// the default placement leaves it from the screen's. Without work areas the
// rectangle stays as it is.
RECTL PmFitRectToWorkAreas(const RECTL& wanted, const std::vector<RECTL>& workAreas);
