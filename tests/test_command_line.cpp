// The command line: reading the options, the chart exported without a window
// (byte for byte the window's Export of the examples), the failures with
// their messages, exit statuses and untouched files, the help and version
// texts, and the real program run without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "dialogs/print_dialog.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/fake_program.h"
#include "tests/support/modal_script.h"
#include "tests/support/no_scheduler.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);

const char twoPoints[] = "0 1\n1 3\n2 2\n";

std::string SourceDir() { return getenv("ZEKO_SOURCE_DIR"); }
std::string Example(const std::string& name) { return SourceDir() + "/examples/" + name; }

std::vector<std::string> ExamplesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(Example(folder))) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The argument vector of a command line, argv[0] included.
struct Arguments {
  explicit Arguments(std::vector<std::string> words) : texts(std::move(words)) {
    texts.insert(texts.begin(), "zeko");
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  int count() { return static_cast<int>(texts.size()); }
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

std::string ReadStream(FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
  std::fclose(stream);
  return text;
}

Outcome RunInProcess(const std::vector<std::string>& words) {
  Arguments arguments(words);
  CommandLine line;
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  int status;
  if (ParseCommandLine(arguments.count(), arguments.pointers.data(), &line)) {
    status = RunCommandLine(&line, out, err);
  } else {
    ReportUsageError(&line, err);
    status = EXIT_STATUS_USAGE;
  }
  return {status, ReadStream(out), ReadStream(err)};
}

// The names in a folder, to see that a failed export left nothing behind.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- reading the command line -------------------------------------------------

TEST(CommandLineReading, CommandsFilesAndValues) {
  struct Case {
    std::vector<std::string> words;
    int command;
    std::vector<std::string> files;  // the files kept (the window keeps one)
    const char* output;
    float widthCm, heightCm, dpi;  // 0 when not given
  };
  const Case cases[] = {
      {{}, COMMAND_WINDOW, {}, nullptr, 0, 0, 0},
      {{"a.zko"}, COMMAND_WINDOW, {"a.zko"}, nullptr, 0, 0, 0},
      {{"a.zko", "b.zko"}, COMMAND_WINDOW, {"a.zko"}, nullptr, 0, 0, 0},  // further names are not used
      {{"--", "-a.zko"}, COMMAND_WINDOW, {"-a.zko"}, nullptr, 0, 0, 0},
      {{"-"}, COMMAND_WINDOW, {"-"}, nullptr, 0, 0, 0},
      {{"--export", "o.png", "a", "b"}, COMMAND_EXPORT, {"a", "b"}, "o.png", 0, 0, 0},
      {{"--export=o.PDF", "--size", "14.5x10", "--dpi=600", "a"}, COMMAND_EXPORT, {"a"}, "o.PDF", 14.5f, 10, 600},
      {{"a", "--export", "o.svg", "--size=.5X+2e1"}, COMMAND_EXPORT, {"a"}, "o.svg", 0.5f, 20, 0},  // options after files
      {{"--export", "o.bmp", "--", "--print", "-x"}, COMMAND_EXPORT, {"--print", "-x"}, "o.bmp", 0, 0, 0},
      {{"--export", "o.bmp", "--export", "p.bmp", "a"}, COMMAND_EXPORT, {"a"}, "p.bmp", 0, 0, 0},  // the last one counts
      {{"--print", "a", "b"}, COMMAND_PRINT, {"a", "b"}, nullptr, 0, 0, 0},
      {{"--help", "--bogus"}, COMMAND_HELP, {}, nullptr, 0, 0, 0},  // answered at once
      {{"a", "--version", "--export"}, COMMAND_VERSION, {"a"}, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Arguments arguments(c.words);
    CommandLine line;
    std::string shown = ::testing::PrintToString(c.words);
    ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1) << shown << ": " << line.error;
    EXPECT_EQ(line.command, c.command) << shown;
    ASSERT_EQ(std::min(line.fileCount, MAX_GRAPHS), static_cast<int>(c.files.size())) << shown;
    for (size_t i = 0; i < c.files.size(); i++) EXPECT_EQ(line.files[i], c.files[i]) << shown;
    EXPECT_STREQ(line.outputName, c.output) << shown;
    EXPECT_EQ(line.sizeGiven, c.widthCm != 0) << shown;
    if (line.sizeGiven) {
      EXPECT_FLOAT_EQ(line.widthCm, c.widthCm) << shown;
      EXPECT_FLOAT_EQ(line.heightCm, c.heightCm) << shown;
    }
    EXPECT_EQ(line.dpiGiven, c.dpi != 0) << shown;
    if (line.dpiGiven) {
      EXPECT_FLOAT_EQ(line.dotsPerInch, c.dpi) << shown;
    }
  }
}

TEST(CommandLineReading, WrongCommandLinesAreToldWithTheHint) {
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; i++) eleven.push_back("f" + std::to_string(i));
  std::vector<std::string> elevenToExport = eleven;
  elevenToExport.insert(elevenToExport.begin(), {"--export", "o.bmp"});
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-x", "a"}, "unrecognized option '-x'"},
      {{"--exp", "o.bmp", "a"}, "unrecognized option '--exp'"},
      {{"-export", "o.bmp", "a"}, "unrecognized option '-export'"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"a", "--export"}, "option '--export' requires an argument"},
      {{"--print=yes", "a"}, "option '--print' doesn't allow an argument"},
      {{"--export", "o.bmp", "--size", "abc", "a"}, "invalid size 'abc': WIDTHxHEIGHT in centimetres, such as 14x10"},
      {{"--export", "o.bmp", "--size", "14x", "a"}, "invalid size '14x'"},
      {{"--export", "o.bmp", "--size", "0x5x3", "a"}, "invalid size '0x5x3'"},
      {{"--export", "o.bmp", "--size", "14 x 10", "a"}, "invalid size '14 x 10'"},
      {{"--export", "o.bmp", "--size", "infx10", "a"}, "invalid size 'infx10'"},
      {{"--export", "o.bmp", "--dpi", "3OO", "a"}, "invalid resolution '3OO': dots per inch, such as 300"},
      {{"--export", "o.bmp", "--dpi", "0x12c", "a"}, "invalid resolution '0x12c'"},  // no hexadecimal
      {{"--export", "o.bmp", "--dpi", "nan", "a"}, "invalid resolution 'nan'"},
      {{"--export", "o.bmp", "--dpi", "", "a"}, "invalid resolution ''"},
      {{"--export", "chart.jpg", "a"}, "chart.jpg: unknown output format: the name must end in .bmp, .png, .pdf or .svg"},
      {{"--export", ".png", "a"}, ".png: unknown output format"},
      {{"--export", "o.bmp", "--print", "a"}, "--export and --print cannot be combined"},
      {{"--size", "2x2", "a"}, "--size and --dpi go with --export only"},
      {{"--print", "--dpi", "300", "a"}, "--size and --dpi go with --export only"},
      {{"--export", "o.bmp"}, "no data file named"},
      {{"--print"}, "no data file named"},
      {elevenToExport, "at most 10 data files make one chart"},
  };
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.words);
    Outcome outcome = RunInProcess(c.words);
    EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
    EXPECT_EQ(outcome.err.rfind(std::string("zeko: ") + c.message, 0), 0u) << shown << " told: " << outcome.err;
    EXPECT_NE(outcome.err.find("\nTry 'zeko --help' for more information.\n"), std::string::npos) << shown;
  }
}

// ---- help and version -----------------------------------------------------------

TEST(CommandLineAnswers, HelpAndVersionGoToStandardOutput) {
  Outcome help = RunInProcess({"--help"});
  EXPECT_EQ(help.status, EXIT_STATUS_OK);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: zeko [FILE]\n", 0), 0u);
  for (const char* option : {"--export OUTPUT", "--size WxH", "--dpi N", "--print", "--help", "--version", "--  "})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;

  // The version is the one in the window's title.
  Outcome version = RunInProcess({"--version"});
  EXPECT_EQ(version.status, EXIT_STATUS_OK);
  EXPECT_EQ(version.err, "");
  char title[20];
  WinLoadString(0, NULLHANDLE, IDS_TITLE, sizeof title, title);
  ASSERT_EQ(std::string(title).rfind("ZEKO ", 0), 0u);
  EXPECT_EQ(version.out, "zeko " + std::string(title + 5) + "\n");
}

TEST(CommandLineAnswers, AnAnswerThatCannotBeWrittenFails) {
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  FILE* err = std::tmpfile();
  Arguments arguments({"--help"});
  CommandLine line;
  ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1);
  EXPECT_EQ(RunCommandLine(&line, full, err), EXIT_STATUS_FAILED);
  std::fclose(full);
  EXPECT_EQ(ReadStream(err), "zeko: write error: No space left on device\n");
}

// ---- the chart without a window -----------------------------------------------

class CommandLineChart : public ::testing::Test {
 protected:
  // The help library beside the window, so that its start shows no message.
  void SetUp() override {
    ResetApplicationState();
    std::ifstream source(SourceDir() + "/resources/zeko.hlp");
    folder.Write("zeko.hlp", std::string(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()));
  }
  void TearDown() override {
    if (hwndFrame) EndZeko();
    ResetApplicationState();
  }

  // The window's Export of the files at a size: the program started on the
  // first file, the others opened with File, Open, then Export with the
  // dialog's fields and the file's name. Options are saved first when asked.
  void ExportFromWindow(const std::vector<std::string>& files, const std::string& dpi, const std::string& widthCm,
                        const std::string& heightCm, const std::string& output) {
    ResetApplicationState();
    std::remove(folder.File(output).c_str());  // no question about an old file
    Arguments arguments({files[0]});
    ASSERT_EQ(StartZeko(2, arguments.pointers.data()), 1);
    for (size_t i = 1; i < files.size(); i++) {
      ModalScript open({{PMMODAL_FILEDLG, {{DID_FILENAME_ED, files[i]}}, DID_OK}});
      WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(IDM_OPEN), MPFROM2SHORT(CMDSRC_MENU, FALSE));
      ASSERT_EQ(open.Left(), 0u);
    }
    ASSERT_EQ(graphTable.graphCount, static_cast<SHORT>(files.size()));
    ModalScript exportScript(
        {{PMMODAL_DIALOG, {{ID_RESOLUTION, dpi}, {ID_WIDTH, widthCm}, {ID_HEIGHT, heightCm}}, DID_OK},
         {PMMODAL_FILEDLG, {{DID_FILENAME_ED, folder.File(output)}}, DID_OK},
         {PMMODAL_MESSAGEBOX, {}, MBID_OK}});
    WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(IDM_EXPORT), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    ASSERT_EQ(exportScript.Left(), 0u);
    ASSERT_EQ(exportScript.Seen().back().title, "Done");
    // The file dialog moved the current folder to the bitmap's: the test's.
    WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(IDM_SAVE_OPTIONS), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(EndZeko(), 0);
    ResetApplicationState();
  }

  TempDir folder;
  CurrentDirGuard inFolder{folder.path()};
};

TEST_F(CommandLineChart, ExportsTheExamplesByteForByteAsTheWindowDoes) {
  struct Case {
    std::vector<std::string> files;
    const char* dpi;
    const char* widthCm;
    const char* heightCm;
  };
  const Case cases[] = {
      {{Example("sine.zko")}, "300", "14", "10"},
      {{Example("origin.zko")}, "96", "5", "4"},
      {{Example("negative.zko"), Example("sine.zko")}, "150", "8.5", "6.25"},
      {ExamplesIn("colors"), "200", "12", "9"},
      {ExamplesIn("styles"), "600", "19", "14"},
  };
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.files) + " at " + c.widthCm + "x" + c.heightCm + " " + c.dpi;
    ExportFromWindow(c.files, c.dpi, c.widthCm, c.heightCm, "window.bmp");
    std::string window = folder.Read("window.bmp");
    ASSERT_GT(window.size(), 62u) << shown;

    // With the size on the command line, and with the size that the window
    // saved into zeko.ini.
    std::vector<std::string> given = {"--export", "given.bmp", "--size", std::string(c.widthCm) + "x" + c.heightCm,
                                      "--dpi", c.dpi};
    given.insert(given.end(), c.files.begin(), c.files.end());
    std::vector<std::string> saved = {"--export", "saved.bmp"};
    saved.insert(saved.end(), c.files.begin(), c.files.end());
    for (const auto& words : {given, saved}) {
      ResetApplicationState();
      Outcome outcome = RunInProcess(words);
      EXPECT_EQ(outcome.status, EXIT_STATUS_OK) << shown << ": " << outcome.err;
      EXPECT_EQ(outcome.err, "") << shown;
      EXPECT_EQ(outcome.out, "") << shown;
    }
    EXPECT_TRUE(folder.Read("given.bmp") == window) << shown << " with --size and --dpi";
    EXPECT_TRUE(folder.Read("saved.bmp") == window) << shown << " with the options of zeko.ini";
  }
}

TEST_F(CommandLineChart, EachFormatIsWrittenAndReplacesAnOldFile) {
  std::string data = folder.Write("rise.zko", twoPoints);
  struct Case {
    const char* name;
    const char* start;  // how the file begins
  };
  const Case cases[] = {{"chart.bmp", "BM"}, {"chart.PNG", "\x89PNG\r\n\x1a\n"}, {"chart.pdf", "%PDF-"},
                        {"chart.svg", "<?xml"}};
  for (const Case& c : cases) {
    folder.Write(c.name, "an old file that is longer than nothing");
    ResetApplicationState();
    Outcome outcome = RunInProcess({"--export", c.name, "--size", "4x3", "--dpi", "96", data});
    EXPECT_EQ(outcome.status, EXIT_STATUS_OK) << c.name << ": " << outcome.err;
    EXPECT_EQ(folder.Read(c.name).rfind(c.start, 0), 0u) << c.name;
  }
  // A 4 x 3 cm bitmap at 96 dpi: 160 x 113 pixels.
  EXPECT_EQ(folder.Read("chart.bmp").size(), 62u + 160 / 8 * 113);
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{"chart.PNG", "chart.bmp", "chart.pdf", "chart.svg", "rise.zko", "zeko.hlp"}));
}

TEST_F(CommandLineChart, FailuresAreToldWithTheFileAndWriteNothing) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "echo started > \"$(dirname \"$0\")/editor-ran\"");
  folder.Write("good.zko", twoPoints);
  folder.Write("empty.zko", "");
  folder.Write("single.zko", "; one point is no graph\n1 2\n");
  ASSERT_EQ(mkdir(folder.File("data.zko").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.File("out.bmp").c_str(), 0755), 0);  // a folder where the output would go
  folder.Write("old.png", "the old picture");
  struct Case {
    std::vector<std::string> words;
    std::string message;  // the whole of standard error
  };
  const Case cases[] = {
      {{"--export", "new.png", "missing.zko"}, "zeko: missing.zko: No such file or directory\n"},
      {{"--export", "new.png", "good.zko", "empty.zko"}, "zeko: empty.zko: the file is empty\n"},
      {{"--export", "new.png", "single.zko"}, "zeko: single.zko: The file format was not recognized.\n"},
      {{"--export", "new.png", "data.zko"}, "zeko: data.zko: not a regular file\n"},
      {{"--export", "old.png", "good.zko", "missing.zko"}, "zeko: missing.zko: No such file or directory\n"},
      {{"--export", "new.png", "--size", "0x5", "good.zko"},
       "zeko: new.png: This bitmap size is not possible. Check size and dpi. (0 x 5 cm at 300 dpi)\n"},
      {{"--export", "old.png", "--size", "1000x1000", "--dpi", "10000", "good.zko"},
       "zeko: old.png: This bitmap size is not possible. Check size and dpi. (1000 x 1000 cm at 10000 dpi)\n"},
      {{"--export", "new.bmp", "--size", "1e40x3", "good.zko"},
       "zeko: new.bmp: This bitmap size is not possible. Check size and dpi. (inf x 3 cm at 300 dpi)\n"},
      // A number beyond a double's range, too large or too small to be told
      // from zero and of either sign, is read as an infinite size; one beyond
      // a float's range only is rounded as a float: 1e-50 is 0.
      {{"--export", "new.bmp", "--size", "1e-400x3", "good.zko"},
       "zeko: new.bmp: This bitmap size is not possible. Check size and dpi. (inf x 3 cm at 300 dpi)\n"},
      {{"--export", "new.bmp", "--dpi", "-1e400", "good.zko"},
       "zeko: new.bmp: This bitmap size is not possible. Check size and dpi. (14 x 10 cm at inf dpi)\n"},
      {{"--export", "new.bmp", "--dpi", "1e-50", "good.zko"},
       "zeko: new.bmp: This bitmap size is not possible. Check size and dpi. (14 x 10 cm at 0 dpi)\n"},
      {{"--export", "new.pdf", "--size", "400x10", "good.zko"},
       "zeko: new.pdf: This page size is not possible. Check size. (400 x 10 cm)\n"},
      {{"--export", "new.svg", "--size", "0.001x10", "good.zko"},
       "zeko: new.svg: This page size is not possible. Check size. (0.001 x 10 cm)\n"},
      {{"--export", "no/such/folder.png", "good.zko"},
       "zeko: no/such/folder.png: cannot be written: No such file or directory\n"},
      {{"--export", "out.bmp", "good.zko"}, "zeko: out.bmp: cannot be written: Is a directory\n"},
      {{"--print", "good.zko"}, "zeko: The print service is not running or does not answer.\n"},
      {{"--print", "missing.zko"}, "zeko: missing.zko: No such file or directory\n"},
  };
  std::vector<std::string> before = Names(folder.path());
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.words);
    ResetApplicationState();
    Outcome outcome = RunInProcess(c.words);
    EXPECT_EQ(outcome.status, EXIT_STATUS_FAILED) << shown;
    EXPECT_EQ(outcome.err, c.message) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
    EXPECT_EQ(Names(folder.path()), before) << shown << ": a file was left or taken away";
  }
  EXPECT_EQ(folder.Read("old.png"), "the old picture");
  EXPECT_EQ(folder.Read("empty.zko"), "");
  EXPECT_EQ(programs.folder().Read("editor-ran"), "") << "an empty file started the editor";
}

// ---- the real program -----------------------------------------------------------

TEST(CommandLineProgram, RunsWithoutADisplayAndTellsOnlyItsOwnMessages) {
  TempDir folder;
  folder.Write("-dash.zko", twoPoints);
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
    bool outEmpty;
  };
  const Case cases[] = {
      {{"--export", "chart.png", "--", "-dash.zko"}, EXIT_STATUS_OK, "", true},
      {{"--export", "chart.pdf", "-dash.zko"}, EXIT_STATUS_USAGE,
       "zeko: unrecognized option '-dash.zko'\nTry 'zeko --help' for more information.\n", true},
      {{"--export", "chart.svg", "missing.zko"}, EXIT_STATUS_FAILED, "zeko: missing.zko: No such file or directory\n",
       true},
      {{"--print", "--", "-dash.zko"}, EXIT_STATUS_FAILED,
       "zeko: The print service is not running or does not answer.\n", true},
      {{"--version"}, EXIT_STATUS_OK, "", false},
      {{"--help"}, EXIT_STATUS_OK, "", false},
  };
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.words);
    Outcome outcome = RunProgram(folder.path(), c.words);
    EXPECT_EQ(outcome.status, c.status) << shown << ": " << outcome.err;
    EXPECT_EQ(outcome.err, c.err) << shown;
    EXPECT_EQ(outcome.out.empty(), c.outEmpty) << shown;
  }
  EXPECT_EQ(folder.Read("chart.png").rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(folder.Read("chart.pdf"), "");
  EXPECT_EQ(folder.Read("chart.svg"), "");
}

}  // namespace
