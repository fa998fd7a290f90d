// Finding a point's line in its data file.
#include "data/point_line.h"

#include "data/datafile.h"
#include "data/line_reader.h"
#include "data/number_scan.h"
#include "platform/dos/dos_read.h"

LONG FindPointLine(const GraphSlot* slot, LONG index) {
  if (!slot->filePath || index < 0 || index >= slot->pointCount) return 0;
  double x = slot->xValues[index], y = slot->yValues[index];
  HFILE file;
  uint64_t size;
  if (DosOpenRead(slot->filePath, &file, &size) != NO_ERROR) return 0;
  PieceReader reader;
  if (!BeginPieceReader(&reader, file, 0)) {
    DosClose(file);
    return 0;
  }
  // A line with both numbers ends the search; the one that a file of one
  // column gives the point is taken only when none has them.
  LONG line = 1, found = 0, oneColumn = 0;
  double dataPieces = 0;  // the x of a one-column file's point
  size_t length;
  while (const char* piece = ReadPiece(&reader, &length)) {
    if (!IsDirectiveLine(piece) && IsDataLine(piece)) {
      float first = 0, second = 0;
      ScanTwoNumbers(piece, PieceReadableBytes(&reader, piece), &first, &second);
      if (first == x && second == y) {
        found = line;
        break;
      }
      if (!oneColumn && dataPieces == x && first == y) oneColumn = line;
      dataPieces++;
    }
    char last = piece[length - 1];
    if (last == '\n' || last == '\r') line++;
  }
  EndPieceReader(&reader);
  DosClose(file);
  return found ? found : oneColumn;
}
