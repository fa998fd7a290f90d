// Reads a data file the way the loader and the rewrite see it: in pieces of
// at most 99 characters, each ending after the first line feed or after the
// 99th character, whichever comes first.
#pragma once

#include <cstddef>

#define PIECE_LENGTH_MAX 99

struct PieceReader {
  int fd;
  char* buffer;     // read buffer, a few bytes longer than its capacity
  size_t begin;     // first unread byte
  size_t end;       // one past the last byte read from the file
  int atEnd;        // the file has been read to its end
  int failed;       // a read failed; the reader delivers nothing more
  char saved;       // the byte that the current piece's terminator replaced
  size_t savedAt;   // where that terminator stands, or 0 when none is set
};

// Opens a regular file for reading. Returns 1, or 0 when the file cannot be
// opened or is not a regular file (directories, pipes and devices are
// refused, so that a load never blocks on them).
int OpenPieceReader(PieceReader* reader, const char* fileName);

// The next piece, terminated by a zero byte placed behind it in the buffer
// (the piece itself may hold zero bytes of its own: `*length` counts them).
// The piece stays valid until the next call. Returns nullptr at the end of
// the file or after a read error (then `reader->failed` is 1).
const char* ReadPiece(PieceReader* reader, size_t* length);

void ClosePieceReader(PieceReader* reader);
