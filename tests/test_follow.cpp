// Following a graph's file as a test writes it: appended lines (only whole
// ones), a half-written line waited for, appends out of order, a file
// shortened, one replaced by a rename, one deleted, and a rewrite that no
// longer loads. After every step the graph is what a load of the file
// gives, style aside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/follow.h"
#include "data/table.h"
#include "state/state.h"
#include "tests/support/temp_dir.h"

namespace {

struct Point {
  double x;
  double y;
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

std::vector<Point> PointsOf(int slotNumber) {
  const GraphSlot& slot = graphTable.slots[slotNumber];
  std::vector<Point> points;
  for (int i = 0; i < slot.pointCount; i++) points.push_back({slot.xValues[i], slot.yValues[i]});
  return points;
}

void Append(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << text;
}

class Follow : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }

  // The points a fresh load of the file gives (its first graph).
  std::vector<Point> Loaded(const std::string& file) {
    GraphTable saved = graphTable;
    DataRange range = dataRange;
    graphTable.graphCount = 0;
    std::vector<Point> points;
    if (LoadGraphFile(file.c_str(), nullptr) > 0) points = PointsOf(0);
    DiscardGraphs();
    graphTable = saved;
    dataRange = range;
    return points;
  }

  TempDir folder;
};

TEST_F(Follow, EveryChangeOfTheFileEndsInWhatALoadGives) {
  struct Step {
    const char* what;
    enum { APPEND, WRITE, RENAME, REMOVE } action;
    std::string text;
    int found;                    // FOLLOW_
    std::vector<Point> expected;  // empty: what a load gives
  };
  struct Case {
    const char* name;
    std::string start;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"data.zko",
       "0 1\n1 2\n",
       {
           {"nothing new", Step::APPEND, "", FOLLOW_UNCHANGED, {{0, 1}, {1, 2}}},
           {"two lines", Step::APPEND, "2 5\n3 4\n", FOLLOW_APPENDED, {{0, 1}, {1, 2}, {2, 5}, {3, 4}}},
           {"half a line", Step::APPEND, "4 1", FOLLOW_UNCHANGED, {{0, 1}, {1, 2}, {2, 5}, {3, 4}}},
           {"the rest of it", Step::APPEND, ".5\n", FOLLOW_APPENDED, {{0, 1}, {1, 2}, {2, 5}, {3, 4}, {4, 1.5}}},
           {"a comment and a directive", Step::APPEND, "; note\n#COLOR RED\n", FOLLOW_UNCHANGED, {}},
           {"out of order", Step::APPEND, "0.5 9\n", FOLLOW_RELOADED, {}},
           {"shortened", Step::WRITE, "7 7\n8 8\n", FOLLOW_RELOADED, {{7, 7}, {8, 8}}},
           {"replaced by a rename", Step::RENAME, "5 5\n6 6\n9 9\n", FOLLOW_RELOADED, {{5, 5}, {6, 6}, {9, 9}}},
           {"deleted", Step::REMOVE, "", FOLLOW_GONE, {{5, 5}, {6, 6}, {9, 9}}},
           {"back, no longer loading", Step::WRITE, "only one line 1\n", FOLLOW_FAILED, {{5, 5}, {6, 6}, {9, 9}}},
           {"the same, not tried again", Step::APPEND, "", FOLLOW_UNCHANGED, {{5, 5}, {6, 6}, {9, 9}}},
           {"loading again", Step::APPEND, "2 2\n", FOLLOW_RELOADED, {}},
       }},
      {"one.zko",
       "5\n7\n",
       {
           {"one column goes on", Step::APPEND, "6\n", FOLLOW_APPENDED, {{0, 5}, {1, 7}, {2, 6}}},
           {"a second column turns it", Step::APPEND, "3 1\n", FOLLOW_RELOADED, {}},
       }},
      {"volts.csv",
       "time,volts\n0,1.5\n1,2.5\n",
       {
           {"rows", Step::APPEND, "2,0.5\n3,\n4,1\n", FOLLOW_APPENDED, {{0, 1.5}, {1, 2.5}, {2, 0.5}, {4, 1}}},
           {"a quoted field not ended", Step::APPEND, "5,\"2", FOLLOW_UNCHANGED, {{0, 1.5}, {1, 2.5}, {2, 0.5}, {4, 1}}},
           {"ended", Step::APPEND, ".5\"\n", FOLLOW_APPENDED, {{0, 1.5}, {1, 2.5}, {2, 0.5}, {4, 1}, {5, 2.5}}},
           {"a row over two lines", Step::APPEND, "\"6\n\",3\n", FOLLOW_UNCHANGED, {}},
           {"a short row", Step::APPEND, "6\n", FOLLOW_FAILED, {}},
       }},
      {"rows.csv",
       "v\n5\n7\n",
       {
           {"rows against their number", Step::APPEND, "x\n6\n", FOLLOW_APPENDED, {{0, 5}, {1, 7}, {3, 6}}},
       }},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    std::string file = folder.Write(c.name, c.start);
    ASSERT_EQ(LoadGraphFile(file.c_str(), nullptr), 1) << c.name;
    graphTable.slots[0].color = 4;  // a style of this run, which every step keeps
    FollowMark mark{};
    EXPECT_EQ(FollowGraph(0, &mark), FOLLOW_RELOADED) << c.name << ": the first look reads the file whole";
    for (const Step& step : c.steps) {
      switch (step.action) {
        case Step::APPEND: Append(file, step.text); break;
        case Step::WRITE: folder.Write(c.name, step.text); break;
        case Step::RENAME:
          folder.Write("new", step.text);
          ASSERT_EQ(rename(folder.File("new").c_str(), file.c_str()), 0);
          break;
        case Step::REMOVE: ASSERT_EQ(unlink(file.c_str()), 0); break;
      }
      EXPECT_EQ(FollowGraph(0, &mark), step.found) << c.name << ": " << step.what;
      std::vector<Point> expected = step.expected.empty() ? Loaded(file) : step.expected;
      if (step.found == FOLLOW_FAILED && step.expected.empty()) continue;
      EXPECT_TRUE(PointsOf(0) == expected) << c.name << ": " << step.what;
      EXPECT_EQ(graphTable.slots[0].color, 4) << c.name << ": " << step.what;
      RefoldDataRange();
      const GraphSlot& slot = graphTable.slots[0];
      EXPECT_EQ(dataRange.dataXMax, slot.xValues[slot.pointCount - 1]) << c.name << ": " << step.what;
      EXPECT_EQ(options.xTo, dataRange.dataXMax) << c.name << ": " << step.what;
    }
  }
}

}  // namespace
