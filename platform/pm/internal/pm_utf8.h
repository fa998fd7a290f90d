// Internal to the stand-in platform: UTF-8 text cut to fit a buffer.
#pragma once

#include <cstddef>

// The longest length, at most `limit`, at which `length` bytes of UTF-8 text
// can be cut without splitting a character: a cut that would fall inside a
// character ends before it.
inline size_t Utf8CutLength(const char* text, size_t length, size_t limit) {
  if (length <= limit) return length;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) cut--;
  return cut;
}
