// Fuzz target: the dialogs' number reading against the C library's, and
// fixed-notation texts read back.
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "dialogs/dialog_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// What the dialogs must read: the C library's number at the start of the
// text, but only its decimal part (no hexadecimal, infinity or NaN words).
double Expected(const std::string& text) {
  static locale_t classic = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  char* end = nullptr;
  strtod_l(text.c_str(), &end, classic);
  std::string accepted(text.c_str(), static_cast<size_t>(end - text.c_str()));
  size_t word = accepted.find_first_of("xXiInN");
  if (word != std::string::npos) accepted.resize(word);
  return strtod_l(accepted.c_str(), nullptr, classic);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();  // up to the first zero byte, as an entry field holds it
  double value = ReadNumberText(text.c_str());
  FuzzCheck(Same(value, Expected(text)), "ReadNumberText differs from the decimal number at the start");

  // The integer reading keeps the low 32 bits of the decimal number.
  LONG integer = ReadIntegerText(text.c_str());
  size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start != std::string::npos) {
    size_t digits = start + (text[start] == '+' || text[start] == '-');
    size_t end = text.find_first_not_of("0123456789", digits);
    if (end == std::string::npos) end = text.size();
    if (end > digits && end - digits <= 18) {
      long long exact = std::stoll(text.substr(digits, end - digits));
      if (text[start] == '-') exact = -exact;
      FuzzCheck(integer == static_cast<LONG>(static_cast<uint32_t>(exact)), "ReadIntegerText lost the low bits");
    }
  }

  // A value in fixed notation reads back within half its last decimal.
  if (std::isfinite(value) && std::fabs(value) < 1e15) {
    int decimals = size > 0 ? data[0] % 7 : 2;
    char buffer[64];
    FormatFixed(buffer, sizeof buffer, value, decimals);
    double back = ReadNumberText(buffer);
    FuzzCheck(std::fabs(back - value) <= 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 1e-15,
              "a fixed-notation text does not read back");
  }
  return 0;
}
