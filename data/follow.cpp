// Following a graph's file: appended lines, rewrites and replacements.
#include "data/follow.h"

#include <cmath>
#include <cstdlib>

#include "data/datafile.h"
#include "data/sort.h"
#include "data/table.h"
#include "platform/dos/dos_read.h"
#include "platform/dos/dos_watch.h"

namespace {

// Past the last line end among the first `size` bytes of the file; 0 when
// there is none.
uint64_t LastLineEnd(const char* filePath, uint64_t size) {
  HFILE file;
  uint64_t length = 0;
  if (DosOpenRead(filePath, &file, &length) != NO_ERROR) return 0;
  if (size > length) size = length;
  char buffer[4096];
  uint64_t end = size, found = 0;
  while (end > 0 && found == 0) {
    uint64_t begin = end > sizeof buffer ? end - sizeof buffer : 0;
    ULONG got = 0;
    if (DosReadAt(file, begin, buffer, (ULONG)(end - begin), &got) != NO_ERROR || got != end - begin) break;
    for (uint64_t i = end - begin; i > 0 && found == 0; i--)
      if (buffer[i - 1] == '\n' || buffer[i - 1] == '\r') found = begin + i;
    end = begin;
  }
  DosClose(file);
  return found;
}

// Adds points behind the slot's, widening its noted range.
bool AddPoints(GraphSlot* slot, const double* x, const double* y, size_t count) {
  if (count == 0) return true;
  size_t total = (size_t)slot->pointCount + count;
  double* xs = static_cast<double*>(realloc(slot->xValues, total * sizeof(double)));
  if (xs != nullptr) slot->xValues = xs;
  double* ys = xs != nullptr ? static_cast<double*>(realloc(slot->yValues, total * sizeof(double))) : nullptr;
  if (ys != nullptr) slot->yValues = ys;
  if (xs == nullptr || ys == nullptr) return false;
  for (size_t i = 0; i < count; i++) {
    size_t at = (size_t)slot->pointCount + i;
    xs[at] = x[i];
    ys[at] = y[i];
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) {
      slot->allPointsFinite = 0;
      continue;
    }
    DataRange& r = slot->pointRange;
    if (x[i] > r.dataXMax) r.dataXMax = x[i];
    if (x[i] < r.dataXMin) r.dataXMin = x[i];
    if (y[i] > r.dataYMax) r.dataYMax = y[i];
    if (y[i] < r.dataYMin) r.dataYMin = y[i];
  }
  slot->pointCount = (LONG)total;
  return true;
}

// Whether the points continue the slot's order of x: a sort of all of
// them would leave them where they are.
bool ContinuesOrder(const GraphSlot* slot, const double* x, size_t count) {
  double last = slot->pointCount > 0 ? slot->xValues[slot->pointCount - 1] : -INFINITY;
  for (size_t i = 0; i < count; i++) {
    if (std::isnan(x[i]) || std::isnan(last) || x[i] < last) return false;
    last = x[i];
  }
  return true;
}

// The appended lines of a data file, or of a table, as points; false when
// they cannot simply be added.
bool ReadAppended(const GraphSlot* slot, const FollowMark* mark, uint64_t limit, double** x, double** y, size_t* count,
                  uint64_t* rows, uint64_t* to) {
  if (slot->tableSeparator != 0)
    return ReadAppendedTableRows(slot, mark->rows, mark->readTo, limit, x, y, count, rows, to) != 0;
  FilePoint* points;
  if (!ReadAppendedDataLines(slot->filePath, mark->readTo, limit, &points, count, to)) return false;
  *rows = *count;
  *x = static_cast<double*>(malloc((*count ? *count : 1) * sizeof(double)));
  *y = static_cast<double*>(malloc((*count ? *count : 1) * sizeof(double)));
  bool done = *x != nullptr && *y != nullptr;
  for (size_t i = 0; done && i < *count; i++) {
    // One column stays one only while the second numbers are all 0.
    if (mark->oneColumn && points[i].second != 0) done = false;
    (*x)[i] = mark->oneColumn ? (double)(mark->rows + i) : points[i].first;
    (*y)[i] = mark->oneColumn ? points[i].first : points[i].second;
  }
  free(points);
  if (!done) {
    free(*x);
    free(*y);
    *x = *y = nullptr;
  }
  return done;
}

}  // namespace

void BeginFollowMark(SHORT slotNumber, uint64_t sizeRead, FollowMark* mark) {
  const GraphSlot* slot = &graphTable.slots[slotNumber];
  FILEIDENTITY identity{};
  *mark = FollowMark{};
  if (DosQueryFileIdentity(slot->filePath, &identity) != NO_ERROR) return;
  mark->known = 1;
  mark->device = identity.device;
  mark->number = identity.number;
  mark->size = sizeRead;
  mark->readTo = LastLineEnd(slot->filePath, sizeRead);
  mark->partial = mark->readTo < sizeRead;
  if (slot->tableSeparator != 0) {
    TableLeftOut leftOut;
    QueryTableLeftOut(&leftOut);
    mark->rows = leftOut.rowsRead;
  } else {
    mark->oneColumn = QueryLoadOneColumn();
    mark->rows = (uint64_t)slot->pointCount;
  }
}

int FollowGraph(SHORT slotNumber, FollowMark* mark) {
  GraphSlot* slot = &graphTable.slots[slotNumber];
  FILEIDENTITY identity;
  if (DosQueryFileIdentity(slot->filePath, &identity) != NO_ERROR) return FOLLOW_GONE;
  bool same = mark->known && identity.device == mark->device && identity.number == mark->number;
  if (same && identity.cbFile == mark->size) return FOLLOW_UNCHANGED;
  if (same && identity.cbFile > mark->size && !mark->partial) {
    double *x, *y;
    size_t count;
    uint64_t rows, to;
    if (ReadAppended(slot, mark, identity.cbFile, &x, &y, &count, &rows, &to)) {
      bool added = ContinuesOrder(slot, x, count) && AddPoints(slot, x, y, count);
      free(x);
      free(y);
      if (added) {
        mark->size = identity.cbFile;
        mark->readTo = to;
        mark->rows += rows;
        return count > 0 ? FOLLOW_APPENDED : FOLLOW_UNCHANGED;
      }
    }
  }
  // Rewritten, shortened, replaced, or appended to out of order: whole.
  uint64_t sizeRead = 0;
  if (!ReloadGraph(slotNumber, &sizeRead)) {
    // Told once: the same file is not tried again until it changes.
    mark->known = 1;
    mark->device = identity.device;
    mark->number = identity.number;
    mark->size = identity.cbFile;
    mark->partial = 1;
    return FOLLOW_FAILED;
  }
  BeginFollowMark(slotNumber, sizeRead, mark);
  return FOLLOW_RELOADED;
}
