// The directive rewrite: the graph's style as three directive lines at the
// top of its data file, the file's other lines after them unchanged. The new
// content replaces the file only once it is complete and on the disk.
#include "data/rewrite.h"

#include <cerrno>
#include <cstdio>

#include "data/datafile.h"
#include "data/line_reader.h"
#include "platform/dos/dos_replace.h"
#include "state/failure.h"

namespace {

// The keyword written for each code, indexed by colour code + 2, line type
// code - 1 and marker code. The reader maps each back to the same code.
const char colorWords[18][12] = {
    "WHITE", "BLACK", "BACKGROUND", "BLUE",     "RED",       "PINK",      "GREEN",     "CYAN",  "YELLOW",
    "NEUTRAL", "DARK_GRAY", "DARK_BLUE", "DARK_RED", "DARK_PINK", "DARK_GREEN", "DARK_CYAN", "BROWN", "PALE_GRAY",
};
const char lineTypeWords[9][16] = {
    "DOT", "SHORT_DASH", "DASH_DOT", "DOUBLE_DOT", "LONG_DASH", "DASH_DOUBLE_DOT", "SOLID", "INVISIBLE", "ALTERNATE",
};
const char markerWords[11][14] = {
    "NONE", "CROSS", "PLUS", "DIAMOND", "SQUARE", "6-POINT-STAR", "8-POINT-STAR", "SOLID_DIAMOND", "SOLID_SQUARE",
    "DOT", "CIRCLE",
};

bool InRange(LONG value, LONG low, LONG high) { return value >= low && value <= high; }

// The line end of the file's first line, as it stands in the reader's
// first buffer: a line feed, a carriage return and a line feed, or a
// carriage return; a line feed when no line ends there.
const char* FirstLineEnd(const PieceReader* reader) {
  const char* text = reader->buffer + reader->begin;
  size_t available = reader->end - reader->begin;
  size_t at = FindLineEnd(text, available);
  if (at == available || text[at] == '\n') return "\n";
  return at + 1 < available && text[at + 1] == '\n' ? "\r\n" : "\r";
}

bool WriteDirective(FileReplacement* replacement, const char* format, const char* keyword, const char* lineEnd) {
  char line[32];
  int length = snprintf(line, sizeof line, format, keyword, lineEnd);
  return WriteFileReplacement(replacement, line, (size_t)length);
}

// How many bytes of the line end the piece ends with: 2 for a carriage
// return and a line feed, 1 for either alone, 0 for none.
size_t LineEndLength(const char* piece, size_t length) {
  if (length == 0 || (piece[length - 1] != '\n' && piece[length - 1] != '\r')) return 0;
  return length > 1 && piece[length - 1] == '\n' && piece[length - 2] == '\r' ? 2 : 1;
}

// The rewrite itself; *error is set on every failure.
int Rewrite(SHORT graphNumber, int* error) {
  *error = EINVAL;
  if (graphNumber < 0 || graphNumber >= graphTable.graphCount) return 0;
  const GraphSlot* slot = &graphTable.slots[graphNumber];
  // Codes outside the tables are never stored; should one be, the file is
  // better left alone than given a keyword that reads back as another code.
  if (!InRange(slot->color, -2, 15) || !InRange(slot->lineType, 1, 9) || !InRange(slot->markerSymbol, 0, 10)) return 0;

  // The file where the graph was loaded from, whatever the current
  // directory is now; a file that is gone is not made anew. A file that is
  // no regular file leaves errno as it was.
  errno = 0;
  HFILE file;
  uint64_t size;
  if (DosOpenRead(slot->filePath, &file, &size) != NO_ERROR) {
    if (errno != 0) *error = errno;
    return 0;
  }
  PieceReader reader;
  FileReplacement replacement;
  if (!BeginPieceReader(&reader, file, 0)) {
    *error = errno != 0 ? errno : EIO;
    DosClose(file);
    return 0;
  }
  if (!BeginFileReplacement(&replacement, slot->filePath)) {
    *error = replacement.error;
    EndPieceReader(&reader);
    DosClose(file);
    return 0;
  }
  // A byte order mark stays the first thing in the file.
  if (reader.byteOrderMark) WriteFileReplacement(&replacement, "\xEF\xBB\xBF", 3);
  // The directive lines end as the file's lines do.
  const char* lineEnd = FirstLineEnd(&reader);
  WriteDirective(&replacement, "#COLOR  %s%s", colorWords[slot->color + 2], lineEnd);
  WriteDirective(&replacement, "#LINE   %s%s", lineTypeWords[slot->lineType - 1], lineEnd);
  WriteDirective(&replacement, "#MARKER %s%s", markerWords[slot->markerSymbol], lineEnd);
  // Every piece but the directives, byte for byte (zero bytes included). A
  // directive piece that ends a long line whose earlier pieces were kept
  // leaves its line end behind, so that the line does not run into the next.
  size_t length;
  bool lineBegun = false;  // some piece of the current line has been written
  while (const char* piece = ReadPiece(&reader, &length)) {
    size_t endLength = LineEndLength(piece, length);
    if (!IsDirectiveLine(piece)) {
      WriteFileReplacement(&replacement, piece, length);
      lineBegun = endLength == 0;
    } else if (endLength > 0 && lineBegun) {
      WriteFileReplacement(&replacement, piece + length - endLength, endLength);
      lineBegun = false;
    }
  }
  bool readToEnd = !reader.failed;
  int readError = errno != 0 ? errno : EIO;
  EndPieceReader(&reader);
  DosClose(file);
  if (!readToEnd) {
    *error = readError;
    AbandonFileReplacement(&replacement);
    return 0;
  }
  if (CommitFileReplacement(&replacement)) return 1;
  *error = replacement.error;
  return 0;
}

}  // namespace

int RewriteDirectives(SHORT graphNumber) {
  int error = 0;
  if (Rewrite(graphNumber, &error)) return 1;
  SetFailure(FAILURE_FILE, error);
  return 0;
}
