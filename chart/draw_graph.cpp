// Graph drawing: points mapped once into a buffer, then the line and the
// markers in calls of at most GRAPH_CHUNK points.
#include "chart/draw_graph.h"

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

}  // namespace

void DrawGraph(HPS hps, const GraphSlot* slot, LONG toPrinter) {
  LONG count = slot->pointCount;
  if (count <= 0) return;
  POINTL* pointBuffer = new (std::nothrow) POINTL[static_cast<size_t>(count)];
  if (!pointBuffer) return;
  for (LONG j = 0; j < count; ++j) pointBuffer[j] = {MapX(slot->xValues[j]), MapY(slot->yValues[j])};
  if (!toPrinter) GpiSetColor(hps, slot->color);
  GpiSetLineType(hps, slot->lineType);
  if (slot->markersOn) {
    SIZEF box{options.markerSize, options.markerSize};
    GpiSetMarkerBox(hps, &box);
    GpiSetMarker(hps, slot->markerSymbol);
  }
  bool line = slot->lineType != LINETYPE_INVISIBLE;
  if (count <= GRAPH_CHUNK) {
    if (line) {
      GpiMove(hps, &pointBuffer[0]);
      GpiPolyLine(hps, count - 1, pointBuffer + 1);
    }
    if (slot->markersOn) GpiPolyMarker(hps, count, pointBuffer);
  } else {
    if (line) {
      GpiMove(hps, &pointBuffer[0]);
      InChunks(pointBuffer, count, [hps](LONG n, const POINTL* from) { GpiPolyLine(hps, n, from); });
    }
    if (slot->markersOn) {
      InChunks(pointBuffer, count, [hps](LONG n, const POINTL* from) { GpiPolyMarker(hps, n, from); });
    }
  }
  delete[] pointBuffer;
}
