// The program's layering, read from its sources: every include of every
// source file is checked against the table of what its folder may include.
// Qt and the other window-system libraries stay inside the platform; the
// application reaches the platform only through its public headers; an
// include never goes up, from a folder to one that calls it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the sources of one folder (and of its subfolders, unless a longer
// folder has a row of its own) may include, as folder prefixes of the
// project, bottom layer first. "<qt>" allows Qt, xcb and CUPS headers;
// "platform/" allows the platform's internal headers as well as the public
// ones, which "platform-public" allows alone.
struct FolderRule {
  const char* folder;
  std::vector<const char*> mayInclude;
};

const std::vector<FolderRule> layeringTable = {
    {"platform/", {"<qt>", "platform/"}},
    {"resources/", {"platform-public", "resources/"}},
    {"state/", {"platform-public", "resources/", "state/"}},
    {"data/", {"platform-public", "resources/", "state/", "data/"}},
    {"chart/", {"platform-public", "resources/", "state/", "chart/"}},
    {"persist/", {"platform-public", "resources/", "state/", "persist/"}},
    {"dialogs/", {"platform-public", "resources/", "state/", "data/", "persist/", "dialogs/"}},
    {"output/", {"platform-public", "resources/", "state/", "data/", "chart/", "persist/", "dialogs/", "output/"}},
    {"app/",
     {"platform-public", "resources/", "state/", "data/", "chart/", "persist/", "dialogs/", "output/", "app/"}},
    // Tests and benchmarks reach every layer, the platform's insides too,
    // but see Qt only through the platform.
    {"tests/",
     {"platform/", "resources/", "state/", "data/", "chart/", "persist/", "dialogs/", "output/", "app/", "tests/"}},
    {"bench/",
     {"platform/", "resources/", "state/", "data/", "chart/", "persist/", "dialogs/", "output/", "app/", "tests/",
      "bench/"}},
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The row of the longest folder that holds the file; null when none does.
const FolderRule* RuleOf(const std::string& file) {
  const FolderRule* found = nullptr;
  for (const FolderRule& rule : layeringTable)
    if (StartsWith(file, rule.folder) && (!found || std::string(rule.folder).size() > std::string(found->folder).size()))
      found = &rule;
  return found;
}

bool IsPlatformInternal(const std::string& header) {
  return StartsWith(header, "platform/") && header.find("/internal/") != std::string::npos;
}

// Headers of Qt and of the window system, print service and font libraries.
bool IsWindowSystemHeader(const std::string& header) {
  static const std::regex windowSystem("Q[A-Za-z0-9_]*(/.*)?|Qt[A-Za-z]*/.*|xcb/.*|X11/.*|cups/.*|fontconfig/.*");
  return std::regex_match(header, windowSystem);
}

// Why the include is not allowed in a file under the rule; empty when it is.
std::string CheckInclude(const FolderRule& rule, const std::string& header, bool quoted) {
  if (!quoted) {
    if (!IsWindowSystemHeader(header)) return "";
    for (const char* allowed : rule.mayInclude)
      if (std::string(allowed) == "<qt>") return "";
    return "only the platform includes Qt and the window system";
  }
  for (const char* allowed : rule.mayInclude) {
    std::string prefix = allowed;
    if (prefix == "platform-public") {
      if (StartsWith(header, "platform/") && !IsPlatformInternal(header)) return "";
      if (IsPlatformInternal(header)) return "an internal header of the platform";
      continue;
    }
    if (StartsWith(header, prefix)) return "";
  }
  return "above or beside the folder in the layering";
}

// Every source file of the project, by its path from the top folder. Build
// folders (those with a CMake cache) and hidden folders are passed over.
std::vector<std::string> SourceFiles(const fs::path& top) {
  std::vector<std::string> files;
  for (auto entry = fs::recursive_directory_iterator(top); entry != fs::recursive_directory_iterator(); ++entry) {
    const fs::path& path = entry->path();
    if (entry->is_directory()) {
      if (path.filename().string()[0] == '.' || fs::exists(path / "CMakeCache.txt")) entry.disable_recursion_pending();
      continue;
    }
    std::string extension = path.extension().string();
    if (extension == ".cpp" || extension == ".h") files.push_back(fs::relative(path, top).generic_string());
  }
  return files;
}

struct Include {
  std::string header;
  bool quoted;
  int line;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); line++) {
    std::smatch match;
    if (std::regex_search(text, match, directive)) includes.push_back({match[2], match[1] == "\"", line});
  }
  return includes;
}

}  // namespace

// The table's own checks: a file in the wrong folder, a Qt header in the
// application or an internal header used from outside are each refused.
TEST(Layering, TheTableRefusesWhatBreaksTheLayers) {
  struct Case {
    const char* file;
    const char* header;
    bool quoted;
    bool allowed;
  } cases[] = {
      {"platform/win/win_frame.cpp", "QWidget", false, true},
      {"platform/win/win_frame.cpp", "platform/win/internal/win_window.h", true, true},
      {"app/graphicproc.cpp", "QWidget", false, false},
      {"chart/draw_chart.cpp", "xcb/xcb.h", false, false},
      {"platform/gpi/gpi_fontcache.cpp", "fontconfig/fontconfig.h", false, true},
      {"chart/chart_font.cpp", "fontconfig/fontconfig.h", false, false},
      {"app/graphicproc.cpp", "cstring", false, true},
      {"output/print.cpp", "platform/gpi/gpi_ps.h", true, true},
      {"output/print.cpp", "platform/gpi/internal/gpi_device.h", true, false},
      {"dialogs/graph_dialog.cpp", "app/graphicproc.h", true, false},
      {"chart/draw_chart.cpp", "data/datafile.h", true, false},
      {"state/state.h", "persist/options.h", true, false},
      {"resources/menu.cpp", "resources/ids.h", true, true},
      {"platform/gpi/gpi_ps.cpp", "state/state.h", true, false},
      {"tests/test_gpi.cpp", "platform/gpi/internal/gpi_device.h", true, true},
      {"tests/test_gpi.cpp", "QImage", false, false},
  };
  for (const Case& c : cases) {
    const FolderRule* rule = RuleOf(c.file);
    ASSERT_NE(rule, nullptr) << c.file;
    EXPECT_EQ(CheckInclude(*rule, c.header, c.quoted).empty(), c.allowed) << c.file << " including " << c.header;
  }
}

TEST(Layering, EverySourceIncludesOnlyWhatItsFolderMay) {
  const char* sourceDir = std::getenv("ZEKO_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  fs::path top(sourceDir);
  std::vector<std::string> files = SourceFiles(top);
  // The walk must have found the program's sources.
  ASSERT_GT(files.size(), 100u);
  std::ostringstream faults;
  for (const std::string& file : files) {
    const FolderRule* rule = RuleOf(file);
    if (!rule) {
      faults << file << ": its folder has no row in the layering table\n";
      continue;
    }
    for (const Include& include : IncludesOf(top / file)) {
      // A quoted name beside the including file stands for that file.
      std::string header = include.header;
      fs::path beside = fs::path(file).parent_path() / header;
      if (include.quoted && fs::exists(top / beside)) header = beside.generic_string();
      std::string why = CheckInclude(*rule, header, include.quoted);
      if (!why.empty()) faults << file << ":" << include.line << ": includes " << include.header << ": " << why << "\n";
    }
  }
  EXPECT_EQ(faults.str(), "");
}
