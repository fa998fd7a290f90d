// Tables read into graphs: separators, quoting, the header, decimal commas,
// fields left out, line ends, the byte order mark, the column choice and
// the errors, each read in one chunk and in many (chunk boundaries falling
// inside quoted fields); and the data file's line that holds more than its
// numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/table.h"
#include "state/failure.h"
#include "state/state.h"
#include "tests/support/temp_dir.h"

namespace {

struct Point {
  double x;
  double y;
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};
using Graph = std::vector<Point>;

std::string Show(const std::vector<Graph>& graphs) {
  std::string text;
  for (const Graph& graph : graphs) {
    text += "[";
    for (const Point& p : graph) text += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    text += " ]";
  }
  return text;
}

std::vector<Graph> Graphs() {
  std::vector<Graph> graphs;
  for (int i = 0; i < graphTable.graphCount; i++) {
    const GraphSlot& slot = graphTable.slots[i];
    Graph graph;
    for (int k = 0; k < slot.pointCount; k++) graph.push_back({slot.xValues[k], slot.yValues[k]});
    graphs.push_back(graph);
  }
  return graphs;
}

// Every chunk count the tests read a table with: one, a few, and more
// chunks than a small file has bytes.
const int chunkCounts[] = {1, 2, 3, 5, 8, 13, 64};

class Table : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  TempDir folder;
};

TEST_F(Table, ReadsTheSameInEveryChunkCount) {
  struct Case {
    const char* what;
    const char* name;
    int separator;  // 0: as the name says
    const char* columns;
    std::string content;
    std::vector<Graph> expected;
    std::vector<std::string> names;  // of the graphs
  };
  const Case cases[] = {
      {"comma, header", "d.csv", 0, "", "time,volts\n0,1.5\n1,2.5\n2,0.5\n", {{{0, 1.5}, {1, 2.5}, {2, 0.5}}},
       {"d.csv (volts)"}},
      {"no header, sorted by x", "d.csv", 0, "", "3,1\n1,2\n2,5\n", {{{1, 2}, {2, 5}, {3, 1}}}, {"d.csv (column 2)"}},
      {"semicolon with decimal commas", "d.CSV", 0, "", "t;v\n0;1,5\n1;2,5\n-1;-0,25\n",
       {{{-1, -0.25}, {0, 1.5}, {1, 2.5}}}, {"d.CSV (v)"}},
      {"semicolon, no header", "d.csv", 0, "", "0;1,5\n1;2,5\n", {{{0, 1.5}, {1, 2.5}}}, {"d.csv (column 2)"}},
      {"tab by the name", "d.Tsv", 0, "", "a\tb\n1\t2\n3\t4\n", {{{1, 2}, {3, 4}}}, {"d.Tsv (b)"}},
      {"tab found", "d.csv", 0, "", "a,x\tb\n1\t2.5\n3\t4\n", {{{1, 2.5}, {3, 4}}}, {"d.csv (b)"}},
      {"quotes, doubled quotes, separators inside", "d.csv", 0, "",
       "\"na,me\",\"v\"\"x\"\n\"1\",\"2\"\n3,\" 4 \"\n", {{{1, 2}, {3, 4}}}, {"d.csv (v\"x)"}},
      {"line ends inside quotes", "d.csv", 0, "1:3", "x,note,y\n1,\"a\nb,c\n\",2\n3,\"\",4\n\"5\",\"\n\n\",6\n",
       {{{1, 2}, {3, 4}, {5, 6}}}, {"d.csv (y)"}},
      {"carriage return and line feed", "d.csv", 0, "", "x,y\r\n1,2\r\n3,4\r\n", {{{1, 2}, {3, 4}}}, {"d.csv (y)"}},
      {"carriage returns alone", "d.csv", 0, "", "x,y\r1,2\r3,4", {{{1, 2}, {3, 4}}}, {"d.csv (y)"}},
      {"byte order mark", "d.csv", 0, "", "\xEF\xBB\xBFx,y\n1,2\n3,4\n", {{{1, 2}, {3, 4}}}, {"d.csv (y)"}},
      {"blank and comment lines, no last line end", "d.csv", 0, "", "# made by hand\n\nx,y\n\n1,2\n# 5,6\n   \n3,4",
       {{{1, 2}, {3, 4}}}, {"d.csv (y)"}},
      {"empty and other fields left out", "d.csv", 0, "", "x,y\n1,2\n2,\n3,abc\n,7\n4,5\n1e999,3\n",
       {{{1, 2}, {4, 5}}}, {"d.csv (y)"}},
      {"one column against the row number", "d.csv", 0, "", "v\n5\n7\n6\n", {{{0, 5}, {1, 7}, {2, 6}}},
       {"d.csv (v)"}},
      {"several y columns by number", "d.csv", 0, "1:3,2", "a,b,c\n4,5,6\n1,2,3\n",
       {{{1, 3}, {4, 6}}, {{1, 2}, {4, 5}}}, {"d.csv (c)", "d.csv (b)"}},
      {"columns by name", "d.csv", 0, "time:amps,volts", "time,volts,amps\n0,1,10\n1,2,20\n",
       {{{0, 10}, {1, 20}}, {{0, 1}, {1, 2}}}, {"d.csv (amps)", "d.csv (volts)"}},
      {"blanks as the separator", "d.txt", TABLE_BLANKS, "", "; old comment\n1  2\n 3\t4 \n", {{{1, 2}, {3, 4}}},
       {"d.txt (column 2)"}},
      {"columns alone make a blank table", "d.zko", 0, "2:3", "a b c\n1 2 3\n4 5 6\n", {{{2, 3}, {5, 6}}},
       {"d.zko (c)"}},
      {"a separator given reads any file", "d.zko", ';', "", "1;2\n3;4\n", {{{1, 2}, {3, 4}}}, {"d.zko (column 2)"}},
      {"signs and exponents", "d.csv", 0, "", "+1,-2e1\n2.5E-1,.5\n", {{{0.25, 0.5}, {1, -20}}}, {"d.csv (column 2)"}},
  };
  for (const Case& c : cases) {
    std::string file = folder.Write(c.name, c.content);
    TableChoice choice{c.separator, ""};
    snprintf(choice.columns, sizeof choice.columns, "%s", c.columns);
    int separator = TableSeparatorFor(file.c_str(), &choice);
    ASSERT_NE(separator, 0) << c.what;
    for (int chunks : chunkCounts) {
      ResetApplicationState();
      ASSERT_EQ(LoadTableFileInChunks(file.c_str(), separator, choice.columns, chunks), (int)c.expected.size())
          << c.what << " in " << chunks << " chunks";
      EXPECT_EQ(Graphs(), c.expected) << c.what << " in " << chunks << " chunks: " << Show(Graphs());
      for (size_t k = 0; k < c.names.size(); k++) {
        EXPECT_EQ(std::string(graphTable.slots[k].fileName), std::string(folder.path() + "/") + c.names[k]) << c.what;
        EXPECT_EQ(graphTable.slots[k].tableSeparator, separator == TABLE_SNIFFED ? graphTable.slots[k].tableSeparator
                                                                                  : separator);
        // Sorted by x or drawn by row, every graph's x ascends.
        EXPECT_EQ(graphTable.slots[k].xAscending, 1) << c.what;
      }
    }
  }
}

// A long table with quoted fields that hold separators and line ends, so
// that the chunks' edges fall inside quotes, against the rows written.
TEST_F(Table, ChunkEdgesInsideQuotesChangeNothing) {
  std::string content = "x,\"a note, with \"\"quotes\"\"\",y\n";
  Graph expected;
  for (int i = 0; i < 3000; i++) {
    std::string note = i % 3 == 0 ? "\"line\nbreak, and \"\"quote\"\"\n\"" : i % 3 == 1 ? "plain" : "\"\"";
    std::string y = i % 7 == 0 ? "" : std::to_string(i % 11) + ".5";
    content += std::to_string(i) + "," + note + "," + y + (i % 5 == 0 ? "\r\n" : "\n");
    if (i % 7 != 0) expected.push_back({double(i), i % 11 + 0.5});
  }
  std::string file = folder.Write("long.csv", content);
  for (int chunks : {1, 2, 3, 4, 7, 16, 31, 64}) {
    ResetApplicationState();
    ASSERT_EQ(LoadTableFileInChunks(file.c_str(), TABLE_SNIFFED, "1:3", chunks), 1) << chunks;
    EXPECT_TRUE(Graphs() == std::vector<Graph>{expected}) << chunks << " chunks";
    TableLeftOut leftOut;
    QueryTableLeftOut(&leftOut);
    EXPECT_EQ(leftOut.rows[0], 3000u / 7 + 1) << chunks;
    EXPECT_EQ(leftOut.firstLine[0], 2u) << chunks;
  }
}

TEST_F(Table, ErrorsNameTheLineAndLeaveTheGraphsAlone) {
  struct Case {
    const char* what;
    const char* columns;
    std::string content;
    ULONG reason;
    uint64_t line;
    long fields;
    const char* name;
  };
  const Case cases[] = {
      {"a row with too few fields", "", "a,b\n1,2\n\"3\n\"\n5,6\n", FAILURE_TABLE_SHORT_ROW, 3, 1, ""},
      {"too few for a chosen column", "1:4", "1,2,3,4\n1,2,3\n", FAILURE_TABLE_SHORT_ROW, 2, 3, ""},
      {"a name not in the header", "a:zz", "a,b\n1,2\n3,4\n", FAILURE_TABLE_NO_COLUMN, 1, 0, "zz"},
      {"a name without a header", "a:b", "\n1,2\n3,4\n", FAILURE_TABLE_NO_COLUMN, 2, 0, "a"},
      {"no usable row", "", "a,b\n1,x\n2,\n", FAILURE_TABLE_FEW_ROWS, 3, 0, "b"},
      {"a header alone", "", "a,b\n", FAILURE_TABLE_FEW_ROWS, 1, 0, "b"},
      {"comments alone", "", "# nothing\n", FAILURE_TABLE_FEW_ROWS, 1, 0, "column 1"},
  };
  for (const Case& c : cases) {
    std::string file = folder.Write("bad.csv", c.content);
    for (int chunks : chunkCounts) {
      ResetApplicationState();
      ASSERT_EQ(LoadDataFile(folder.Write("good.zko", "1 2\n3 4\n").c_str()), 1);
      GraphSlot before = graphTable.slots[0];
      DataRange range = dataRange;
      EXPECT_EQ(LoadTableFileInChunks(file.c_str(), TABLE_SNIFFED, c.columns, chunks), 0) << c.what;
      FAILURE failure;
      QueryFailure(&failure);
      EXPECT_EQ(failure.reason, c.reason) << c.what << " in " << chunks;
      EXPECT_EQ(failure.line, c.line) << c.what << " in " << chunks;
      EXPECT_EQ(failure.fields, c.fields) << c.what;
      EXPECT_STREQ(failure.name, c.name) << c.what;
      EXPECT_EQ(graphTable.graphCount, 1) << c.what;
      EXPECT_EQ(graphTable.slots[0].xValues, before.xValues);
      EXPECT_EQ(dataRange.dataXMax, range.dataXMax);
    }
  }
}

TEST_F(Table, GraphsThatDoNotFitLoadNone) {
  for (int i = 0; i < MAX_GRAPHS - 1; i++)
    ASSERT_EQ(LoadDataFile(folder.Write("g" + std::to_string(i) + ".zko", "1 2\n3 4\n").c_str()), 1);
  std::string file = folder.Write("two.csv", "a,b,c\n1,2,3\n4,5,6\n");
  EXPECT_EQ(LoadTableFileInChunks(file.c_str(), TABLE_SNIFFED, "1:2,3", 0), 0);
  FAILURE failure;
  QueryFailure(&failure);
  EXPECT_EQ(failure.reason, FAILURE_TABLE_TOO_MANY);
  EXPECT_EQ(failure.fields, 2);
  EXPECT_EQ(graphTable.graphCount, MAX_GRAPHS - 1);
  EXPECT_EQ(LoadTableFileInChunks(file.c_str(), TABLE_SNIFFED, "1:3", 0), 1);
  EXPECT_EQ(graphTable.graphCount, MAX_GRAPHS);
}

TEST(TableChoiceText, ColumnsAndSeparators) {
  const struct {
    const char* text;
    int valid;
  } columns[] = {{"1:2", 1},   {"time:volts,amps", 1}, {"1:2,3,4,5,6,7,8,9,10,11", 1}, {"1:2,3,4,5,6,7,8,9,10,11,12", 0},
                 {"1", 0},     {":2", 0},              {"1:", 0},                      {"1:2,,3", 0},
                 {"0:2", 0},   {"1:2:3", 0}};
  for (const auto& c : columns) EXPECT_EQ(IsTableColumnsText(c.text), c.valid) << c.text;
  EXPECT_EQ(TableSeparatorOfWord(","), ',');
  EXPECT_EQ(TableSeparatorOfWord(";"), ';');
  EXPECT_EQ(TableSeparatorOfWord("TAB"), '\t');
  EXPECT_EQ(TableSeparatorOfWord("space"), TABLE_BLANKS);
  EXPECT_EQ(TableSeparatorOfWord("|"), 0);
  TableChoice none{0, ""};
  EXPECT_EQ(TableSeparatorFor("a.zko", &none), 0);
  EXPECT_EQ(TableSeparatorFor("a.dat", nullptr), 0);
  EXPECT_EQ(TableSeparatorFor("a.CsV", &none), TABLE_SNIFFED);
  EXPECT_EQ(TableSeparatorFor("a.tsv", &none), '\t');
}

// The line of the first data line that holds more than the two numbers
// the loader reads, the same in every chunk count.
TEST(DataLineExtra, FirstSuchLineIsNoted) {
  TempDir folder;
  const struct {
    std::string content;
    uint64_t line;
  } cases[] = {
      {"1 2\n3 4\n", 0},
      {"5\n7\n6\n", 0},
      {"; time,volts\n0,1.5\n1,2.5\n", 2},
      {"1 2\n\n#COLOR RED\n3 4 5\n6 7 8\n", 4},
      {"1 2\r\n3 4\r\n0;1,5\r\n", 3},
      {"1 2  \t\n3 4\n", 0},
  };
  for (const auto& c : cases) {
    std::string file = folder.Write("data.zko", c.content);
    for (int chunks : chunkCounts) {
      ResetApplicationState();
      DataFileRead read;
      ASSERT_EQ(ReadDataFile(file.c_str(), chunks, &read), 1) << c.content;
      EXPECT_EQ(read.extraLine, c.line) << c.content << " in " << chunks;
      ASSERT_EQ(AddReadGraph(&read.slot), 1);
    }
  }
  ResetApplicationState();
}

}  // namespace
