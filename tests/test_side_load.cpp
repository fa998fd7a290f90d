// The side load: files read on a thread of their own into records of the
// load's own, put into the graph table only when the load is finished, in
// file order after what the main thread loaded meanwhile; the files it does
// not read are left to the main thread untouched, and no editor is started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/side_load.h"
#include "state/state.h"
#include "tests/support/fake_program.h"
#include "tests/support/temp_dir.h"

namespace {

// A file's points followed by comment lines to LOAD_BESIDE_MIN bytes: long
// enough for a side load by itself.
std::string Long(const std::string& points) {
  std::string content = points;
  while (content.size() < LOAD_BESIDE_MIN) content += "; a comment line that makes the file long\n";
  return content;
}

std::vector<double> Range(const DataRange& range) {
  return {range.dataXMin, range.dataXMax, range.dataYMin, range.dataYMax};
}

class SideLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  // Begins a side load of the files of the folder named.
  void Begin(const std::vector<std::string>& names) {
    for (const std::string& name : names) files_.push_back(name == "-" ? name : folder_.File(name));
    for (const std::string& file : files_) pointers_.push_back(file.c_str());
    BeginSideLoad(&load_, pointers_.data(), static_cast<int>(pointers_.size()));
  }
  TempDir folder_;
  SideLoad load_;
  std::vector<std::string> files_;
  std::vector<const char*> pointers_;
};

// While the thread reads, the graph table, the data range and the options
// are the main thread's: it loads a file of its own, and sees only that one.
// Finishing puts the files read after it, in their order, their ranges
// folded in.
TEST_F(SideLoadTest, NothingIsPutInTheTableUntilTheLoadIsFinished) {
  folder_.Write("long.zko", Long("#COLOR RED\n0 1\n1 3\n"));
  folder_.Write("short.zko", "5 -2\n6 -1\n");
  std::string own = folder_.Write("own.zko", "-4 10\n-3 20\n");
  Begin({"long.zko", "short.zko"});
  ASSERT_TRUE(SideLoadRunning(&load_));
  ASSERT_EQ(LoadDataFile(own.c_str()), 1);
  EXPECT_EQ(graphTable.graphCount, 1);
  EXPECT_EQ(graphTable.slots[1].fileName, nullptr);
  EXPECT_EQ(Range(dataRange), std::vector<double>({-4, -3, 10, 20}));
  EXPECT_EQ(std::vector<double>({options.xFrom, options.xTo, options.yFrom, options.yTo}),
            std::vector<double>({-4, -3, 10, 20}));

  EXPECT_EQ(FinishSideLoad(&load_), 2);
  EXPECT_FALSE(SideLoadRunning(&load_));
  ASSERT_EQ(graphTable.graphCount, 3);
  EXPECT_STREQ(graphTable.slots[0].fileName, own.c_str());
  EXPECT_EQ(std::string(graphTable.slots[1].fileName), files_[0]);
  EXPECT_EQ(std::string(graphTable.slots[2].fileName), files_[1]);
  EXPECT_EQ(graphTable.slots[1].color, 2);  // RED, from the file's directive
  EXPECT_EQ(graphTable.slots[2].color, DEFAULT_COLOR);
  EXPECT_EQ(Range(dataRange), std::vector<double>({-4, 6, -2, 20}));
  EXPECT_EQ(std::vector<double>({options.xFrom, options.xTo, options.yFrom, options.yTo}),
            std::vector<double>({-4, 6, -2, 20}));
  EXPECT_EQ(FinishSideLoad(&load_), 0) << "a finished load finishes once";
}

// The thread stops at the first file it cannot read at once and leaves it,
// and every file after it, as they are: an empty file does not go to the
// editor from there.
TEST_F(SideLoadTest, AFileThatDoesNotReadAtOnceIsLeftWithTheRest) {
  FakeProgramFolder programs;
  std::string marker = folder_.File("editor-ran");
  programs.AddScript("E.EXE", "touch '" + marker + "'");
  folder_.Write("long.zko", Long("0 1\n1 3\n"));
  folder_.Write("after.zko", "5 -2\n6 -1\n");
  folder_.Write("empty.zko", "");
  folder_.Write("garbage.zko", "this line holds no number\n");
  folder_.Write("one.zko", "1 2\n");
  ASSERT_EQ(mkfifo(folder_.File("pipe.zko").c_str(), 0600), 0);
  for (const char* left : {"empty.zko", "garbage.zko", "one.zko", "missing.zko", "pipe.zko", "-"}) {
    ResetApplicationState();
    files_.clear();
    pointers_.clear();
    Begin({"long.zko", left, "after.zko"});
    ASSERT_TRUE(SideLoadRunning(&load_)) << left;
    EXPECT_EQ(FinishSideLoad(&load_), 1) << left;
    ASSERT_EQ(graphTable.graphCount, 1) << left;
    EXPECT_EQ(std::string(graphTable.slots[0].fileName), files_[0]) << left;
  }
  EXPECT_EQ(folder_.Read("empty.zko"), "");
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the editor was started";
}

// At most the room the table has is read; a table filled meanwhile takes
// what fits, and the files that did not fit are the caller's again.
TEST_F(SideLoadTest, TheTableTakesWhatFits) {
  std::string one = folder_.Write("one.zko", "1 2\n3 4\n");
  folder_.Write("long.zko", Long("0 1\n1 3\n"));
  folder_.Write("short.zko", "5 -2\n6 -1\n");
  for (int i = 0; i < MAX_GRAPHS - 1; i++) ASSERT_EQ(LoadDataFile(one.c_str()), 1);
  Begin({"long.zko", "short.zko"});
  EXPECT_EQ(FinishSideLoad(&load_), 1);
  EXPECT_EQ(graphTable.graphCount, MAX_GRAPHS);

  ResetApplicationState();
  for (int i = 0; i < MAX_GRAPHS - 2; i++) ASSERT_EQ(LoadDataFile(one.c_str()), 1);
  pointers_.clear();
  files_.clear();
  Begin({"long.zko", "short.zko"});
  ASSERT_EQ(LoadDataFile(one.c_str()), 1);  // one place is left
  EXPECT_EQ(FinishSideLoad(&load_), 1);
  ASSERT_EQ(graphTable.graphCount, MAX_GRAPHS);
  EXPECT_EQ(std::string(graphTable.slots[MAX_GRAPHS - 1].fileName), files_[0]);
}

// Files shorter together than LOAD_BESIDE_MIN are not worth a thread; no
// files at all are none.
TEST_F(SideLoadTest, ShortFilesAreLeftToTheCaller) {
  folder_.Write("a.zko", "0 1\n1 3\n");
  folder_.Write("b.zko", "5 -2\n6 -1\n");
  Begin({"a.zko", "b.zko"});
  EXPECT_FALSE(SideLoadRunning(&load_));
  EXPECT_EQ(FinishSideLoad(&load_), 0);
  EXPECT_EQ(graphTable.graphCount, 0);
  BeginSideLoad(&load_, nullptr, 0);
  EXPECT_FALSE(SideLoadRunning(&load_));
  EXPECT_EQ(FinishSideLoad(&load_), 0);
}

}  // namespace
