// Piece-by-piece reading of data files over a large read buffer.
#include "data/line_reader.h"

#include <cstdlib>
#include <cstring>

namespace {

// Large enough that the read calls cost nothing next to the parsing; small
// next to the point arrays of any file worth measuring.
constexpr size_t BUFFER_CAPACITY = 1 << 18;
// Behind its capacity the buffer has room for the zero byte that may end the
// last piece and for the word that the line feed search may read beyond it.
// What stands there, or behind the bytes read, never changes a result.
constexpr size_t SEARCH_OVERRUN = 8;

// Keeps at least one whole piece (or the rest of the file) in the buffer.
void Refill(PieceReader* reader) {
  if (reader->atEnd || reader->failed || reader->end - reader->begin >= PIECE_LENGTH_MAX) return;
  size_t kept = reader->end - reader->begin;
  memmove(reader->buffer, reader->buffer + reader->begin, kept);
  reader->begin = 0;
  reader->end = kept;
  ULONG got = 0;
  APIRET read = DosRead(reader->file, reader->buffer + reader->end, (ULONG)(BUFFER_CAPACITY - reader->end), &got);
  reader->end += got;
  if (read != NO_ERROR) reader->failed = 1;
  else if (reader->end < BUFFER_CAPACITY) reader->atEnd = 1;
}

// Reads the start of the file and steps over a byte order mark there.
void SkipByteOrderMark(PieceReader* reader) {
  Refill(reader);
  reader->byteOrderMark = reader->end >= 3 && memcmp(reader->buffer, "\xEF\xBB\xBF", 3) == 0;
  if (reader->byteOrderMark) reader->begin = 3;
}

}  // namespace

int OpenPieceReader(PieceReader* reader, const char* fileName) {
  memset(reader, 0, sizeof *reader);
  if (DosOpenRead(fileName, &reader->file, &reader->size) != NO_ERROR) return 0;
  reader->buffer = static_cast<char*>(calloc(BUFFER_CAPACITY + 1 + SEARCH_OVERRUN, 1));
  if (reader->buffer == nullptr) {
    reader->noMemory = 1;
    DosClose(reader->file);
    return 0;
  }
  SkipByteOrderMark(reader);
  return 1;
}

int RewindPieceReader(PieceReader* reader) {
  ULONG position;
  if (DosSetFilePtr(reader->file, 0, FILE_BEGIN, &position) != NO_ERROR) return 0;
  reader->begin = reader->end = 0;
  reader->atEnd = reader->failed = 0;
  reader->savedAt = 0;
  SkipByteOrderMark(reader);
  return 1;
}

const char* ReadPieceAfterRefill(PieceReader* reader, size_t* length) {
  Refill(reader);
  if (reader->failed) return nullptr;
  size_t available = reader->end - reader->begin;
  if (available == 0) return nullptr;
  return CutPiece(reader, available < PIECE_LENGTH_MAX ? available : PIECE_LENGTH_MAX, length);
}

size_t PieceReadableBytes(const PieceReader* reader, const char* piece) {
  return (size_t)(reader->buffer + BUFFER_CAPACITY + 1 + SEARCH_OVERRUN - piece);
}

void ClosePieceReader(PieceReader* reader) {
  if (reader->buffer == nullptr) return;
  DosClose(reader->file);
  free(reader->buffer);
  reader->buffer = nullptr;
}
