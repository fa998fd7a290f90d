// Loading data files into the graph table: line kinds, directives, the one-
// column rule, sorting, the data range, failures that leave the table alone,
// the editor on an empty file, and malformed input.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "state/failure.h"
#include "state/state.h"
#include "tests/support/fake_program.h"
#include "tests/support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define UNDER_SANITIZER 1
#endif
#endif

namespace {

const double inf = std::numeric_limits<double>::infinity();

struct Point {
  double x;
  double y;
};

void ExpectNotedRange(const GraphSlot& slot);

class DataFile : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }

  static std::vector<Point> Points(int slotNumber) {
    const GraphSlot& slot = graphTable.slots[slotNumber];
    std::vector<Point> points;
    for (int i = 0; i < slot.pointCount; i++) points.push_back({slot.xValues[i], slot.yValues[i]});
    return points;
  }

  // Loads `content` and expects exactly `expected` as the new graph's points.
  void ExpectPoints(const std::string& content, const std::vector<Point>& expected, const char* what) {
    SCOPED_TRACE(what);
    ResetApplicationState();
    ASSERT_EQ(LoadDataFile(folder_.Write("data.zko", content).c_str()), 1);
    ASSERT_EQ(graphTable.graphCount, 1);
    ExpectNotedRange(graphTable.slots[0]);
    std::vector<Point> points = Points(0);
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); i++) {
      EXPECT_EQ(memcmp(&points[i].x, &expected[i].x, sizeof(double)), 0) << "x of point " << i << ": " << points[i].x;
      EXPECT_EQ(memcmp(&points[i].y, &expected[i].y, sizeof(double)), 0) << "y of point " << i << ": " << points[i].y;
    }
  }

  TempDir folder_;
};

TEST_F(DataFile, LineKinds) {
  struct Case {
    const char* line;
    int data;
    int directive;
  };
  const Case cases[] = {
      {"1 2\n", 1, 0},
      {"x = 5\n", 1, 0},           // text with a digit is a data line
      {"no digits here\n", 0, 0},
      {"\n", 0, 0},
      {"", 0, 0},
      {"; 1 2\n", 0, 0},
      {"# 1 2\n", 0, 0},           // a comment: no directive word
      {"#COLOR RED 1\n", 0, 1},
      {"#  LINE\n", 0, 1},
      {"#MARKER\n", 0, 1},
      {"#LINEAR fit\n", 0, 1},     // holds "LINE"
      {"#linear fit\n", 0, 0},     // lower case: a comment
      {" #COLOR RED\n", 0, 0},     // '#' must stand first
      {"  ;1 2\n", 1, 0},          // not first: a data line (whose numbers cannot be read)
      {"COLOR 5\n", 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDataLine(c.line), c.data) << "[" << c.line << "]";
    EXPECT_EQ(IsDirectiveLine(c.line), c.directive) << "[" << c.line << "]";
  }
}

// A text holds a data line when one of its pieces is one: lines are cut at
// their ends and after 99 characters, as the loader cuts them.
TEST_F(DataFile, TextsThatHoldADataLine) {
  std::string longComment = ";" + std::string(98, 'x') + "1\n";  // the digit starts a second piece
  std::string longerComment = ";" + std::string(97, 'x') + "1\n";
  struct Case {
    std::string text;
    BOOL holds;
  };
  const Case cases[] = {
      {"", 0},
      {"; a comment\n# 1 2\n", 0},
      {"; a comment\n1 2\n", 1},
      {"; 1\r2\r", 1},  // a carriage return ends a line
      {longComment, 1},
      {longerComment, 0},
      {std::string("x\0" "1", 3), 0},  // a piece ends its test at a zero byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoldsDataLine(c.text.data(), static_cast<ULONG>(c.text.size())), c.holds) << c.text;
}

// Each row applies its directive lines, in order, to a fresh style.
TEST_F(DataFile, DirectivesSetTheStyleOfTheSlotBeingLoaded) {
  struct Case {
    std::vector<const char*> lines;
    LONG color, lineType, markerSymbol, markersOn;
  };
  const Case cases[] = {
      {{"#COLOR DARK_BLUE"}, 9, 7, 0, 0},
      {{"#COLOR RED BLUE"}, 1, 7, 0, 0},   // BLUE stands earlier in the table
      {{"#COLOR BLUE RED"}, 1, 7, 0, 0},
      {{"#COLOR DARK_RED"}, 10, 7, 0, 0},
      {{"#COLOR"}, -1, 7, 0, 0},
      {{"#COLOR RED", "#COLOR nothing"}, -1, 7, 0, 0},
      {{"#COLOR red"}, -1, 7, 0, 0},       // keywords match in upper case only
      {{"#COLOR PALE_GRAY LINE DOT"}, 15, 7, 0, 0},  // COLOR decides the kind
      {{"#LINE DASH_DOUBLE_DOT"}, -1, 6, 0, 0},
      {{"#LINE DOUBLE_DOT"}, -1, 4, 0, 0},
      {{"#LINE DOT"}, -1, 1, 0, 0},
      {{"#LINE DOT", "#LINE"}, -1, 7, 0, 0},
      {{"#LINE INVISIBLE", "#LINEAR"}, -1, 7, 0, 0},
      {{"#LINE MARKER CROSS"}, -1, 7, 0, 0},   // LINE before MARKER
      {{"#MARKER SOLID_DIAMOND"}, -1, 7, 7, 1},
      {{"#MARKER DIAMOND"}, -1, 7, 3, 1},
      {{"#MARKER 8-POINT-STAR"}, -1, 7, 6, 1},
      {{"#MARKER CIRCLE DOT"}, -1, 7, 9, 1},
      {{"#MARKER CROSS", "#MARKER"}, -1, 7, 1, 1},  // no keyword: unchanged
      {{"#MARKER CROSS", "#MARKER NONE"}, -1, 7, 0, 0},
      {{"#MARKER NONE CROSS"}, -1, 7, 0, 0},
  };
  for (const Case& c : cases) {
    GraphSlot& slot = graphTable.slots[0];
    slot.color = DEFAULT_COLOR;
    slot.lineType = DEFAULT_LINE_TYPE;
    slot.markerSymbol = DEFAULT_MARKER_SYMBOL;
    slot.markersOn = 0;
    for (const char* line : c.lines) EXPECT_EQ(ParseDirective(line), 1) << line;
    std::string what = c.lines.back();
    EXPECT_EQ(slot.color, c.color) << what;
    EXPECT_EQ(slot.lineType, c.lineType) << what;
    EXPECT_EQ(slot.markerSymbol, c.markerSymbol) << what;
    EXPECT_EQ(slot.markersOn, c.markersOn) << what;
  }
  GraphSlot before = graphTable.slots[0];
  EXPECT_EQ(ParseDirective("; COLOR RED"), 0);
  EXPECT_EQ(ParseDirective("#color red"), 0);
  EXPECT_EQ(memcmp(&before, &graphTable.slots[0], sizeof before), 0);
}

// Every keyword of each kind, in the order the reader tries them.
TEST_F(DataFile, EveryKeywordGivesItsCode) {
  struct Case {
    const char* line;
    LONG GraphSlot::*field;
    LONG code;
  };
  const Case cases[] = {
      {"#COLOR  WHITE", &GraphSlot::color, -2},        {"#COLOR  BLACK", &GraphSlot::color, -1},
      {"#COLOR  BACKGROUND", &GraphSlot::color, 0},    {"#COLOR  DARK_GRAY", &GraphSlot::color, 8},
      {"#COLOR  DARK_BLUE", &GraphSlot::color, 9},     {"#COLOR  DARK_RED", &GraphSlot::color, 10},
      {"#COLOR  DARK_PINK", &GraphSlot::color, 11},    {"#COLOR  DARK_GREEN", &GraphSlot::color, 12},
      {"#COLOR  DARK_CYAN", &GraphSlot::color, 13},    {"#COLOR  BROWN", &GraphSlot::color, 14},
      {"#COLOR  PALE_GRAY", &GraphSlot::color, 15},    {"#COLOR  BLUE", &GraphSlot::color, 1},
      {"#COLOR  RED", &GraphSlot::color, 2},           {"#COLOR  PINK", &GraphSlot::color, 3},
      {"#COLOR  GREEN", &GraphSlot::color, 4},         {"#COLOR  CYAN", &GraphSlot::color, 5},
      {"#COLOR  YELLOW", &GraphSlot::color, 6},        {"#COLOR  NEUTRAL", &GraphSlot::color, 7},
      {"#LINE   SHORT_DASH", &GraphSlot::lineType, 2}, {"#LINE   DASH_DOT", &GraphSlot::lineType, 3},
      {"#LINE   DASH_DOUBLE_DOT", &GraphSlot::lineType, 6}, {"#LINE   DOUBLE_DOT", &GraphSlot::lineType, 4},
      {"#LINE   LONG_DASH", &GraphSlot::lineType, 5}, {"#LINE   SOLID", &GraphSlot::lineType, 7},
      {"#LINE   INVISIBLE", &GraphSlot::lineType, 8}, {"#LINE   ALTERNATE", &GraphSlot::lineType, 9},
      {"#LINE   DOT", &GraphSlot::lineType, 1},
      {"#MARKER NONE", &GraphSlot::markerSymbol, 0},  {"#MARKER SOLID_DIAMOND", &GraphSlot::markerSymbol, 7},
      {"#MARKER SOLID_SQUARE", &GraphSlot::markerSymbol, 8}, {"#MARKER CROSS", &GraphSlot::markerSymbol, 1},
      {"#MARKER PLUS", &GraphSlot::markerSymbol, 2},  {"#MARKER DIAMOND", &GraphSlot::markerSymbol, 3},
      {"#MARKER SQUARE", &GraphSlot::markerSymbol, 4}, {"#MARKER 6-POINT-STAR", &GraphSlot::markerSymbol, 5},
      {"#MARKER 8-POINT-STAR", &GraphSlot::markerSymbol, 6}, {"#MARKER DOT", &GraphSlot::markerSymbol, 9},
      {"#MARKER CIRCLE", &GraphSlot::markerSymbol, 10},
  };
  for (const Case& c : cases) {
    graphTable.slots[0].*c.field = 99;
    ASSERT_EQ(ParseDirective(c.line), 1);
    EXPECT_EQ(graphTable.slots[0].*c.field, c.code) << c.line;
  }
}

TEST_F(DataFile, FilesLoadAsTheirPoints) {
  const float tenth = 0.1f;
  ExpectPoints("1 2\n3 4\n", {{1, 2}, {3, 4}}, "two columns");
  ExpectPoints("5\n7\n6\n", {{0, 5}, {1, 7}, {2, 6}}, "one column, unsorted");
  ExpectPoints("2 1\n1 -1\n", {{0, 2}, {1, 1}}, "second column sums to zero");
  ExpectPoints("2 0\n1 0\n", {{0, 2}, {1, 1}}, "second column of zeros");
  // The second column is added in file order, in long double: 1 + 10^30
  // rounds to 10^30, so the sum is 0 although the numbers' own sum is not.
  ExpectPoints("4 1\n5 1e30\n6 -1e30\n", {{0, 4}, {1, 5}, {2, 6}}, "second column rounds to zero");
  ExpectPoints("4 1e30\n5 -1e30\n6 1\n", {{4, 1e30f}, {5, -1e30f}, {6, 1}}, "second column sums to 1");
  ExpectPoints("4 1e-45\n5 0\n", {{4, 1e-45f}, {5, 0}}, "second column of the least float and 0");
  ExpectPoints("3 1\n1 2\n2 5\n1 9\n", {{1, 2}, {1, 9}, {2, 5}, {3, 1}}, "sorted, equal x in file order");
  ExpectPoints("0.1 0.1\n1 1\n", {{tenth, tenth}, {1, 1}}, "values are float values");
  ExpectPoints("; comment\n#COLOR RED\n\n1 2\ntext\n# 9 9\n3 4", {{1, 2}, {3, 4}}, "other lines are skipped");
  ExpectPoints("1 2\r\n3 4\r\n", {{1, 2}, {3, 4}}, "carriage returns and line feeds end lines");
  ExpectPoints("1 2\r3 4\r5 6\r", {{1, 2}, {3, 4}, {5, 6}}, "carriage returns alone end lines");
  ExpectPoints("1 2\r3 4\n5 6\r\n7 8", {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, "all three line ends in one file");
  ExpectPoints("1\r2\n", {{0, 1}, {1, 2}}, "a carriage return inside a line ends it");
  ExpectPoints("1 2" + std::string(95, ' ') + "\r\n3 4\n", {{1, 2}, {3, 4}}, "the 99th character a carriage return");
  ExpectPoints(" ;1 2\n3 4\n", {{0, 0}, {3, 4}}, "a data line whose numbers cannot be read");
  ExpectPoints("1.5-2\n1,2\n", {{1, 0}, {1.5, -2}}, "the second number may follow a sign");
  ExpectPoints("1e39 1\n-1e39 2\n1e-50 3\n", {{-inf, 2}, {0, 3}, {inf, 1}}, "out of float range");
  ExpectPoints("Infrared run 3\n1 2\n", {{0, 0}, {1, 2}}, "words are no numbers");
  ExpectPoints("0x10 5\nnan 3\n-inf 4\n1 2\n", {{0, 0}, {0, 0}, {0, 0}, {1, 2}}, "nor hexadecimal, nan or inf");
  // 99 characters make a piece; the rest of the line is a line of its own.
  ExpectPoints("1 2" + std::string(96, ' ') + "5 6\n3 4\n", {{1, 2}, {3, 4}, {5, 6}}, "a long line is split");
  ExpectPoints(std::string("1 2\0 9 9\n3 4\n", 13), {{1, 2}, {3, 4}}, "a zero byte ends what a piece shows");
  // One column: the second column of the one-number lines adds up to 0.
  ExpectPoints("4 4 4\n-1 -4 7\n", {{0, 4}, {1, -1}}, "a third number is ignored");
  // A UTF-8 byte order mark is skipped at the start of the file only.
  ExpectPoints("\xEF\xBB\xBF" "1 2\n3 4\n5 6\n", {{1, 2}, {3, 4}, {5, 6}}, "a byte order mark");
  ExpectPoints("\xEF\xBB\xBF" "5\n7\n", {{0, 5}, {1, 7}}, "a byte order mark before one column");
  ExpectPoints("1 2\n\xEF\xBB\xBF" "3 4\n", {{0, 0}, {1, 2}}, "a byte order mark inside is text");
  ExpectPoints("\xEF\xBB" "1 2\n3 4\n", {{0, 0}, {3, 4}}, "part of a mark is text");
}

TEST_F(DataFile, AByteOrderMarkIsNoPartOfTheFirstLine) {
  ASSERT_EQ(LoadDataFile(folder_.Write("a.zko", "\xEF\xBB\xBF" "#COLOR RED\n1 2\n3 4\n5 6\n").c_str()), 1);
  EXPECT_EQ(graphTable.slots[0].color, 2);
  EXPECT_EQ(dataRange.dataXMin, 1);
  EXPECT_EQ(dataRange.dataYMin, 2);
  ResetApplicationState();
  FakeProgramFolder programs("");  // no editor anywhere on PATH
  EXPECT_EQ(LoadDataFile(folder_.Write("b.zko", "\xEF\xBB\xBF" "1 2\n").c_str()), 0);
  EXPECT_EQ(LoadDataFile(folder_.Write("c.zko", "\xEF\xBB\xBF").c_str()), 0);
}

TEST_F(DataFile, FilesThatDoNotLoad) {
  const char* contents[] = {
      "",                                      // empty, and no editor fills it
      "1 2\n",                                 // one point
      "; comment\n#COLOR RED\n#LINE DOT\n",    // only comments and directives
      "#COLOR RED 1 2\n#LINE DOT 3 4\n",       // digits in directives are no data
      "no digits\nat all\n",
  };
  FakeProgramFolder programs("");  // no editor anywhere on PATH
  for (const char* content : contents) {
    ResetApplicationState();
    EXPECT_EQ(LoadDataFile(folder_.Write("bad.zko", content).c_str()), 0) << "[" << content << "]";
    EXPECT_EQ(graphTable.graphCount, 0);
    EXPECT_EQ(graphTable.dataLoaded, 0);
  }
}

TEST_F(DataFile, MissingFilesFoldersAndPipesDoNotLoad) {
  std::string missing = folder_.File("missing.zko");
  EXPECT_EQ(LoadDataFile(missing.c_str()), 0);
  EXPECT_NE(access(missing.c_str(), F_OK), 0) << "a missing file must not be created";
  EXPECT_EQ(LoadDataFile(folder_.path().c_str()), 0);
  std::string pipe = folder_.File("pipe.zko");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LoadDataFile(pipe.c_str()), 0);  // returns at once, without a writer
  EXPECT_EQ(graphTable.graphCount, 0);
}

// A failed load leaves the table, every slot (the free one included) and the
// data range exactly as they were.
TEST_F(DataFile, FailuresLeaveTheTableUntouched) {
  ASSERT_EQ(LoadDataFile(folder_.Write("good.zko", "#COLOR RED\n1 2\n3 4\n").c_str()), 1);
  GraphTable tableBefore = graphTable;
  DataRange rangeBefore = dataRange;
  OptionsRecord optionsBefore = options;
  const char* contents[] = {"#COLOR GREEN\n#LINE DOT\n#MARKER CROSS\n1 2\n", "#MARKER PLUS\n"};
  for (const char* content : contents) {
    EXPECT_EQ(LoadDataFile(folder_.Write("bad.zko", content).c_str()), 0);
    EXPECT_EQ(memcmp(&tableBefore, &graphTable, sizeof tableBefore), 0) << content;
    EXPECT_EQ(memcmp(&rangeBefore, &dataRange, sizeof rangeBefore), 0) << content;
    EXPECT_EQ(memcmp(&optionsBefore, &options, sizeof optionsBefore), 0) << content;
  }
}

TEST_F(DataFile, DirectivesAnywhereApplyAndTheLastOfAKindWins) {
  ASSERT_EQ(LoadDataFile(folder_.Write("a.zko", "1 2\n#COLOR RED\n3 4\n#MARKER CROSS\n#COLOR GREEN\n").c_str()), 1);
  const GraphSlot& slot = graphTable.slots[0];
  EXPECT_EQ(slot.color, 4);
  EXPECT_EQ(slot.lineType, 7);
  EXPECT_EQ(slot.markerSymbol, 1);
  EXPECT_EQ(slot.markersOn, 1);
  EXPECT_EQ(slot.pointCount, 2);
  EXPECT_STREQ(slot.fileName, folder_.File("a.zko").c_str());
  // The next load starts from the default style.
  ASSERT_EQ(LoadDataFile(folder_.Write("b.zko", "1 2\n3 4\n").c_str()), 1);
  const GraphSlot& next = graphTable.slots[1];
  EXPECT_EQ(next.color, -1);
  EXPECT_EQ(next.lineType, 7);
  EXPECT_EQ(next.markerSymbol, 0);
  EXPECT_EQ(next.markersOn, 0);
}

TEST_F(DataFile, TheDataRangeCoversEveryGraphSinceTheFirst) {
  ASSERT_EQ(LoadDataFile(folder_.Write("a.zko", "1 5\n2 -3\n").c_str()), 1);
  EXPECT_EQ(dataRange.dataXMin, 1);
  EXPECT_EQ(dataRange.dataXMax, 2);
  EXPECT_EQ(dataRange.dataYMin, -3);
  EXPECT_EQ(dataRange.dataYMax, 5);
  // A point with a value beyond the float range is left out whole: neither
  // its infinite value nor its finite one widens the range.
  ASSERT_EQ(LoadDataFile(folder_.Write("b.zko", "-4 1\n1e39 100\n9 -1e39\n3 2\n").c_str()), 1);
  EXPECT_EQ(dataRange.dataXMin, -4);
  EXPECT_EQ(dataRange.dataXMax, 3);
  EXPECT_EQ(dataRange.dataYMin, -3);
  EXPECT_EQ(dataRange.dataYMax, 5);
  EXPECT_EQ(options.xFrom, -4);
  EXPECT_EQ(options.xTo, 3);
  EXPECT_EQ(options.yFrom, -3);
  EXPECT_EQ(options.yTo, 5);

  // After the table is emptied, the next graph is slot 0 again and the
  // range starts afresh from +-1.0e20: x values all above it leave the
  // minimum there.
  DiscardGraphs();
  ASSERT_EQ(LoadDataFile(folder_.Write("c.zko", "2e20 1\n3e20 2\n").c_str()), 1);
  EXPECT_EQ(dataRange.dataXMin, 1.0e20);
  EXPECT_EQ(dataRange.dataXMax, (double)3e20f);
  EXPECT_EQ(dataRange.dataYMin, 1);
  EXPECT_EQ(dataRange.dataYMax, 2);
  // A graph of infinite values only loads and changes nothing.
  ASSERT_EQ(LoadDataFile(folder_.Write("d.zko", "1e39 1\n-1e39 2\n").c_str()), 1);
  EXPECT_EQ(dataRange.dataXMin, 1.0e20);
  EXPECT_EQ(dataRange.dataXMax, (double)3e20f);
  EXPECT_EQ(dataRange.dataYMin, 1);
  EXPECT_EQ(dataRange.dataYMax, 2);

  // As the first graph it leaves the range at its start values.
  DiscardGraphs();
  ASSERT_EQ(LoadDataFile(folder_.Write("e.zko", "1 1e39\n2 -1e39\n").c_str()), 1);
  EXPECT_EQ(graphTable.slots[0].pointCount, 2);
  EXPECT_EQ(dataRange.dataXMin, 1.0e20);
  EXPECT_EQ(dataRange.dataXMax, -1.0e20);
  EXPECT_EQ(dataRange.dataYMin, 1.0e20);
  EXPECT_EQ(dataRange.dataYMax, -1.0e20);

  // Of equal extremes the first counts: -0 before 0.
  DiscardGraphs();
  ASSERT_EQ(LoadDataFile(folder_.Write("f.zko", "-0 -0\n0 0\n-0 1\n0 -0\n").c_str()), 1);
  EXPECT_TRUE(std::signbit(dataRange.dataXMin) && dataRange.dataXMin == 0);
  EXPECT_TRUE(std::signbit(dataRange.dataXMax) && dataRange.dataXMax == 0);
  EXPECT_TRUE(std::signbit(dataRange.dataYMin) && dataRange.dataYMin == 0);
  EXPECT_EQ(dataRange.dataYMax, 1);
}

// A graph long enough for its range to be found in slices: the range is
// the one of its finite points, and of two equal extremes the first counts
// (-0.0 before 0.0 stays the maximum).
TEST_F(DataFile, TheRangeOfALongGraph) {
  const size_t count = (size_t(1) << 20) + 5;
  std::vector<double> x(count), y(count);
  for (size_t i = 0; i < count; i++) {
    x[i] = -(double)((i * 7919) % 1000003);
    y[i] = (double)((i * 104729) % 999983) - 400000;
  }
  x[3] = -0.0;
  x[count - 2] = 0.0;
  x[77] = inf;          // left out with its y
  y[77] = 1e9;
  y[count - 1] = -inf;  // left out with its x
  x[count - 1] = -2e6;
  y[500000] = std::numeric_limits<double>::quiet_NaN();
  x[500000] = -3e6;
  GraphSlot& slot = graphTable.slots[0];
  slot.pointCount = (LONG)count;
  slot.xValues = x.data();
  slot.yValues = y.data();
  UpdateDataRange(0);
  EXPECT_TRUE(std::signbit(dataRange.dataXMax));
  EXPECT_EQ(dataRange.dataXMax, 0.0);
  EXPECT_EQ(dataRange.dataXMin, -1000002.0);
  EXPECT_EQ(dataRange.dataYMin, -400000.0);
  EXPECT_EQ(dataRange.dataYMax, 999982.0 - 400000);
  EXPECT_EQ(options.xTo, dataRange.dataXMax);
  slot.pointCount = 0;
  slot.xValues = slot.yValues = nullptr;
}

TEST_F(DataFile, AnEleventhLoadFailsWithoutStartingTheEditor) {
  FakeProgramFolder programs;
  std::string marker = folder_.File("editor-ran");
  programs.AddScript("E.EXE", "touch '" + marker + "'");
  std::string good = folder_.Write("good.zko", "1 2\n3 4\n");
  for (int i = 0; i < MAX_GRAPHS; i++) ASSERT_EQ(LoadDataFile(good.c_str()), 1);
  GraphTable before = graphTable;
  EXPECT_EQ(LoadDataFile(folder_.Write("empty.zko", "").c_str()), 0);
  EXPECT_EQ(memcmp(&before, &graphTable, sizeof before), 0);
  EXPECT_NE(access(marker.c_str(), F_OK), 0);
}

// The editor receives the file name as its one argument, whatever it holds,
// and the load reads what the editor left in the file.
TEST_F(DataFile, AnEmptyFileGoesToTheEditorFirst) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "[ $# -eq 1 ] && [ \"$0\" != '' ] && printf '1 2\\n3 4\\n' > \"$1\"");
  const char* names[] = {"plain.zko", "with blank.zko", "quote\"and'.zko", "semi;colon $(false).zko", "-dash.zko"};
  for (const char* name : names) {
    ResetApplicationState();
    std::string file = folder_.Write(name, "");
    EXPECT_EQ(LoadDataFile(file.c_str()), 1) << name;
    EXPECT_EQ(graphTable.slots[0].pointCount, 2) << name;
  }
  // A relative name reaches the editor as it stands.
  CurrentDirGuard inFolder(folder_.path());
  ResetApplicationState();
  folder_.Write("-relative.zko", "");
  EXPECT_EQ(LoadDataFile("-relative.zko"), 1);
  EXPECT_STREQ(graphTable.slots[0].fileName, "-relative.zko");
}

TEST_F(DataFile, AnEmptyFileStaysAFailureWhenTheEditorLeavesItEmpty) {
  FakeProgramFolder programs;
  std::string marker = folder_.File("editor-ran");
  programs.AddScript("E.EXE", "touch '" + marker + "'");
  EXPECT_EQ(LoadDataFile(folder_.Write("empty.zko", "").c_str()), 0);
  EXPECT_EQ(access(marker.c_str(), F_OK), 0) << "the editor was not started";
}

// An editor that saves a new file under the name, as the platform's own
// does: the load reads the new file, not the empty one it first opened.
TEST_F(DataFile, AnEmptyFileThatTheEditorReplacesLoadsTheNewFile) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "printf '1 2\\n3 4\\n5 6\\n' > \"$1.new\" && mv \"$1.new\" \"$1\"");
  std::string file = folder_.Write("empty.zko", "");
  struct stat before;
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  EXPECT_EQ(LoadDataFile(file.c_str()), 1);
  EXPECT_EQ(graphTable.slots[0].pointCount, 3);
  struct stat after;
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the editor did not make a new file";
}

// A file many times the size of the reader's buffer, with lines of many
// lengths (some of them longer than a piece) standing across every place
// where the buffer is filled anew: every point is the one its line holds.
TEST_F(DataFile, EveryLineOfALargeFileAcrossTheReadBuffer) {
  std::string content = "; a comment\n";
  std::vector<Point> expected;
  for (int i = 0; i < 150000; i++) {
    std::string spaces(static_cast<size_t>(i % 13), ' ');
    std::string x = std::to_string(i) + (i % 3 == 0 ? "" : std::string(".").append(std::to_string(i % 97)));
    std::string y = std::to_string(-(i % 1009)) + "e" + std::to_string(i % 5);
    std::string tail = i % 101 == 0 ? " " + std::string(120, 'z') : "";
    content += spaces + x + " " + y + tail + "\n";
    expected.push_back({static_cast<double>(strtof(x.c_str(), nullptr)), static_cast<double>(strtof(y.c_str(), nullptr))});
    // The second piece of a long line holds no digit: no point of its own.
  }
  ExpectPoints(content, expected, "large file");
}

// What a load gives: its result, why it failed, and the graph.
struct LoadOutcome {
  int result;
  int failure;
  LONG color, lineType, markerSymbol, markersOn;
  std::vector<double> x, y;
  DataRange range;
  DataRange pointRange;  // noted in the slot
  LONG allPointsFinite;
};

// The load notes in the slot the range of the points with both values
// finite, whether every point has them and whether every x is finite and
// none below the one before, as going through them one by one finds.
void ExpectNotedRange(const GraphSlot& slot) {
  ASSERT_EQ(slot.rangeNoted, 1);
  DataRange range{inf, -inf, inf, -inf};
  LONG finite = 1, ascending = 1;
  for (LONG i = 0; i < slot.pointCount; i++) {
    double x = slot.xValues[i], y = slot.yValues[i];
    if (!std::isfinite(x) || (i > 0 && x < slot.xValues[i - 1])) ascending = 0;
    if (!std::isfinite(x) || !std::isfinite(y)) {
      finite = 0;
      continue;
    }
    range = {std::min(range.dataXMin, x), std::max(range.dataXMax, x), std::min(range.dataYMin, y),
             std::max(range.dataYMax, y)};
  }
  EXPECT_EQ(slot.allPointsFinite, finite);
  EXPECT_EQ(slot.xAscending, ascending);
  EXPECT_EQ(slot.pointRange.dataXMin, range.dataXMin);
  EXPECT_EQ(slot.pointRange.dataXMax, range.dataXMax);
  EXPECT_EQ(slot.pointRange.dataYMin, range.dataYMin);
  EXPECT_EQ(slot.pointRange.dataYMax, range.dataYMax);
}

LoadOutcome LoadInChunks(const std::string& file, int chunkCount) {
  ResetApplicationState();
  LoadOutcome outcome{};
  outcome.result = LoadDataFileInChunks(file.c_str(), chunkCount);
  outcome.failure = outcome.result ? 0 : QueryFailure(nullptr);
  const GraphSlot& slot = graphTable.slots[0];
  if (outcome.result) {
    outcome.color = slot.color;
    outcome.lineType = slot.lineType;
    outcome.markerSymbol = slot.markerSymbol;
    outcome.markersOn = slot.markersOn;
    outcome.x.assign(slot.xValues, slot.xValues + slot.pointCount);
    outcome.y.assign(slot.yValues, slot.yValues + slot.pointCount);
    outcome.range = dataRange;
    outcome.pointRange = slot.pointRange;
    outcome.allPointsFinite = slot.allPointsFinite;
    ExpectNotedRange(slot);
  }
  return outcome;
}

void ExpectSameOutcome(const LoadOutcome& got, const LoadOutcome& expected, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.result, expected.result);
  EXPECT_EQ(got.failure, expected.failure);
  EXPECT_EQ(got.color, expected.color);
  EXPECT_EQ(got.lineType, expected.lineType);
  EXPECT_EQ(got.markerSymbol, expected.markerSymbol);
  EXPECT_EQ(got.markersOn, expected.markersOn);
  ASSERT_EQ(got.x.size(), expected.x.size());
  if (got.x.empty()) return;
  EXPECT_EQ(memcmp(got.x.data(), expected.x.data(), got.x.size() * sizeof(double)), 0);
  EXPECT_EQ(memcmp(got.y.data(), expected.y.data(), got.y.size() * sizeof(double)), 0);
  EXPECT_EQ(memcmp(&got.range, &expected.range, sizeof got.range), 0);
  EXPECT_EQ(memcmp(&got.pointRange, &expected.pointRange, sizeof got.pointRange), 0);
  EXPECT_EQ(got.allPointsFinite, expected.allPointsFinite);
}

// A file of random lines: data lines of one and two numbers, comments,
// directives, blank lines and lines longer than a piece (some with a
// directive in a later piece), ended by line feeds, carriage returns or
// both.
std::string RandomLines(unsigned seed, int lineCount) {
  std::mt19937 random(seed);
  const char* ends[] = {"\n", "\r\n", "\r"};
  const char* directives[] = {"#COLOR RED", "#COLOR DARK_BLUE", "#LINE DOT", "#LINE", "#MARKER CROSS", "#MARKER",
                              "#MARKER NONE"};
  std::string text;
  for (int i = 0; i < lineCount; i++) {
    switch (random() % 8) {
      case 0: text += "; comment " + std::to_string(random() % 100); break;
      case 1: text += directives[random() % 7]; break;
      case 2: break;
      case 3: text += std::string(90 + random() % 120, ' ') + std::to_string(random() % 1000) + " 7"; break;
      case 4: text += std::string(99, 'x') + directives[random() % 7]; break;
      case 5: text += std::to_string(random() % 2000 - 1000); break;
      default:
        text += std::to_string(random() % 2000 - 1000) + "." + std::to_string(random() % 100) + " " +
                std::to_string(random() % 50);
    }
    text += ends[random() % 4 == 0 ? 1 + random() % 2 : 0];
  }
  return text;
}

// Every file loads the same, point for point, style and failure, whether
// it is read in one chunk or in many: chunks of a few bytes put their
// boundaries inside long lines and pieces, inside directives, between a
// carriage return and its line feed and in the byte order mark.
TEST_F(DataFile, ChunksGiveWhatOneReadGives) {
  FakeProgramFolder programs("");  // no editor for the empty file
  struct Case {
    const char* what;
    std::string content;
  };
  const std::string longLine = "1 2" + std::string(150, ' ') + "3 4" + std::string(97, '5') + "\n";
  const Case cases[] = {
      {"two columns", "3 1\n1 2\n2 5\n1 9\n-4 0.5\n7 7\n"},
      {"one column", "5\n7\n6\n1\n2\n3\n4\n"},
      {"a second column that sums to 0", "2 1\n1 -1\n3 0\n"},
      // Two chunks add 1 to 10^30 - 10^30.
      {"a second column that sums to 0 only in file order", "4 1" + std::string(30, ' ') + "\n5 1e30\n6 -1e30\n"},
      {"signed zeros as the extremes", "-0 -0\n0 0\n-0 1\n0 -0\n"},
      {"long lines and pieces", longLine + "8 9\n" + longLine + longLine + "0 1"},
      {"directives around data", "#COLOR RED\n1 2\n#MARKER CROSS\n3 4\n#LINE DASH_DOT\n#MARKER\n5 6\n#COLOR\n"},
      {"directives in later pieces", std::string(99, 'y') + "#MARKER PLUS\n1 2\n" + std::string(99, 'y') +
                                         "#LINE DOT 5 6\n3 4\n"},
      {"carriage returns and line feeds", "1 2\r\n3 4\r\n#COLOR RED\r\n5 6\r\n\r\n7 8\r\n"},
      {"carriage returns alone", "1 2\r3 4\r#MARKER CROSS\r5 6\r"},
      {"a carriage return as the 99th character", std::string(98, ' ') + "\r\n1 2\n3 4\n"},
      {"no line feed at all", "1 2" + std::string(96, ' ') + "3 4" + std::string(96, ' ') + "5 6"},
      {"a byte order mark", "\xEF\xBB\xBF" "1 2\n3 4\n5 6\n"},
      {"a byte order mark before a directive", "\xEF\xBB\xBF#COLOR GREEN\n1 2\n3 4\n"},
      {"zero bytes", std::string("1 2\0 9 9\n3 4\n\0\n5\0 6\n", 20)},
      {"values out of range and unreadable", "1e39 1\n-1e39 2\n 1e-50 3\n ;1 2\nnan 4\n0x10 5\n"},
      {"empty", ""},
      {"one line", "1 2\n"},
      {"one line without its line feed", "1 2"},
      {"only comments and directives", "; a\n#COLOR RED\n#LINE DOT\n; 1 2\n"},
      {"only line feeds", "\n\n\n\n\n\n"},
      {"random lines", RandomLines(7, 300)},
      {"more random lines", RandomLines(11, 3000)},
  };
  int file = 0;
  for (const Case& c : cases) {
    std::string name = folder_.Write("chunks" + std::to_string(file++) + ".zko", c.content);
    LoadOutcome expected = LoadInChunks(name, 1);
    int most = c.content.size() < 64 ? static_cast<int>(c.content.size()) + 1 : 64;
    for (int chunkCount = 2; chunkCount <= most; chunkCount += chunkCount < 16 ? 1 : 7)
      ExpectSameOutcome(LoadInChunks(name, chunkCount), expected, std::string(c.what) + ", " + std::to_string(chunkCount) + " chunks");
  }
}

// A large file in chunks of many megabytes: every point as one read gives
// it, sorted by the threads together.
TEST_F(DataFile, ALargeFileInChunksGivesWhatOneReadGives) {
  std::mt19937 random(5);
  std::string content = "#COLOR RED\n";
  for (int i = 0; i < 400000; i++)
    content += std::to_string(random() % 100000) + "." + std::to_string(random() % 1000) + " " + std::to_string(i % 31) +
               (i % 1000 == 0 ? "\n#MARKER DOT\n" : "\n");
  std::string name = folder_.Write("large.zko", content);
  LoadOutcome expected = LoadInChunks(name, 1);
  ASSERT_EQ(expected.result, 1);
  ASSERT_EQ(expected.x.size(), 400000u);
  for (int chunkCount : {2, 3, 4, 16})
    ExpectSameOutcome(LoadInChunks(name, chunkCount), expected, std::to_string(chunkCount) + " chunks");
}

// The process's address space in kilobytes (VmSize); -1 when unknown.
long AddressSpaceKilobytes() {
  FILE* status = fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kilobytes = -1;
  while (fgets(line, sizeof line, status) != nullptr)
    if (strncmp(line, "VmSize:", 7) == 0) kilobytes = strtol(line + 7, nullptr, 10);
  fclose(status);
  return kilobytes;
}

// A file whose graph needs more memory than the process may have fails as
// "no memory", with the table as it was; a bad file fails as not
// recognized; a small file loads afterwards. The loads run in a child
// process whose address space is limited to 16 MB more than it holds.
TEST_F(DataFile, NoMemoryIsToldApartFromABadFormat) {
#ifdef UNDER_SANITIZER
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#endif
  std::string large;
  for (int i = 0; i < 2000000; i++) large += "1 2\n";  // 32 MB of points
  std::string largeFile = folder_.Write("large.zko", large);
  std::string badFile = folder_.Write("bad.zko", "1 2\n");
  std::string smallFile = folder_.Write("small.zko", "1 2\n3 4\n");
  EXPECT_EQ(LoadDataFile(badFile.c_str()), 0);
  EXPECT_EQ(QueryFailure(nullptr), static_cast<ULONG>(FAILURE_FILE_FORMAT));
  EXPECT_EQ(LoadDataFile(largeFile.c_str()), 1);  // with all the memory it needs
  DiscardGraphs();
  fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = (rlim_t)(AddressSpaceKilobytes() + 16 * 1024) * 1024;
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(10);
    if (LoadDataFile(largeFile.c_str()) != 0) _exit(11);
    if (QueryFailure(nullptr) != FAILURE_NO_MEMORY_FOR_FILE) _exit(12);
    if (graphTable.graphCount != 0 || graphTable.dataLoaded != 0) _exit(13);
    if (LoadDataFile(badFile.c_str()) != 0 || QueryFailure(nullptr) != FAILURE_FILE_FORMAT) _exit(14);
    if (LoadDataFile(smallFile.c_str()) != 1) _exit(15);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 limit, 11 loaded, 12 other reason, 13 table, 14 bad file, 15 small file";
}

// Malformed files load or fail as the rules say, without a crash or a hang.
TEST_F(DataFile, MalformedInput) {
  // No line feeds at all: 99-character pieces, each a line of its own.
  std::string noLineFeeds = "1 2" + std::string(96, ' ') + "3 4" + std::string(96, ' ') + "5 6";
  ExpectPoints(noLineFeeds, {{1, 2}, {3, 4}, {5, 6}}, "no line feeds");

  // Binary bytes: lines with digits are data lines whose numbers, where they
  // cannot be read, count as 0.
  ExpectPoints(std::string("\x01\x02\xff 5 6\n\xfe" "7 8\n\x80\x81\x82\n", 15), {{0, 0}, {1, 0}}, "binary bytes");

  // Ten million digits on one line: 101010 pieces of 99 digits (the first
  // overflows to infinity and stays out of the range, the others are 0) and
  // a last piece "0000000000 5".
  ResetApplicationState();
  std::string digits = std::string("1").append(9999999, '0') + " 5\n2 3\n";
  ASSERT_EQ(LoadDataFile(folder_.Write("digits.zko", digits).c_str()), 1);
  EXPECT_EQ(graphTable.slots[0].pointCount, 101010 + 2);
  EXPECT_EQ(graphTable.slots[0].xValues[101010 + 1], inf);
  EXPECT_EQ(dataRange.dataXMax, 2);
  EXPECT_EQ(dataRange.dataXMin, 0);
  EXPECT_EQ(dataRange.dataYMax, 5);
}

}  // namespace
