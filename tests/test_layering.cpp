// The program's layering, read from its sources: every include of every
// source file is checked against the floors of floors.txt, the list the
// build makes its libraries from. A floor includes its own headers and
// those of the floors it stands on, directly or through others; the
// platform's internal headers stay inside the platform; Qt and the other
// window-system libraries stay inside the platform; a project header is
// named by its path from the top folder, in quotes, never with "../".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// One floor: the folders and files it is built from and the floors it may
// include, itself and every floor under it.
struct Floor {
  std::string name;
  std::vector<std::string> folders;
  std::set<std::string> sees;
  bool platform = false;
};

// What the files outside the floors may include: the programs and scripts
// that stand on the floors without being one.
struct OuterRow {
  const char* folder;
  const char* standsOn;  // a floor, every floor ("*"), or none ("")
  bool ownFolder;        // may include the headers of its own folder
  bool windowSystem;     // may include Qt and the window system
};

const OuterRow outerRows[] = {
    // Tests and benchmarks reach every floor, the platform's insides too,
    // but see Qt only through the platform.
    {"tests/", "*", true, false},
    {"bench/", "*", true, false},
    // The packaging's icon maker draws the program's resources.
    {"dist/", "resources", false, false},
    // The platform's helper programs are Qt programs of their own.
    {"platform/tools/", "", false, true},
};

struct Floors {
  std::vector<Floor> floors;
  std::string fault;  // why the list could not be read; empty when it was
};

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Floors ReadFloors(std::istream& in) {
  Floors result;
  std::map<std::string, size_t> byName;
  std::string line;
  for (int number = 1; std::getline(in, line); number++) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream row(text);
    for (std::string field; std::getline(row, field, '|');) fields.push_back(Trim(field));
    if (text.back() == '|') fields.push_back("");
    if (fields.size() != 3 || fields[0].empty()) {
      result.fault = "line " + std::to_string(number) + " is not \"name | folders | stands on\"";
      return result;
    }
    Floor floor;
    floor.name = fields[0];
    floor.folders = Words(fields[1]);
    floor.sees.insert(floor.name);
    for (const std::string& folder : floor.folders)
      if (StartsWith(folder, "platform/")) floor.platform = true;
    for (const std::string& below : Words(fields[2])) {
      auto found = byName.find(below);
      if (found == byName.end()) {
        result.fault = "line " + std::to_string(number) + ": " + below + " is not under " + floor.name;
        return result;
      }
      const Floor& under = result.floors[found->second];
      floor.sees.insert(under.sees.begin(), under.sees.end());
    }
    byName[floor.name] = result.floors.size();
    result.floors.push_back(floor);
  }
  return result;
}

// The floor whose folder or file holds `path`, the longest match; null when
// none does.
const Floor* FloorOf(const Floors& floors, const std::string& path) {
  const Floor* found = nullptr;
  size_t foundLength = 0;
  for (const Floor& floor : floors.floors)
    for (const std::string& folder : floor.folders) {
      bool holds = folder.ends_with(".h") ? path == folder : StartsWith(path, folder + "/");
      if (holds && folder.size() > foundLength) {
        found = &floor;
        foundLength = folder.size();
      }
    }
  return found;
}

const OuterRow* OuterRowOf(const std::string& path) {
  for (const OuterRow& row : outerRows)
    if (StartsWith(path, row.folder)) return &row;
  return nullptr;
}

bool IsPlatformInternal(const std::string& header) {
  return StartsWith(header, "platform/") && header.find("/internal/") != std::string::npos;
}

// Headers of Qt and of the window system, print service and font libraries.
bool IsWindowSystemHeader(const std::string& header) {
  static const std::regex windowSystem("Q[A-Za-z0-9_]*(/.*)?|Qt[A-Za-z]*/.*|xcb/.*|X11/.*|cups/.*|fontconfig/.*");
  return std::regex_match(header, windowSystem);
}

// A name that stands for a file of the project: its first folder is one of
// the project's.
bool IsProjectPath(const std::string& header) {
  static const char* const topFolders[] = {"platform/", "resources/", "state/", "data/",  "chart/", "persist/",
                                           "dialogs/",  "output/",    "app/",   "tests/", "bench/", "dist/"};
  for (const char* folder : topFolders)
    if (StartsWith(header, folder)) return true;
  return false;
}

// Why `file` may not include `header`; empty when it may. A quoted header
// is given by its path from the top folder.
std::string CheckInclude(const Floors& floors, const std::string& file, const std::string& header, bool quoted) {
  const Floor* own = FloorOf(floors, file);
  const OuterRow* outer = OuterRowOf(file);
  if (outer && StartsWith(outer->folder, "platform/")) own = nullptr;
  if (!own && !outer) return "its folder is on no floor";
  if (!quoted) {
    if (IsProjectPath(header)) return "a project header in angle brackets";
    if (!IsWindowSystemHeader(header)) return "";
    if (own ? own->platform : outer->windowSystem) return "";
    return "only the platform includes Qt and the window system";
  }
  if (header.find("../") != std::string::npos || StartsWith(header, "./"))
    return "a path that climbs out of a folder";
  if (!IsProjectPath(header)) return "not a path from the top folder";
  if (outer) {
    if (outer->ownFolder && StartsWith(header, outer->folder)) return "";
    std::string standsOn = outer->standsOn;
    if (standsOn == "*") return "";
    const Floor* target = FloorOf(floors, header);
    if (!target || standsOn.empty()) return "outside what the folder stands on";
    for (const Floor& floor : floors.floors)
      if (floor.name == standsOn && floor.sees.count(target->name) && !IsPlatformInternal(header)) return "";
    return "outside what the folder stands on";
  }
  const Floor* target = FloorOf(floors, header);
  if (!target) return "on no floor";
  if (!own->sees.count(target->name)) return "on floor " + target->name + ", which " + own->name + " does not stand on";
  if (IsPlatformInternal(header) && !own->platform) return "an internal header of the platform";
  return "";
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

fs::path SourceTop() {
  const char* sourceDir = std::getenv("ZEKO_SOURCE_DIR");
  return sourceDir ? fs::path(sourceDir) : fs::path();
}

Floors ProgramFloors() {
  std::ifstream in(SourceTop() / "floors.txt");
  Floors floors = ReadFloors(in);
  if (floors.floors.empty() && floors.fault.empty()) floors.fault = "no floors in floors.txt";
  return floors;
}

}  // namespace

// The list's own reading: a floor sees the floors under it through others,
// and a floor that names one not yet listed is refused.
TEST(Layering, TheListOfFloorsIsReadBottomFirst) {
  std::istringstream good(
      "# a comment\n"
      "low  | low            |\n"
      "mid  | mid one/two.h  | low\n"
      "top  |                | mid\n");
  Floors floors = ReadFloors(good);
  ASSERT_EQ(floors.fault, "");
  ASSERT_EQ(floors.floors.size(), 3u);
  EXPECT_EQ(floors.floors[2].sees, (std::set<std::string>{"low", "mid", "top"}));
  EXPECT_EQ(floors.floors[1].folders, (std::vector<std::string>{"mid", "one/two.h"}));
  EXPECT_EQ(FloorOf(floors, "one/two.h"), &floors.floors[1]);
  EXPECT_EQ(FloorOf(floors, "one/three.h"), nullptr);
  EXPECT_EQ(FloorOf(floors, "lowest/a.h"), nullptr);

  std::istringstream upward("low | low | high\nhigh | high | low\n");
  EXPECT_EQ(ReadFloors(upward).fault, "line 1: high is not under low");
  std::istringstream torn("low | low\n");
  EXPECT_EQ(ReadFloors(torn).fault, "line 1 is not \"name | folders | stands on\"");
}

// The program's floors refuse what breaks the layers: an include that goes
// up or sideways, between the platform's services too, an internal header
// used from outside, Qt outside the platform, a project header in angle
// brackets or by a climbing path.
TEST(Layering, TheFloorsRefuseWhatBreaksTheLayers) {
  Floors floors = ProgramFloors();
  ASSERT_EQ(floors.fault, "");
  struct Case {
    const char* file;
    const char* header;
    bool quoted;
    bool allowed;
  } cases[] = {
      {"platform/win/win_frame.cpp", "QWidget", false, true},
      {"platform/win/win_frame.cpp", "platform/win/internal/win_window.h", true, true},
      {"platform/win/win_frame.cpp", "platform/gpi/internal/gpi_device.h", true, true},
      {"platform/win/win_window.cpp", "platform/help/internal/win_help.h", true, false},
      {"platform/gpi/dev_context.cpp", "platform/spl/internal/dev_printer.h", true, false},
      {"platform/pm/pm_application.cpp", "platform/win/win_error.h", true, false},
      {"platform/pm/pm_application.cpp", "platform/os2def.h", true, true},
      {"platform/spl/spl_cups.cpp", "platform/win/win_window.h", true, false},
      {"platform/help/win_help.cpp", "platform/win/win_window.h", true, true},
      {"platform/gpi/gpi_ps.cpp", "state/state.h", true, false},
      {"platform/gpi/gpi_ps.cpp", "resources/resources.h", true, false},
      {"app/graphicproc.cpp", "QWidget", false, false},
      {"chart/draw_chart.cpp", "xcb/xcb.h", false, false},
      {"platform/gpi/gpi_fontcache.cpp", "fontconfig/fontconfig.h", false, true},
      {"chart/chart_font.cpp", "fontconfig/fontconfig.h", false, false},
      {"app/graphicproc.cpp", "cstring", false, true},
      {"chart/draw_chart.cpp", "app/graphicproc.h", false, false},
      {"dialogs/graph_dialog.cpp", "../dialogs/choose_file.h", true, false},
      {"output/print.cpp", "platform/gpi/gpi_ps.h", true, true},
      {"output/print.cpp", "platform/gpi/internal/gpi_device.h", true, false},
      {"dialogs/graph_dialog.cpp", "app/graphicproc.h", true, false},
      {"chart/draw_chart.cpp", "data/datafile.h", true, false},
      {"output/print.cpp", "data/datafile.h", true, true},
      {"state/state.h", "persist/options.h", true, false},
      {"resources/menu.cpp", "resources/ids.h", true, true},
      {"tests/test_gpi.cpp", "platform/gpi/internal/gpi_device.h", true, true},
      {"tests/test_gpi.cpp", "QImage", false, false},
      {"bench/bench_draw.cpp", "tests/support/client_area.h", true, true},
      {"dist/zeko-icons.cpp", "platform/win/win_icontheme.h", true, true},
      {"dist/zeko-icons.cpp", "platform/win/internal/win_window.h", true, false},
      {"dist/zeko-icons.cpp", "app/startup.h", true, false},
      {"platform/tools/zeko-edit.cpp", "QWidget", false, true},
      {"platform/tools/zeko-edit.cpp", "platform/os2def.h", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckInclude(floors, c.file, c.header, c.quoted).empty(), c.allowed) << c.file << " including "
                                                                                  << c.header;
}

TEST(Layering, EverySourceIncludesOnlyWhatItsFloorMay) {
  fs::path top = SourceTop();
  ASSERT_FALSE(top.empty());
  Floors floors = ProgramFloors();
  ASSERT_EQ(floors.fault, "");
  std::vector<std::string> files = SourceFiles(top);
  // The walk must have found the program's sources.
  ASSERT_GT(files.size(), 100u);
  std::ostringstream faults;
  for (const std::string& file : files) {
    if (!FloorOf(floors, file) && !OuterRowOf(file)) {
      faults << file << ": its folder is on no floor\n";
      continue;
    }
    for (const Include& include : IncludesOf(top / file)) {
      // A quoted plain name beside the including file stands for that file.
      std::string header = include.header;
      fs::path beside = fs::path(file).parent_path() / header;
      if (include.quoted && header.find('/') == std::string::npos && fs::exists(top / beside))
        header = beside.generic_string();
      std::string why = CheckInclude(floors, file, header, include.quoted);
      if (!why.empty()) faults << file << ":" << include.line << ": includes " << include.header << ": " << why << "\n";
    }
  }
  EXPECT_EQ(faults.str(), "");
}
