// Piece-by-piece reading of data files over a large read buffer.
#include "data/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_filecalls.h"

namespace {

// Large enough that the read calls cost nothing next to the parsing; small
// next to the point arrays of any file worth measuring.
constexpr size_t bufferCapacity = 1 << 18;
// Behind its capacity the buffer has room for the zero byte that may end the
// last piece and for the word that the line feed search may read beyond it.
// What stands there, or behind the bytes read, never changes a result.
constexpr size_t searchOverrun = 8;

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

const char* ReadPieceAfterRefill(PieceReader* reader, size_t* length) {
  Refill(reader);
  if (reader->failed) return nullptr;
  size_t available = reader->end - reader->begin;
  if (available == 0) return nullptr;
  return CutPiece(reader, available < PIECE_LENGTH_MAX ? available : PIECE_LENGTH_MAX, length);
}

size_t PieceReadableBytes(const PieceReader* reader, const char* piece) {
  return (size_t)(reader->buffer + bufferCapacity + 1 + searchOverrun - piece);
}

void ClosePieceReader(PieceReader* reader) {
  if (reader->fd >= 0) pmFileCalls.close(reader->fd);
  free(reader->buffer);
  reader->fd = -1;
  reader->buffer = nullptr;
}
