// Reads a data file the way the loader and the rewrite see it: in pieces of
// at most 99 characters, each ending after the first line end (a line feed,
// a carriage return and a line feed, or a carriage return alone) or after
// the 99th character, whichever comes first. A UTF-8 byte order mark at the
// start of the file is no part of any piece.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dos/dos_read.h"

#define PIECE_LENGTH_MAX 99

struct PieceReader {
  HFILE file;          // open for reading; the reader does not close it
  uint64_t position;   // the file offset of the next read
  char* buffer;        // read buffer, a few bytes longer than its capacity; null once ended
  size_t begin;        // first unread byte
  size_t end;          // one past the last byte read from the file
  int atEnd;           // the file has been read to its end
  int failed;          // a read failed; the reader delivers nothing more
  char saved;          // the byte that the current piece's terminator replaced
  size_t savedAt;      // where that terminator stands, or 0 when none is set
  int byteOrderMark;   // the file starts with a UTF-8 byte order mark, which was skipped
};

// Starts reading the open file from byte `offset` on (DosReadAt, so that
// several readers may share the file). At offset 0 a byte order mark is
// skipped and noted in `byteOrderMark`. Returns 1, or 0 when there is no
// memory for the buffer; a failed first read shows in `failed`.
int BeginPieceReader(PieceReader* reader, HFILE file, uint64_t offset);

// The next piece, terminated by a zero byte placed behind it in the buffer
// (the piece itself may hold zero bytes of its own: `*length` counts them).
// The piece stays valid until the next call. Returns nullptr at the end of
// the file or after a read error (then `reader->failed` is 1).
inline const char* ReadPiece(PieceReader* reader, size_t* length);

// Before the first piece: skips every byte up to the first line feed that
// stands before file offset `limit`, and that line feed. Returns 1, or 0
// when there is none (the reader is then at `limit` or at the end of the
// file, or it failed).
int SkipPastLineFeed(PieceReader* reader, uint64_t limit);

// The file offset of the first byte not yet delivered.
inline uint64_t PieceReaderOffset(const PieceReader* reader) { return reader->position - (reader->end - reader->begin); }

// Frees the buffer (the file stays open); no effect on an ended reader.
void EndPieceReader(PieceReader* reader);

// How many bytes from the current piece on may be read: the piece, its
// terminator and whatever the buffer holds behind them.
size_t PieceReadableBytes(const PieceReader* reader, const char* piece);

// ---- the inline part of ReadPiece ------------------------------------------

// Where the first line feed or carriage return stands among the first
// `limit` bytes of `text`; `limit` when none does. Tests a word of 8 bytes
// at a time and so reads up to 7 bytes beyond the limit. In `x`, the word
// with every line feed made a zero byte (in `y`, every carriage return),
// (x - ones) & ~x & highs has the high bit set of the first zero byte and
// possibly of later ones, never of an earlier one.
inline size_t FindLineEnd(const char* text, size_t limit) {
  constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  constexpr uint64_t feeds = ones * '\n', returns = ones * '\r';
  for (size_t at = 0; at < limit; at += 8) {
    uint64_t word;
    memcpy(&word, text + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    uint64_t x = word ^ feeds, y = word ^ returns;
    uint64_t found = (((x - ones) & ~x) | ((y - ones) & ~y)) & highs;
    if (found != 0) {
      size_t offset = at + (size_t)std::countr_zero(found) / 8;
      return offset < limit ? offset : limit;
    }
  }
  return limit;
}

// Cuts the next piece, of at most `limit` bytes, from the buffer and
// terminates it in place; the byte the terminator covers is put back on the
// next call. A line ends with a line feed, a carriage return and a line
// feed, or a carriage return alone. The buffer has spare bytes for a piece
// at its very end.
inline const char* CutPiece(PieceReader* reader, size_t limit, size_t* length) {
  char* piece = reader->buffer + reader->begin;
  size_t lineEnd = FindLineEnd(piece, limit);
  size_t pieceLength = limit;
  if (lineEnd < limit) {
    bool crlf = piece[lineEnd] == '\r' && lineEnd + 1 < limit && piece[lineEnd + 1] == '\n';
    pieceLength = lineEnd + (crlf ? 2 : 1);
  }
  reader->begin += pieceLength;
  reader->savedAt = reader->begin;
  reader->saved = reader->buffer[reader->begin];
  reader->buffer[reader->begin] = '\0';
  *length = pieceLength;
  return piece;
}

// ReadPiece when fewer than a whole piece's bytes are at hand: reads on,
// and cuts what the rest of the file holds.
const char* ReadPieceAfterRefill(PieceReader* reader, size_t* length);

inline const char* ReadPiece(PieceReader* reader, size_t* length) {
  if (reader->savedAt != 0) {
    reader->buffer[reader->savedAt] = reader->saved;
    reader->savedAt = 0;
  }
  // A read error only ever stops the reader with less than a piece at hand.
  if (reader->end - reader->begin < PIECE_LENGTH_MAX) return ReadPieceAfterRefill(reader, length);
  return CutPiece(reader, PIECE_LENGTH_MAX, length);
}
