// The running program under the offscreen platform: start-up with and
// without a file, the menu states, New and Open with their answers, the
// eleventh graph, painting, placement, messages, a print that fails, the
// help commands and the end of the program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "persist/help.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_filecalls.h"
#include "platform/help/win_help.h"
#include "platform/win/internal/win_drag.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_drag.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_timer.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "state/state.h"
#include "tests/support/fake_program.h"
#include "tests/support/no_scheduler.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_actions.h"
#include "tests/support/window_text.h"

namespace {

// Print never reaches a real printer from here.
const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);

// One modal window the test expects, and how it is answered.
struct Step {
  ULONG kind;
  USHORT press;
  std::string fileName = "";
};
// What a modal window showed.
struct Shown {
  ULONG kind;
  std::string caption;
  std::string text;
  bool hasYes;
  ULONG alarmsBefore;
  ULONG style;  // of a message box
  HWND owner;
  bool ownerFrameVisible;  // the frame of the owner (a client window) was on the screen
};

std::vector<Step> script;
size_t nextStep;
std::vector<Shown> shown;

void ScriptedHook(HWND hwnd, ULONG kind) {
  shown.push_back({kind, WindowText(hwnd), WindowText(WinWindowFromID(hwnd, MBID_TEXT)), WinWindowFromID(hwnd, MBID_YES) != 0,
                   PmQueryAlarmCount(), PmQueryMessageBoxStyle(hwnd), WinQueryWindow(hwnd, QW_OWNER),
                   WinIsWindowVisible(WinQueryWindow(WinQueryWindow(hwnd, QW_OWNER), QW_PARENT)) != 0});
  // A window the script does not expect next is closed the safe way; it
  // still shows up in `shown`.
  USHORT safe = kind != PMMODAL_MESSAGEBOX ? USHORT(DID_CANCEL) : shown.back().hasYes ? USHORT(MBID_NO) : USHORT(MBID_OK);
  Step step{kind, safe};
  if (nextStep < script.size() && script[nextStep].kind == kind) step = script[nextStep++];
  if (!step.fileName.empty()) WinSetWindowText(WinWindowFromID(hwnd, DID_FILENAME_ED), step.fileName.c_str());
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(step.press), MPVOID);
}

const char twoColumns[] = "#COLOR  RED\n0 1\n1 3\n2 2\n3 5\n";

// A file's content followed by comment lines to more than a megabyte: the
// size from which start-up loads a named file beside the window's set-up.
std::string PastAMegabyte(const std::string& content) {
  std::string padded = content;
  while (padded.size() <= (1u << 20)) padded += "; a comment to make the file long\n";
  return padded;
}

class RunningProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplicationState();
    script.clear();
    shown.clear();
    nextStep = 0;
    PmSetModalHook(ScriptedHook);
  }
  void TearDown() override {
    if (hwndFrame) EndZeko();
    PmSetModalHook(nullptr);
    ResetApplicationState();
  }
  // Starts the program in the test's folder, with or without a file name.
  bool Start(const char* fileName = nullptr) {
    std::string program = "zeko";
    std::vector<char*> argv{program.data()};
    std::string argument = fileName ? fileName : "";
    if (fileName) argv.push_back(argument.data());
    return StartZeko(static_cast<int>(argv.size()), argv.data()) == 1;
  }
  void Command(USHORT id) { WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE)); }
  bool Enabled(USHORT id) {
    HWND menu = WinWindowFromID(hwndFrame, FID_MENU);
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) == 0;
  }
  // The items of graphs 1 to 10, Export and Print, as enabled flags.
  std::vector<bool> GraphItems() {
    std::vector<bool> states;
    for (USHORT id = IDM_GRAPH_FIRST; id <= IDM_GRAPH_LAST; id++) states.push_back(Enabled(id));
    return states;
  }
  static std::vector<bool> FirstGraphs(int count) {
    std::vector<bool> states(10, false);
    for (int i = 0; i < count; i++) states[i] = true;
    return states;
  }
  void OpenFile(const std::string& name) {
    script.push_back({PMMODAL_FILEDLG, DID_OK, name});
    Command(IDM_OPEN);
  }
  TempDir folder;
  CurrentDirGuard inFolder{folder.path()};
};

TEST_F(RunningProgram, StartedWithoutFileShowsAnEmptyGreyWindowWithGraphItemsDisabled) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(GraphItems(), FirstGraphs(0));
  EXPECT_FALSE(Enabled(IDM_EXPORT));
  EXPECT_FALSE(Enabled(IDM_PRINT));
  for (USHORT id : {IDM_NEW, IDM_OPEN, IDM_GRAPHIC, IDM_SET_FONT, IDM_EDIT_DATA_FILE, IDM_SAVE_OPTIONS}) EXPECT_TRUE(Enabled(id)) << id;
  RECTL rect;
  ASSERT_TRUE(WinQueryWindowRect(hwndClient, &rect));
  for (POINTL p : {POINTL{0, 0}, POINTL{rect.xRight / 2, rect.yTop / 2}, POINTL{rect.xRight - 1, rect.yTop - 1}})
    EXPECT_EQ(PmQueryWindowPel(hwndClient, p.x, p.y), 0xCCCCCC) << p.x << "," << p.y;
  EXPECT_STREQ(options.xAxisTitle, "");
  EXPECT_STREQ(options.yAxisTitle, "");
  char title[20];
  WinQueryWindowText(hwndFrame, sizeof title, title);
  EXPECT_STREQ(title, "ZEKO 1.2");
  // Only the help setup may have spoken (no library here).
  for (const Shown& s : shown) EXPECT_EQ(s.text, "Failed to load help manager.");
}

TEST_F(RunningProgram, StartedWithAFileDrawsItsChartAndEnablesItsItems) {
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  EXPECT_EQ(graphTable.graphCount, 1);
  EXPECT_EQ(fileOnCommandLine, 0);
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
  EXPECT_TRUE(Enabled(IDM_EXPORT));
  EXPECT_TRUE(Enabled(IDM_PRINT));
  // The chart draws over the grey: the column through the middle crosses
  // the box twice and the red graph once.
  RECTL rect;
  WinQueryWindowRect(hwndClient, &rect);
  int black = 0;
  int red = 0;
  for (LONG y = 0; y < rect.yTop; y++) {
    LONG pel = PmQueryWindowPel(hwndClient, rect.xRight / 2, y);
    black += pel == 0x000000;
    red += pel == 0xFF0000;
  }
  EXPECT_GE(black, 2);
  EXPECT_GE(red, 1);
}

TEST_F(RunningProgram, MissingCommandLineFileShowsMessageOneUnderItsName) {
  std::string missing = folder.File("missing.zko");
  ASSERT_TRUE(Start(missing.c_str()));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].kind, static_cast<ULONG>(PMMODAL_MESSAGEBOX));
  EXPECT_EQ(shown[0].text, "The file format was not recognized.");
  EXPECT_EQ(shown[0].caption, missing);
  EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(shown[0].owner, hwndClient);
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(GraphItems(), FirstGraphs(0));
  EXPECT_NE(hwndFrame, 0u);
}

// Files that are there and hold something but fail to load: each is told
// once, while the main window is being created and not yet shown; the
// window then shows with an empty chart.
TEST_F(RunningProgram, FailingCommandLineFilesAreToldOnceBeforeTheWindowShows) {
  folder.Write("words.zko", "no numbers here\n");
  folder.Write("one-point.zko", "1 2\n");
  folder.Write("long-words.zko", PastAMegabyte("no numbers here\n"));
  folder.Write("long-one-point.zko", PastAMegabyte("1 2\n"));
  ASSERT_EQ(mkdir(folder.File("folder.zko").c_str(), 0755), 0);
  for (const char* name : {"words.zko", "one-point.zko", "long-words.zko", "long-one-point.zko", "folder.zko"}) {
    ResetApplicationState();
    shown.clear();
    std::string file = folder.File(name);
    ASSERT_TRUE(Start(file.c_str())) << name;
    ASSERT_EQ(shown.size(), 2u) << name;  // then help's own failure, without a library here
    EXPECT_EQ(shown[0].text, "The file format was not recognized.") << name;
    EXPECT_EQ(shown[0].caption, file) << name;
    EXPECT_EQ(shown[0].owner, hwndClient) << name;
    EXPECT_FALSE(shown[0].ownerFrameVisible) << name;
    EXPECT_EQ(shown[1].text, "Failed to load help manager.") << name;
    EXPECT_TRUE(WinIsWindowVisible(hwndFrame)) << name;
    EXPECT_EQ(graphTable.graphCount, 0) << name;
    EXPECT_EQ(GraphItems(), FirstGraphs(0)) << name;
    EXPECT_EQ(EndZeko(), 0) << name;
  }
}

// The threads that opened the file whose name ends in emptiedSuffix, in
// order; the first open empties it.
const char emptiedSuffix[] = "/emptied.zko";
std::vector<std::thread::id> emptiedOpeners;

int OpenEmptyingOnce(const char* name, int flags, mode_t mode) {
  size_t length = strlen(name);
  if (length >= strlen(emptiedSuffix) && strcmp(name + length - strlen(emptiedSuffix), emptiedSuffix) == 0) {
    bool first = emptiedOpeners.empty();
    emptiedOpeners.push_back(std::this_thread::get_id());
    if (first && truncate(name, 0) != 0) return -1;
  }
  return pmSystemFileCalls.open(name, flags, mode);
}

// A long command-line file emptied after the start-up looked at its size and
// before it is opened goes to the editor from the main thread, as every
// empty file does, and the graph is what the editor left.
TEST_F(RunningProgram, ACommandLineFileEmptiedBeforeItsLoadGoesToTheEditorFromTheMainThread) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "printf '0 1\\n1 3\\n2 2\\n' > \"$1\"");
  std::string file = folder.Write("emptied.zko", PastAMegabyte(twoColumns));
  emptiedOpeners.clear();
  pmFileCalls.open = OpenEmptyingOnce;
  bool started = Start(file.c_str());
  pmFileCalls = pmSystemFileCalls;
  ASSERT_TRUE(started);
  ASSERT_EQ(graphTable.graphCount, 1);
  EXPECT_EQ(graphTable.slots[0].pointCount, 3);
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
  // The side load's one open found the file empty; the load on the main
  // thread found it so again, started the editor, and read what it wrote.
  ASSERT_EQ(emptiedOpeners.size(), 3u);
  EXPECT_NE(emptiedOpeners[0], std::this_thread::get_id());
  EXPECT_EQ(emptiedOpeners[1], std::this_thread::get_id());
  EXPECT_EQ(emptiedOpeners[2], std::this_thread::get_id());
}

// The options file is read before the command-line file loads: its own
// settings stay, and the axis range becomes that of the file's data.
TEST_F(RunningProgram, TheCommandLineFileSetsTheAxisRangeOverTheOptionsFile) {
  ASSERT_TRUE(Start());
  options.useNewAxesValues = 1;
  options.drawFrame = 1;
  options.xFrom = -50;
  options.xTo = 50;
  options.yFrom = -7;
  options.yTo = 70;
  Command(IDM_SAVE_OPTIONS);
  ASSERT_EQ(folder.Read("zeko.ini").size(), 196u);
  EXPECT_EQ(EndZeko(), 0);
  folder.Write("rise.zko", twoColumns);
  folder.Write("long-rise.zko", PastAMegabyte(twoColumns));
  for (const char* name : {"rise.zko", "long-rise.zko"}) {
    ResetApplicationState();
    std::string file = folder.File(name);
    ASSERT_TRUE(Start(file.c_str())) << name;
    ASSERT_EQ(graphTable.graphCount, 1) << name;
    EXPECT_EQ(options.useNewAxesValues, 1) << name;
    EXPECT_EQ(options.drawFrame, 1) << name;
    EXPECT_EQ(std::vector<double>({options.xFrom, options.xTo, options.yFrom, options.yTo}),
              std::vector<double>({0, 3, 1, 5}))
        << name;
    EXPECT_EQ(EndZeko(), 0) << name;
  }
}

// The graphs of the command line, loaded beside the window's set-up, and of
// File, Open have their ranges noted.
TEST_F(RunningProgram, LoadedGraphsHaveTheirRangesNoted) {
  std::string file = folder.Write("rise.zko", PastAMegabyte(twoColumns));
  folder.Write("fall.zko", "5 -1\n4 -2\n-3 -9\n");
  ASSERT_TRUE(Start(file.c_str()));
  OpenFile("fall.zko");
  ASSERT_EQ(graphTable.graphCount, 2);
  auto noted = [](const GraphSlot& slot) {
    const DataRange& r = slot.pointRange;
    return std::vector<double>{double(slot.rangeNoted), r.dataXMin, r.dataXMax, r.dataYMin, r.dataYMax,
                               double(slot.allPointsFinite)};
  };
  EXPECT_EQ(noted(graphTable.slots[0]), std::vector<double>({1, 0, 3, 1, 5, 1}));
  EXPECT_EQ(noted(graphTable.slots[1]), std::vector<double>({1, -3, 5, -9, -1, 1}));
}

// An options file that says a font was chosen but ends before the font's
// attributes: the chart's font attributes stay empty, whether the file was
// loaded beside the window's set-up or not.
TEST_F(RunningProgram, FontAttributesComeFromTheOptionsFileAlone) {
  ASSERT_TRUE(Start());
  options.fontChosen = 1;
  Command(IDM_SAVE_OPTIONS);
  std::string image = folder.Read("zeko.ini");
  ASSERT_EQ(image.size(), 196u);
  EXPECT_EQ(EndZeko(), 0);
  folder.Write("zeko.ini", image.substr(0, 140));  // the magic and the options, no font
  folder.Write("rise.zko", twoColumns);
  folder.Write("long-rise.zko", PastAMegabyte(twoColumns));
  const FATTRS none{};
  for (const char* name : {"rise.zko", "long-rise.zko"}) {
    ResetApplicationState();
    std::string file = folder.File(name);
    ASSERT_TRUE(Start(file.c_str())) << name;
    ASSERT_EQ(graphTable.graphCount, 1) << name;
    EXPECT_EQ(options.fontChosen, 1) << name;
    EXPECT_EQ(memcmp(&fontAttrs, &none, sizeof none), 0) << name << ": match " << fontAttrs.lMatch;
    EXPECT_EQ(EndZeko(), 0) << name;
  }
}

TEST_F(RunningProgram, TooLongCommandLineNameFailsUnderItsFullNameWithoutLoadingACutName) {
  // The first 259 bytes of the long name are a real data file; cutting the
  // name there would load it.
  std::string shortName(259 - folder.path().size() - 1, 'a');
  std::string cut = folder.Write(shortName, twoColumns);
  ASSERT_EQ(cut.size(), 259u);
  std::string longName = cut + "bbbbbbbbbbbbbbbbbbbb.zko";
  ASSERT_TRUE(Start(longName.c_str()));
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(GraphItems(), FirstGraphs(0));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].kind, static_cast<ULONG>(PMMODAL_MESSAGEBOX));
  EXPECT_EQ(shown[0].text, "The file format was not recognized.");
  EXPECT_EQ(shown[0].caption, longName);
  EXPECT_EQ(overlongFileName, nullptr);
  // The program runs on: a file opened afterwards is graph 1.
  folder.Write("next.zko", twoColumns);
  OpenFile("next.zko");
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
}

TEST_F(RunningProgram, OnlyTheFirstArgumentIsUsed) {
  std::string first = folder.Write("first.zko", twoColumns);
  std::string program = "zeko";
  std::string second = folder.Write("second.zko", twoColumns);
  std::vector<char*> argv{program.data(), first.data(), second.data()};
  ASSERT_EQ(StartZeko(3, argv.data()), 1);
  EXPECT_EQ(graphTable.graphCount, 1);
  EXPECT_STREQ(graphTable.slots[0].fileName, first.c_str());
}

TEST_F(RunningProgram, OpeningFilesEnablesGraphItemsInLoadOrder) {
  ASSERT_TRUE(Start());
  for (int i = 1; i <= 3; i++) {
    std::string name = std::string("g").append(std::to_string(i)).append(".zko");
    folder.Write(name, twoColumns);
    OpenFile(name);
    EXPECT_EQ(graphTable.graphCount, i);
    EXPECT_EQ(GraphItems(), FirstGraphs(i));
  }
  EXPECT_STREQ(currentFileName, folder.File("g3.zko").c_str());
}

TEST_F(RunningProgram, TheEleventhOpenShowsTheDialogThenMessageOneAndKeepsTheTen) {
  ASSERT_TRUE(Start());
  folder.Write("data.zko", twoColumns);
  for (int i = 0; i < 10; i++) OpenFile("data.zko");
  ASSERT_EQ(graphTable.graphCount, 10);
  shown.clear();
  script.push_back({PMMODAL_FILEDLG, DID_OK, "data.zko"});
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  Command(IDM_OPEN);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, static_cast<ULONG>(PMMODAL_FILEDLG));
  EXPECT_EQ(shown[1].text, "The file format was not recognized.");
  EXPECT_EQ(shown[1].caption, folder.File("data.zko"));
  EXPECT_EQ(shown[1].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(graphTable.graphCount, 10);
  EXPECT_EQ(GraphItems(), FirstGraphs(10));
}

// File, Open takes a table as one graph for each of its y columns; a
// table's problem is told under its name with its line.
TEST_F(RunningProgram, OpenTakesTablesAndTellsTheirProblems) {
  ASSERT_TRUE(Start());
  folder.Write("volts.csv", "time,volts,amps\n0,1.5,3\n1,2.5,4\n");
  folder.Write("short.CSV", "a,b\n1,2\n3\n");
  OpenFile("volts.csv");
  ASSERT_EQ(graphTable.graphCount, 1);
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
  EXPECT_TRUE(Enabled(IDM_EXPORT));
  shown.clear();
  script.push_back({PMMODAL_FILEDLG, DID_OK, "short.CSV"});
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  Command(IDM_OPEN);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "line 3: too few fields (1) for column 2");
  EXPECT_EQ(shown[1].caption, folder.File("short.CSV"));
  EXPECT_EQ(shown[1].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(graphTable.graphCount, 1);
}

// Files dropped on the window open in their order as File, Open opens
// them, while graphs fit: the window takes no drop once ten are there.
TEST_F(RunningProgram, DroppedFilesOpenInOrderUpToTenGraphs) {
  ASSERT_TRUE(Start());
  shown.clear();
  folder.Write("one.zko", twoColumns);
  folder.Write("two.csv", "x,a,b\n0,1,2\n1,3,4\n");
  folder.Write("bad.zko", "no numbers\n");
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  std::string one = folder.File("one.zko"), bad = folder.File("bad.zko");
  const char* three[] = {one.c_str(), bad.c_str(), one.c_str()};
  PmSendFileDrag(hwndClient, DM_DROP, three, 3);
  ASSERT_EQ(graphTable.graphCount, 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, folder.File("bad.zko"));
  EXPECT_EQ(GraphItems(), FirstGraphs(2));
  EXPECT_STREQ(graphTable.slots[1].fileName, folder.File("one.zko").c_str());
  std::string table = folder.File("two.csv");
  std::vector<const char*> many(12, one.c_str());
  many[0] = table.c_str();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(PmSendFileDrag(hwndClient, DM_DRAGOVER, many.data(), 12)) & 0xFFFF, DOR_DROP);
  PmSendFileDrag(hwndClient, DM_DROP, many.data(), 12);
  EXPECT_EQ(graphTable.graphCount, 10);
  EXPECT_EQ(GraphItems(), FirstGraphs(10));
  EXPECT_STREQ(graphTable.slots[2].fileName, (table + " (a)").c_str());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(PmSendFileDrag(hwndClient, DM_DRAGOVER, many.data(), 12)) & 0xFFFF, DOR_NODROP);
  EXPECT_EQ(shown.size(), 1u);
}

// F5 reads every graph again in place, with its style; a file that no
// longer loads keeps its graph and is told. Shift+F5 follows the files: the
// follow timer's look adds appended lines and tells a failing file once.
TEST_F(RunningProgram, ReloadAndFollowKeepSlotsAndStyles) {
  ASSERT_TRUE(Start());
  std::string first = folder.Write("first.zko", "0 1\n1 2\n");
  std::string second = folder.Write("second.csv", "t,v\n0,5\n1,6\n");
  OpenFile("first.zko");
  OpenFile("second.csv");
  ASSERT_EQ(graphTable.graphCount, 2);
  shown.clear();
  graphTable.slots[1].color = 4;
  folder.Write("first.zko", "0 1\n1 2\n2 30\n");
  folder.Write("second.csv", "t,v\n0,5\n");
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  Command(IDM_RELOAD);
  EXPECT_EQ(graphTable.graphCount, 2);
  EXPECT_EQ(graphTable.slots[0].pointCount, 3);
  EXPECT_EQ(graphTable.slots[1].pointCount, 2);
  EXPECT_EQ(graphTable.slots[1].color, 4);
  EXPECT_EQ(options.yTo, 30);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, second + " (v)");
  EXPECT_EQ(shown[0].text, "no usable row: in lines 1 to 2, fewer than two rows hold numbers in both the x column and column 2");

  Command(IDM_FOLLOW);
  auto look = [] { WinSendMsg(hwndClient, WM_TIMER, MPFROMSHORT(1), MPVOID); };
  look();
  EXPECT_EQ(shown.size(), 1u) << "a failing file told by F5 is not told again";
  {
    std::ofstream out(first, std::ios::app);
    out << "3 -4\n4 ";
  }
  look();
  look();
  EXPECT_EQ(graphTable.slots[0].pointCount, 4);
  EXPECT_EQ(options.yFrom, -4);
  EXPECT_EQ(shown.size(), 1u) << "a file that still fails is not told again";
  folder.Write("second.csv", "t,v\n0,5\n1,7\n2,8\n");
  look();
  EXPECT_EQ(graphTable.slots[1].pointCount, 3);
  EXPECT_EQ(graphTable.slots[1].color, 4);
  Command(IDM_FOLLOW);
  folder.Write("second.csv", "t,v\n0,5\n1,7\n");
  look();
  EXPECT_EQ(graphTable.slots[1].pointCount, 3) << "after Shift+F5 again nothing is followed";
}

// A drag of local files from another program reaches the window as
// DM_DRAGOVER and DM_DROP; one that holds anything but local files is
// refused, and so is any once ten graphs are there.
TEST_F(RunningProgram, DragsOfLocalFilesDropOntoTheWindow) {
  ASSERT_TRUE(Start());
  folder.Write("one.zko", twoColumns);
  std::string url = "file://" + folder.File("one.zko");
  const char* local[] = {url.c_str(), url.c_str()};
  const char* mixed[] = {url.c_str(), "https://example.org/two.zko"};
  EXPECT_EQ(PmDropOnClient(hwndClient, mixed, 2), 0);
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(PmDropOnClient(hwndClient, local, 2), 1);
  EXPECT_EQ(graphTable.graphCount, 2);
  EXPECT_STREQ(graphTable.slots[0].fileName, folder.File("one.zko").c_str());
  for (int i = 0; i < 4; i++) PmDropOnClient(hwndClient, local, 2);
  EXPECT_EQ(graphTable.graphCount, 10);
  EXPECT_EQ(PmDropOnClient(hwndClient, local, 1), 0);
}

TEST_F(RunningProgram, CancelInTheFileDialogChangesNothing) {
  ASSERT_TRUE(Start());
  folder.Write("one.zko", twoColumns);
  OpenFile("one.zko");
  std::filesystem::path directory = std::filesystem::current_path();
  script.push_back({PMMODAL_FILEDLG, DID_CANCEL, "one.zko"});
  Command(IDM_OPEN);
  EXPECT_EQ(graphTable.graphCount, 1);
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
  EXPECT_STREQ(currentFileName, folder.File("one.zko").c_str());
  EXPECT_EQ(std::filesystem::current_path(), directory);
}

TEST_F(RunningProgram, NewWithoutGraphsAsksNothingAndOpens) {
  ASSERT_TRUE(Start());
  shown.clear();
  folder.Write("one.zko", twoColumns);
  script.push_back({PMMODAL_FILEDLG, DID_OK, "one.zko"});
  Command(IDM_NEW);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, static_cast<ULONG>(PMMODAL_FILEDLG));
  EXPECT_EQ(graphTable.graphCount, 1);
}

TEST_F(RunningProgram, NewAnsweredNoKeepsTheGraphsAndAddsTheChosenFile) {
  ASSERT_TRUE(Start());
  folder.Write("one.zko", twoColumns);
  OpenFile("one.zko");
  OpenFile("one.zko");
  shown.clear();
  script.push_back({PMMODAL_MESSAGEBOX, MBID_NO});
  script.push_back({PMMODAL_FILEDLG, DID_OK, "one.zko"});
  Command(IDM_NEW);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Do you want to loose all changes?");
  EXPECT_EQ(shown[0].caption, "");
  EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(shown[0].owner, hwndClient);
  EXPECT_TRUE(shown[0].hasYes);
  EXPECT_EQ(graphTable.graphCount, 3);
  EXPECT_EQ(GraphItems(), FirstGraphs(3));
}

TEST_F(RunningProgram, NewAnsweredYesEmptiesTheChartAndCancelLeavesItEmpty) {
  ASSERT_TRUE(Start());
  folder.Write("one.zko", twoColumns);
  OpenFile("one.zko");
  OpenFile("one.zko");
  script.push_back({PMMODAL_MESSAGEBOX, MBID_YES});
  script.push_back({PMMODAL_FILEDLG, DID_CANCEL});
  Command(IDM_NEW);
  EXPECT_EQ(graphTable.graphCount, 0);
  EXPECT_EQ(graphTable.dataLoaded, 0);
  EXPECT_EQ(GraphItems(), FirstGraphs(0));
  EXPECT_FALSE(Enabled(IDM_EXPORT));
  EXPECT_FALSE(Enabled(IDM_PRINT));
  EXPECT_EQ(PmQueryWindowPel(hwndClient, 20, 20), 0xCCCCCC);
  // A load after New starts at graph 1 again.
  OpenFile("one.zko");
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
}

TEST_F(RunningProgram, DefaultPlacementIsTheScreenLessAFourPelBorder) {
  ASSERT_TRUE(Start());
  LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  EXPECT_EQ(options.windowX, 4);
  EXPECT_EQ(options.windowY, 4);
  EXPECT_EQ(options.windowCx, cx - 8);
  EXPECT_EQ(options.windowCy, cy - 8);
  RECTL rect;
  WinQueryWindowRect(hwndFrame, &rect);
  POINTL corner{0, 0};
  WinMapWindowPoints(hwndFrame, HWND_DESKTOP, &corner, 1);
  EXPECT_EQ(corner.x, 4);
  EXPECT_EQ(corner.y, 4);
  EXPECT_EQ(rect.xRight, cx - 8);
  EXPECT_EQ(rect.yTop, cy - 8);
}

TEST_F(RunningProgram, SavedPlacementIsWrittenAndRestoredAtTheNextStart) {
  ASSERT_TRUE(Start());
  WinSetWindowPos(hwndFrame, 0, 100, 50, 640, 480, SWP_MOVE | SWP_SIZE);
  Command(IDM_SAVE_OPTIONS);
  std::string image = folder.Read("zeko.ini");
  ASSERT_EQ(image.size(), 196u);
  auto int16At = [&](size_t offset) {
    int16_t value;
    memcpy(&value, image.data() + offset, 2);
    return value;
  };
  int32_t valid;
  memcpy(&valid, image.data() + 8, 4);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(int16At(12), 100);
  EXPECT_EQ(int16At(14), 50);
  EXPECT_EQ(int16At(16), 640);
  EXPECT_EQ(int16At(18), 480);
  EXPECT_EQ(EndZeko(), 0);

  ResetApplicationState();
  ASSERT_TRUE(Start());
  RECTL rect;
  WinQueryWindowRect(hwndFrame, &rect);
  POINTL corner{0, 0};
  WinMapWindowPoints(hwndFrame, HWND_DESKTOP, &corner, 1);
  EXPECT_EQ(corner.x, 100);
  EXPECT_EQ(corner.y, 50);
  EXPECT_EQ(rect.xRight, 640);
  EXPECT_EQ(rect.yTop, 480);
}

// Placements saved on larger or other screens, restored on this one: the
// whole frame comes onto the screen, sized down where it is larger; one that
// fits stays exactly as saved.
TEST_F(RunningProgram, RestoredPlacementsComeOntoTheScreenAndFittingOnesStay) {
  ASSERT_TRUE(Start());
  LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  ASSERT_GT(cx, 620);
  ASSERT_GT(cy, 420);
  Command(IDM_SAVE_OPTIONS);
  std::string image = folder.Read("zeko.ini");
  ASSERT_EQ(image.size(), 196u);
  EXPECT_EQ(EndZeko(), 0);
  struct Case {
    const char* what;
    SHORT saved[4];  // x, y, cx, cy
    LONG placed[4];
  };
  const auto right = static_cast<SHORT>(cx + 120), high = static_cast<SHORT>(cy - 300);
  const Case cases[] = {
      {"on a second screen at the right", {right, 60, 600, 400}, {cx - 604, 60, 600, 400}},
      {"the default of a 3840 x 2160 screen", {4, 4, 3832, 2152}, {4, 4, cx - 8, cy - 8}},
      {"the largest size there is", {0, 0, 32767, 32767}, {4, 4, cx - 8, cy - 8}},
      {"below and left of the screen", {-700, -500, 300, 200}, {4, 4, 300, 200}},
      {"the title bar above the screen", {100, high, 600, 400}, {100, cy - 404, 600, 400}},
      {"within the screen", {100, 60, 600, 400}, {100, 60, 600, 400}},
      {"the whole screen", {0, 0, static_cast<SHORT>(cx), static_cast<SHORT>(cy)}, {0, 0, cx, cy}},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    memcpy(image.data() + 12, c.saved, sizeof c.saved);
    folder.Write("zeko.ini", image);
    ASSERT_TRUE(Start());
    RECTL rect;
    WinQueryWindowRect(hwndFrame, &rect);
    POINTL corner{0, 0};
    WinMapWindowPoints(hwndFrame, HWND_DESKTOP, &corner, 1);
    std::vector<LONG> placed{corner.x, corner.y, rect.xRight, rect.yTop};
    EXPECT_EQ(placed, std::vector<LONG>(c.placed, c.placed + 4)) << c.what;
    EXPECT_EQ(EndZeko(), 0);
  }
}

TEST_F(RunningProgram, ForeignOrTruncatedOptionsFilesLeaveAWorkingWindow) {
  // A foreign file, and one cut after a valid placement flag whose size
  // fields keep their zero defaults.
  for (std::string content : {std::string("zeko.ini and more"), std::string("ZEKO.INI\x01\0\0\0", 12)}) {
    ResetApplicationState();
    folder.Write("zeko.ini", content);
    folder.Write("one.zko", twoColumns);
    ASSERT_TRUE(Start());
    EXPECT_NE(hwndClient, 0u);
    OpenFile("one.zko");
    EXPECT_EQ(graphTable.graphCount, 1);
    RECTL rect;
    EXPECT_TRUE(WinQueryWindowRect(hwndFrame, &rect));
    EXPECT_EQ(EndZeko(), 0);
  }
}

// The keys' switches of the report's additions, kept by Save options in
// zeko.conf beside a zeko.ini of its 196 bytes, and read at the next start.
// With none switched on Save options writes no zeko.conf.
TEST_F(RunningProgram, ReportSwitchesAreKeptInTheSettingsFileBesideTheOptions) {
  folder.Write("one.zko", twoColumns);
  ASSERT_TRUE(Start("one.zko"));
  shown.clear();  // the help library is not beside the test: its message at the start is left aside
  Command(IDM_SAVE_OPTIONS);
  EXPECT_EQ(folder.Read("zeko.ini").size(), 196u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("zeko.conf")));
  Command(IDM_LEGEND);
  Command(IDM_LOG_Y);
  Command(IDM_CHART_TITLE);
  EXPECT_EQ(reportSettings.legend, LEGEND_AUTO);
  EXPECT_EQ(reportSettings.logAxes, LOG_Y);
  EXPECT_EQ(reportSettings.titleOn, 1);
  Command(IDM_SAVE_OPTIONS);
  EXPECT_EQ(folder.Read("zeko.ini").size(), 196u);
  EXPECT_EQ(folder.Read("zeko.conf"),
            "# zeko settings: one key = value a line\nlegend = auto\nlog = y\nchart-title = \n");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(EndZeko(), 0);
  ResetApplicationState();
  ASSERT_TRUE(Start("one.zko"));
  EXPECT_EQ(reportSettings.legend, LEGEND_AUTO);
  EXPECT_EQ(reportSettings.logAxes, LOG_Y);
  EXPECT_EQ(reportSettings.titleOn, 1);
  // Switched off again, a zeko.conf that is there says so.
  Command(IDM_LEGEND);
  Command(IDM_LOG_Y);
  Command(IDM_CHART_TITLE);
  Command(IDM_SAVE_OPTIONS);
  EXPECT_EQ(folder.Read("zeko.conf"), "# zeko settings: one key = value a line\nlegend = off\nlog = none\n");
  EXPECT_EQ(EndZeko(), 0);
}

// A zeko.conf with a wrong line is told at the start under its name, and
// nothing of it is taken; the window works on.
TEST_F(RunningProgram, AWrongSettingsFileIsToldAtTheStartAndNothingOfItTaken) {
  folder.Write("zeko.conf", "legend = auto\nlog = sideways\n");
  ASSERT_TRUE(Start());
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "zeko.conf");
  EXPECT_EQ(shown[0].text, "line 2: invalid argument 'sideways' for '--log': x, y, xy or none");
  EXPECT_EQ(reportSettings.legend, LEGEND_OFF);
  EXPECT_EQ(reportSettings.logAxes, 0);
  EXPECT_EQ(EndZeko(), 0);
}

// Switching a logarithmic axis on tells once how many points it leaves out;
// the same count is not told again, a new one is.
TEST_F(RunningProgram, PointsLeftOutOfALogAxisAreToldOnce) {
  folder.Write("signs.zko", "1 -1\n2 0\n3 5\n4 50\n");
  ASSERT_TRUE(Start("signs.zko"));
  shown.clear();  // the help library's message
  Command(IDM_LOG_X);
  EXPECT_TRUE(shown.empty());  // every x is above zero
  Command(IDM_LOG_Y);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Points at or below zero left out of the logarithmic axes: 2.");
  Command(IDM_LOG_X);
  EXPECT_EQ(shown.size(), 1u);
  folder.Write("more.zko", "1 -3\n2 4\n");
  OpenFile("more.zko");
  ASSERT_EQ(shown.size(), 3u);  // the file dialog, then the new count
  EXPECT_EQ(shown[2].text, "Points at or below zero left out of the logarithmic axes: 3.");
  EXPECT_EQ(EndZeko(), 0);
}

TEST_F(RunningProgram, SaveOptionsWritesIntoTheFolderOfTheLastOpenedFile) {
  ASSERT_TRUE(Start());
  TempDir other;
  other.Write("far.zko", twoColumns);
  OpenFile(other.File("far.zko"));
  ASSERT_EQ(graphTable.graphCount, 1);
  Command(IDM_SAVE_OPTIONS);
  EXPECT_EQ(other.Read("zeko.ini").size(), 196u);
  EXPECT_EQ(folder.Read("zeko.ini").size(), 0u);
}

// A Save options that cannot write says so and why under the file's name,
// over the window, and leaves what stood there as it was.
TEST_F(RunningProgram, SaveOptionsThatCannotWriteSaysWhy) {
  ASSERT_TRUE(Start());
  struct Case {
    const char* what;
    bool folderOfThatName;  // else an old zeko.ini
    bool currentFolderRemoved;
    rlim_t sizeLimit;
    const char* text;
  } cases[] = {
      {"a folder of that name", true, false, RLIM_INFINITY,
       "The options were not saved. The file cannot be written: Is a directory"},
      {"larger than the file-size limit", false, false, 100,
       "The options were not saved. The disk is full or the file is larger than allowed."},
      {"a current folder that has been removed", false, true, RLIM_INFINITY,
       "The options were not saved. The file cannot be written: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(folder.File("zeko.ini"));
    if (c.folderOfThatName)
      ASSERT_EQ(mkdir(folder.File("zeko.ini").c_str(), 0755), 0);
    else
      folder.Write("zeko.ini", "the old options");
    if (c.currentFolderRemoved) {
      ASSERT_EQ(mkdir(folder.File("gone").c_str(), 0755), 0);
      ASSERT_EQ(chdir(folder.File("gone").c_str()), 0);
      ASSERT_EQ(rmdir(folder.File("gone").c_str()), 0);
    }
    shown.clear();
    script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
    {
      ResourceLimit fileSize(RLIMIT_FSIZE, c.sizeLimit);
      Command(IDM_SAVE_OPTIONS);
    }
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].caption, "zeko.ini") << c.what;
    EXPECT_EQ(shown[0].text, c.text) << c.what;
    EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_OK | MB_ICONEXCLAMATION)) << c.what;
    EXPECT_EQ(shown[0].owner, hwndClient) << c.what;
    if (c.folderOfThatName)
      EXPECT_TRUE(std::filesystem::is_directory(folder.File("zeko.ini"))) << c.what;
    else
      EXPECT_EQ(folder.Read("zeko.ini"), "the old options") << c.what;
  }
  // Once it can be written, it is, without a word.
  std::filesystem::remove_all(folder.File("zeko.ini"));
  shown.clear();
  Command(IDM_SAVE_OPTIONS);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(folder.Read("zeko.ini").size(), 196u);
}

TEST_F(RunningProgram, EditDataFileStartsTheEditorWithoutAFileAndGoesOnWhileItRuns) {
  FakeProgramFolder programs;
  std::string gate = programs.folder().File("gate");
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  // The editor notes its argument count, then waits (20 s at most, so that
  // a command that waited for it ends) on a pipe that only this test opens,
  // after the command has returned.
  programs.AddScript("E.EXE", "here=$(dirname \"$0\"); echo $# > \"$here/arguments\"; timeout 20 cat \"$here/gate\" > /dev/null");
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  shown.clear();
  Command(IDM_EDIT_DATA_FILE);
  // The editor still runs: its end of the pipe opens only while it reads.
  int writer = -1;
  for (int tries = 0; tries < 1000 && writer < 0; tries++) {
    writer = open(gate.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) usleep(10000);
  }
  ASSERT_GE(writer, 0) << "the editor never read its pipe";
  close(writer);
  EXPECT_EQ(programs.folder().Read("arguments"), "0\n");
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(graphTable.graphCount, 1);
}

TEST_F(RunningProgram, EditDataFileWithoutAnyEditorDoesNothing) {
  FakeProgramFolder programs;  // neither E.EXE nor zeko-edit anywhere
  ASSERT_TRUE(Start());
  shown.clear();
  Command(IDM_EDIT_DATA_FILE);
  EXPECT_TRUE(shown.empty());
  folder.Write("one.zko", twoColumns);
  OpenFile("one.zko");
  EXPECT_EQ(GraphItems(), FirstGraphs(1));
}

TEST_F(RunningProgram, ExitEndsTheLoopAndTheProgramReturnsZero) {
  ASSERT_TRUE(Start());
  WinPostMsg(hwndClient, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  RunMessageLoop();
  EXPECT_EQ(EndZeko(), 0);
  EXPECT_EQ(hwndFrame, 0u);
}

TEST_F(RunningProgram, WithoutTheHelpLibraryHelpIsUnavailableAndCommandsDoNothing) {
  ULONG alarms = PmQueryAlarmCount();
  ASSERT_TRUE(Start());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Failed to load help manager.");
  EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(shown[0].owner, hwndFrame);
  EXPECT_EQ(shown[0].alarmsBefore, alarms + 1);
  EXPECT_EQ(helpAvailable, 0);
  shown.clear();
  for (USHORT id : {IDM_HELP_INDEX, IDM_GENERAL_HELP, IDM_USING_HELP, IDM_KEYS_HELP}) Command(id);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), 0u);
}

class WithHelpLibrary : public RunningProgram {
 protected:
  void SetUp() override {
    RunningProgram::SetUp();
    std::ifstream source(std::string(getenv("ZEKO_SOURCE_DIR")) + "/resources/zeko.hlp");
    std::string library((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(library.empty());
    folder.Write("zeko.hlp", library);
  }
};

TEST_F(WithHelpLibrary, HelpCommandsShowTheirPanels) {
  ASSERT_TRUE(Start());
  EXPECT_TRUE(shown.empty());
  ASSERT_EQ(helpAvailable, 1);
  struct Case {
    USHORT command;
    ULONG panel;
  } cases[] = {{IDM_GENERAL_HELP, PANEL_MAIN_WINDOW},
               {IDM_USING_HELP, PANEL_USING_HELP},
               {IDM_KEYS_HELP, PANEL_KEYS_HELP},
               {IDM_HELP_INDEX, PMHELP_INDEX}};
  for (const Case& c : cases) {
    Command(c.command);
    EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), c.panel) << c.command;
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(WithHelpLibrary, EveryPanelOfTheTablesIsInTheLibrary) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(helpAvailable, 1);
  std::vector<USHORT> panels{PANEL_MAIN_WINDOW, PANEL_GRAPHIC_DIALOG, PANEL_GRAPH_DIALOG};
  for (ULONG i = 0; i < programResources.helpSubTableCount; i++)
    for (ULONG j = 0; j < programResources.helpSubTables[i].count; j++)
      panels.push_back(programResources.helpSubTables[i].items[j].idPanel);
  for (USHORT panel : panels)
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndHelpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPVOID)), 0u) << panel;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndHelpInstance, HM_DISPLAY_HELP, MPFROMSHORT(4321), MPVOID)),
            static_cast<ULONG>(HMERR_PANEL_NOT_FOUND));
}

TEST_F(WithHelpLibrary, HelpForAMenuItemOrAnItemComesFromTheSubtable) {
  ASSERT_TRUE(Start());
  // WM_HELP with a graph item: every graph shares one panel.
  for (USHORT id : {IDM_GRAPH_FIRST, IDM_GRAPH_FIRST + 4, IDM_GRAPH_LAST}) {
    WinSendMsg(hwndClient, WM_HELP, MPFROMSHORT(id), MPVOID);
    EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_GRAPH)) << id;
  }
  WinSendMsg(hwndClient, WM_HELP, MPFROMSHORT(SC_CLOSE), MPVOID);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_EXIT));
  // An id without a panel falls back to the window's extended help.
  WinSendMsg(hwndClient, WM_HELP, MPFROMSHORT(4711), MPVOID);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_MAIN_WINDOW));
}

// A key as the keyboard sends it (WM_CHAR), to a window of the platform.
ULONG PressKey(HWND hwnd, USHORT flags, USHORT character, USHORT virtualKey) {
  return LONGFROMMR(WinSendMsg(hwnd, WM_CHAR, MPFROM2SHORT(flags, 1), MPFROM2SHORT(character, virtualKey)));
}

TEST_F(WithHelpLibrary, TheHelpWindowIsSizedToItsPanelWithoutScrollBars) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(helpAvailable, 1);
  Command(IDM_KEYS_HELP);
  HWND help = PmQueryHelpWindow(hwndHelpInstance);
  ASSERT_NE(help, 0u);
  ASSERT_TRUE(WinIsWindowVisible(WinWindowFromID(help, FID_CLIENT)));
  EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(help, FID_VERTSCROLL)));
  EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(help, FID_HORZSCROLL)));
  RECTL first;
  WinQueryWindowRect(help, &first);
  // No panel of the library needs a horizontal scroll bar; each one that
  // fits the screen's height shows whole. The window's size is its panel's
  // alone, whatever panel came before: the panels shown again in the other
  // order, and the first one last, take the same sizes.
  LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  std::vector<USHORT> panels = {
      PANEL_MAIN_WINDOW, PANEL_FILE,         PANEL_NEW,          PANEL_OPEN,           PANEL_EXPORT,
      PANEL_PRINT,       PANEL_EXIT,         PANEL_OPTIONS,      PANEL_GRAPHIC,        PANEL_GRAPHIC_DIALOG,
      PANEL_SET_FONT,    PANEL_GRAPH,        PANEL_GRAPH_DIALOG, PANEL_EDIT_DATA_FILE, PANEL_SAVE_OPTIONS,
      PANEL_HELP,        PANEL_HELP_INDEX,   PANEL_GENERAL_HELP, PANEL_USING_HELP,     PANEL_KEYS_HELP,
      PANEL_TUTORIAL,    PANEL_PRODUCT_INFO, PANEL_DATA_FILES,   PANEL_EXPLORE};
  std::map<USHORT, std::pair<LONG, LONG>> sizes;
  for (USHORT panel : panels) {
    ASSERT_EQ(LONGFROMMR(WinSendMsg(hwndHelpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPVOID)), 0u) << panel;
    EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(help, FID_HORZSCROLL))) << panel;
    RECTL rect;
    WinQueryWindowRect(help, &rect);
    if (rect.yTop < screenCy * 9 / 10) {
      EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(help, FID_VERTSCROLL))) << panel;
    }
    sizes[panel] = {rect.xRight, rect.yTop};
  }
  std::reverse(panels.begin(), panels.end());
  for (USHORT panel : panels) {
    WinSendMsg(hwndHelpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPVOID);
    RECTL rect;
    WinQueryWindowRect(help, &rect);
    EXPECT_EQ(std::make_pair(rect.xRight, rect.yTop), sizes[panel]) << panel;
  }
  EXPECT_EQ(std::make_pair(first.xRight, first.yTop), sizes[PANEL_KEYS_HELP]);
}

TEST_F(WithHelpLibrary, EscapeClosesTheHelpWindowAndOtherKeysDoNot) {
  ASSERT_TRUE(Start());
  Command(IDM_GENERAL_HELP);
  HWND help = PmQueryHelpWindow(hwndHelpInstance);
  ASSERT_NE(help, 0u);
  struct Case {
    USHORT flags, character, virtualKey;
    bool closes;
  } cases[] = {
      {KC_CHAR, 'q', 0, false},
      {KC_VIRTUALKEY | KC_SHIFT, 0, VK_ESC, false},
      {KC_VIRTUALKEY | KC_CTRL, 0, VK_ESC, false},
      {KC_VIRTUALKEY | KC_KEYUP, 0, VK_ESC, false},
      {KC_VIRTUALKEY, 0, VK_ENTER, false},
      {KC_VIRTUALKEY, 0, VK_ESC, true},
  };
  for (const Case& c : cases) {
    Command(IDM_GENERAL_HELP);
    ASSERT_EQ(PmQueryHelpPanel(hwndHelpInstance), 2100u);
    EXPECT_EQ(PressKey(help, c.flags, c.character, c.virtualKey), ULONG(c.closes ? TRUE : FALSE)) << c.virtualKey;
    EXPECT_EQ(WinIsWindowVisible(help), c.closes ? FALSE : TRUE) << c.flags;
    EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), c.closes ? 0u : 2100u) << c.flags;
  }
  // Closing it from outside hides it the same way without ending the
  // program: the next message is the one posted after it, not WM_QUIT. The
  // next request shows it again.
  Command(IDM_USING_HELP);
  WinSendMsg(help, WM_CLOSE, MPVOID, MPVOID);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), 0u);
  QMSG qmsg;
  WinPostMsg(hwndClient, WM_COMMAND, MPFROMSHORT(IDM_USING_HELP), MPVOID);
  ASSERT_TRUE(WinGetMsg(hab, &qmsg, 0, 0, 0));
  WinDispatchMsg(hab, &qmsg);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), 2940u);
}

// F1 as the keyboard sends it, to a window of the platform.
ULONG PressF1(HWND hwnd) { return PressKey(hwnd, KC_VIRTUALKEY, 0, VK_F1); }

TEST_F(WithHelpLibrary, F1OnAHighlightedMenuItemShowsThatItemsPanel) {
  ASSERT_TRUE(Start());
  HWND menu = WinWindowFromID(hwndFrame, FID_MENU);
  struct Case {
    USHORT item;
    ULONG panel;
  } cases[] = {{IDM_GRAPH_FIRST + 4, PANEL_GRAPH},
               {IDM_GRAPH_LAST, PANEL_GRAPH},
               {IDM_NEW, PANEL_NEW},
               {SC_CLOSE, PANEL_EXIT},
               {IDM_PRODUCT_INFO, PANEL_PRODUCT_INFO},
               {IDM_SAVE_OPTIONS, PANEL_SAVE_OPTIONS},
               {IDM_OPTIONS, PANEL_OPTIONS}};
  for (const Case& c : cases) {
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(menu, MM_SELECTITEM, MPFROM2SHORT(c.item, TRUE), MPVOID))) << c.item;
    EXPECT_EQ(PressF1(menu), ULONG(TRUE)) << c.item;
    EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), c.panel) << c.item;
  }
  // With the menu closed, F1 in the window gives the window's panel.
  WinSendMsg(menu, MM_SELECTITEM, MPFROM2SHORT(MIT_NONE, TRUE), MPVOID);
  EXPECT_EQ(PressF1(menu), ULONG(FALSE));
  EXPECT_EQ(PressF1(hwndClient), ULONG(TRUE));
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_MAIN_WINDOW));
  // Ctrl+F1 is no help key.
  WinSendMsg(hwndClient, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY | KC_CTRL, 1), MPFROM2SHORT(0, VK_F1));
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_MAIN_WINDOW));
}

// F1 on the focused item of the dialog that runs; what it showed.
ULONG panelInDialog;
void PressF1OnTheFocusedItem(HWND hwnd, ULONG) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  panelInDialog = focus && WinQueryWindow(focus, QW_PARENT) == hwnd && PressF1(focus) ? PmQueryHelpPanel(hwndHelpInstance) : 0;
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID);
}

TEST_F(WithHelpLibrary, F1OnAFocusedDialogItemShowsTheDialogsPanel) {
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  PmSetModalHook(PressF1OnTheFocusedItem);
  for (auto [command, panel] :
       {std::pair<USHORT, ULONG>{IDM_GRAPHIC, PANEL_GRAPHIC_DIALOG}, {IDM_GRAPH_FIRST, PANEL_GRAPH_DIALOG}}) {
    panelInDialog = 0;
    Command(command);
    EXPECT_EQ(panelInDialog, panel) << command;
  }
}

// F1 on the dialog window itself, with no item asking; what it showed.
void PressF1OnTheDialog(HWND hwnd, ULONG) {
  panelInDialog = PressF1(hwnd) ? PmQueryHelpPanel(hwndHelpInstance) : 0;
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID);
}

TEST_F(WithHelpLibrary, F1OnTheDialogItselfShowsTheDialogsPanel) {
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  PmSetModalHook(PressF1OnTheDialog);
  for (auto [command, panel] :
       {std::pair<USHORT, ULONG>{IDM_GRAPHIC, PANEL_GRAPHIC_DIALOG}, {IDM_GRAPH_FIRST, PANEL_GRAPH_DIALOG}}) {
    panelInDialog = 0;
    Command(command);
    EXPECT_EQ(panelInDialog, panel) << command;
  }
}

// A window whose paint answers the message box that is open, so that the
// box's loop has handled the platform's pending work (the widgets of closed
// windows go then) before it ends.
HWND openBox;
MRESULT AnsweringPaintProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  WinEndPaint(WinBeginPaint(hwnd, 0, nullptr));
  if (openBox) WinPostMsg(openBox, WM_COMMAND, MPFROMSHORT(MBID_OK), MPVOID);
  return 0;
}
HWND paintingClient;
void AnswerFromThePaint(HWND hwnd, ULONG) {
  openBox = hwnd;
  WinInvalidateRect(paintingClient, nullptr, FALSE);
}

TEST_F(WithHelpLibrary, HelpShownFromADialogStaysWhenTheDialogCloses) {
  ASSERT_TRUE(Start());
  PmSetModalHook(PressF1OnTheFocusedItem);
  Command(IDM_GRAPHIC);
  ASSERT_EQ(panelInDialog, 2321u);
  WinRegisterClass(hab, "answering", AnsweringPaintProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  HWND painter = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "answering", "", 0, 0, 1, &paintingClient);
  ASSERT_NE(painter, 0u);
  WinSetWindowPos(painter, 0, 10, 10, 100, 80, SWP_MOVE | SWP_SIZE);
  PmSetModalHook(AnswerFromThePaint);
  WinMessageBox(HWND_DESKTOP, hwndClient, "t", "c", 0, MB_OK);
  openBox = 0;
  WinDestroyWindow(painter);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), 2321u);
  // The help window serves the main window again.
  Command(IDM_GENERAL_HELP);
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), 2100u);
}

// Once at start-up and once after each change; the table is shared with
// the window benchmark.
TEST_F(WithHelpLibrary, TheWindowIsDrawnOnceAtStartAndOncePerChange) {
  std::string file = folder.Write("rise.zko", twoColumns);
  folder.Write("fall.zko", "#COLOR  BLUE\n0 5\n1 3\n2 1\n");
  folder.Write("words.txt", "no numbers here\n");
  for (const WindowAction& action : WindowActions()) {
    WindowDrawings drawings = CountWindowDrawings(action, file.c_str());
    EXPECT_EQ(drawings.atStart, 1) << "start-up before " << action.name;
    EXPECT_EQ(drawings.forAction, action.drawings) << action.name;
    EXPECT_EQ(drawings.answered, action.answers.size()) << action.name;
    EXPECT_EQ(drawings.unexpected, 0u) << action.name;
    ResetApplicationState();
  }
}

TEST_F(WithHelpLibrary, AFailingHelpRequestShowsMessageFive) {
  ASSERT_TRUE(Start());
  shown.clear();
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  // A library without a keys panel cannot show keys help.
  folder.Write("zeko.hlp", ":panel " + std::to_string(PANEL_MAIN_WINDOW) + " Only\nText.\n");
  EndZeko();
  ResetApplicationState();
  ASSERT_TRUE(Start());
  ASSERT_EQ(helpAvailable, 1);
  Command(IDM_KEYS_HELP);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Failed to display help panel.");
  EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(shown[0].owner, hwndClient);
  EXPECT_EQ(helpAvailable, 1);
}

TEST_F(RunningProgram, APrintThatFailsSaysWhyInABoxOverTheWindow) {
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  shown.clear();
  script.push_back({PMMODAL_DIALOG, DID_OK});
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  Command(IDM_PRINT);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Print");
  EXPECT_EQ(shown[1].kind, static_cast<ULONG>(PMMODAL_MESSAGEBOX));
  EXPECT_EQ(shown[1].caption, "Print");
  EXPECT_EQ(shown[1].text, "The print service is not running or does not answer.");
  EXPECT_EQ(shown[1].style, static_cast<ULONG>(MB_OK | MB_ICONHAND));
  EXPECT_EQ(shown[1].owner, hwndClient);
}

TEST_F(RunningProgram, ShowMessageWithAnUnknownIdOnlySoundsTheAlarm) {
  ULONG alarms = PmQueryAlarmCount();
  EXPECT_EQ(ShowMessage(0, 99, MB_OK, 0), static_cast<ULONG>(MESSAGE_MISSING));
  EXPECT_EQ(PmQueryAlarmCount(), alarms + 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(RunningProgram, ShowMessageSoundsTheAlarmBeforeTheBoxWhenAsked) {
  script.push_back({PMMODAL_MESSAGEBOX, MBID_YES});
  ULONG alarms = PmQueryAlarmCount();
  EXPECT_EQ(ShowMessage(0, MSG_FILE_EXISTS, MB_YESNO | MB_ICONQUESTION, 1), static_cast<ULONG>(MBID_YES));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].alarmsBefore, alarms + 1);
  EXPECT_EQ(shown[0].text, "This file already exists. Do you want to overwrite it?");
  EXPECT_EQ(shown[0].caption, "Error");
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  EXPECT_EQ(ShowMessage(0, MSG_FILE_FORMAT, MB_OK, 0), static_cast<ULONG>(MBID_OK));
  EXPECT_EQ(PmQueryAlarmCount(), alarms + 1);
}

TEST_F(RunningProgram, TutorialNoticeHasItsCaptionAndOneOkButton) {
  ASSERT_TRUE(Start());
  shown.clear();
  script.push_back({PMMODAL_MESSAGEBOX, MBID_OK});
  Command(IDM_TUTORIAL);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Tutorial");
  EXPECT_EQ(shown[0].style, static_cast<ULONG>(MB_OK));
  EXPECT_EQ(shown[0].text, "This application still doesn't offer any tutorial.");
  EXPECT_FALSE(shown[0].hasYes);
}

TEST_F(RunningProgram, ProductInformationClosesWithOkAndChangesNothing) {
  std::string file = folder.Write("rise.zko", twoColumns);
  ASSERT_TRUE(Start(file.c_str()));
  shown.clear();
  OptionsRecord before = options;
  script.push_back({PMMODAL_DIALOG, DID_OK});
  Command(IDM_PRODUCT_INFO);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, static_cast<ULONG>(PMMODAL_DIALOG));
  EXPECT_EQ(shown[0].caption, "Product information");
  EXPECT_EQ(memcmp(&before, &options, sizeof options), 0);
  EXPECT_EQ(graphTable.graphCount, 1);
}

}  // namespace
