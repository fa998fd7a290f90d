// Piece-by-piece reading of data files over a large read buffer.
#include "data/line_reader.h"

#include <cstring>

#include "platform/dos/dos_memory.h"

namespace {

// Large enough that the read calls cost nothing next to the parsing; small
// next to the point arrays of any file worth measuring.
constexpr size_t BUFFER_CAPACITY = 1 << 18;
// Behind its capacity the buffer has room for the zero byte that may end the
// last piece and for the word that the line end search may read beyond it.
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
  APIRET read = DosReadAt(reader->file, reader->position, reader->buffer + reader->end,
                          (ULONG)(BUFFER_CAPACITY - reader->end), &got);
  reader->end += got;
  reader->position += got;
  if (read != NO_ERROR) reader->failed = 1;
  else if (reader->end < BUFFER_CAPACITY) reader->atEnd = 1;
}

}  // namespace

int BeginPieceReader(PieceReader* reader, HFILE file, uint64_t offset) {
  memset(reader, 0, sizeof *reader);
  // A memory object of its own, zero filled, that goes back to the system
  // when the reader ends: from the heap, once the heap has raised its
  // threshold for mapping large requests on their own, the buffers of a
  // load's threads would stay with the process after the load.
  PVOID memory;
  if (DosAllocMem(&memory, BUFFER_CAPACITY + 1 + SEARCH_OVERRUN, PAG_READ | PAG_WRITE | PAG_COMMIT) != NO_ERROR) return 0;
  reader->buffer = static_cast<char*>(memory);
  reader->file = file;
  reader->position = offset;
  Refill(reader);
  reader->byteOrderMark = offset == 0 && reader->end >= 3 && memcmp(reader->buffer, "\xEF\xBB\xBF", 3) == 0;
  if (reader->byteOrderMark) reader->begin = 3;
  return 1;
}

int SkipPastLineFeed(PieceReader* reader, uint64_t limit) {
  for (;;) {
    uint64_t offset = PieceReaderOffset(reader);
    if (offset >= limit) return 0;
    size_t available = reader->end - reader->begin;
    size_t searched = limit - offset < available ? (size_t)(limit - offset) : available;
    const char* lineFeed = static_cast<const char*>(memchr(reader->buffer + reader->begin, '\n', searched));
    if (lineFeed != nullptr) {
      reader->begin = (size_t)(lineFeed - reader->buffer) + 1;
      return 1;
    }
    reader->begin += searched;
    if (reader->begin < reader->end) return 0;  // at the limit
    Refill(reader);
    if (reader->failed || reader->begin == reader->end) return 0;
  }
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

void EndPieceReader(PieceReader* reader) {
  if (reader->buffer != nullptr) DosFreeMem(reader->buffer);
  reader->buffer = nullptr;
}
