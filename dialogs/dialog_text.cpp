// Locale-independent number reading and fixed-notation formatting.
#include "dialogs/dialog_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <locale.h>
#include <stdlib.h>

#include "data/number_scan.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The conversion runs in the "C" locale whatever the process locale is.
locale_t ClassicLocale() {
  static locale_t classic = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return classic;
}

// The longest fixed-point text an entry field shows a number with.
constexpr size_t FIELD_FIXED_MAX = 19;

}  // namespace

double ReadNumberText(const char* text) {
  if (text == nullptr) return 0.0;
  const char* start = text;
  while (IsSpace(*start)) start++;
  size_t length = DecimalNumberLength(start, nullptr);
  if (length == 0) return 0.0;
  // Only the number itself is converted, so that no form the grammar
  // refuses (hexadecimal after a lone zero) is read by the library; all of
  // it, as a long run of digits may change the value at its very end.
  std::string prefix(start, length);
  return strtod_l(prefix.c_str(), nullptr, ClassicLocale());
}

LONG ReadIntegerText(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (IsSpace(*p)) p++;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  while (IsDigit(*p)) value = value * 10u + (uint32_t)(*p++ - '0');
  if (negative) value = 0u - value;
  return (LONG)value;
}

void FormatFixed(char* buffer, size_t size, double value, int decimals) {
  if (buffer == nullptr || size == 0) return;
  // Wide enough for any double in fixed notation.
  char text[400];
  std::to_chars_result result;
  if (std::isfinite(value)) {
    result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, decimals);
  } else {
    result = std::to_chars(text, text + sizeof text - 1, value);
  }
  size_t length = result.ec == std::errc() ? (size_t)(result.ptr - text) : 0;
  if (length > size - 1) length = size - 1;
  memcpy(buffer, text, length);
  buffer[length] = '\0';
}

void FormatFieldNumber(char* buffer, size_t size, double value) {
  if (buffer == nullptr || size == 0) return;
  char fixed[400];
  FormatFixed(fixed, sizeof fixed, value, 4);
  const char* text = fixed;
  char shortest[64];
  if (strlen(fixed) > FIELD_FIXED_MAX || !(std::fabs(ReadNumberText(fixed) - value) <= std::fabs(value) * 5e-4)) {
    std::to_chars_result result = std::to_chars(shortest, shortest + sizeof shortest - 1, value);
    *result.ptr = '\0';
    text = shortest;
  }
  size_t length = std::min(strlen(text), size - 1);
  memcpy(buffer, text, length);
  buffer[length] = '\0';
}
