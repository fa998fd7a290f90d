// Piece-by-piece reading of data files over a large read buffer.
#include "data/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos_filecalls.h"

namespace {

// Large enough that the read calls cost nothing next to the parsing; small
// next to the point arrays of any file worth measuring.
constexpr size_t bufferCapacity = 1 << 20;
// Behind its capacity the buffer has room for the zero byte that may end the
// last piece and for the word that the line feed search may read beyond it.
// What stands there, or behind the bytes read, never changes a result.
constexpr size_t searchOverrun = 8;

// Where the first line feed stands among the first `limit` bytes of
// `text`; `limit` when none does. Tests a word of 8 bytes at a time and so
// reads up to 7 bytes beyond the limit. In `x`, the word with every line
// feed made a zero byte, (x - ones) & ~x & highs has the high bit set of
// the first zero byte and possibly of later ones, never of an earlier one.
size_t FindLineFeed(const char* text, size_t limit) {
  constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080, feeds = ones * '\n';
  for (size_t at = 0; at < limit; at += 8) {
    uint64_t word;
    memcpy(&word, text + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    uint64_t x = word ^ feeds;
    uint64_t found = (x - ones) & ~x & highs;
    if (found != 0) {
      size_t offset = at + (size_t)std::countr_zero(found) / 8;
      return offset < limit ? offset : limit;
    }
  }
  return limit;
}

// Keeps at least one whole piece (or the rest of the file) in the buffer.
void Refill(PieceReader* reader) {
  if (reader->atEnd || reader->failed || reader->end - reader->begin >= PIECE_LENGTH_MAX) return;
  size_t kept = reader->end - reader->begin;
  memmove(reader->buffer, reader->buffer + reader->begin, kept);
  reader->begin = 0;
  reader->end = kept;
  while (reader->end < bufferCapacity) {
    ssize_t got = pmFileCalls.read(reader->fd, reader->buffer + reader->end, bufferCapacity - reader->end);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reader->failed = 1;
      return;
    }
    if (got == 0) {
      reader->atEnd = 1;
      return;
    }
    reader->end += (size_t)got;
    if (reader->end - reader->begin >= PIECE_LENGTH_MAX) return;
  }
}

}  // namespace

int OpenPieceReader(PieceReader* reader, const char* fileName) {
  memset(reader, 0, sizeof *reader);
  reader->fd = -1;
  // Non-blocking, so that opening a pipe cannot wait for a writer; the file
  // is refused below unless it is a regular file.
  int fd = pmFileCalls.open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return 0;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    pmFileCalls.close(fd);
    return 0;
  }
  reader->buffer = static_cast<char*>(calloc(bufferCapacity + 1 + searchOverrun, 1));
  if (reader->buffer == nullptr) {
    pmFileCalls.close(fd);
    return 0;
  }
  reader->fd = fd;
  return 1;
}

const char* ReadPiece(PieceReader* reader, size_t* length) {
  if (reader->savedAt != 0) {
    reader->buffer[reader->savedAt] = reader->saved;
    reader->savedAt = 0;
  }
  Refill(reader);
  if (reader->failed) return nullptr;
  size_t available = reader->end - reader->begin;
  if (available == 0) return nullptr;
  size_t limit = available < PIECE_LENGTH_MAX ? available : PIECE_LENGTH_MAX;
  char* piece = reader->buffer + reader->begin;
  size_t lineFeed = FindLineFeed(piece, limit);
  size_t pieceLength = lineFeed < limit ? lineFeed + 1 : limit;
  reader->begin += pieceLength;
  // Terminate the piece in place; the byte it covers is put back on the
  // next call. The buffer has one spare byte for a piece at its very end.
  reader->savedAt = reader->begin;
  reader->saved = reader->buffer[reader->begin];
  reader->buffer[reader->begin] = '\0';
  *length = pieceLength;
  return piece;
}

void ClosePieceReader(PieceReader* reader) {
  if (reader->fd >= 0) pmFileCalls.close(reader->fd);
  free(reader->buffer);
  reader->fd = -1;
  reader->buffer = nullptr;
}
