// Graph drawing: the line and the markers in calls of at most GRAPH_CHUNK
// points, each chunk mapped into a buffer of that size just before its call,
// so that drawing a graph takes no memory that grows with its length. A
// graph with a point that has no coordinate (an infinite value, or a place
// beyond the 16-bit range) takes the clipped path instead: its line is cut
// into the visible runs between such points and clipped where it leaves the
// coordinate range; so does a graph on a logarithmic axis, whose points at
// or below zero are left out like points without a coordinate. Of a graph
// in ascending x only the points that can show on the drawing area are
// drawn, found by search, and on a raster display a dense solid line is
// traced once per pel column.
#include "chart/draw_graph.h"

#include <algorithm>
#include <cmath>

#include "chart/layout.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "state/state.h"

namespace {

// The smallest and the largest of some values, and whether all of them are
// finite.
struct ValueSpan {
  double low, high;
  bool finite;
};

// Two lanes side by side, so that consecutive values do not wait for one
// another.
ValueSpan SpanOf(const double* values, LONG count) {
  double low[2] = {values[0], values[0]}, high[2] = {values[0], values[0]};
  double check[2] = {0, 0};  // becomes NaN with any value that is not finite
  LONG i = 0;
  for (; i + 1 < count; i += 2) {
    for (int lane = 0; lane < 2; ++lane) {
      double v = values[i + lane];
      low[lane] = v < low[lane] ? v : low[lane];
      high[lane] = v > high[lane] ? v : high[lane];
      check[lane] += v - v;
    }
  }
  if (i < count) {
    double v = values[i];
    low[0] = v < low[0] ? v : low[0];
    high[0] = v > high[0] ? v : high[0];
    check[0] += v - v;
  }
  return {std::min(low[0], low[1]), std::max(high[0], high[1]), check[0] + check[1] == 0};
}

struct Place {
  double x, y;
};

// A point's place; on a logarithmic axis a value at or below zero has none
// (no number, or an infinite one).
Place PlaceOf(const GraphSlot* slot, LONG j) {
  return {SurfaceX(AxisX(slot->xValues[j])), SurfaceY(AxisY(slot->yValues[j]))};
}

POINTL CoordinateOf(Place place) { return {ToSurfaceCoordinate(place.x), ToSurfaceCoordinate(place.y)}; }

// Whether every point of the graph has a coordinate, found from each axis's
// smallest and largest value alone. A value that is not finite has none. On
// finite values each step of the mapping (subtract, multiply, divide, add a
// constant) is a correctly rounded operation and so monotonic, and when both
// ends of an axis map to finite places no step gives NaN in between: every
// value between the two ends maps between their places. So the points all
// have coordinates exactly when the ends of both axes have. A loaded slot
// has its ends noted; others are gone through. On a logarithmic axis the
// points take the clipped path, which leaves out those at or below zero.
bool AllPointsMapped(const GraphSlot* slot) {
  if (chartLayout.logAxes) return false;
  const DataRange& noted = slot->pointRange;
  ValueSpan x = slot->rangeNoted ? ValueSpan{noted.dataXMin, noted.dataXMax, slot->allPointsFinite != 0}
                                 : SpanOf(slot->xValues, slot->pointCount);
  ValueSpan y = slot->rangeNoted ? ValueSpan{noted.dataYMin, noted.dataYMax, slot->allPointsFinite != 0}
                                 : SpanOf(slot->yValues, slot->pointCount);
  return x.finite && y.finite && IsSurfaceCoordinate(SurfaceX(x.low)) && IsSurfaceCoordinate(SurfaceX(x.high)) &&
         IsSurfaceCoordinate(SurfaceY(y.low)) && IsSurfaceCoordinate(SurfaceY(y.high));
}

// Maps the `count` points from point `first` on into `chunk`, in one loop
// over the two arrays, for a graph whose points all have coordinates
// (AllPointsMapped): each place then cuts to its coordinate by truncation
// alone, as ToSurfaceCoordinate cuts it, and without its tests the loop
// runs on several points at once.
void MapChunk(const GraphSlot* slot, LONG first, LONG count, POINTL* chunk) {
  const double* x = slot->xValues + first;
  const double* y = slot->yValues + first;
  for (LONG i = 0; i < count; ++i) chunk[i] = {static_cast<LONG>(SurfaceX(x[i])), static_cast<LONG>(SurfaceY(y[i]))};
}

// Calls draw for each of the chunks from `firstChunk` up to `endChunk`
// (not included), mapped into `chunk`: every chunk but the last is full,
// and the last holds the rest (which may be empty).
template <typename Draw>
void InChunks(const GraphSlot* slot, LONG firstChunk, LONG endChunk, POINTL* chunk, Draw draw) {
  LONG count = slot->pointCount;
  LONG last = count / GRAPH_CHUNK;
  for (LONG k = firstChunk; k < endChunk; ++k) {
    LONG first = GRAPH_CHUNK * k;
    LONG length = k < last ? GRAPH_CHUNK : count - first;
    MapChunk(slot, first, length, chunk);
    draw(length, chunk);
  }
}

// The chunks of one part of a long graph's line or markers, which
// GpiDrawParts may draw beside the others.
constexpr LONG PART_CHUNKS = 32;

struct GraphParts {
  const GraphSlot* slot;
  bool markers;  // the markers, else the line
};

LONG ChunkCount(const GraphSlot* slot) { return slot->pointCount / GRAPH_CHUNK + 1; }

// Part `part` of the line or the markers. The line starts at the first
// point, and a part drawn apart moves first to where the part before it
// ends: the last point of the chunk before its own.
void DrawGraphPart(HPS hps, LONG part, BOOL apart, PVOID context) {
  const GraphParts& parts = *static_cast<const GraphParts*>(context);
  const GraphSlot* slot = parts.slot;
  LONG firstChunk = part * PART_CHUNKS;
  LONG endChunk = std::min(firstChunk + PART_CHUNKS, ChunkCount(slot));
  POINTL chunk[GRAPH_CHUNK];
  if (parts.markers) {
    InChunks(slot, firstChunk, endChunk, chunk, [hps](LONG n, const POINTL* from) { GpiPolyMarker(hps, n, from); });
    return;
  }
  if (part == 0 || apart) {
    MapChunk(slot, part == 0 ? 0 : GRAPH_CHUNK * firstChunk - 1, 1, chunk);
    GpiMove(hps, &chunk[0]);
  }
  InChunks(slot, firstChunk, endChunk, chunk, [hps](LONG n, const POINTL* from) { GpiPolyLine(hps, n, from); });
}

// Every point inside the coordinate range: the line and the markers of the
// points as they map, a chunk at a time. The line of a graph that fits one
// chunk leaves out the point of its move; a longer one starts each chunk at
// its first point, so its first segment has length 0. A longer graph's line
// and markers are each drawn in parts of PART_CHUNKS chunks.
void DrawMappedPoints(HPS hps, const GraphSlot* slot, POINTL* chunk, bool line, bool markers) {
  LONG count = slot->pointCount;
  if (count <= GRAPH_CHUNK) {
    MapChunk(slot, 0, count, chunk);
    if (line) {
      GpiMove(hps, &chunk[0]);
      GpiPolyLine(hps, count - 1, chunk + 1);
    }
    if (markers) GpiPolyMarker(hps, count, chunk);
    return;
  }
  LONG parts = (ChunkCount(slot) + PART_CHUNKS - 1) / PART_CHUNKS;
  GraphParts lineParts{slot, false}, markerParts{slot, true};
  if (line) GpiDrawParts(hps, parts, DrawGraphPart, &lineParts);
  if (markers) GpiDrawParts(hps, parts, DrawGraphPart, &markerParts);
}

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
// coordinate range; markers only on points with a coordinate, gathered in
// `chunk` and drawn GRAPH_CHUNK at a time.
void DrawClippedPoints(HPS hps, const GraphSlot* slot, POINTL* chunk, bool line, bool markers) {
  LONG count = slot->pointCount;
  if (line) {
    RunWriter run{hps, chunk, GRAPH_CHUNK, 0, false, {0, 0}};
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
      if (!IsSurfaceCoordinate(place.x) || !IsSurfaceCoordinate(place.y)) continue;
      chunk[kept++] = CoordinateOf(place);
      if (kept == GRAPH_CHUNK) {
        GpiPolyMarker(hps, kept, chunk);
        kept = 0;
      }
    }
    if (kept > 0) GpiPolyMarker(hps, kept, chunk);
  }
}

// The line of a graph in ascending x whose points all have coordinates,
// traced once per pel column: of the points that share a column only the
// first, the lowest, the highest and the last are joined, in their order.
// Its pels are those of the whole line on a device that draws the segments
// within one column as one run (a raster display does): they cover the
// rows from the column's lowest point to its highest, and the segments
// between columns are the same. Points are handed on GRAPH_CHUNK at a time
// through `chunk`.
void DrawColumnLine(HPS hps, const GraphSlot* slot, POINTL* chunk) {
  const double* x = slot->xValues;
  const double* y = slot->yValues;
  LONG count = slot->pointCount;
  auto column = [&](LONG j) { return static_cast<LONG>(SurfaceX(x[j])); };
  LONG pending = 0;
  bool moved = false;
  auto join = [&](LONG j) {
    POINTL point{column(j), static_cast<LONG>(SurfaceY(y[j]))};
    if (!moved) {
      GpiMove(hps, &point);
      moved = true;
      return;
    }
    if (pending == GRAPH_CHUNK) {
      GpiPolyLine(hps, pending, chunk);
      pending = 0;
    }
    chunk[pending++] = point;
  };
  for (LONG first = 0; first < count;) {
    // The column's last point, by steps that double and then by halving:
    // the columns of the points run one way along the axis.
    LONG at = column(first), inside = first, outside = first + 1;
    for (LONG step = 1; outside < count && column(outside) == at; step *= 2) {
      inside = outside;
      outside = std::min<LONG>(count, inside + step);
    }
    while (outside - inside > 1) {
      LONG middle = inside + (outside - inside) / 2;
      (column(middle) == at ? inside : outside) = middle;
    }
    LONG low = first, high = first;
    double lowest = y[first], highest = y[first];
    for (LONG j = first + 1; j < outside; ++j) {
      if (y[j] < lowest) {
        lowest = y[j];
        low = j;
      }
      if (y[j] > highest) {
        highest = y[j];
        high = j;
      }
    }
    LONG earlier = std::min(low, high), later = std::max(low, high), last = outside - 1;
    join(first);
    if (earlier != first) join(earlier);
    if (later != earlier) join(later);
    if (last != later) join(last);
    first = outside;
  }
  if (pending > 0) GpiPolyLine(hps, pending, chunk);
}

// Whether a graph's line may be traced once per pel column: a solid line of
// normal width, of a graph in ascending x with more points than four to
// each column of the drawing area, on a raster display. Every other device
// (a bitmap, a file, a printer, a recording) gets every point.
bool TracesColumns(HPS hps, const GraphSlot* visible) {
  if (visible->lineType != LINETYPE_SOLID || options.thickLines || !visible->xAscending ||
      !(visible->pointCount > 4 * (std::fabs(chartLayout.drawingWidth) + 1)))
    return false;
  LONG technology = CAPS_TECH_UNKNOWN;
  DevQueryCaps(GpiQueryDevice(hps), CAPS_TECHNOLOGY, 1, &technology);
  return technology == CAPS_TECH_RASTER_DISPLAY;
}

// How far beyond the drawing area's left and right edges a point may lie
// and still put a mark on it: a marker's width and a thick line's, with
// room to spare.
double EdgeReach() { return std::abs(static_cast<double>(FIXEDINT(options.markerSize))) + 8 + 0.01 * chartLayout.drawingWidth; }

// The points of a graph in ascending x that can show on the drawing area:
// from the last point left of it to the first one right of it, found by
// search, so that the segments that cross its edges stay whole. The points
// beyond leave no trace on it. The slot itself when every point can show;
// otherwise a slot over the span, which notes as its range the span's x
// ends and the whole graph's y range (a range that holds its points) when
// the graph has every point finite, and no range when not.
GraphSlot VisibleSpan(const GraphSlot* slot) {
  const ChartLayout& l = chartLayout;
  double reach = EdgeReach();
  double left = DataX(l, WorldX(l, -reach)), right = DataX(l, WorldX(l, l.drawingWidth + reach));
  double low = std::min(left, right), high = std::max(left, right);
  if (!slot->xAscending || !(low <= high)) return *slot;
  const double* x = slot->xValues;
  LONG count = slot->pointCount;
  LONG first = static_cast<LONG>(std::lower_bound(x, x + count, low) - x);
  LONG end = static_cast<LONG>(std::upper_bound(x + first, x + count, high) - x);
  first = std::max<LONG>(first - 1, 0);
  end = std::min<LONG>(end + 1, count);
  if (first == 0 && end == count) return *slot;
  GraphSlot span = *slot;
  span.xValues += first;
  span.yValues += first;
  span.pointCount = end - first;
  span.rangeNoted = slot->rangeNoted && slot->allPointsFinite;
  span.pointRange = {span.xValues[0], span.xValues[span.pointCount - 1], slot->pointRange.dataYMin,
                     slot->pointRange.dataYMax};
  return span;
}

}  // namespace

void DrawGraph(HPS hps, const GraphSlot* slot, LONG toPrinter) {
  if (slot->pointCount <= 0) return;
  if (!toPrinter) GpiSetColor(hps, slot->color);
  GpiSetLineType(hps, slot->lineType);
  if (slot->markersOn) {
    SIZEF box{options.markerSize, options.markerSize};
    GpiSetMarkerBox(hps, &box);
    GpiSetMarker(hps, slot->markerSymbol);
  }
  bool line = slot->lineType != LINETYPE_INVISIBLE;
  bool markers = slot->markersOn != 0;
  // One chunk's coordinates at a time, whatever the graph's length.
  POINTL chunk[GRAPH_CHUNK];
  GraphSlot visible = VisibleSpan(slot);
  if (visible.pointCount <= 0) return;
  bool mapped = AllPointsMapped(&visible);
  // A span whose range holds more than its points is gone through when
  // that range does not map.
  if (!mapped && visible.rangeNoted && visible.pointCount != slot->pointCount) {
    visible.rangeNoted = 0;
    mapped = AllPointsMapped(&visible);
  }
  if (mapped) {
    bool columns = line && TracesColumns(hps, &visible);
    if (columns) DrawColumnLine(hps, &visible, chunk);
    DrawMappedPoints(hps, &visible, chunk, line && !columns, markers);
  } else
    DrawClippedPoints(hps, &visible, chunk, line, markers);
}
