// The decimal number grammar and the two-number scan of data lines: a fast
// exact conversion for short decimals, the C library's strtof in the C
// locale for the others. The short numbers of data lines are read a word of
// eight bytes at a time where the line's buffer holds the words.
#include "data/number_scan.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// What one pass over a number finds: its extent, and its digits as an
// integer mantissa and a decimal exponent while they fit the fast
// conversion.
struct NumberScan {
  size_t length;         // of the number; 0 when none starts here
  const char* consumed;  // past everything a "%f" scan takes
  bool negative;
  uint64_t mantissa;     // the significant digits, while there are at most 19
  int significant;       // how many significant digits, counted up to 20
  int exponent;          // value = mantissa x 10^exponent
};

constexpr int SIGNIFICANT_MAX = 19;
// Exponent digits beyond this magnitude change nothing but the outcome
// "out of range", which the library decides.
constexpr int EXPONENT_CAP = 100000;

NumberScan ScanNumber(const char* text) {
  NumberScan scan{};
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (*p == '+' || *p == '-') scan.negative = *p++ == '-';
  // Leading zeros are no significant digits; beyond 19 the digits are only
  // counted (up to 20), as the fast conversion then gives way to the library.
  uint64_t mantissa = 0;
  int significant = 0;
  const unsigned char* integer = p;
  while (*p == '0') p++;
  for (; IsDigit(*p); p++) {
    if (significant < SIGNIFICANT_MAX) mantissa = mantissa * 10 + (*p - '0');
    significant += significant <= SIGNIFICANT_MAX;
  }
  bool anyDigit = p != integer;
  if (*p == '.') {
    const unsigned char* fraction = ++p;
    if (significant == 0)
      while (*p == '0') p++;
    for (; IsDigit(*p); p++) {
      if (significant < SIGNIFICANT_MAX) mantissa = mantissa * 10 + (*p - '0');
      significant += significant <= SIGNIFICANT_MAX;
    }
    anyDigit = anyDigit || p != fraction;
    // Every fraction digit scales the mantissa while all of them are in it.
    if (significant <= SIGNIFICANT_MAX)
      scan.exponent = -static_cast<int>(std::min<ptrdiff_t>(p - fraction, EXPONENT_CAP));
  }
  scan.mantissa = mantissa;
  scan.significant = significant;
  if (!anyDigit) {
    scan.consumed = text;
    return scan;  // a lone sign or point: no number
  }
  scan.length = static_cast<size_t>(reinterpret_cast<const char*>(p) - text);
  if (*p == 'e' || *p == 'E') {
    const unsigned char* q = p + 1;
    bool negativeExponent = false;
    if (*q == '+' || *q == '-') negativeExponent = *q++ == '-';
    if (IsDigit(*q)) {
      int written = 0;
      for (; IsDigit(*q); q++)
        if (written < EXPONENT_CAP) written = written * 10 + (*q - '0');
      scan.exponent += negativeExponent ? -written : written;
      scan.length = static_cast<size_t>(reinterpret_cast<const char*>(q) - text);
    }
    p = q;  // a cut exponent is taken and ignored
  }
  scan.consumed = reinterpret_cast<const char*>(p);
  return scan;
}

// Exact powers of ten as doubles.
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The float nearest to the number, when the fast conversion can give it
// exactly: a mantissa below 2^53 and a decimal exponent of at most 22
// either way. Then the double result of one correctly rounded operation is
// rounded once more to float, which gives the correctly rounded float
// unless the double fell exactly on a midpoint between two floats; that
// rare case is left to the library.
bool FastFloat(const NumberScan& scan, float* value) {
  if (scan.mantissa == 0) {
    *value = scan.negative ? -0.0f : 0.0f;
    return true;
  }
  if (scan.significant > SIGNIFICANT_MAX || scan.mantissa > (uint64_t(1) << 53) || scan.exponent < -22 ||
      scan.exponent > 22)
    return false;
  double exact = static_cast<double>(scan.mantissa);
  double rounded = scan.exponent >= 0 ? exact * powersOfTen[scan.exponent] : exact / powersOfTen[-scan.exponent];
  // The result lies within float's normal range here, where a float keeps
  // the top 24 of the double's 53 significand bits.
  uint64_t bits;
  memcpy(&bits, &rounded, sizeof bits);
  if ((bits & ((uint64_t(1) << 29) - 1)) == (uint64_t(1) << 28)) return false;
  float narrowed = static_cast<float>(rounded);
  *value = scan.negative ? -narrowed : narrowed;
  return true;
}

// The library's conversion in the C locale. It reads exactly the number
// the grammar found: the number starts with a digit or a point, so no
// named value is read, and a hexadecimal prefix "0x" only follows a lone
// zero, which the fast conversion has taken.
float LibraryFloat(const char* text) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (cLocale == static_cast<locale_t>(0)) return strtof(text, nullptr);
  return strtof_l(text, nullptr, cLocale);
}

// Digits eight at a time. A word holds eight bytes of text in their order in
// memory, the first in its lowest byte.

// The word of the eight bytes from `text` on.
inline uint64_t LoadWord(const unsigned char* text) {
  uint64_t word;
  memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// How many of the word's bytes, from the first on, are decimal digits. For
// each byte b below 0x80, b + 0x46 reaches 0x80 when b is above '9' and
// b + 0x50 when b is at least '0'; neither sum carries into the next byte.
inline int LeadingDigits(uint64_t word) {
  constexpr uint64_t highs = 0x8080808080808080, lows = 0x7F7F7F7F7F7F7F7F;
  uint64_t low7 = word & lows;
  uint64_t aboveNine = (low7 + 0x4646464646464646) & highs;
  uint64_t belowZero = ~(low7 + 0x5050505050505050) & highs;
  uint64_t notDigit = aboveNine | belowZero | (word & highs);
  return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The value of the first `count` (1 to 8) bytes of the word, all digits.
// They are moved to the top of the word, behind zeros that read as leading
// zeros; neighbouring digits then combine into pairs, fours and all eight,
// none of the sums reaching into the next field.
inline uint64_t DigitsValue(uint64_t word, int count) {
  uint64_t digits = (word - 0x3030303030303030) << (8 * (8 - count));
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
  digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
  return (digits * 10000 + (digits >> 32)) & 0xFFFFFFFF;
}

constexpr uint64_t wordScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The doubles nearest to 10^-k.
constexpr double reciprocalPowersOfTen[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};

// The float nearest to mantissa x 10^-fractionDigits (the mantissa below
// 10^14, at most 7 fraction digits), by a multiplication where it gives
// that float: the product of the mantissa and the double nearest to the
// power differs from the exact value by less than 2^-52 of it, at most 2
// units of the product's last place. A float keeps the top 24 of the
// product's 53 significand bits, so when the lower 29 bits lie more than 4
// units from the half of their range, no midpoint between two floats lies
// between the product and the exact value, and both round to the same
// float. (At a power of two the product's low bits lie near 0 or near the
// top of their range, and the nearest float is that power for both.)
// False otherwise, with nothing stored.
bool MultipliedFloat(uint64_t mantissa, int fractionDigits, float* value) {
  double product = static_cast<double>(mantissa) * reciprocalPowersOfTen[fractionDigits];
  uint64_t bits;
  memcpy(&bits, &product, sizeof bits);
  int64_t fromMidpoint = static_cast<int64_t>(bits & ((uint64_t(1) << 29) - 1)) - (int64_t(1) << 28);
  if (fromMidpoint >= -4 && fromMidpoint <= 4) return false;
  *value = static_cast<float>(product);
  return true;
}

// The bytes a short number may take: a sign and two words, the second
// standing behind the first's digits and the point.
constexpr ptrdiff_t SHORT_NUMBER_REACH = 17;

// The common number of a data line, an optional sign and at most seven
// digits before and seven after an optional decimal point, no exponent,
// converted as the grammar's scan and the fast conversion would: its
// mantissa stays below 2^53 and its decimal exponent between -7 and 0.
// False, with nothing stored, for any other text at `p`, which then starts
// with a sign, a digit or a point. The bytes before `limit` may be read.
bool ScanShortNumber(const unsigned char* p, const unsigned char* limit, const char** consumed, float* value) {
  if (limit - p < SHORT_NUMBER_REACH) return false;
  bool negative = *p == '-';
  p += *p == '-' || *p == '+';
  uint64_t word = LoadWord(p);
  int integerDigits = LeadingDigits(word);
  if (integerDigits == 8) return false;
  uint64_t mantissa = integerDigits > 0 ? DigitsValue(word, integerDigits) : 0;
  p += integerDigits;
  int fractionDigits = 0;
  if (*p == '.') {
    word = LoadWord(p + 1);
    fractionDigits = LeadingDigits(word);
    if (fractionDigits == 8) return false;
    if (fractionDigits > 0) mantissa = mantissa * wordScale[fractionDigits] + DigitsValue(word, fractionDigits);
    p += 1 + fractionDigits;
  }
  if (integerDigits + fractionDigits == 0 || *p == 'e' || *p == 'E') return false;
  if (MultipliedFloat(mantissa, fractionDigits, value)) {
    if (negative) *value = -*value;
    *consumed = reinterpret_cast<const char*>(p);
    return true;
  }
  NumberScan scan{};
  scan.negative = negative;
  scan.mantissa = mantissa;
  scan.significant = integerDigits + fractionDigits;
  scan.exponent = -fractionDigits;
  if (!FastFloat(scan, value)) return false;
  *consumed = reinterpret_cast<const char*>(p);
  return true;
}

// One "%f" conversion at *cursor: white space skipped, then a number.
// Returns false, with *cursor unchanged, when no number is there.
bool ScanOne(const char** cursor, const unsigned char* limit, float* value) {
  const char* p = *cursor;
  while (IsSpace(static_cast<unsigned char>(*p))) p++;
  // Every number starts with a sign, a digit or a point.
  unsigned char c = static_cast<unsigned char>(*p);
  if (!IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  if (ScanShortNumber(reinterpret_cast<const unsigned char*>(p), limit, cursor, value)) return true;
  NumberScan scan = ScanNumber(p);
  if (scan.length == 0) return false;
  if (!FastFloat(scan, value)) *value = LibraryFloat(p);
  *cursor = scan.consumed;
  return true;
}

}  // namespace

size_t DecimalNumberLength(const char* text, const char** consumed) {
  NumberScan scan = ScanNumber(text);
  if (consumed != nullptr) *consumed = scan.consumed;
  return scan.length;
}

int ScanTwoNumbers(const char* line, size_t readable, float* first, float* second, const char** end) {
  const char* cursor = line;
  const unsigned char* limit = reinterpret_cast<const unsigned char*>(line) + readable;
  float a, b;
  int converted = 0;
  if (ScanOne(&cursor, limit, &a)) {
    *first = a;
    converted = 1;
    // The blank of the format skips any white space, and so does the
    // second conversion itself; ScanOne skips it.
    if (ScanOne(&cursor, limit, &b)) {
      *second = b;
      converted = 2;
    }
  }
  if (end != nullptr) *end = cursor;
  return converted;
}
