// The data file loader: line kinds, style directives, the data range and
// the one reading pass, shared among threads.
//
// Sections: keyword tables; line kinds and directives; the data range; the
// loader.
#include "data/datafile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <strings.h>

#include "data/line_reader.h"
#include "data/number_scan.h"
#include "data/parallel.h"
#include "data/sort.h"
#include "platform/dos/dos_exec.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_memory.h"
#include "state/failure.h"

// ---------------------------------------------------------------------------
// Keyword tables, in the order in which they are tried. A longer keyword
// stands before every shorter one it contains ("DARK_RED" before "RED").

namespace {

struct Keyword {
  const char* word;
  LONG code;
};

const Keyword colorKeywords[] = {
    {"WHITE", -2},     {"BLACK", -1},     {"BACKGROUND", 0}, {"DARK_GRAY", 8},  {"DARK_BLUE", 9},
    {"DARK_RED", 10},  {"DARK_PINK", 11}, {"DARK_GREEN", 12}, {"DARK_CYAN", 13}, {"BROWN", 14},
    {"PALE_GRAY", 15}, {"BLUE", 1},       {"RED", 2},        {"PINK", 3},       {"GREEN", 4},
    {"CYAN", 5},       {"YELLOW", 6},     {"NEUTRAL", 7},
};

const Keyword lineTypeKeywords[] = {
    {"SHORT_DASH", 2}, {"DASH_DOT", 3},  {"DASH_DOUBLE_DOT", 6}, {"DOUBLE_DOT", 4}, {"LONG_DASH", 5},
    {"SOLID", 7},      {"INVISIBLE", 8}, {"ALTERNATE", 9},       {"DOT", 1},
};

const Keyword markerKeywords[] = {
    {"NONE", 0},          {"SOLID_DIAMOND", 7}, {"SOLID_SQUARE", 8}, {"CROSS", 1},
    {"PLUS", 2},          {"DIAMOND", 3},       {"SQUARE", 4},       {"6-POINT-STAR", 5},
    {"8-POINT-STAR", 6},  {"DOT", 9},           {"CIRCLE", 10},
};

// The code of the first keyword of the table that occurs anywhere in the
// line; `fallback` when none does.
template <size_t count>
LONG FindKeyword(const char* line, const Keyword (&table)[count], LONG fallback) {
  for (const Keyword& keyword : table)
    if (strstr(line, keyword.word) != nullptr) return keyword.code;
  return fallback;
}

struct KeywordTable {
  const Keyword* keywords;
  size_t count;
};
const KeywordTable styleTables[] = {{colorKeywords, std::size(colorKeywords)},
                                    {lineTypeKeywords, std::size(lineTypeKeywords)},
                                    {markerKeywords, std::size(markerKeywords)}};

}  // namespace

// ---------------------------------------------------------------------------
// Line kinds and directives.

int FindStyleKeyword(int style, const char* word, LONG* code) {
  if (style < STYLE_COLOR || style > STYLE_MARKER) return 0;
  const KeywordTable& table = styleTables[style];
  for (size_t i = 0; i < table.count; i++)
    if (strcasecmp(word, table.keywords[i].word) == 0) {
      *code = table.keywords[i].code;
      return 1;
    }
  return 0;
}

const char* StyleKeywordAt(int style, size_t index) {
  if (style < STYLE_COLOR || style > STYLE_MARKER || index >= styleTables[style].count) return nullptr;
  return styleTables[style].keywords[index].word;
}

int IsDataLine(const char* line) {
  if (line[0] == ';' || line[0] == '#') return 0;
  for (const char* p = line; *p != '\0'; p++)
    if (*p >= '0' && *p <= '9') return 1;
  return 0;
}

BOOL HoldsDataLine(const char* text, ULONG length) {
  char piece[PIECE_LENGTH_MAX + 1];
  for (size_t at = 0; at < length;) {
    size_t pieceLength = 0;
    while (pieceLength < PIECE_LENGTH_MAX && at + pieceLength < length) {
      char c = text[at + pieceLength++];
      if (c == '\n' || c == '\r') break;
    }
    memcpy(piece, text + at, pieceLength);
    piece[pieceLength] = '\0';
    if (IsDataLine(piece)) return 1;
    at += pieceLength;
  }
  return 0;
}

int IsDirectiveLine(const char* line) {
  if (line[0] != '#') return 0;
  return strstr(line, "COLOR") != nullptr || strstr(line, "LINE") != nullptr || strstr(line, "MARKER") != nullptr;
}

namespace {

// What the directives of a stretch of the file set, applied in file order:
// each field is the code of the last directive of its kind that gave one,
// or NO_CHANGE. A marker directive without a keyword changes no code but
// still sets markersOn from the marker.
constexpr LONG NO_CHANGE = std::numeric_limits<LONG>::min();
struct StyleChange {
  LONG color;
  LONG lineType;
  LONG markerSymbol;
  int markerSeen;  // some marker directive stands in the stretch
};

constexpr StyleChange noStyleChange = {NO_CHANGE, NO_CHANGE, NO_CHANGE, 0};

// Adds a line to the changes; false, with nothing changed, for a line that
// is no directive.
bool AddDirective(StyleChange* change, const char* line) {
  if (!IsDirectiveLine(line)) return false;
  if (strstr(line, "COLOR") != nullptr) {
    change->color = FindKeyword(line, colorKeywords, DEFAULT_COLOR);
  } else if (strstr(line, "LINE") != nullptr) {
    change->lineType = FindKeyword(line, lineTypeKeywords, DEFAULT_LINE_TYPE);
  } else {
    change->markerSymbol = FindKeyword(line, markerKeywords, change->markerSymbol);
    change->markerSeen = 1;
  }
  return true;
}

// The changes of a stretch followed by those of the next stretch.
void FollowStyleChange(StyleChange* change, const StyleChange& next) {
  if (next.color != NO_CHANGE) change->color = next.color;
  if (next.lineType != NO_CHANGE) change->lineType = next.lineType;
  if (next.markerSymbol != NO_CHANGE) change->markerSymbol = next.markerSymbol;
  change->markerSeen |= next.markerSeen;
}

void ApplyStyleChange(GraphSlot* slot, const StyleChange& change) {
  if (change.color != NO_CHANGE) slot->color = change.color;
  if (change.lineType != NO_CHANGE) slot->lineType = change.lineType;
  if (change.markerSymbol != NO_CHANGE) slot->markerSymbol = change.markerSymbol;
  if (change.markerSeen) slot->markersOn = slot->markerSymbol != 0 ? 1 : 0;
}

}  // namespace

int ParseDirective(const char* line) {
  if (graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS) return 0;
  StyleChange change = noStyleChange;
  if (!AddDirective(&change, line)) return 0;
  ApplyStyleChange(&graphTable.slots[graphTable.graphCount], change);
  return 1;
}

// ---------------------------------------------------------------------------
// The data range.

namespace {

// A graph at least this long has its range found by several threads.
constexpr LONG PARALLEL_RANGE_MIN = LONG(1) << 20;

// Where slice `slice` of `count` slices of `length` things begins: at
// length x slice / count, worked out without overflow.
uint64_t SliceBegin(uint64_t length, int count, int slice) {
  uint64_t whole = length / (uint64_t)count, rest = length % (uint64_t)count;
  return whole * (uint64_t)slice + rest * (uint64_t)slice / (uint64_t)count;
}

// The range widened by `next`, with the comparisons of a point: the first
// of equal extremes stays, so folding slices in order gives what folding
// their points in order gives.
void WidenRange(DataRange* range, const DataRange& next) {
  if (next.dataXMax > range->dataXMax) range->dataXMax = next.dataXMax;
  if (next.dataXMin < range->dataXMin) range->dataXMin = next.dataXMin;
  if (next.dataYMax > range->dataYMax) range->dataYMax = next.dataYMax;
  if (next.dataYMin < range->dataYMin) range->dataYMin = next.dataYMin;
}

// The range of no point, which every point widens.
constexpr DataRange emptyRange = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

// A point with a value beyond the float range (or no number) is not drawn,
// so it widens nothing. Whether it widened the range.
bool WidenRangeByPoint(DataRange* range, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  WidenRange(range, DataRange{x, x, y, y});
  return true;
}

// The range of points `begin` to `end` of the slot.
DataRange RangeOfPoints(const GraphSlot* slot, uint64_t begin, uint64_t end) {
  DataRange range = emptyRange;
  for (uint64_t i = begin; i < end; i++) WidenRangeByPoint(&range, slot->xValues[i], slot->yValues[i]);
  return range;
}

// Folds the ranges of `slices` parts of slot `slotNumber`, in their order,
// into the data range (which slot 0 first resets) and copies it into the
// axis fields of the options.
void FoldSlotRange(SHORT slotNumber, const DataRange* parts, int slices) {
  if (slotNumber == 0) {
    dataRange.dataXMin = 1.0e20;
    dataRange.dataYMin = 1.0e20;
    dataRange.dataXMax = -1.0e20;
    dataRange.dataYMax = -1.0e20;
  }
  DataRange range = dataRange;
  for (int i = 0; i < slices; i++) WidenRange(&range, parts[i]);
  dataRange = range;
  CopyDataRangeToOptions();
}

}  // namespace

void CopyDataRangeToOptions() {
  options.xFrom = dataRange.dataXMin;
  options.xTo = dataRange.dataXMax;
  options.yFrom = dataRange.dataYMin;
  options.yTo = dataRange.dataYMax;
}

void RefoldDataRange() {
  for (SHORT i = 0; i < graphTable.graphCount; i++) {
    const GraphSlot& slot = graphTable.slots[i];
    if (slot.rangeNoted) FoldSlotRange(i, &slot.pointRange, 1);
    else UpdateDataRange(i);
  }
}

void UpdateDataRange(SHORT slotNumber) {
  if (slotNumber < 0 || slotNumber >= MAX_GRAPHS) return;
  const GraphSlot* slot = &graphTable.slots[slotNumber];
  uint64_t count = slot->pointCount > 0 ? (uint64_t)slot->pointCount : 0;
  int slices = slot->pointCount >= PARALLEL_RANGE_MIN ? UsableThreadCount() : 1;
  DataRange parts[PARALLEL_THREADS_MAX];
  RunInParallel(slices, [&](int i) {
    parts[i] = RangeOfPoints(slot, SliceBegin(count, slices, i), SliceBegin(count, slices, i + 1));
  });
  FoldSlotRange(slotNumber, parts, slices);
}

// ---------------------------------------------------------------------------
// The loader. The file is read once, cut into chunks that each start after a
// line feed (the start of a line, so of a piece, whatever came before); each
// chunk is read and scanned by a thread of its own into blocks of pairs of
// numbers, and the chunks' counts, directives and points are then put
// together in file order.

namespace {

// Whether the last data file LoadDataFile or ReloadDataFile read had one
// column.
int lastOneColumn = 0;

static_assert(std::numeric_limits<long double>::digits >= 64, "the column sum needs a 64-bit significand");
static_assert(std::numeric_limits<double>::digits == 53, "the chunks' sums are doubles");

// A file shorter than this per chunk is read by fewer threads: starting a
// thread must cost little next to scanning its chunk.
constexpr uint64_t CHUNK_BYTES_MIN = uint64_t(1) << 18;

// The pairs of numbers of a chunk, block after block. A block is a memory
// object of its own, so that all of it goes back to the system once its
// pairs are moved: a block costs only the pages written.
constexpr size_t BLOCK_POINTS = size_t(1) << 20;
struct PointBlock {
  PointBlock* next;
  size_t count;
  FilePoint points[BLOCK_POINTS];
};

// One chunk: its nominal byte range and, once scanned, what it holds. The
// chunk really starts at the first place of its range that follows a line
// feed (the first chunk at the start of the file; a range with no such
// place holds nothing) and ends where the next chunk starts: at the first
// such place from its nominal end on, or at the end of the file for the
// last one.
struct Chunk {
  HFILE file;
  uint64_t start;
  uint64_t end;
  int first;
  int last;
  uint64_t dataLines;
  StyleChange style;
  double secondSum;        // of the second numbers, in file order
  double secondMagnitude;  // of their magnitudes
  PointBlock* firstBlock;
  PointBlock* lastBlock;
  uint64_t lineEnds;   // pieces that end a line
  uint64_t extraLine;  // of the first data line with more than its numbers, from 1 in the chunk; 0 when none
  int failed;    // a read failed
  int noMemory;  // memory for the reader or the points could not be had
};

// Runs the system editor on the file and waits for it to end. Whether it
// ran is not looked at: the load goes on with what the file then holds.
void EditEmptyFile(const char* fileName) {
  size_t nameLength = strlen(fileName);
  // "e", NUL, the file name, NUL, NUL.
  char* arguments = static_cast<char*>(malloc(nameLength + 5));
  if (arguments == nullptr) return;
  memcpy(arguments, "e", 2);
  memcpy(arguments + 2, fileName, nameLength + 1);
  arguments[nameLength + 3] = '\0';
  char failedModule[CCHMAXPATH];
  RESULTCODES result;
  DosExecPgm(failedModule, sizeof failedModule, EXEC_SYNC, arguments, nullptr, &result, "E.EXE");
  free(arguments);
}

// The place for the chunk's next pair; null when no block can be had.
FilePoint* NextPoint(Chunk* chunk) {
  PointBlock* block = chunk->lastBlock;
  if (block == nullptr || block->count == BLOCK_POINTS) {
    PVOID memory;
    if (DosAllocMem(&memory, sizeof(PointBlock), PAG_READ | PAG_WRITE | PAG_COMMIT) != NO_ERROR) return nullptr;
    PointBlock* added = static_cast<PointBlock*>(memory);
    added->next = nullptr;
    added->count = 0;
    if (block != nullptr) block->next = added;
    else chunk->firstBlock = added;
    chunk->lastBlock = block = added;
  }
  return &block->points[block->count++];
}

// Whether only white space follows in the piece.
bool IsBlankRest(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) text++;
  return *text == '\0';
}

// Reads the chunk piece by piece: the directives go into its style, the
// data lines into its pairs (a value that cannot be read is 0).
void ScanChunk(Chunk* chunk) {
  PieceReader reader;
  if (!BeginPieceReader(&reader, chunk->file, chunk->start > 0 ? chunk->start - 1 : 0)) {
    chunk->noMemory = 1;
    return;
  }
  bool begun = chunk->first || (chunk->end > 0 && SkipPastLineFeed(&reader, chunk->end - 1));
  size_t length;
  while (begun) {
    const char* piece = ReadPiece(&reader, &length);
    if (piece == nullptr) break;
    if (!AddDirective(&chunk->style, piece) && IsDataLine(piece)) {
      FilePoint* point = NextPoint(chunk);
      if (point == nullptr) {
        chunk->noMemory = 1;
        break;
      }
      point->first = point->second = 0;
      const char* end;
      ScanTwoNumbers(piece, PieceReadableBytes(&reader, piece), &point->first, &point->second, &end);
      if (chunk->extraLine == 0 && !IsBlankRest(end)) chunk->extraLine = chunk->lineEnds + 1;
      chunk->secondSum += point->second;
      chunk->secondMagnitude += std::fabs(point->second);
      chunk->dataLines++;
    }
    chunk->lineEnds += piece[length - 1] == '\n' || piece[length - 1] == '\r';
    if (!chunk->last && piece[length - 1] == '\n' && PieceReaderOffset(&reader) >= chunk->end) break;
  }
  chunk->failed = reader.failed;
  EndPieceReader(&reader);
}

// Whether the file has one column: the sum of its second numbers, added in
// file order in long double, is 0. A sum of n numbers differs from their
// exact sum by at most about n u times the sum of their magnitudes, in
// every order of the additions (u = 2^-64 in long double, 2^-53 in double;
// n below 2^31). So the chunks' sums in double, added in chunk order, lie
// within about 2^-22 of the magnitudes' total of the exact sum, and the sum
// in file order within 2^-32 of it: a total above 2^-20 of the magnitudes'
// total shows that the sum in file order is not 0, and no second number
// but 0 shows that it is. Otherwise the numbers are added again in file
// order.
bool HasOneColumn(const Chunk* chunks, int chunkCount, const FilePoint* points, uint64_t count) {
  double total = 0, magnitude = 0;
  for (int i = 0; i < chunkCount; i++) {
    total += chunks[i].secondSum;
    magnitude += chunks[i].secondMagnitude;
  }
  if (magnitude == 0) return true;
  if (std::fabs(total) > std::ldexp(magnitude, -20)) return false;
  long double secondColumnSum = 0;
  for (uint64_t i = 0; i < count; i++) secondColumnSum += points[i].second;
  return secondColumnSum == 0;
}

// Copies the chunk's pairs to `points` (when given) and frees its blocks.
void TakeBlocks(Chunk* chunk, FilePoint* points) {
  PointBlock* block = chunk->firstBlock;
  while (block != nullptr) {
    if (points != nullptr) {
      memcpy(points, block->points, block->count * sizeof(FilePoint));
      points += block->count;
    }
    PointBlock* next = block->next;
    DosFreeMem(block);
    block = next;
  }
  chunk->firstBlock = chunk->lastBlock = nullptr;
}

// How many chunks a file of `size` bytes is cut into.
int ChunkCountFor(uint64_t size) {
  uint64_t count = size / CHUNK_BYTES_MIN;
  int threads = UsableThreadCount();
  if (count > (uint64_t)threads) count = (uint64_t)threads;
  return count > 1 ? (int)count : 1;
}

// Reads the file's graph into read->slot, whose style is the default one, in
// `chunkCount` chunks (at most PARALLEL_THREADS_MAX), with as many threads
// for the sort and the widening, which notes the range of its points in the
// slot as it goes. The graph's two arrays (16 bytes a point) are all the
// memory a load takes that grows with the file: the chunks' pairs (8 bytes
// a point) are moved into the storage of the x array block by block, the y
// array then serves their sort as its spare room, and then each pair is
// widened in place into its x value and its y value. A failure for want
// of memory is told in read->failure.
bool ReadGraph(HFILE file, uint64_t size, int chunkCount, const char* fileName, const char* filePath,
               DataFileRead* read) {
  static_assert(sizeof(FilePoint) == sizeof(double), "a pair of numbers as read takes the room of one x value");
  Chunk chunks[PARALLEL_THREADS_MAX];
  for (int i = 0; i < chunkCount; i++) {
    chunks[i] = Chunk{};
    chunks[i].file = file;
    chunks[i].start = SliceBegin(size, chunkCount, i);
    chunks[i].end = SliceBegin(size, chunkCount, i + 1);
    chunks[i].first = i == 0;
    chunks[i].last = i == chunkCount - 1;
    chunks[i].style = noStyleChange;
  }
  // Each thread scans into a copy of its chunk on its own stack: the chunks
  // lie side by side, and a count written for every line into a cache line
  // that the neighbouring chunk's thread writes too would keep moving that
  // line between the processors.
  RunInParallel(chunkCount, [&](int i) {
    Chunk own = chunks[i];
    ScanChunk(&own);
    chunks[i] = own;
  });

  uint64_t count = 0, lineEnds = 0;
  read->extraLine = 0;
  uint64_t firstPoint[PARALLEL_THREADS_MAX];
  bool failed = false, noMemory = false;
  StyleChange style = noStyleChange;
  for (int i = 0; i < chunkCount; i++) {
    firstPoint[i] = count;
    count += chunks[i].dataLines;
    failed = failed || chunks[i].failed;
    noMemory = noMemory || chunks[i].noMemory;
    FollowStyleChange(&style, chunks[i].style);
    if (read->extraLine == 0 && chunks[i].extraLine != 0) read->extraLine = lineEnds + chunks[i].extraLine;
    lineEnds += chunks[i].lineEnds;
  }
  bool whole = !failed && !noMemory && count >= 2 && count <= (uint64_t)std::numeric_limits<LONG>::max();
  char* nameCopy = whole ? strdup(fileName) : nullptr;
  char* pathCopy = whole ? strdup(filePath) : nullptr;
  void* xStorage = whole ? malloc(count * sizeof(double)) : nullptr;
  FilePoint* points = static_cast<FilePoint*>(xStorage);
  bool placed = nameCopy != nullptr && pathCopy != nullptr && xStorage != nullptr;
  RunInParallel(chunkCount, [&](int i) { TakeBlocks(&chunks[i], placed ? points + firstPoint[i] : nullptr); });
  void* yStorage = placed ? malloc(count * sizeof(double)) : nullptr;
  if (yStorage == nullptr) {
    // A file that was read whole failed here for want of memory.
    if (noMemory || whole) read->failure = FAILURE_NO_MEMORY_FOR_FILE;
    free(nameCopy);
    free(pathCopy);
    free(xStorage);
    return false;
  }

  bool oneColumn = HasOneColumn(chunks, chunkCount, points, count);
  read->oneColumn = oneColumn;
  if (!oneColumn) SortFilePointsByX(points, static_cast<FilePoint*>(yStorage), count, chunkCount);

  // Byte copies, so that no access of one type is taken to be apart from an
  // access of the other to the same bytes.
  unsigned char* xBytes = static_cast<unsigned char*>(xStorage);
  unsigned char* yBytes = static_cast<unsigned char*>(yStorage);
  // Each slice's range is found as its points are widened.
  DataRange sliceRanges[PARALLEL_THREADS_MAX];
  bool sliceFinite[PARALLEL_THREADS_MAX];
  bool sliceAscending[PARALLEL_THREADS_MAX];
  RunInParallel(chunkCount, [&](int slice) {
    DataRange range = emptyRange;
    bool finite = true;
    bool ascending = true;
    double previous = -HUGE_VAL;
    // The ends are worked out once: the byte stores below may, as far as
    // the compiler knows, change the count they come from.
    size_t end = SliceBegin(count, chunkCount, slice + 1);
    for (size_t i = SliceBegin(count, chunkCount, slice); i < end; i++) {
      FilePoint point;
      memcpy(&point, xBytes + i * sizeof(double), sizeof point);
      double x = oneColumn ? (double)i : point.first;
      double y = oneColumn ? point.first : point.second;
      memcpy(xBytes + i * sizeof(double), &x, sizeof x);
      memcpy(yBytes + i * sizeof(double), &y, sizeof y);
      finite &= WidenRangeByPoint(&range, x, y);
      ascending &= x >= previous && x < HUGE_VAL;
      previous = x;
    }
    sliceRanges[slice] = range;
    sliceFinite[slice] = finite;
    sliceAscending[slice] = ascending;
  });
  GraphSlot* loaded = &read->slot;
  loaded->pointRange = emptyRange;
  loaded->allPointsFinite = 1;
  for (int i = 0; i < chunkCount; i++) {
    WidenRange(&loaded->pointRange, sliceRanges[i]);
    loaded->allPointsFinite &= sliceFinite[i];
  }
  loaded->rangeNoted = 1;
  // The slices are in order each; so is the whole where each slice starts
  // at or above the end of the one before.
  loaded->xAscending = 1;
  for (int i = 0; i < chunkCount; i++) {
    size_t begin = SliceBegin(count, chunkCount, i);
    bool follows = true;
    if (i > 0 && begin > 0 && begin < count) {
      double before, first;
      memcpy(&before, xBytes + (begin - 1) * sizeof(double), sizeof before);
      memcpy(&first, xBytes + begin * sizeof(double), sizeof first);
      follows = first >= before;
    }
    if (!sliceAscending[i] || !follows) loaded->xAscending = 0;
  }
  ApplyStyleChange(loaded, style);
  loaded->pointCount = (LONG)count;
  loaded->xValues = static_cast<double*>(xStorage);
  loaded->yValues = static_cast<double*>(yStorage);
  loaded->fileName = nameCopy;
  loaded->filePath = pathCopy;
  return true;
}

}  // namespace

int ReadDataFile(const char* fileName, int chunkCount, DataFileRead* read) {
  read->slot = GraphSlot{};
  read->slot.lineType = DEFAULT_LINE_TYPE;
  read->slot.markerSymbol = DEFAULT_MARKER_SYMBOL;
  read->slot.color = DEFAULT_COLOR;
  read->failure = FAILURE_FILE_FORMAT;
  if (fileName == nullptr) return 0;
  // The file is read, and later rewritten, by its full name: a file dialog
  // that moves the current directory does not move the graph's file.
  char filePath[PATH_MAX];
  APIRET named = DosQueryPathInfo(fileName, FIL_QUERYFULLNAME, filePath, sizeof filePath);
  if (named == ERROR_NOT_ENOUGH_MEMORY) read->failure = FAILURE_NO_MEMORY_FOR_FILE;
  if (named != NO_ERROR) return 0;
  // Only regular files load; opening does not wait for a pipe's writer.
  HFILE file;
  uint64_t size = 0;
  if (DosOpenRead(filePath, &file, &size) != NO_ERROR) return 0;
  if (size == 0) {
    DosClose(file);
    read->failure = FAILURE_EMPTY_FILE;
    return 0;
  }
  if (chunkCount <= 0) chunkCount = ChunkCountFor(size);
  if (chunkCount > PARALLEL_THREADS_MAX) chunkCount = PARALLEL_THREADS_MAX;
  bool complete = ReadGraph(file, size, chunkCount, fileName, filePath, read);
  DosClose(file);
  return complete ? 1 : 0;
}

int AddReadGraph(GraphSlot* slot) {
  if (graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS) {
    free(slot->xValues);
    free(slot->yValues);
    free(slot->fileName);
    free(slot->filePath);
    return 0;
  }
  graphTable.slots[graphTable.graphCount] = *slot;
  FoldSlotRange(graphTable.graphCount, &slot->pointRange, 1);
  graphTable.graphCount++;
  graphTable.dataLoaded = 1;
  return 1;
}

int LoadDataFileInChunks(const char* fileName, int chunkCount) {
  if (fileName == nullptr || graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS) {
    SetFailure(FAILURE_FILE_FORMAT, 0);
    return 0;
  }
  DataFileRead read;
  int done = ReadDataFile(fileName, chunkCount, &read);
  if (!done && read.failure == FAILURE_EMPTY_FILE) {
    // The editor may save the file as a new one under its name: the load
    // reads what the name stands for once the editor has ended.
    EditEmptyFile(fileName);
    done = ReadDataFile(fileName, chunkCount, &read);
  }
  if (!done) {
    // A file the editor left empty is not recognised either.
    bool noMemory = read.failure == FAILURE_NO_MEMORY_FOR_FILE;
    SetFailure(noMemory ? FAILURE_NO_MEMORY_FOR_FILE : FAILURE_FILE_FORMAT, noMemory ? ENOMEM : 0);
    return 0;
  }
  lastOneColumn = read.oneColumn;
  return AddReadGraph(&read.slot);
}

int LoadDataFile(const char* fileName) { return LoadDataFileInChunks(fileName, 0); }


int QueryLoadOneColumn() { return lastOneColumn; }

int ReloadDataFile(GraphSlot* slot, uint64_t* sizeRead) {
  HFILE file;
  uint64_t size = 0;
  bool opened = slot->filePath != nullptr && DosOpenRead(slot->filePath, &file, &size) == NO_ERROR;
  if (opened && sizeRead != nullptr) *sizeRead = size;
  DataFileRead read{};
  read.failure = FAILURE_FILE_FORMAT;
  bool complete = opened && size > 0 && ReadGraph(file, size, ChunkCountFor(size), slot->fileName, slot->filePath, &read);
  if (opened) DosClose(file);
  if (!complete) {
    bool noMemory = read.failure == FAILURE_NO_MEMORY_FOR_FILE;
    SetFailure(noMemory ? FAILURE_NO_MEMORY_FOR_FILE : FAILURE_FILE_FORMAT, noMemory ? ENOMEM : 0);
    return 0;
  }
  lastOneColumn = read.oneColumn;
  free(read.slot.fileName);
  free(read.slot.filePath);
  free(slot->xValues);
  free(slot->yValues);
  slot->pointCount = read.slot.pointCount;
  slot->xValues = read.slot.xValues;
  slot->yValues = read.slot.yValues;
  slot->pointRange = read.slot.pointRange;
  slot->allPointsFinite = read.slot.allPointsFinite;
  slot->rangeNoted = read.slot.rangeNoted;
  return 1;
}

int ReadAppendedDataLines(const char* filePath, uint64_t from, uint64_t limit, FilePoint** points, size_t* count,
                          uint64_t* to) {
  *points = nullptr;
  *count = 0;
  *to = from;
  HFILE file;
  uint64_t size = 0;
  if (DosOpenRead(filePath, &file, &size) != NO_ERROR) return 0;
  PieceReader reader;
  if (!BeginPieceReader(&reader, file, from)) {
    DosClose(file);
    return 0;
  }
  size_t capacity = 0, length, lineCount = 0;
  bool complete = true;
  while (const char* piece = ReadPiece(&reader, &length)) {
    if (PieceReaderOffset(&reader) > limit) break;  // written after the look at the file
    if (IsDataLine(piece)) {
      if (*count == capacity) {
        capacity = capacity ? 2 * capacity : 256;
        FilePoint* grown = static_cast<FilePoint*>(realloc(*points, capacity * sizeof(FilePoint)));
        if (grown == nullptr) {
          complete = false;
          break;
        }
        *points = grown;
      }
      FilePoint& point = (*points)[(*count)++];
      point.first = point.second = 0;
      ScanTwoNumbers(piece, PieceReadableBytes(&reader, piece), &point.first, &point.second);
    }
    // Only whole lines count: the points of a line are kept once it has ended.
    if (piece[length - 1] == '\n' || piece[length - 1] == '\r') {
      *to = PieceReaderOffset(&reader);
      lineCount = *count;
    }
  }
  complete = complete && !reader.failed;
  EndPieceReader(&reader);
  DosClose(file);
  *count = lineCount;
  if (!complete) {
    free(*points);
    *points = nullptr;
    *count = 0;
  }
  return complete ? 1 : 0;
}
