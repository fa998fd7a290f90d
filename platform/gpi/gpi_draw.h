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

// One part of a drawing that GpiDrawParts shares out: draws part `lPart` on
// hps. fApart is TRUE when the part is drawn on a space of its own, whose
// current position is not where the part before it left off.
typedef void (*PFNDRAWPART)(HPS hps, LONG lPart, BOOL fApart, PVOID pContext);

// Draws the parts 0 to lParts - 1 of a drawing as drawing them in turn on
// hps would, by calling pfnDrawPart for each. The parts draw lines and
// markers in the space's attributes as they stand, and change none. On a
// memory bitmap's space that draws no line pattern they are drawn on
// several processors at once: each thread draws a run of the parts, the
// first on hps, the others on spaces of their own, whose pels go onto the
// bitmap once all are drawn. The space's current position is then where the
// last part left it. Elsewhere (another device, a recording, a line pattern,
// which runs on from one part into the next, one processor) the parts are
// drawn in turn on hps, on the calling thread.
LONG GpiDrawParts(HPS hps, LONG lParts, PFNDRAWPART pfnDrawPart, PVOID pContext);
