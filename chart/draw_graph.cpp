// Graph drawing: points mapped once into a buffer, then the line and the
// markers in calls of at most GRAPH_CHUNK points. A graph with a point that
// has no coordinate (an infinite value, or a place beyond the 16-bit range)
// takes the clipped path instead: its line is cut into the visible runs
// between such points and clipped where it leaves the coordinate range.
#include "chart/draw_graph.h"

#include <cmath>
#include <new>

#include "chart/layout.h"
#include "platform/gpi_color.h"
#include "platform/gpi_draw.h"
#include "platform/gpi_ps.h"

namespace {

// Calls draw for every full chunk of the buffer, then once for the rest
// (which may be empty).
template <typename Draw>
void InChunks(const POINTL* points, LONG count, Draw draw) {
  LONG chunks = count / GRAPH_CHUNK;
  for (LONG k = 0; k < chunks; ++k) draw(GRAPH_CHUNK, points + GRAPH_CHUNK * k);
  draw(count - GRAPH_CHUNK * chunks, points + GRAPH_CHUNK * chunks);
}

// Every point inside the coordinate range: the line and the markers from
// the buffer as it is.
void DrawMappedPoints(HPS hps, const POINTL* pointBuffer, LONG count, bool line, bool markers) {
  if (count <= GRAPH_CHUNK) {
    if (line) {
      GpiMove(hps, &pointBuffer[0]);
      GpiPolyLine(hps, count - 1, pointBuffer + 1);
    }
    if (markers) GpiPolyMarker(hps, count, pointBuffer);
    return;
  }
  if (line) {
    GpiMove(hps, &pointBuffer[0]);
    InChunks(pointBuffer, count, [hps](LONG n, const POINTL* from) { GpiPolyLine(hps, n, from); });
  }
  if (markers) InChunks(pointBuffer, count, [hps](LONG n, const POINTL* from) { GpiPolyMarker(hps, n, from); });
}

struct Place {
  double x, y;
};

Place PlaceOf(const GraphSlot* slot, LONG j) { return {SurfaceX(slot->xValues[j]), SurfaceY(slot->yValues[j])}; }

POINTL CoordinateOf(Place place) { return {ToSurfaceCoordinate(place.x), ToSurfaceCoordinate(place.y)}; }

// Cuts the segment from *from to *to to the square of surface coordinates
// (Liang and Barsky's parameter clipping), so that the visible part keeps
// its direction. A cut end lies on its edge exactly and is computed from the
// original end nearer to it: its rounding is at most about 10^-16 of the
// segment's length, far below a unit unless both ends lie some 10^15 units
// away. False when nothing of it is inside.
bool ClipToCoordinates(Place* from, Place* to) {
  double dx = to->x - from->x, dy = to->y - from->y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  const double low = SURFACE_COORD_MIN, high = SURFACE_COORD_MAX;
  // For each edge: the rate at which the segment moves out through it, how
  // far inside of it the start lies, and the edge itself.
  struct Edge {
    double rate, inside;
    bool vertical;
    double at;
  };
  const Edge edges[4] = {{-dx, from->x - low, true, low},
                         {dx, high - from->x, true, high},
                         {-dy, from->y - low, false, low},
                         {dy, high - from->y, false, high}};
  double enter = 0, leave = 1;
  const Edge* entered = nullptr;
  const Edge* left = nullptr;
  for (const Edge& edge : edges) {
    if (edge.rate == 0) {
      if (edge.inside < 0) return false;
      continue;
    }
    double t = edge.inside / edge.rate;
    if (edge.rate < 0) {
      if (t > leave) return false;
      if (t > enter) {
        enter = t;
        entered = &edge;
      }
    } else {
      if (t < enter) return false;
      if (t < leave) {
        leave = t;
        left = &edge;
      }
    }
  }
  Place start = *from, end = *to;
  // The place at t, lying on `edge` exactly.
  auto at = [&](double t, const Edge* edge) {
    Place place = t <= 0.5 ? Place{start.x + t * dx, start.y + t * dy}
                           : Place{end.x - (1 - t) * dx, end.y - (1 - t) * dy};
    (edge->vertical ? place.x : place.y) = edge->at;
    return place;
  };
  if (entered) *from = at(enter, entered);
  if (left) *to = at(leave, left);
  return true;
}

// Collects the points of one poly-line run and hands them on in calls of
// at most GRAPH_CHUNK points, each going on from where the last one ended.
struct RunWriter {
  HPS hps;
  POINTL* buffer;  // room for GRAPH_CHUNK points, or for the graph's points when fewer
  LONG capacity;
  LONG pending;
  bool open;       // a run has been started with a move
  POINTL last;     // where the run stands

  void Flush() {
    if (pending > 0) GpiPolyLine(hps, pending, buffer);
    pending = 0;
  }
  void Segment(POINTL from, POINTL to) {
    if (!open || from.x != last.x || from.y != last.y) {
      Flush();
      GpiMove(hps, &from);
      open = true;
    }
    if (pending == capacity) Flush();
    buffer[pending++] = to;
    last = to;
  }
  void Break() {
    Flush();
    open = false;
  }
};

// The clipped path: every segment whose two ends are finite, clipped to the
// coordinate range; markers only on points with a coordinate. Uses
// pointBuffer (room for `count` points) as its working space.
void DrawClippedPoints(HPS hps, const GraphSlot* slot, POINTL* pointBuffer, LONG count, bool line, bool markers) {
  if (line) {
    RunWriter run{hps, pointBuffer, count < GRAPH_CHUNK ? count : GRAPH_CHUNK, 0, false, {0, 0}};
    Place previous = PlaceOf(slot, 0);
    for (LONG j = 1; j < count; ++j) {
      Place next = PlaceOf(slot, j);
      Place from = previous, to = next;
      if (std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) && std::isfinite(to.y) &&
          ClipToCoordinates(&from, &to))
        run.Segment(CoordinateOf(from), CoordinateOf(to));
      else
        run.Break();
      previous = next;
    }
    run.Flush();
  }
  if (markers) {
    LONG kept = 0;
    for (LONG j = 0; j < count; ++j) {
      Place place = PlaceOf(slot, j);
      if (IsSurfaceCoordinate(place.x) && IsSurfaceCoordinate(place.y)) pointBuffer[kept++] = CoordinateOf(place);
    }
    for (LONG start = 0; start < kept; start += GRAPH_CHUNK)
      GpiPolyMarker(hps, kept - start < GRAPH_CHUNK ? kept - start : GRAPH_CHUNK, pointBuffer + start);
  }
}

}  // namespace

void DrawGraph(HPS hps, const GraphSlot* slot, LONG toPrinter) {
  LONG count = slot->pointCount;
  if (count <= 0) return;
  POINTL* pointBuffer = new (std::nothrow) POINTL[static_cast<size_t>(count)];
  if (!pointBuffer) return;
  bool mapped = true;
  for (LONG j = 0; j < count; ++j) {
    Place place = PlaceOf(slot, j);
    mapped = mapped && IsSurfaceCoordinate(place.x) && IsSurfaceCoordinate(place.y);
    pointBuffer[j] = CoordinateOf(place);
  }
  if (!toPrinter) GpiSetColor(hps, slot->color);
  GpiSetLineType(hps, slot->lineType);
  if (slot->markersOn) {
    SIZEF box{options.markerSize, options.markerSize};
    GpiSetMarkerBox(hps, &box);
    GpiSetMarker(hps, slot->markerSymbol);
  }
  bool line = slot->lineType != LINETYPE_INVISIBLE;
  bool markers = slot->markersOn != 0;
  if (mapped)
    DrawMappedPoints(hps, pointBuffer, count, line, markers);
  else
    DrawClippedPoints(hps, slot, pointBuffer, count, line, markers);
  delete[] pointBuffer;
}
