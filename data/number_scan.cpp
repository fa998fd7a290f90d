// Two-number scanning of data lines: a fast path for plain decimals and the
// C library's sscanf, pinned to the C locale, for everything else.
#include "data/number_scan.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

enum TokenResult { TOKEN_VALUE, TOKEN_NONE, TOKEN_UNSURE };

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A character after which a plain decimal number surely ends, in the library
// as here: white space, the end, or punctuation that no number continues
// with. Letters, '.', and bytes outside ASCII leave the decision to the
// library, which knows hexadecimal, exponents and named values.
bool EndsNumber(unsigned char c) {
  if (c == '\0' || IsSpace(c)) return true;
  if (c >= 0x80 || IsDigit(c) || c == '.') return false;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return false;
  return true;
}

// Exact powers of ten as doubles.
constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads one number at *cursor (after white space) when it is a plain decimal
// whose float value the fast path can give exactly: up to 19 significant
// digits, a mantissa below 2^53 and a decimal exponent of at most 22 either
// way. Then the double result of one correctly rounded operation is rounded
// once more to float, which gives the correctly rounded float unless the
// double fell exactly on a midpoint between two floats; that rare case goes
// to the library. TOKEN_NONE means the library would find no number here
// either.
TokenResult ScanPlainNumber(const char** cursor, float* value) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
  while (IsSpace(*p)) p++;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    p++;
  }
  uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  int digits = 0;
  for (; IsDigit(*p); p++, digits++) {
    if (mantissa == 0 && *p == '0') continue;
    if (++significant > 19) return TOKEN_UNSURE;
    mantissa = mantissa * 10 + (*p - '0');
  }
  if (*p == '.') {
    p++;
    for (; IsDigit(*p); p++, digits++) {
      exponent--;
      if (mantissa == 0 && *p == '0') continue;
      if (++significant > 19) return TOKEN_UNSURE;
      mantissa = mantissa * 10 + (*p - '0');
    }
  }
  if (digits == 0) {
    // A lone sign or point: no number, unless a letter follows that might
    // start a named value ("-inf", "nan").
    return EndsNumber(*p) ? TOKEN_NONE : TOKEN_UNSURE;
  }
  if (*p == 'e' || *p == 'E') {
    const unsigned char* q = p + 1;
    bool negativeExponent = false;
    if (*q == '+' || *q == '-') {
      negativeExponent = *q == '-';
      q++;
    }
    if (!IsDigit(*q)) return TOKEN_UNSURE;  // a cut exponent
    int written = 0;
    for (; IsDigit(*q); q++) {
      if (written < 10000) written = written * 10 + (*q - '0');
    }
    exponent += negativeExponent ? -written : written;
    p = q;
  }
  if (!EndsNumber(*p)) return TOKEN_UNSURE;
  if (mantissa == 0) {
    *value = negative ? -0.0f : 0.0f;
  } else {
    if (mantissa > (uint64_t(1) << 53) || exponent < -22 || exponent > 22) return TOKEN_UNSURE;
    double exact = static_cast<double>(mantissa);
    double rounded = exponent >= 0 ? exact * powersOfTen[exponent] : exact / powersOfTen[-exponent];
    // The result lies within float's normal range here, where a float keeps
    // the top 24 of the double's 53 significand bits.
    uint64_t bits;
    memcpy(&bits, &rounded, sizeof bits);
    if ((bits & ((uint64_t(1) << 29) - 1)) == (uint64_t(1) << 28)) return TOKEN_UNSURE;
    float narrowed = static_cast<float>(rounded);
    *value = negative ? -narrowed : narrowed;
  }
  *cursor = reinterpret_cast<const char*>(p);
  return TOKEN_VALUE;
}

// The library's own scan, in the C locale for this thread while it runs.
int LibraryScan(const char* line, float* first, float* second) {
  static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  locale_t previous = cLocale != static_cast<locale_t>(0) ? uselocale(cLocale) : static_cast<locale_t>(0);
  int converted = sscanf(line, "%f %f", first, second);
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  return converted < 0 ? 0 : converted;
}

}  // namespace

int ScanTwoNumbers(const char* line, float* first, float* second) {
  const char* cursor = line;
  float a;
  switch (ScanPlainNumber(&cursor, &a)) {
    case TOKEN_NONE:
      return 0;
    case TOKEN_UNSURE:
      return LibraryScan(line, first, second);
    case TOKEN_VALUE:
      break;
  }
  // The blank of the format skips any white space, and so does the second
  // conversion itself; ScanPlainNumber skips it.
  float b;
  switch (ScanPlainNumber(&cursor, &b)) {
    case TOKEN_NONE:
      *first = a;
      return 1;
    case TOKEN_UNSURE:
      return LibraryScan(line, first, second);
    case TOKEN_VALUE:
      break;
  }
  *first = a;
  *second = b;
  return 2;
}
