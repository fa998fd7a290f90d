// The directive rewrite: the graph's style as three directive lines at the
// top of its data file, the file's other lines after them unchanged. The new
// content replaces the file only once it is complete and on the disk.
#include "data/rewrite.h"

#include <cerrno>
#include <cstdio>

#include "data/datafile.h"
#include "data/line_reader.h"
#include "platform/dos/dos_replace.h"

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

bool WriteDirective(FileReplacement* replacement, const char* format, const char* keyword) {
  char line[32];
  int length = snprintf(line, sizeof line, format, keyword);
  return WriteFileReplacement(replacement, line, (size_t)length);
}

// The rewrite itself; *error is set on every failure.
int Rewrite(SHORT graphNumber, int* error) {
  *error = EINVAL;
  if (graphNumber < 0 || graphNumber >= graphTable.graphCount) return 0;
  const GraphSlot* slot = &graphTable.slots[graphNumber];
  // Codes outside the tables are never stored; should one be, the file is
  // better left alone than given a keyword that reads back as another code.
  if (!InRange(slot->color, -2, 15) || !InRange(slot->lineType, 1, 9) || !InRange(slot->markerSymbol, 0, 10)) return 0;

  PieceReader reader;
  // The file where the graph was loaded from, whatever the current
  // directory is now; a file that is gone is not made anew. A file that is
  // no regular file leaves errno as it was.
  errno = 0;
  if (!OpenPieceReader(&reader, slot->filePath)) {
    if (errno != 0) *error = errno;
    return 0;
  }
  FileReplacement replacement;
  if (!BeginFileReplacement(&replacement, slot->filePath)) {
    *error = replacement.error;
    ClosePieceReader(&reader);
    return 0;
  }
  WriteDirective(&replacement, "#COLOR  %s\n", colorWords[slot->color + 2]);
  WriteDirective(&replacement, "#LINE   %s\n", lineTypeWords[slot->lineType - 1]);
  WriteDirective(&replacement, "#MARKER %s\n", markerWords[slot->markerSymbol]);
  // Every piece but the directives, byte for byte (zero bytes included). A
  // directive piece that ends a long line whose earlier pieces were kept
  // leaves its line end behind, so that the line does not run into the next.
  size_t length;
  bool lineBegun = false;  // some piece of the current line has been written
  while (const char* piece = ReadPiece(&reader, &length)) {
    bool endsLine = length > 0 && piece[length - 1] == '\n';
    if (!IsDirectiveLine(piece)) {
      WriteFileReplacement(&replacement, piece, length);
      lineBegun = !endsLine;
    } else if (endsLine && lineBegun) {
      bool crlf = length > 1 && piece[length - 2] == '\r';
      WriteFileReplacement(&replacement, crlf ? "\r\n" : "\n", crlf ? 2 : 1);
      lineBegun = false;
    }
  }
  bool readToEnd = !reader.failed;
  int readError = errno != 0 ? errno : EIO;
  ClosePieceReader(&reader);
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

int RewriteDirectives(SHORT graphNumber, int* error) {
  int ignored;
  return Rewrite(graphNumber, error ? error : &ignored);
}
