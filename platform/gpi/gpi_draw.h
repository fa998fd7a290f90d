// Drawing primitives: current position, lines, poly-lines, markers, boxes and
// text. Coordinates are world coordinates of the space (origin lower left,
// y upward); the device places them.
#pragma once

#include "platform/os2def.h"

// GpiBox control: the outline.
#define DRO_OUTLINE 2

// Sets the current position.
BOOL GpiMove(HPS hps, const POINTL* pptlPoint);

// A line from the current position to the point, which becomes current.
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);

// Lines from the current position through lCount points; the last becomes
// current. A count of 0 draws nothing and succeeds.
LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints);

// The current marker, centred on each of lCount points, at the marker box
// size; the last point becomes current.
LONG GpiPolyMarker(HPS hps, LONG lCount, const POINTL* aptlPoints);

// The outline (DRO_OUTLINE) of a rectangle from the current position to the
// corner. Filling and rounded corners are left out (other controls fail, the
// rounding is ignored). The current position stays.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);

// Text whose baseline starts at the point, in the current character set, box
// and angle. lCount bytes of pchString are shown (Latin-1).
LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCSZ pchString);
