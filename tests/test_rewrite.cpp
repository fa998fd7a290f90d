// Writing a graph's style back into its data file: the new content, the
// round trip of every code, and the failures that must leave the file alone.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/rewrite.h"
#include "state/state.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

class Rewrite : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }

  // Loads `content` as graph 0 and gives it a style.
  std::string LoadWithStyle(const std::string& content, LONG color, LONG lineType, LONG markerSymbol,
                            const std::string& name = "data.zko") {
    std::string file = folder_.Write(name, content);
    EXPECT_EQ(LoadDataFile(file.c_str()), 1);
    GraphSlot& slot = graphTable.slots[graphTable.graphCount - 1];
    slot.color = color;
    slot.lineType = lineType;
    slot.markerSymbol = markerSymbol;
    slot.markersOn = markerSymbol != 0;
    return file;
  }

  TempDir folder_;
};

TEST_F(Rewrite, TheNewContent) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
    std::string lineEnd = "\n";  // of the new directive lines
  };
  const std::string longLine = "1 2 " + std::string(150, '5') + "\n";
  const std::string splitDirective = std::string(99, 'x') + "#LINE 7\n";
  const Case cases[] = {
      {"no directives", "1 2\n3 4\n", "1 2\n3 4\n"},
      {"directives in the middle and at the end", "1 2\n#COLOR RED\n3 4\n#MARKER CROSS", "1 2\n3 4\n"},
      {"comments stay, comments with directive words go", "# plain\n; LINE\n#no LINEs here\n1 2\n3 4\n",
       "# plain\n; LINE\n1 2\n3 4\n"},
      {"blank lines and line ends are kept", "\n1 2\r\n\n3 4\r\n  \n", "\n1 2\r\n\n3 4\r\n  \n"},
      {"a long line arrives whole", longLine + "3 4\n", longLine + "3 4\n"},
      {"a later piece of a long line that is a directive goes, its line feed stays", splitDirective + "1 2\n3 4\n",
       std::string(99, 'x') + "\n1 2\n3 4\n"},
      {"so does a carriage return before it", std::string(99, 'x') + "#LINE 7\r\n1 2\r\n3 4\r\n",
       std::string(99, 'x') + "\r\n1 2\r\n3 4\r\n", "\r\n"},
      {"or a carriage return alone", std::string(99, 'x') + "#LINE 7\r1 2\r3 4\r", std::string(99, 'x') + "\r1 2\r3 4\r",
       "\r"},
      {"carriage returns alone end the new lines", "1 2\r#COLOR RED\r3 4\r", "1 2\r3 4\r", "\r"},
      {"and so do both", "; a\r\n1 2\r\n#COLOR RED\r\n3 4\r\n", "; a\r\n1 2\r\n3 4\r\n", "\r\n"},
      {"the first line end decides", "1 2\r3 4\n", "1 2\r3 4\n", "\r"},
      {"a carriage return at the end of the file", "1 2\n3 4\r", "1 2\n3 4\r"},
      {"a directive piece in the middle takes no line feed", std::string(99, 'x') + "#LINE" + std::string(94, 'y') +
       "tail\n1 2\n3 4\n", std::string(99, 'x') + "tail\n1 2\n3 4\n"},
      {"a long directive line goes whole", "#LINE" + std::string(94, 'y') + "#COLOR RED\n1 2\n3 4\n", "1 2\n3 4\n"},
      {"the first piece of a long line is a directive, the rest stays",
       "#LINE" + std::string(94, 'y') + "tail\n1 2\n3 4\n", "tail\n1 2\n3 4\n"},
      {"zero bytes are kept", std::string("1 2\0tail\n3 4\n", 13), std::string("1 2\0tail\n3 4\n", 13)},
      {"no line feed at the end", "1 2\n3 4", "1 2\n3 4"},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    std::string file = LoadWithStyle(c.before, 0, 4, 0);
    EXPECT_EQ(RewriteDirectives(0), 1) << c.what;
    const std::string& end = c.lineEnd;
    EXPECT_EQ(folder_.Read("data.zko"), "#COLOR  BACKGROUND" + end + "#LINE   DOUBLE_DOT" + end + "#MARKER NONE" + end + c.after)
        << c.what;
  }
}

// A byte order mark stays at the start, before the new directive lines.
TEST_F(Rewrite, AByteOrderMarkStaysFirst) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {mark + "1 2\n3 4\n", mark + "#COLOR  RED\n#LINE   DOT\n#MARKER CROSS\n1 2\n3 4\n"},
      {mark + "#COLOR BLUE\n1 2\n3 4\n", mark + "#COLOR  RED\n#LINE   DOT\n#MARKER CROSS\n1 2\n3 4\n"},
      {"1 2\n" + mark + "3 4\n", "#COLOR  RED\n#LINE   DOT\n#MARKER CROSS\n1 2\n" + mark + "3 4\n"},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    LoadWithStyle(c.before, 2, 1, 1);
    EXPECT_EQ(RewriteDirectives(0), 1);
    EXPECT_EQ(folder_.Read("data.zko"), c.after);
    ResetApplicationState();
    ASSERT_EQ(LoadDataFile(folder_.File("data.zko").c_str()), 1);
    EXPECT_EQ(graphTable.slots[0].color, 2);
    EXPECT_EQ(graphTable.slots[0].markerSymbol, 1);
  }
}

// Every code of every kind is written as a keyword that reads back as that
// code, with the points unchanged.
TEST_F(Rewrite, EveryCodeReadsBackAsItself) {
  struct Kind {
    LONG GraphSlot::*field;
    LONG low, high;
  };
  const Kind kinds[] = {{&GraphSlot::color, -2, 15}, {&GraphSlot::lineType, 1, 9}, {&GraphSlot::markerSymbol, 0, 10}};
  for (const Kind& kind : kinds) {
    for (LONG code = kind.low; code <= kind.high; code++) {
      ResetApplicationState();
      std::string file = LoadWithStyle("3 4\n1 2\n", -1, 7, 0);
      graphTable.slots[0].*kind.field = code;
      GraphSlot saved = graphTable.slots[0];
      ASSERT_EQ(RewriteDirectives(0), 1);
      ASSERT_EQ(LoadDataFile(file.c_str()), 1);
      const GraphSlot& reread = graphTable.slots[1];
      EXPECT_EQ(reread.color, saved.color) << "code " << code;
      EXPECT_EQ(reread.lineType, saved.lineType) << "code " << code;
      EXPECT_EQ(reread.markerSymbol, saved.markerSymbol) << "code " << code;
      EXPECT_EQ(reread.markersOn, saved.markerSymbol != 0) << "code " << code;
      ASSERT_EQ(reread.pointCount, 2);
      EXPECT_EQ(reread.xValues[0], 1);
      EXPECT_EQ(reread.yValues[1], 4);
    }
  }
}

TEST_F(Rewrite, SavingTwiceGivesTheSameFileAsSavingOnce) {
  LoadWithStyle("#MARKER PLUS\n; data\n1 2\n#COLOR RED\n3 4\n", 12, 3, 7);
  ASSERT_EQ(RewriteDirectives(0), 1);
  std::string once = folder_.Read("data.zko");
  ASSERT_EQ(RewriteDirectives(0), 1);
  EXPECT_EQ(folder_.Read("data.zko"), once);
  EXPECT_EQ(once, "#COLOR  DARK_GREEN\n#LINE   DASH_DOT\n#MARKER SOLID_DIAMOND\n; data\n1 2\n3 4\n");
  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
}

TEST_F(Rewrite, KeepsThePermissionBitsAndASymbolicLink) {
  std::string file = LoadWithStyle("1 2\n3 4\n", 2, 7, 0);
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(RewriteDirectives(0), 1);
  struct stat status;
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);

  // A link in another folder: the link stays, its target gets the content.
  ResetApplicationState();
  TempDir linkFolder;
  std::string link = linkFolder.File("link.zko");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  ASSERT_EQ(LoadDataFile(link.c_str()), 1);
  graphTable.slots[0].color = 5;
  ASSERT_EQ(RewriteDirectives(0), 1);
  ASSERT_EQ(lstat(link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(folder_.Read("data.zko").substr(0, 13), "#COLOR  CYAN\n");
  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
  EXPECT_EQ(FolderEntries(linkFolder.path()), std::vector<std::string>{"link.zko"});
}

TEST_F(Rewrite, ADeletedDataFileFailsAndCreatesNothing) {
  std::string file = LoadWithStyle("1 2\n3 4\n", 2, 7, 0);
  ASSERT_EQ(unlink(file.c_str()), 0);
  EXPECT_EQ(RewriteDirectives(0), 0);
  EXPECT_TRUE(FolderEntries(folder_.path()).empty());

  // The same when the whole folder went away.
  ResetApplicationState();
  std::filesystem::create_directory(folder_.File("sub"));
  LoadWithStyle("1 2\n3 4\n", 2, 7, 0, "sub/data.zko");
  std::filesystem::remove_all(folder_.File("sub"));
  EXPECT_EQ(RewriteDirectives(0), 0);
  EXPECT_TRUE(FolderEntries(folder_.path()).empty());
}

// A name through ".." keeps meaning the file after the folder it went
// through is gone: the folder is resolved at the load, the file's own name
// (a link here) is kept as written.
TEST_F(Rewrite, ANameThroughAFolderThatIsGone) {
  std::filesystem::create_directory(folder_.File("g1"));
  std::filesystem::create_directory(folder_.File("gone"));
  folder_.Write("g1/c.zko", "1 2\n3 4\n");
  ASSERT_EQ(symlink("c.zko", folder_.File("g1/link.zko").c_str()), 0);
  const char* names[] = {"../g1/c.zko", "../g1/link.zko"};
  for (const char* name : names) {
    ResetApplicationState();
    {
      CurrentDirGuard inGone(folder_.File("gone"));
      ASSERT_EQ(LoadDataFile(name), 1) << name;
    }
    EXPECT_STREQ(graphTable.slots[0].fileName, name);
    std::string last = std::filesystem::path(name).filename().string();
    EXPECT_EQ(graphTable.slots[0].filePath, std::filesystem::canonical(folder_.File("g1")).string() + "/" + last);
    std::filesystem::remove(folder_.File("gone"));
    graphTable.slots[0].color = 2;
    EXPECT_EQ(RewriteDirectives(0), 1) << name;
    EXPECT_EQ(folder_.Read("g1/c.zko"), "#COLOR  RED\n#LINE   SOLID\n#MARKER NONE\n1 2\n3 4\n") << name;
    struct stat status;
    ASSERT_EQ(lstat(folder_.File("g1/link.zko").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    std::filesystem::create_directory(folder_.File("gone"));
  }
}

// The file is the one of that name where the graph was loaded from, whatever
// the current folder is at the rewrite: a relative name is not resolved
// again. A file edited in place or replaced under its name is still the
// graph's file; one that is gone is not made anew.
TEST_F(Rewrite, TheFileOfTheLoadWhereverTheCurrentFolderIs) {
  const std::string loaded = "1 2\n3 4\n";
  const std::string other = "; the other folder's file\n5 6\n7 8\n";
  const std::string styled = "#COLOR  RED\n#LINE   SOLID\n#MARKER NONE\n";
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> betweenLoadAndSave;
    int result;
    std::string afterwards;  // g1/a.zko, "" when it is not there
  };
  const Case cases[] = {
      {"the current folder moved to one with a file of the same name", [](const TempDir&) {}, 1, styled + loaded},
      {"the file was edited in place",
       [](const TempDir& folder) { folder.Write("g1/a.zko", "9 9\n8 8\n"); }, 1, styled + "9 9\n8 8\n"},
      {"an editor saved it anew under its name",
       [](const TempDir& folder) {
         folder.Write("g1/a.zko.new", "#COLOR BLUE\n6 6\n5 5\n");
         std::filesystem::rename(folder.File("g1/a.zko.new"), folder.File("g1/a.zko"));
       },
       1, styled + "6 6\n5 5\n"},
      {"the file is gone", [](const TempDir& folder) { std::filesystem::remove(folder.File("g1/a.zko")); }, 0, ""},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    std::filesystem::remove_all(folder_.File("g1"));
    std::filesystem::remove_all(folder_.File("g2"));
    std::filesystem::create_directory(folder_.File("g1"));
    std::filesystem::create_directory(folder_.File("g2"));
    folder_.Write("g1/a.zko", loaded);
    folder_.Write("g2/a.zko", other);
    {
      CurrentDirGuard inFolder(folder_.path());
      ASSERT_EQ(LoadDataFile("g1/a.zko"), 1) << c.what;
    }
    EXPECT_STREQ(graphTable.slots[0].fileName, "g1/a.zko") << c.what;
    graphTable.slots[0].color = 2;
    c.betweenLoadAndSave(folder_);
    {
      // Where a file dialog leaves the current folder: g2, whose a.zko
      // the name as typed would mean now.
      CurrentDirGuard inOther(folder_.File("g2"));
      EXPECT_EQ(RewriteDirectives(0), c.result) << c.what;
    }
    EXPECT_EQ(folder_.Read("g1/a.zko"), c.afterwards) << c.what;
    EXPECT_EQ(folder_.Read("g2/a.zko"), other) << c.what;
    EXPECT_EQ(FolderEntries(folder_.File("g1")), c.afterwards.empty() ? std::vector<std::string>{}
                                                                      : std::vector<std::string>{"a.zko"})
        << c.what;
    EXPECT_EQ(FolderEntries(folder_.File("g2")), std::vector<std::string>{"a.zko"}) << c.what;
  }
}

// The cases below must leave the old content and no new file behind.
TEST_F(Rewrite, AFailedWriteKeepsTheOldContent) {
  const std::string content = "; a comment long enough to pass the limit below\n1 2\n3 4\n";
  LoadWithStyle(content, 2, 7, 0);
  {
    ResourceLimit fileSize(RLIMIT_FSIZE, 16);
    EXPECT_EQ(RewriteDirectives(0), 0);
  }
  EXPECT_EQ(folder_.Read("data.zko"), content);
  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
}

TEST_F(Rewrite, ANewFileThatCannotBeCreatedKeepsTheOldContent) {
  const std::string content = "1 2\n3 4\n";
  LoadWithStyle(content, 2, 7, 0);
  {
    // Room for the data file's descriptor, none for the new file's.
    ResourceLimit openFiles(RLIMIT_NOFILE, (rlim_t)ResourceLimit::LowestFreeDescriptor() + 1);
    EXPECT_EQ(RewriteDirectives(0), 0);
  }
  EXPECT_EQ(folder_.Read("data.zko"), content);
  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
}

// Both as an ordinary user: root writes where the permission bits say no.
TEST_F(Rewrite, AReadOnlyFolderKeepsTheOldContent) {
  const std::string content = "1 2\n3 4\n";
  LoadWithStyle(content, 2, 7, 0);
  RunUnprivileged(folder_.path(), [&] {
    ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
    EXPECT_EQ(RewriteDirectives(0), 0);
    chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(folder_.Read("data.zko"), content);
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
  });
}

TEST_F(Rewrite, AReadOnlyDataFileIsKept) {
  const std::string content = "1 2\n3 4\n";
  std::string file = LoadWithStyle(content, 2, 7, 0);
  RunUnprivileged(folder_.path(), [&] {
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(RewriteDirectives(0), 0);
    EXPECT_EQ(folder_.Read("data.zko"), content);
    EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{"data.zko"});
  });
}

TEST_F(Rewrite, ADataFileWithTheLongestNameIsRewritten) {
  // The new file beside it must not need a longer name than the folder allows.
  const std::string name = std::string(250, 'n') + ".zko";
  LoadWithStyle("1 2\n3 4\n", 2, 7, 0, name);
  EXPECT_EQ(RewriteDirectives(0), 1);
  EXPECT_EQ(folder_.Read(name), "#COLOR  RED\n#LINE   SOLID\n#MARKER NONE\n1 2\n3 4\n");
  EXPECT_EQ(FolderEntries(folder_.path()), std::vector<std::string>{name});
}

TEST_F(Rewrite, GraphsAndCodesOutsideTheTableAreRefused) {
  const std::string content = "1 2\n3 4\n";
  LoadWithStyle(content, 2, 7, 0);
  EXPECT_EQ(RewriteDirectives(1), 0);
  EXPECT_EQ(RewriteDirectives(-1), 0);
  graphTable.slots[0].lineType = 10;
  EXPECT_EQ(RewriteDirectives(0), 0);
  graphTable.slots[0].lineType = 7;
  graphTable.slots[0].color = 16;
  EXPECT_EQ(RewriteDirectives(0), 0);
  EXPECT_EQ(folder_.Read("data.zko"), content);
}

}  // namespace
