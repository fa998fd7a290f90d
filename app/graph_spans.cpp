// The spans of a loaded graph, found by several threads for a long one.
#include "app/graph_spans.h"

#include <algorithm>
#include <cstdint>

#include "chart/draw_graph.h"
#include "data/parallel.h"

namespace {

// A graph at least this long has its spans found by several threads.
constexpr LONG PARALLEL_SPAN_MIN = LONG(1) << 20;

// Where slice `slice` of `count` slices of `length` points begins.
LONG SliceStart(LONG length, int count, int slice) {
  return static_cast<LONG>(static_cast<int64_t>(length) * slice / count);
}

// The span of two runs of values as one: a value that is not finite in
// either leaves the whole not finite.
ValueSpan Join(ValueSpan a, ValueSpan b) {
  return {std::min(a.low, b.low), std::max(a.high, b.high), a.finite && b.finite};
}

}  // namespace

void NoteGraphSpans(GraphSlot* slot) {
  LONG count = slot->pointCount;
  int slices = count >= PARALLEL_SPAN_MIN ? UsableThreadCount() : 1;
  ValueSpan x[PARALLEL_THREADS_MAX], y[PARALLEL_THREADS_MAX];
  RunInParallel(slices, [&](int i) {
    LONG start = SliceStart(count, slices, i), length = SliceStart(count, slices, i + 1) - start;
    x[i] = SpanOfValues(slot->xValues + start, length);
    y[i] = SpanOfValues(slot->yValues + start, length);
  });
  for (int i = 1; i < slices; i++) {
    x[0] = Join(x[0], x[i]);
    y[0] = Join(y[0], y[i]);
  }
  slot->xSpan = x[0];
  slot->ySpan = y[0];
  slot->spansNoted = 1;
}
