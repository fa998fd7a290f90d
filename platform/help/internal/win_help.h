// Internal to the stand-in platform: where the help window goes beside the
// window it helps with, worked out from plain rectangles.
#pragma once

#include "platform/os2def.h"

// The place of a help window of the size of `wanted` on the work area
// `area`: of `wanted` itself and of it moved past each of the four edges of
// `helped` (right, left, then the two along y; each kept on the work area
// as far as its size lets it), the first that covers the least of `helped`. A help window that covers
// none of it stays where it is wanted. All rectangles in the same screen
// pels; which way y runs does not matter.
RECTL PmPlaceHelpWindow(const RECTL& wanted, const RECTL& helped, const RECTL& area);
