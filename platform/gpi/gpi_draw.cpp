// Drawing primitives: each call records itself, turns its world points into
// device pels once and hands them to the device; the current position and
// the line pattern's phase are kept here, for every device alike.
#include "platform/gpi/gpi_draw.h"

#include <cmath>
#include <cstring>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_draw.h"
#include "platform/gpi/internal/gpi_line_runs.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/gpi/internal/gpi_transform.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// Dash patterns in pattern units, on and off alternately.
const std::vector<int> solid{};
const std::vector<int> dot{1, 3};
const std::vector<int> shortDash{5, 3};
const std::vector<int> dashDot{8, 3, 1, 3};
const std::vector<int> doubleDot{1, 2, 1, 6};
const std::vector<int> longDash{12, 4};
const std::vector<int> dashDoubleDot{8, 3, 1, 2, 1, 3};
const std::vector<int> alternate{1, 1};

// Reused conversion buffer: one graph chunk at a time.
std::vector<DevPoint>& Scratch(size_t size) {
  static std::vector<DevPoint> buffer;
  if (buffer.size() < size) buffer.resize(size);
  return buffer;
}

void ToDevice(const GpiPs& ps, const POINTL* points, LONG count, DevPoint* out) {
  if (ps.modelIdentity && ps.pelsPerUnitX == 1.0 && ps.pelsPerUnitY == 1.0) {
    for (LONG i = 0; i < count; ++i) out[i] = {static_cast<double>(points[i].x), static_cast<double>(points[i].y)};
  } else {
    for (LONG i = 0; i < count; ++i) out[i] = GpiWorldToDevice(ps, points[i]);
  }
}

// Lines from the current position through the points.
LONG DrawLines(GpiPs& ps, LONG count, const POINTL* points) {
  if (count == 0) return GPI_OK;
  std::vector<DevPoint>& buffer = Scratch(static_cast<size_t>(count) + 1);
  buffer[0] = GpiWorldToDevice(ps, ps.current);
  ToDevice(ps, points, count, buffer.data() + 1);
  if (GpiLinePattern(ps.lineType)) ps.dc->device->PolyLine(ps, buffer.data(), count + 1);
  ps.current = points[count - 1];
  return GPI_OK;
}

// Moves two opposite edges of a rectangle inward by the pen's reach beyond
// them, when the rectangle is wide enough for the pen.
void InsetEdges(int* a, int* b, GpiFootprint side) {
  int* low = *a <= *b ? a : b;
  int* high = *a <= *b ? b : a;
  if (*high - *low < side.low + side.high) return;
  *low += side.low;
  *high -= side.high;
}

}  // namespace

const std::vector<int>* GpiLinePattern(LONG lineType) {
  switch (lineType) {
    case LINETYPE_DOT: return &dot;
    case LINETYPE_SHORTDASH: return &shortDash;
    case LINETYPE_DASHDOT: return &dashDot;
    case LINETYPE_DOUBLEDOT: return &doubleDot;
    case LINETYPE_LONGDASH: return &longDash;
    case LINETYPE_DASHDOUBLEDOT: return &dashDoubleDot;
    case LINETYPE_INVISIBLE: return nullptr;
    case LINETYPE_ALTERNATE: return &alternate;
    default: return &solid;
  }
}

int GpiPatternUnit(LONG dotsPerInch) {
  int unit = static_cast<int>(std::lround(dotsPerInch / 96.0));
  return unit < 1 ? 1 : unit;
}

int GpiPenWidth(const GpiPs& ps) {
  int normal = static_cast<int>(std::lround(ps.dc->device->Resolution() / 150.0));
  if (normal < 1) normal = 1;
  return ps.lineWidth > LINEWIDTH_NORMAL ? 2 * normal : normal;
}

// Sets the current position; the line pattern starts afresh there.
BOOL GpiMove(HPS hps, const POINTL* pptlPoint) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pptlPoint) return FALSE;
    GpiRecord(ps->dc, "GpiMove", {}, pptlPoint, 1);
    ps->current = *pptlPoint;
    ps->linePhase = 0;
    return TRUE;
  });
}

// One line from the current position.
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pptlEndPoint) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiLine", {}, pptlEndPoint, 1);
    return DrawLines(*ps, 1, pptlEndPoint);
  });
}

// Lines through the points, continuing the pattern from the current position.
LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !aptlPoints)) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiPolyLine", {lCount}, aptlPoints, lCount);
    return DrawLines(*ps, lCount, aptlPoints);
  });
}

// A marker on each point.
LONG GpiPolyMarker(HPS hps, LONG lCount, const POINTL* aptlPoints) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !aptlPoints)) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiPolyMarker", {lCount}, aptlPoints, lCount);
    if (lCount == 0) return GPI_OK;
    std::vector<DevPoint>& buffer = Scratch(static_cast<size_t>(lCount));
    ToDevice(*ps, aptlPoints, lCount, buffer.data());
    ps->dc->device->PolyMarker(*ps, buffer.data(), lCount);
    ps->current = aptlPoints[lCount - 1];
    return GPI_OK;
  });
}

// The outline of a rectangle between the current position and the corner.
// On a space whose axes stay upright, a line wider than one pel lies inside
// the rectangle on all four sides: each edge moves in by the pen's reach
// beyond it and still runs the rectangle's whole length, so a frame round
// the whole surface is as wide on the top and right as on the bottom and
// left, corners included.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pptlPoint || lControl != DRO_OUTLINE) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiBox", {lControl, lHRound, lVRound}, pptlPoint, 1);
    POINTL from = ps->current, to = *pptlPoint;
    ps->linePhase = 0;
    if (ps->model.fxM12 != 0 || ps->model.fxM21 != 0) {
      const POINTL corners[4] = {{to.x, from.y}, to, {from.x, to.y}, from};
      DrawLines(*ps, 4, corners);
    } else if (GpiLinePattern(ps->lineType)) {
      DevPoint a = GpiWorldToDevice(*ps, from), b = GpiWorldToDevice(*ps, to);
      const double ax = GpiPel(a.x), ay = GpiPel(a.y), bx = GpiPel(b.x), by = GpiPel(b.y);
      int inAx = GpiPel(a.x), inAy = GpiPel(a.y), inBx = GpiPel(b.x), inBy = GpiPel(b.y);
      GpiFootprint side = GpiPenFootprint(GpiPenWidth(*ps));
      InsetEdges(&inAx, &inBx, side);
      InsetEdges(&inAy, &inBy, side);
      // Along the start's row, up the corner's column, back along the
      // corner's row and down the start's column, as one outline.
      const DevPoint edges[4][2] = {{{ax, double(inAy)}, {bx, double(inAy)}},
                                    {{double(inBx), ay}, {double(inBx), by}},
                                    {{bx, double(inBy)}, {ax, double(inBy)}},
                                    {{double(inAx), by}, {double(inAx), ay}}};
      for (const auto& edge : edges) ps->dc->device->PolyLine(*ps, edge, 2);
    }
    ps->current = from;
    return GPI_OK;
  });
}

// Text with its baseline starting at the point.
LONG GpiCharStringAt(HPS hps, const POINTL* pptlPoint, LONG lCount, PCSZ pchString) {
  return PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pptlPoint || lCount < 0 || (lCount > 0 && !pchString)) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiCharStringAt", {lCount}, pptlPoint, 1, pchString, lCount);
    if (lCount > 0) ps->dc->device->Text(*ps, GpiWorldToDevice(*ps, *pptlPoint), pchString, lCount);
    ps->current = *pptlPoint;
    return GPI_OK;
  });
}
