// Numbers in the dialogs' entry fields: text to number as far as it reads as
// one, and numbers to fixed-notation text. Both ignore the process locale, so
// the decimal point is always ".".
#pragma once

#include <cstddef>

#include "platform/os2def.h"

// The number at the start of `text`: leading white space, an optional sign,
// digits with an optional decimal point and fraction, an optional exponent
// ("e" or "E", optional sign, digits). Reading stops at the first character
// that does not fit; text without a leading number gives 0.
double ReadNumberText(const char* text);

// The decimal integer at the start of `text` (leading white space and a sign
// allowed, stops at the first non-digit, 0 without one), reduced modulo 2^32
// so that its low bits are exact however long the digits run.
LONG ReadIntegerText(const char* text);

// `value` in fixed notation with `decimals` decimals (rounded, a minus sign
// for negatives, no exponent), cut to fit `size` bytes with its terminator.
void FormatFixed(char* buffer, size_t size, double value, int decimals);

// `value` as an entry field shows it: with four decimals where that text is
// at most 19 characters and holds the value to four significant digits
// (a field left unedited keeps its exact value whatever it shows);
// otherwise, for the very large and the very small, the shortest text that
// reads back as exactly the value, in exponent form where that is shorter.
// Cut to fit `size` bytes with its terminator.
void FormatFieldNumber(char* buffer, size_t size, double value);
