// Numbers typed into dialog entry fields and numbers shown in them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "dialogs/dialog_text.h"

namespace {

struct NumberCase {
  const char* text;
  double value;
};

TEST(ReadNumberText, ReadsAsFarAsTheTextIsANumber) {
  const NumberCase cases[] = {
      {"21", 21.0},          {"  -3.5", -3.5},     {"+.25", 0.25},       {"7.", 7.0},
      {"1e3", 1000.0},       {"2.5E-2x", 0.025},   {"12abc", 12.0},      {"4e", 4.0},
      {"4e+", 4.0},          {"5,5", 5.0},         {"", 0.0},            {"abc", 0.0},
      {".", 0.0},            {"-", 0.0},           {"inf", 0.0},         {"nan", 0.0},
      {"0x10", 0.0},         {"1000000000000000000", 1e18},             {"\t\n 8", 8.0},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(ReadNumberText(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::signbit(ReadNumberText("-0.0000")));
  EXPECT_EQ(ReadNumberText("1e999"), std::numeric_limits<double>::infinity());
  // Numbers longer than any buffer, read to their last digit.
  const std::pair<std::string, double> longCases[] = {
      {std::string(600, '0') + "7", 7.0},
      {"0." + std::string(599, '0') + "25e600", 2.5},
      {"-" + std::string(700, '1') + "e-699", -1.1111111111111112},
  };
  for (const auto& [text, value] : longCases) EXPECT_EQ(ReadNumberText(text.c_str()), value) << text.size() << " characters";
}

struct IntegerCase {
  const char* text;
  LONG value;
};

TEST(ReadIntegerText, StopsAtTheFirstNonDigit) {
  const IntegerCase cases[] = {
      {"10", 10}, {"12.7", 12}, {" -3", -3}, {"+4", 4}, {"", 0}, {"x1", 0}, {"70000", 70000},
      // Low bits stay exact however long the number runs.
      {"4294967297", 1}, {"-4294967297", -1},
  };
  for (const IntegerCase& c : cases) EXPECT_EQ(ReadIntegerText(c.text), c.value) << '"' << c.text << '"';
}

struct FormatCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatFixed, FixedNotationRounded) {
  const FormatCase cases[] = {
      {0.0, 4, "0.0000"},
      {-0.00004, 4, "-0.0000"},
      {0.1f, 4, "0.1000"},
      {1e20, 4, "100000000000000000000.0000"},
      {14.0, 1, "14.0"},
      {14.25, 1, "14.2"},
      {150.6f, 0, "151"},
      {-2.5, 0, "-2"},
      {300.0, 0, "300"},
  };
  for (const FormatCase& c : cases) {
    char text[64];
    FormatFixed(text, sizeof text, c.value, c.decimals);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

// Four decimals that hold the value at single precision, else a text that
// reads back as exactly the value.
TEST(FormatFieldNumber, FourDecimalsWhereTheyHoldFourDigitsElseTheShortestExactText) {
  const struct {
    double value;
    const char* text;
    bool exact;
  } cases[] = {
      {0.0, "0.0000", true},
      {1.286, "1.2860", true},
      {1.28600001, "1.2860", false},
      {1.2860001, "1.2860", false},
      {0.8637200045585632, "0.8637", false},  // a data range shows as before
      {1e-300, "1e-300", true},  // not 0.0000, though it narrows to 0
      {0.1f, "0.1000", false},
      {-2500, "-2500.0000", true},
      {99999999999999.0, "99999999999999.0000", true},  // 19 characters
      {999999999999999.0, "999999999999999", true},     // 20 in fixed form
      {1e20, "1e+20", true},
      {0.00004, "4e-05", true},
      {-0.00004, "-4e-05", true},
      {1.23456789, "1.2346", false},
      {1.0 / 3, "0.3333", false},
      {0.00006, "6e-05", true},  // 0.0001 would be far from it
      {-2.2250738585072014e-308, "-2.2250738585072014e-308", true},
  };
  for (const auto& c : cases) {
    char text[64];
    FormatFieldNumber(text, sizeof text, c.value);
    EXPECT_STREQ(text, c.text) << c.value;
    EXPECT_EQ(ReadNumberText(text) == c.value, c.exact) << c.text;
  }
}

TEST(FormatFixed, CutToTheBuffer) {
  char text[6];
  FormatFixed(text, sizeof text, 12345.678, 2);
  EXPECT_STREQ(text, "12345");
}

}  // namespace
