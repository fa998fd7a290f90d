// Piece-by-piece reading of data files over a large read buffer.
#include "data/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos_filecalls.h"

namespace {

// Large enough that the read calls cost nothing next to the parsing; small
// next to the point arrays of any file worth measuring.
constexpr size_t bufferCapacity = 1 << 20;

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
  reader->buffer = static_cast<char*>(malloc(bufferCapacity + 1));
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
  const char* lineFeed = static_cast<const char*>(memchr(piece, '\n', limit));
  size_t pieceLength = lineFeed != nullptr ? (size_t)(lineFeed - piece) + 1 : limit;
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
