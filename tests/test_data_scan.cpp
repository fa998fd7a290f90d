// The two-number scan of data lines against the C library's sscanf("%f %f"):
// the same count and the same float bits for every line of decimal numbers;
// the words and forms that the library reads besides decimals are no
// numbers here. And the number grammar that the scan shares with the
// dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "data/number_scan.h"

namespace {

struct Scanned {
  int count;
  uint32_t first;
  uint32_t second;
};

uint32_t Bits(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Both start from values that no scan produces, so that a value a scan
// leaves alone shows. The scan reads a copy of the line followed by
// `behind` bytes that it may read, digits that must not count; with none,
// the copy is exactly the line's size, so that a read beyond its terminator
// fails under the address sanitizer.
Scanned Ours(const std::string& line, size_t behind = 0) {
  float a = 7.25f, b = -3.5f;
  size_t readable = line.size() + 1 + behind;
  std::unique_ptr<char[]> copy(new char[readable]);
  memset(copy.get(), '7', readable);
  memcpy(copy.get(), line.c_str(), line.size() + 1);
  int count = ScanTwoNumbers(copy.get(), readable, &a, &b);
  return {count, Bits(a), Bits(b)};
}

Scanned Library(const std::string& line) {
  float a = 7.25f, b = -3.5f;
  int count = sscanf(line.c_str(), "%f %f", &a, &b);
  return {count < 0 ? 0 : count, Bits(a), Bits(b)};
}

// The same with nothing behind the line and with room for whole words
// behind it, which the scan reads short numbers by.
void ExpectSameAsLibrary(const std::string& line) {
  Scanned library = Library(line);
  for (size_t behind : {0, 32}) {
    Scanned ours = Ours(line, behind);
    EXPECT_EQ(ours.count, library.count) << "line [" << line << "], " << behind << " bytes behind";
    EXPECT_EQ(ours.first, library.first) << "first value of [" << line << "], " << behind << " bytes behind";
    EXPECT_EQ(ours.second, library.second) << "second value of [" << line << "], " << behind << " bytes behind";
  }
}

TEST(NumberScan, AgreesWithTheLibraryOnEveryKindOfLine) {
  const char* lines[] = {
      // plain decimals, signs and exponents
      "1 2", "  1.5\t-2.25\n", "+3 -4", "-0 +0", "0.1 0.2", "5. .5", "-.5 +.25", "1e3 1E-3", "1e+3 -2.5e-2",
      "00012 0000.000", "123456789 987654321", "0.000000000001 1e-22", "9007199254740993 1", "1e22 1e23",
      "3.4028235e38 3.4028236e38", "1e38 1e39", "1e-38 1e-45", "1e-46 7e-46", "1e400 -1e400", "1e-400 2",
      "1234567890123456789 1", "12345678901234567890 1", "0.1234567890123456789012 3",
      "0000000000000000000000012 3", "0.0000000000000000000000001234 5", "-000.000000000000000000000 7",
      "1000000000000000000000.5 1", "0.00000000000000000001e25 2",
      // decimals whose nearest double lies exactly between two floats, where
      // rounding through the double would pick the wrong float
      "1.000000536441803 1", "1 1.000001847743988", "-1.000002682209015 -1.000002920627594",
      "8388608.5 9999999.5", "-8388609.5 1",
      // neighbours that end or do not end a number
      "1.5-2", "1.5+2", "1,2", "1;2", "1 ,2", "1, 2", "1.2.3 4", "1.5e3-2", "1.5E3e4 2", "12abc 3", "1x 2",
      "1 2x", "1 2.5.5", "1_2 3", "1/2 3", "1(2) 3", "1\"2 3",
      "1p3 4",
      // lone signs, points and cut exponents
      "-", "+", "- 5", "-- 5", ".", ". 5", ".e1 3", "1 -", "1 .", "1e", "1e+", "1e- 5", "1e 5", "1E", "1 2e",
      "1 2e+", "2e-x 3",
      // lines that hold no number where one is expected
      "", " ", "\n", ";1 2", " ;1 2", "#1 2", "a1 2", "1 a2", "\x01" "5 6", "\xfe" "7 8", "7 \xfe" "8", "1\xc2\xa0" "2",
      // white space of every kind between and before
      "\t\v\f\r1\t\v\f\r2", "1\n2", "   -7   -8   9",
  };
  for (const char* line : lines) ExpectSameAsLibrary(line);
}

// Named values and hexadecimal numbers, which the library reads, are no
// numbers: the scan stops where the decimal grammar does.
TEST(NumberScan, ReadsNoNamedValuesAndNoHexadecimal) {
  const uint32_t untouchedFirst = Bits(7.25f), untouchedSecond = Bits(-3.5f);
  const uint32_t zero = Bits(0.0f), negativeZero = Bits(-0.0f), one = Bits(1.0f);
  struct Case {
    const char* line;
    Scanned scanned;
  };
  const Case cases[] = {
      {"inf 1", {0, untouchedFirst, untouchedSecond}},
      {"Infrared run 3", {0, untouchedFirst, untouchedSecond}},
      {"-inf -INF", {0, untouchedFirst, untouchedSecond}},
      {"infinity 3", {0, untouchedFirst, untouchedSecond}},
      {"nan 1", {0, untouchedFirst, untouchedSecond}},
      {"-nan 1", {0, untouchedFirst, untouchedSecond}},
      {"NAN(12) 2", {0, untouchedFirst, untouchedSecond}},
      {"1 inf", {1, one, untouchedSecond}},
      {"1 nan", {1, one, untouchedSecond}},
      {"1 -infinity", {1, one, untouchedSecond}},
      // "0x10" is the number 0 followed by text that is no number.
      {"0x1p3 2", {1, zero, untouchedSecond}},
      {"0x10 2", {1, zero, untouchedSecond}},
      {"-0x10 0x", {1, negativeZero, untouchedSecond}},
      {"0X1P-2 1", {1, zero, untouchedSecond}},
      {"1 0x1p1", {2, one, zero}},
      {"1 0x", {2, one, zero}},
  };
  for (const Case& c : cases) {
    Scanned ours = Ours(c.line);
    EXPECT_EQ(ours.count, c.scanned.count) << "line [" << c.line << "]";
    EXPECT_EQ(ours.first, c.scanned.first) << "first value of [" << c.line << "]";
    EXPECT_EQ(ours.second, c.scanned.second) << "second value of [" << c.line << "]";
  }
}

// The grammar itself: where a number ends, and how far a scan of "%f" reads.
TEST(NumberScan, TheDecimalGrammar) {
  struct Case {
    const char* text;
    size_t length;
    size_t consumed;
  };
  const Case cases[] = {
      {"12", 2, 2},       {"-1.5e3x", 6, 6}, {"+.5", 3, 3},     {"5.", 2, 2},    {".", 0, 0},
      {"-", 0, 0},        {"+-1", 0, 0},     {"1.5e", 3, 4},    {"1e+", 1, 3},   {"2e-x", 1, 3},
      {"1E-07 ", 5, 5},   {"0x10", 1, 1},    {"inf", 0, 0},     {"nan", 0, 0},   {" 1", 0, 0},
      {"1.2.3", 3, 3},    {"1e5e5", 3, 3},   {"", 0, 0},        {"\xc2\xb5""1", 0, 0},
  };
  for (const Case& c : cases) {
    const char* consumed = nullptr;
    EXPECT_EQ(DecimalNumberLength(c.text, &consumed), c.length) << '"' << c.text << '"';
    EXPECT_EQ(consumed, c.text + c.consumed) << '"' << c.text << '"';
  }
}

// A zero byte ends the line, wherever it stands among the words the scan
// reads: nothing behind it counts.
TEST(NumberScan, AZeroByteEndsTheLine) {
  const uint32_t untouched = Bits(-3.5f);
  struct Case {
    std::string line;
    Scanned scanned;
  };
  const Case cases[] = {
      {std::string("12\0" "3 4", 6), {1, Bits(12.0f), untouched}},
      {std::string("1234567\0" "89 5", 12), {1, Bits(1234567.0f), untouched}},
      {std::string("1.25 6\0" "5", 8), {2, Bits(1.25f), Bits(6.0f)}},
      {std::string("1 \0" "2", 4), {1, Bits(1.0f), untouched}},
      {std::string("0.12345678\0" "9 1", 14), {1, Bits(0.12345678f), untouched}},
  };
  for (const Case& c : cases) {
    for (size_t behind : {0, 32}) {
      Scanned ours = Ours(c.line, behind);
      EXPECT_EQ(ours.count, c.scanned.count) << c.line.size() << ", " << behind;
      EXPECT_EQ(ours.first, c.scanned.first) << c.line.size() << ", " << behind;
      EXPECT_EQ(ours.second, c.scanned.second) << c.line.size() << ", " << behind;
    }
  }
}

TEST(NumberScan, MissingValuesAreLeftAsTheyWere) {
  float a = 9.0f, b = 9.0f;
  EXPECT_EQ(ScanTwoNumbers("5", 2, &a, &b), 1);
  EXPECT_EQ(a, 5.0f);
  EXPECT_EQ(b, 9.0f);
  EXPECT_EQ(ScanTwoNumbers("- 5", 4, &a, &b), 0);
  EXPECT_EQ(a, 5.0f);
}

// Random plain decimals of every length, with and without exponents, in the
// fast path's range and beyond it.
TEST(NumberScan, AgreesWithTheLibraryOnRandomDecimals) {
  std::mt19937_64 random(20261224);
  auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; i++) text += char('0' + random() % 10);
    return text;
  };
  auto number = [&] {
    std::string text;
    switch (random() % 3) {
      case 0: text += '-'; break;
      case 1: if (random() % 4 == 0) text += '+'; break;
      default: break;
    }
    int integerDigits = (int)(random() % 12);
    int fractionDigits = (int)(random() % 14);
    text += digits(integerDigits);
    if (fractionDigits > 0 || integerDigits == 0) {
      text += '.';
      text += digits(fractionDigits == 0 ? 1 : fractionDigits);
    }
    if (random() % 3 == 0) {
      text += 'e';
      text += std::to_string((int)(random() % 70) - 35);
    }
    return text;
  };
  for (int i = 0; i < 200000; i++) {
    std::string line = number() + (random() % 2 ? " " : "\t") + number() + "\n";
    ExpectSameAsLibrary(line);
    if (HasFailure()) return;
  }
}

// The short decimals of data lines, at most seven digits before and after
// the point: at random, and where rounding is closest, at the midpoints
// between two floats that such a decimal can write exactly and the
// decimals one last digit beside them, on either side.
TEST(NumberScan, AgreesWithTheLibraryOnShortDecimals) {
  std::mt19937_64 random(20261225);
  // Ten-millionths as a decimal of at most seven fraction digits.
  auto decimal = [](uint64_t tenMillionths, int fractionDigits) {
    std::string text = std::to_string(tenMillionths / 10000000);
    std::string fraction = std::to_string(10000000 + tenMillionths % 10000000).substr(1, fractionDigits);
    return fractionDigits > 0 ? text + "." + fraction : text;
  };
  for (int i = 0; i < 200000; i++) {
    uint64_t tenMillionths = random() % 100000000000000;
    int fractionDigits = (int)(random() % 8);
    tenMillionths -= tenMillionths % (uint64_t)std::pow(10, 7 - fractionDigits);
    std::string sign = random() % 2 ? "-" : "";
    ExpectSameAsLibrary(sign + decimal(tenMillionths, fractionDigits) + " " + decimal(random() % 10000000, 7));
    if (HasFailure()) return;
  }
  // From 2^17 on, a float's last place is at least 2^-6, and a midpoint's
  // binary fraction ends within seven decimal places.
  for (int exponent = 17; exponent < 23; exponent++) {
    for (int i = 0; i < 2000; i++) {
      uint64_t below = (uint64_t(1) << 23) + random() % (uint64_t(1) << 23);  // a float's significand
      uint64_t twiceMidpoint = (2 * below + 1) << (exponent - 23 + 6);        // the midpoint in 2^-7 units
      uint64_t tenMillionths = twiceMidpoint * 10000000 / 128;
      for (uint64_t near : {tenMillionths - 1, tenMillionths, tenMillionths + 1}) {
        ExpectSameAsLibrary(decimal(near, 7) + " -" + decimal(near, 7));
        if (HasFailure()) return;
      }
    }
  }
}

// Decimals written from random floats with 6 to 9 significant digits, the
// numbers data files usually hold, and their neighbours.
TEST(NumberScan, AgreesWithTheLibraryOnPrintedFloats) {
  std::mt19937 random(7);
  char line[80];
  for (int i = 0; i < 200000; i++) {
    uint32_t bits = random();
    float value;
    memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    snprintf(line, sizeof line, "%.*g %.*g", 6 + i % 4, value, 6 + (i / 4) % 4, std::nextafter(value, 0.0f));
    ExpectSameAsLibrary(line);
    if (HasFailure()) return;
  }
}

}  // namespace
