// The data file loader: line kinds, style directives, the two reading
// passes and the data range.
//
// Sections: keyword tables; line kinds and directives; the data range; the
// loader.
#include "data/datafile.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "data/line_reader.h"
#include "data/number_scan.h"
#include "data/sort.h"
#include "platform/dos/dos_exec.h"
#include "platform/dos/dos_file.h"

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

}  // namespace

// ---------------------------------------------------------------------------
// Line kinds and directives.

int IsDataLine(const char* line) {
  if (line[0] == ';' || line[0] == '#') return 0;
  for (const char* p = line; *p != '\0'; p++)
    if (*p >= '0' && *p <= '9') return 1;
  return 0;
}

int IsDirectiveLine(const char* line) {
  if (line[0] != '#') return 0;
  return strstr(line, "COLOR") != nullptr || strstr(line, "LINE") != nullptr || strstr(line, "MARKER") != nullptr;
}

int ParseDirective(const char* line) {
  if (!IsDirectiveLine(line) || graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS) return 0;
  GraphSlot* slot = &graphTable.slots[graphTable.graphCount];
  if (strstr(line, "COLOR") != nullptr) {
    slot->color = FindKeyword(line, colorKeywords, DEFAULT_COLOR);
  } else if (strstr(line, "LINE") != nullptr) {
    slot->lineType = FindKeyword(line, lineTypeKeywords, DEFAULT_LINE_TYPE);
  } else {
    slot->markerSymbol = FindKeyword(line, markerKeywords, slot->markerSymbol);
    slot->markersOn = slot->markerSymbol != 0 ? 1 : 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The data range.

void UpdateDataRange(SHORT slotNumber) {
  if (slotNumber < 0 || slotNumber >= MAX_GRAPHS) return;
  if (slotNumber == 0) {
    dataRange.dataXMin = 1.0e20;
    dataRange.dataYMin = 1.0e20;
    dataRange.dataXMax = -1.0e20;
    dataRange.dataYMax = -1.0e20;
  }
  const GraphSlot* slot = &graphTable.slots[slotNumber];
  DataRange range = dataRange;
  for (LONG i = 0; i < slot->pointCount; i++) {
    double x = slot->xValues[i];
    double y = slot->yValues[i];
    // A point with a value beyond the float range (or no number) is not
    // drawn, so it widens nothing.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    if (x > range.dataXMax) range.dataXMax = x;
    if (x < range.dataXMin) range.dataXMin = x;
    if (y > range.dataYMax) range.dataYMax = y;
    if (y < range.dataYMin) range.dataYMin = y;
  }
  dataRange = range;
  options.xFrom = range.dataXMin;
  options.xTo = range.dataXMax;
  options.yFrom = range.dataYMin;
  options.yTo = range.dataYMax;
}

// ---------------------------------------------------------------------------
// The loader.

namespace {

int lastLoadFailure = LOAD_NOT_RECOGNIZED;

static_assert(std::numeric_limits<long double>::digits >= 64, "the column sum needs a 64-bit significand");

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

// First pass: applies every directive to the slot being loaded and counts
// the data lines.
bool ReadDirectivesAndCount(PieceReader* reader, uint64_t* dataLines) {
  uint64_t count = 0;
  size_t length;
  while (const char* piece = ReadPiece(reader, &length)) {
    if (!ParseDirective(piece) && IsDataLine(piece)) count++;
  }
  *dataLines = count;
  return !reader->failed;
}

// Second pass, from the start of the file again: the numbers of the first
// `count` data lines, in file order. Values that cannot be read stay 0.
bool ReadPoints(PieceReader* reader, FilePoint* points, uint64_t count) {
  if (!RewindPieceReader(reader)) return false;
  uint64_t read = 0;
  size_t length;
  while (read < count) {
    const char* piece = ReadPiece(reader, &length);
    if (piece == nullptr) break;
    if (!IsDataLine(piece)) continue;
    ScanTwoNumbers(piece, PieceReadableBytes(reader, piece), &points[read].first, &points[read].second);
    read++;
  }
  return !reader->failed;
}

// Fills `loaded` (whose style is already set) with the file's points. The
// graph's two arrays (16 bytes a point) are all the memory a load takes
// that grows with the file: the pairs of numbers as read (8 bytes a point)
// stand in the storage of the x array, the y array serves their sort as its
// spare room, and then each pair is widened in place into its x value and
// its y value.
// A failure to get the memory is told in lastLoadFailure.
bool ReadGraph(PieceReader* reader, const char* fileName, const char* filePath, uint64_t count, GraphSlot* loaded) {
  static_assert(sizeof(FilePoint) == sizeof(double), "a pair of numbers as read takes the room of one x value");
  char* nameCopy = strdup(fileName);
  char* pathCopy = strdup(filePath);
  void* xStorage = calloc(count, sizeof(double));
  void* yStorage = malloc(count * sizeof(double));
  FilePoint* points = static_cast<FilePoint*>(xStorage);
  bool allocated = nameCopy != nullptr && pathCopy != nullptr && xStorage != nullptr && yStorage != nullptr;
  if (!allocated) lastLoadFailure = LOAD_NO_MEMORY;
  if (!allocated || !ReadPoints(reader, points, count)) {
    free(nameCopy);
    free(pathCopy);
    free(xStorage);
    free(yStorage);
    return false;
  }
  long double secondColumnSum = 0;
  for (uint64_t i = 0; i < count; i++) secondColumnSum += points[i].second;
  bool oneColumn = secondColumnSum == 0;
  if (!oneColumn) SortFilePointsByX(points, static_cast<FilePoint*>(yStorage), count);

  // Byte copies, so that no access of one type is taken to be apart from an
  // access of the other to the same bytes.
  unsigned char* xBytes = static_cast<unsigned char*>(xStorage);
  unsigned char* yBytes = static_cast<unsigned char*>(yStorage);
  for (uint64_t i = 0; i < count; i++) {
    FilePoint point;
    memcpy(&point, xBytes + i * sizeof(double), sizeof point);
    double x = oneColumn ? (double)i : point.first;
    double y = oneColumn ? point.first : point.second;
    memcpy(xBytes + i * sizeof(double), &x, sizeof x);
    memcpy(yBytes + i * sizeof(double), &y, sizeof y);
  }
  loaded->pointCount = (LONG)count;
  loaded->xValues = static_cast<double*>(xStorage);
  loaded->yValues = static_cast<double*>(yStorage);
  loaded->fileName = nameCopy;
  loaded->filePath = pathCopy;
  return true;
}

}  // namespace

int QueryLoadFailure() { return lastLoadFailure; }

int LoadDataFile(const char* fileName) {
  lastLoadFailure = LOAD_NOT_RECOGNIZED;
  if (fileName == nullptr || graphTable.graphCount < 0 || graphTable.graphCount >= MAX_GRAPHS) return 0;
  // The file is read, and later rewritten, by its full name: a file dialog
  // that moves the current directory does not move the graph's file.
  char filePath[PATH_MAX];
  APIRET named = DosQueryPathInfo(fileName, FIL_QUERYFULLNAME, filePath, sizeof filePath);
  if (named == ERROR_NOT_ENOUGH_MEMORY) lastLoadFailure = LOAD_NO_MEMORY;
  if (named != NO_ERROR) return 0;
  // One open file serves both passes. Only regular files load; opening does
  // not wait for a pipe's writer.
  PieceReader reader;
  bool opened = OpenPieceReader(&reader, filePath);
  if (opened && reader.size == 0) {
    // The editor may save the file as a new one under its name: the load
    // reads what the name stands for once the editor has ended.
    ClosePieceReader(&reader);
    EditEmptyFile(fileName);
    opened = OpenPieceReader(&reader, filePath);
  }
  if (!opened) {
    if (reader.noMemory) lastLoadFailure = LOAD_NO_MEMORY;
    return 0;
  }

  GraphSlot* slot = &graphTable.slots[graphTable.graphCount];
  // The free slot as it was, so that a failed load leaves no trace in it.
  const GraphSlot before = *slot;
  slot->lineType = DEFAULT_LINE_TYPE;
  slot->markerSymbol = DEFAULT_MARKER_SYMBOL;
  slot->markersOn = 0;
  slot->color = DEFAULT_COLOR;

  uint64_t count = 0;
  bool read = ReadDirectivesAndCount(&reader, &count) && count >= 2 &&
              count <= (uint64_t)std::numeric_limits<LONG>::max();
  GraphSlot loaded = *slot;  // the style the directives set
  bool complete = read && ReadGraph(&reader, fileName, filePath, count, &loaded);
  ClosePieceReader(&reader);
  if (!complete) {
    *slot = before;
    return 0;
  }
  *slot = loaded;
  UpdateDataRange(graphTable.graphCount);
  graphTable.graphCount++;
  graphTable.dataLoaded = 1;
  return 1;
}
