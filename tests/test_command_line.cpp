// The command line: reading the options, the chart exported without a window
// (byte for byte the window's Export of the examples), the failures with
// their messages, exit statuses and untouched files, the help and version
// texts, and the real program run without a display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "data/datafile.h"
#include "data/side_load.h"
#include "dialogs/print_dialog.h"
#include "output/chart_file.h"
#include "persist/options.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/pm/pm_headless.h"
#include "platform/prf/prf_profile.h"
#include "platform/spl/dev_printer_recorder.h"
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
#include "tests/support/png_pixels.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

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
    float width, height, dpi;  // 0 when not given
    int inPels;                // the size is in pixels
  };
  const Case cases[] = {
      {{}, COMMAND_WINDOW, {}, nullptr, 0, 0, 0, 0},
      {{"a.zko"}, COMMAND_WINDOW, {"a.zko"}, nullptr, 0, 0, 0, 0},
      {{"a.zko", "b.zko"}, COMMAND_WINDOW, {"a.zko"}, nullptr, 0, 0, 0, 0},  // further names are not used
      {{"--", "-a.zko"}, COMMAND_WINDOW, {"-a.zko"}, nullptr, 0, 0, 0, 0},
      {{"-"}, COMMAND_WINDOW, {"-"}, nullptr, 0, 0, 0, 0},
      {{"--export", "o.png", "a", "b"}, COMMAND_EXPORT, {"a", "b"}, "o.png", 0, 0, 0, 0},
      {{"--export=o.PDF", "--size", "14.5x10", "--dpi=600", "a"}, COMMAND_EXPORT, {"a"}, "o.PDF", 14.5f, 10, 600, 0},
      {{"a", "--export", "o.svg", "--size=.5X+2e1"}, COMMAND_EXPORT, {"a"}, "o.svg", 0.5f, 20, 0, 0},  // options after files
      {{"--export", "o.bmp", "--", "--print", "-x"}, COMMAND_EXPORT, {"--print", "-x"}, "o.bmp", 0, 0, 0, 0},
      {{"--export", "o.bmp", "--export", "p.bmp", "a"}, COMMAND_EXPORT, {"a"}, "p.bmp", 0, 0, 0, 0},  // the last one counts
      {{"--print", "a", "b"}, COMMAND_PRINT, {"a", "b"}, nullptr, 0, 0, 0, 0},
      {{"--help", "--bogus"}, COMMAND_HELP, {}, nullptr, 0, 0, 0, 0},  // answered at once
      {{"a", "--version", "--export"}, COMMAND_VERSION, {"a"}, nullptr, 0, 0, 0, 0},
      {{"-h"}, COMMAND_HELP, {}, nullptr, 0, 0, 0, 0},
      {{"-V"}, COMMAND_VERSION, {}, nullptr, 0, 0, 0, 0},
      {{"-o", "o.png", "a"}, COMMAND_EXPORT, {"a"}, "o.png", 0, 0, 0, 0},
      {{"-oo.png", "a"}, COMMAND_EXPORT, {"a"}, "o.png", 0, 0, 0, 0},
      {{"--exp", "o.png", "--si=2x3", "--d", "72", "a"}, COMMAND_EXPORT, {"a"}, "o.png", 2, 3, 72, 0},  // abbreviations
      {{"--export", "-", "--format", "png", "-", "./-"}, COMMAND_EXPORT, {"-", "./-"}, "-", 0, 0, 0, 0},
      {{"--print", "--printer", "P2", "--", "-3.zko"}, COMMAND_PRINT, {"-3.zko"}, nullptr, 0, 0, 0, 0},
      {{"-o", "o.png", "--size", "800x600px", "a"}, COMMAND_EXPORT, {"a"}, "o.png", 800, 600, 0, 1},
      {{"-o", "o.png", "--size=1.5e3X20.5PX", "a"}, COMMAND_EXPORT, {"a"}, "o.png", 1500, 20.5f, 0, 1},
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
    EXPECT_EQ(line.sizeGiven, c.width != 0) << shown;
    if (line.sizeGiven) {
      EXPECT_FLOAT_EQ(line.width, c.width) << shown;
      EXPECT_FLOAT_EQ(line.height, c.height) << shown;
      EXPECT_EQ(line.sizeInPels, c.inPels) << shown;
    }
    EXPECT_EQ(line.dpiGiven, c.dpi != 0) << shown;
    if (line.dpiGiven) {
      EXPECT_FLOAT_EQ(line.dotsPerInch, c.dpi) << shown;
    }
  }
}

// --legend takes its corner after "=" or as the next argument when that
// is a corner's word; any other argument after it is a file.
TEST(CommandLineReading, TheLegendTakesACornerThatFollowsIt) {
  struct Case {
    std::vector<std::string> words;
    LONG legend;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{"--legend", "a"}, LEGEND_AUTO, {"a"}},
      {{"--legend", "top-left", "a"}, LEGEND_TOP_LEFT, {"a"}},
      {{"--legend=Bottom-Right", "a"}, LEGEND_BOTTOM_RIGHT, {"a"}},
      {{"a", "--legend", "bottom-left"}, LEGEND_BOTTOM_LEFT, {"a"}},
      {{"--legend", "--", "top-left"}, LEGEND_AUTO, {"top-left"}},  // after "--" a file of that name
      {{"--legend", "top-right", "--no-legend", "a"}, LEGEND_OFF, {"a"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"--export", "o.png", "--log", "xy"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    Arguments arguments(words);
    CommandLine line;
    ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1) << line.error;
    std::string shown = ::testing::PrintToString(words);
    EXPECT_EQ(line.report.legend, c.legend) << shown;
    EXPECT_EQ(line.report.logAxes, LOG_X | LOG_Y) << shown;
    EXPECT_TRUE(line.settingsGiven & SETTING_LEGEND) << shown;
    ASSERT_EQ(line.fileCount, static_cast<int>(c.files.size())) << shown;
    for (size_t i = 0; i < c.files.size(); i++) EXPECT_EQ(line.files[i], c.files[i]) << shown;
  }
}

// The format: --format's, else the output's name's.
TEST(CommandLineReading, TheFormatIsGivenOrTheNamesOwn) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"--export", "o.svg", "a"}, CHART_FILE_SVG},
      {{"--export", "-", "--format", "PDF", "a"}, CHART_FILE_PDF},
      {{"--export", "chart", "--format=bmp", "a"}, CHART_FILE_BMP},
      {{"--format", "png", "--export", "o.svg", "a"}, CHART_FILE_PNG},  // the format asked for wins
  };
  for (const auto& [words, format] : cases) {
    Arguments arguments(words);
    CommandLine line;
    ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1) << line.error;
    EXPECT_EQ(line.format, format) << ::testing::PrintToString(words);
  }
}

// The settings go into their fields with their bits; a style reaches the
// files after it, up to the next style of its kind, and past "--".
TEST(CommandLineReading, SettingsAndStylesAreKeptWhereTheyStand) {
  Arguments arguments({"--export", "o.svg", "--box", "--x-axis", "origin", "--y-axis=Left", "--range", "-1:2.5:0:1e3",
                       "--frame", "--no-thick-lines", "--no-tick-labels", "--marker-size", "12", "--x-title", "Time (s)",
                       "--y-title=", "--title", "R&D", "--options", "other.ini", "a", "--color", "dark_red", "b",
                       "--line", "DOT", "--marker", "circle", "c", "--color", "BLACK", "--", "-d"});
  CommandLine line;
  ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1) << line.error;
  EXPECT_EQ(line.settingsGiven, unsigned{SETTING_AXES | SETTING_X_AXIS | SETTING_Y_AXIS | SETTING_RANGE |
                                         SETTING_FRAME | SETTING_THICK_LINES | SETTING_TICK_LABELS |
                                         SETTING_MARKER_SIZE | SETTING_X_TITLE | SETTING_Y_TITLE});
  const OptionsRecord& s = line.settings;
  EXPECT_EQ(s.drawAxes, 1);
  EXPECT_EQ(s.boxInsteadOfAxes, 1);
  EXPECT_EQ(s.xAxisPosition, ID_X_AXIS_ORIGIN);
  EXPECT_EQ(s.yAxisPosition, ID_Y_AXIS_LEFT);
  EXPECT_EQ(s.useNewAxesValues, 1);
  EXPECT_EQ(s.xFrom, -1.0);
  EXPECT_EQ(s.xTo, 2.5);
  EXPECT_EQ(s.yFrom, 0.0);
  EXPECT_EQ(s.yTo, 1000.0);
  EXPECT_EQ(s.drawFrame, 1);
  EXPECT_EQ(s.thickLines, 0);
  EXPECT_EQ(s.documentAxes, 0);
  EXPECT_EQ(s.markerSize, MAKEFIXED(12, 0));
  EXPECT_STREQ(s.xAxisTitle, "Time (s)");
  EXPECT_STREQ(s.yAxisTitle, "");
  EXPECT_STREQ(line.title, "R&D");
  EXPECT_STREQ(line.optionsName, "other.ini");
  ASSERT_EQ(line.fileCount, 4);
  const GraphStyle expected[] = {{STYLE_NOT_GIVEN, STYLE_NOT_GIVEN, STYLE_NOT_GIVEN},
                                 {CLR_DARKRED, STYLE_NOT_GIVEN, STYLE_NOT_GIVEN},
                                 {CLR_DARKRED, LINETYPE_DOT, MARKSYM_SMALLCIRCLE},
                                 {CLR_BLACK, LINETYPE_DOT, MARKSYM_SMALLCIRCLE}};
  const char* names[] = {"a", "b", "c", "-d"};
  for (int i = 0; i < 4; i++) {
    EXPECT_STREQ(line.files[i], names[i]);
    EXPECT_EQ(line.styles[i].color, expected[i].color) << names[i];
    EXPECT_EQ(line.styles[i].lineType, expected[i].lineType) << names[i];
    EXPECT_EQ(line.styles[i].markerSymbol, expected[i].markerSymbol) << names[i];
  }

  // Axes drawn, boxed or not drawn; the last switch counts.
  const std::pair<const char*, std::pair<LONG, LONG>> axes[] = {
      {"--axes", {1, 0}}, {"--box", {1, 1}}, {"--no-axes", {0, 0}}};
  for (const auto& [option, fields] : axes) {
    Arguments words({"--print", "--frame", "--no-frame", option, "a"});
    ASSERT_EQ(ParseCommandLine(words.count(), words.pointers.data(), &line), 1) << line.error;
    EXPECT_EQ(line.settings.drawAxes, fields.first) << option;
    EXPECT_EQ(line.settings.boxInsteadOfAxes, fields.second) << option;
    EXPECT_EQ(line.settings.drawFrame, 0) << option;
  }
}

TEST(CommandLineReading, WrongCommandLinesAreToldWithTheHint) {
  std::vector<std::string> eleven;
  for (int i = 0; i < 11; i++) eleven.push_back(std::string("f").append(std::to_string(i)));
  std::vector<std::string> elevenToExport = eleven;
  elevenToExport.insert(elevenToExport.begin(), {"--export", "o.bmp"});
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--bogus=1", "a"}, "unrecognized option '--bogus=1'"},
      {{"-x", "a"}, "invalid option -- 'x'"},
      {{"--frame", "-xh", "a"}, "invalid option -- 'x'"},
      {{"--frame", "-Ox", "a"}, "invalid option -- 'O'"},
      {{"-export", "o.bmp", "a"}, "invalid option -- 'e'"},
      {{"--pr", "a"}, "option '--pr' is ambiguous"},  // --print or --printer
      {{"--no", "a"}, "option '--no' is ambiguous"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"a", "--export"}, "option '--export' requires an argument"},
      {{"a", "--exp"}, "option '--export' requires an argument"},
      {{"a", "-o"}, "option '-o' requires an argument"},
      {{"--print=yes", "a"}, "option '--print' doesn't allow an argument"},
      {{"--vers=yes", "a"}, "option '--version' doesn't allow an argument"},
      {{"--export", "o.bmp", "--format", "jpg", "a"}, "invalid format 'jpg' for '--format': bmp, png, pdf or svg"},
      {{"--export", "o.bmp", "--x-axis", "left", "a"}, "invalid argument 'left' for '--x-axis': down or origin"},
      {{"--export", "o.bmp", "--y-axis", "down", "a"}, "invalid argument 'down' for '--y-axis': left or origin"},
      {{"--export", "o.bmp", "--range", "0:1:0", "a"},
       "invalid range '0:1:0' for '--range': X0:X1:Y0:Y1, four numbers, such as 0:10:-1:1"},
      {{"--export", "o.bmp", "--range", "0:1:0:1:2", "a"}, "invalid range '0:1:0:1:2'"},
      {{"--export", "o.bmp", "--range", "0:0:0:1", "a"}, "invalid range '0:0:0:1'"},  // no span
      {{"--export", "o.bmp", "--range", "0:1e999:0:1", "a"}, "invalid range '0:1e999:0:1'"},
      {{"--export", "o.bmp", "--range", "0:1:a:1", "a"}, "invalid range '0:1:a:1'"},
      {{"--export", "o.bmp", "--marker-size", "1001", "a"},
       "invalid marker size '1001' for '--marker-size': a whole number from 0 to 1000"},
      {{"--export", "o.bmp", "--marker-size", "-3", "a"}, "invalid marker size '-3'"},
      {{"--export", "o.bmp", "--marker-size", "2.5", "a"}, "invalid marker size '2.5'"},
      {{"--export", "o.bmp", "--marker-size", "", "a"}, "invalid marker size ''"},
      {{"--export", "o.bmp", "--color", "mauve", "a"},
       "invalid argument 'mauve' for '--color': one of WHITE, BLACK, BACKGROUND, DARK_GRAY, DARK_BLUE, DARK_RED, "
       "DARK_PINK, DARK_GREEN, DARK_CYAN, BROWN, PALE_GRAY, BLUE, RED, PINK, GREEN, CYAN, YELLOW, NEUTRAL\n"},
      {{"--export", "o.bmp", "--line", "RED", "a"},
       "invalid argument 'RED' for '--line': one of SHORT_DASH, DASH_DOT, DASH_DOUBLE_DOT, DOUBLE_DOT, LONG_DASH, "
       "SOLID, INVISIBLE, ALTERNATE, DOT\n"},
      {{"--export", "o.bmp", "--marker", "STAR", "a"},
       "invalid argument 'STAR' for '--marker': one of NONE, SOLID_DIAMOND, SOLID_SQUARE, CROSS, PLUS, DIAMOND, "
       "SQUARE, 6-POINT-STAR, 8-POINT-STAR, DOT, CIRCLE\n"},
      {{"--printer", "P", "a"}, "--printer goes with --print only"},
      {{"--export", "o.bmp", "--printer", "P", "a"}, "--printer goes with --print only"},
      {{"--format", "png", "a"}, "--size, --dpi, --format and --title go with --export only"},
      {{"--print", "--title", "T", "a"}, "--size, --dpi, --format and --title go with --export only"},
      {{"--box", "a"}, "the chart's settings, styles and --options go with --export or --print only"},
      {{"--color", "RED", "a"}, "the chart's settings, styles and --options go with --export or --print only"},
      {{"--options", "z.ini", "a"}, "the chart's settings, styles and --options go with --export or --print only"},
      {{"--export", "-", "a"}, "-: standard output has no name to choose the format: add --format bmp, png, pdf or svg"},
      {{"-o", "/tmp", "a"}, "/tmp: the output is a folder: name a file ending in .bmp, .png, .pdf or .svg"},
      {{"-o", ".", "a"}, ".: the output is a folder"},
      {{"-o", "-", "--format", "png", "-", "a", "-"}, "-: standard input can be read only once"},
      {{"--print", "a", "--color", "red"}, "--color after the last data file styles no graph: give it before the files"},
      {{"-o", "o.png", "--line", "dot", "a", "--marker", "circle"}, "--marker after the last data file styles no graph"},
      {{"-o", "o.png", "a", "--lin=dot"}, "--line after the last data file"},
      {{"a", "--color", "red"}, "the chart's settings, styles and --options go with --export or --print only"},
      // A size that makes no chart file names the option, its value and the limit.
      {{"--export", "new.png", "--size", "0x5", "a"},
       "invalid size '0x5' for '--size': the width and height are numbers above 0\n"},
      {{"--export", "new.png", "--size", "-14x-10", "--dpi", "-300", "a"},
       "invalid size '-14x-10' for '--size': the width and height are numbers above 0\n"},
      {{"--export", "new.bmp", "--size", "-14x-10", "--dpi", "-300", "a"}, "invalid size '-14x-10' for '--size'"},
      {{"--export", "new.svg", "--dpi", "0", "a"},  // every format takes only a positive resolution, used or not
       "invalid resolution '0' for '--dpi': the resolution is a number above 0\n"},
      {{"--export", "new.bmp", "--dpi", "1e-50", "a"},  // beyond a float's range only: 0
       "invalid resolution '1e-50' for '--dpi': the resolution is a number above 0\n"},
      {{"--export", "new.pdf", "--size", "400x10", "a"},
       "invalid size '400x10' for '--size': a page side is from 0.01 to 327.67 cm\n"},
      {{"--export", "new.svg", "--size", "0.001x10", "a"}, "invalid size '0.001x10' for '--size': a page side is from"},
      {{"--export", "old.png", "--size", "1000x1000", "--dpi", "10000", "a"},
       "invalid size '1000x1000' for '--size': a page side is from 0.01 to 327.67 cm\n"},
      {{"--export", "new.png", "--size", "300x10", "--dpi", "1000", "a"},
       "invalid size '300x10' for '--size': 300 x 10 cm at 1000 dpi is 118110 x 3937 pixels; an image side is from 1 "
       "to 32767 pixels\n"},
      {{"--export", "new.bmp", "--size", "1000x1000", "--dpi", "10000", "a"},
       "invalid size '1000x1000' for '--size': 1000 x 1000 cm at 10000 dpi is 3937007 x 3937007 pixels"},
      {{"--export", "new.png", "--dpi", "100000", "a"},
       "invalid resolution '100000' for '--dpi': 14 x 10 cm at 100000 dpi is 551181 x 393701 pixels; an image side "
       "is from 1 to 32767 pixels\n"},
      // A number beyond a double's range, too large or too small to be told
      // from zero and of either sign, is read as an infinite size.
      {{"--export", "new.bmp", "--size", "1e40x3", "a"},
       "invalid size '1e40x3' for '--size': inf x 3 cm at 300 dpi is inf x 354 pixels"},
      {{"--export", "new.bmp", "--size", "1e-400x3", "a"}, "invalid size '1e-400x3' for '--size': inf x 3 cm"},
      {{"--export", "new.svg", "--size", "3x1e400", "a"}, "invalid size '3x1e400' for '--size': a page side is from"},
      {{"--export", "new.bmp", "--dpi", "-1e400", "a"},
       "invalid resolution '-1e400' for '--dpi': 14 x 10 cm at inf dpi is inf x inf pixels"},
      {{"--export", "o.bmp", "--size", "abc", "a"},
       "invalid size 'abc' for '--size': WIDTHxHEIGHT in centimetres, such as 14x10, or in pixels, such as 800x600px\n"},
      {{"--export", "o.bmp", "--size", "800x600pt", "a"}, "invalid size '800x600pt'"},
      {{"--export", "o.bmp", "--size", "800pxx600", "a"}, "invalid size '800pxx600'"},
      {{"--export", "o.bmp", "--size", "800x600 px", "a"}, "invalid size '800x600 px'"},
      {{"--export", "o.bmp", "--size", "800x600pxx", "a"}, "invalid size '800x600pxx'"},
      {{"--export", "o.png", "--size", "40000x600px", "--dpi", "600", "a"},
       "invalid size '40000x600px' for '--size': 169.333 x 2.54 cm at 600 dpi is 40000 x 600 pixels; an image side is "
       "from 1 to 32767 pixels\n"},
      {{"--export", "o.bmp", "--size", "14x", "a"}, "invalid size '14x'"},
      {{"--export", "o.bmp", "--size", "0x5x3", "a"}, "invalid size '0x5x3'"},
      {{"--export", "o.bmp", "--size", "14 x 10", "a"}, "invalid size '14 x 10'"},
      {{"--export", "o.bmp", "--size", "infx10", "a"}, "invalid size 'infx10'"},
      {{"--export", "o.bmp", "--dpi", "3OO", "a"}, "invalid resolution '3OO' for '--dpi': dots per inch, such as 300\n"},
      {{"--export", "o.bmp", "--dpi", "0x12c", "a"}, "invalid resolution '0x12c'"},  // no hexadecimal
      {{"--export", "o.bmp", "--dpi", "nan", "a"}, "invalid resolution 'nan'"},
      {{"--export", "o.bmp", "--dpi", "", "a"}, "invalid resolution ''"},
      {{"--export", "chart.jpg", "a"}, "chart.jpg: unknown output format: the name must end in .bmp, .png, .pdf or .svg"},
      {{"--export", ".png", "a"}, ".png: unknown output format"},
      {{"--export", "o.bmp", "--print", "a"}, "--export and --print cannot be combined"},
      {{"--size", "2x2", "a"}, "--size, --dpi, --format and --title go with --export only"},
      {{"--print", "--dpi", "300", "a"}, "--size, --dpi, --format and --title go with --export only"},
      {{"--export", "o.bmp"}, "no data file named"},
      {{"--print"}, "no data file named"},
      {elevenToExport, "at most 10 data files make one chart"},
      {{"--legend", "a"}, "the chart's settings, styles and --options go with --export or --print only"},
      {{"--export", "o.png", "--legend=middle", "a"}, "invalid corner 'middle' for '--legend'"},
      {{"--export", "o.png", "--log", "z", "a"}, "invalid argument 'z' for '--log': x, y, xy or none\n"},
      {{"--write-options", "s.conf", "--export", "o.png"}, "'--write-options' goes with the chart's settings only"},
      {{"--write-options", "s.conf", "--legend", "a"}, "'--write-options' goes with the chart's settings only"},
      {{"--write-options", "-", "--chart-title", "two\nlines"},
       "the value of 'chart-title' holds a line break, which a settings file cannot keep\n"},
      {{"--each", "a"}, "--each goes with --export only"},
      {{"--each", "--print", "a"}, "--each goes with --export only"},
      {{"--each", "-o", "out.png", "a", "b"},
       "out.png: with --each the output's name holds %n, the data file's name, and no other % but %%"},
      {{"--each", "-o", "%n-%d.png", "a"}, "%n-%d.png: with --each"},
      {{"--each", "-o", "out%", "a"}, "out%: with --each"},
      {{"--each", "-o", "-", "--format", "png", "a"}, "-: with --each"},
  };
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.words);
    ResetApplicationState();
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
  for (const char* option :
       {"-o, --export OUTPUT", "--format FORMAT", "--size WxH", "--dpi N", "--title TEXT", "--print", "--printer NAME",
        "--options FILE", "--axes", "--box", "--no-axes", "--x-axis down|origin", "--y-axis left|origin",
        "--range X0:X1:Y0:Y1", "--frame", "--no-frame", "--thick-lines", "--no-thick-lines", "--tick-labels",
        "--no-tick-labels", "--x-title TEXT", "--y-title TEXT", "--marker-size N", "--font", "--color NAME",
        "--line NAME", "--marker NAME", "-h, --help", "-V, --version", "--  "})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  // Every long option is in the help and in the manual page.
  std::ifstream manual(SourceDir() + "/dist/zeko.1");
  std::string page((std::istreambuf_iterator<char>(manual)), std::istreambuf_iterator<char>());
  for (const char* name : {"export", "format", "size", "dpi", "title", "print", "printer", "options", "axes", "box",
                           "no\\-axes", "x\\-axis", "y\\-axis", "range", "frame", "no\\-frame", "thick\\-lines",
                           "no\\-thick\\-lines", "tick\\-labels", "no\\-tick\\-labels", "x\\-title",
                           "y\\-title", "marker\\-size", "font", "color", "line", "marker", "help", "version"})
    EXPECT_NE(page.find(std::string("\\-\\-") + name), std::string::npos) << name;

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

// A document's bytes without the lines that hold the time it was made.
std::string WithoutDates(const std::string& document) {
  std::string kept;
  size_t start = 0;
  while (start < document.size()) {
    size_t end = document.find('\n', start);
    end = end == std::string::npos ? document.size() : end + 1;
    std::string line = document.substr(start, end - start);
    if (line.find("CreationDate") == std::string::npos && line.find("ModDate") == std::string::npos) kept += line;
    start = end;
  }
  return kept;
}

// File, Export with a name ending in .png, .pdf or .svg writes what the
// command line writes for that name at the same size, with the report's
// additions off and with them on from zeko.conf, which both read.
TEST_F(CommandLineChart, TheWindowExportsEachFormatAsTheCommandLineDoes) {
  std::string decay = folder.Write("decay.zko", "1 100\n2 30\n3 9\n4 2.5\n5 0.7\n");
  std::string rise = folder.Write("rise.zko", twoPoints);
  ASSERT_EQ(mkdir(folder.File("line").c_str(), 0755), 0);
  for (const char* settings : {"", "legend = auto\nlog = y\nchart-title = Decay and rise\n"}) {
    if (settings[0]) folder.Write("zeko.conf", settings);
    for (const char* extension : {"png", "pdf", "svg"}) {
      std::string name = std::string("chart.") + extension;
      ExportFromWindow({decay, rise}, "150", "8.5", "6.25", name);
      std::remove(folder.File("zeko.ini").c_str());  // the sizes come from the command line
      ResetApplicationState();
      Outcome outcome =
          RunInProcess({"--export", "line/" + name, "--size", "8.5x6.25", "--dpi", "150", decay, rise});
      ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
      std::string window = folder.Read(name), line = folder.Read("line/" + name);
      ASSERT_GT(window.size(), 100u) << name;
      EXPECT_TRUE(WithoutDates(window) == WithoutDates(line)) << name << " with settings \"" << settings << "\"";
    }
  }
  // The additions were drawn: the title is a text of the page.
  EXPECT_NE(folder.Read("chart.svg").find("Decay and rise"), std::string::npos);
}

// The settings of a command line written by --write-options, read back as
// zeko.conf and as --options, make the chart that the options themselves make.
TEST_F(CommandLineChart, WrittenSettingsMakeTheSameChart) {
  std::string data = folder.Write("decay.zko", "1 100\n2 30\n3 9\n4 2.5\n5 0.7\n");
  const std::vector<std::string> settings = {"--box", "--x-axis", "origin", "--range", "0.5:8:0.1:1000",
                                             "--frame", "--no-tick-labels", "--thick-lines", "--marker-size", "7",
                                             "--x-title", "Time (s)", "--y-title", "Counts",
                                             "--size", "9.5x7", "--dpi", "120", "--legend", "bottom-left",
                                             "--log", "xy", "--chart-title", "Decay  of a source"};
  std::vector<std::string> direct = {"--export", "direct.png"};
  direct.insert(direct.end(), settings.begin(), settings.end());
  direct.push_back(data);
  std::vector<std::string> write = {"--write-options", "report.conf"};
  write.insert(write.end(), settings.begin(), settings.end());
  for (const auto& words : {direct, write}) {
    ResetApplicationState();
    Outcome outcome = RunInProcess(words);
    ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
  }
  EXPECT_EQ(folder.Read("report.conf"),
            "# zeko settings: one key = value a line\n"
            "axes = box\n"
            "x-axis = origin\n"
            "range = 0.5:8:0.1:1000\n"
            "frame = on\n"
            "thick-lines = on\n"
            "tick-labels = off\n"
            "marker-size = 7\n"
            "x-title = Time (s)\n"
            "y-title = Counts\n"
            "size = 9.5x7\n"
            "dpi = 120\n"
            "legend = bottom-left\n"
            "log = xy\n"
            "chart-title = Decay  of a source\n");
  ResetApplicationState();
  Outcome given = RunInProcess({"--export", "given.png", "--options", "report.conf", data});
  ASSERT_EQ(given.status, EXIT_STATUS_OK) << given.err;
  EXPECT_TRUE(folder.Read("given.png") == folder.Read("direct.png"));
  std::rename(folder.File("report.conf").c_str(), folder.File("zeko.conf").c_str());
  ResetApplicationState();
  Outcome beside = RunInProcess({"--export", "beside.png", data});
  ASSERT_EQ(beside.status, EXIT_STATUS_OK) << beside.err;
  EXPECT_TRUE(folder.Read("beside.png") == folder.Read("direct.png"));
  // "-" writes the settings on standard output; nothing given, only the comment.
  ResetApplicationState();
  Outcome none = RunInProcess({"--write-options", "-"});
  EXPECT_EQ(none.status, EXIT_STATUS_OK);
  EXPECT_EQ(none.out, "# zeko settings: one key = value a line\n");
}

// A settings file read by the command line: zeko.conf beside zeko.ini, or
// one that --options names. Good files change the chart; a wrong line is
// told with its number and nothing is written.
TEST_F(CommandLineChart, SettingsFilesAreReadOrRefusedByLine) {
  std::string data = folder.Write("decay.zko", "1 100\n2 30\n3 -9\n4 0\n5 0.7\n");
  struct Case {
    std::string text;
    const char* err;  // what is told; a file that reads is not named
  };
  const Case cases[] = {
      {"", ""},
      {"# only a comment\n\n   \n", ""},
      {"legend = top-right\n", ""},
      {"legend = on\nlegend = off\nlegend = ON\n", ""},
      {"  legend=auto  \r\nlog = XY\r\n", "zeko: Points at or below zero left out of the logarithmic axes: 2.\n"},
      {"chart-title = Spaces  inside   stay\n# legend = nowhere\n", ""},
      {"frame = on\naxes = none\ntick-labels = off\n", ""},
      {"colour = red\n", "zeko: zeko.conf: line 1: unknown key 'colour'\n"},
      {"legend = auto\n\nlegend\n", "zeko: zeko.conf: line 3: not a 'key = value' line\n"},
      {"= auto\n", "zeko: zeko.conf: line 1: not a 'key = value' line\n"},
      {"log = z\n", "zeko: zeko.conf: line 1: invalid argument 'z' for '--log': x, y, xy or none\n"},
      {"frame = maybe\n", "zeko: zeko.conf: line 1: invalid value 'maybe' for 'frame': on or off\n"},
      {"axes = boxes\n", "zeko: zeko.conf: line 1: invalid value 'boxes' for 'axes': axes, box or none\n"},
      {"legend = middle\n",
       "zeko: zeko.conf: line 1: invalid corner 'middle' for '--legend': top-left, top-right, bottom-left, "
       "bottom-right or auto\n"},
      {"range = 1:1:0:1\n",
       "zeko: zeko.conf: line 1: invalid range '1:1:0:1' for '--range': X0:X1:Y0:Y1, four numbers, such as 0:10:-1:1\n"},
      {"export = other.png\n", "zeko: zeko.conf: line 1: unknown key 'export'\n"},
      {std::string("legend = auto\n\0\n", 16), "zeko: zeko.conf: not an options file\n"},
  };
  for (const Case& c : cases) {
    const std::string& text = c.text;
    folder.Write("zeko.conf", text);
    std::remove(folder.File("o.png").c_str());
    ResetApplicationState();
    Outcome outcome = RunInProcess({"--export", "o.png", data});
    bool good = std::strncmp(c.err, "zeko: zeko.conf", 15) != 0;
    EXPECT_EQ(outcome.status, good ? EXIT_STATUS_OK : EXIT_STATUS_FAILED) << text;
    EXPECT_EQ(outcome.err, c.err) << text;
    EXPECT_EQ(std::filesystem::exists(folder.File("o.png")), good) << text;
  }
  // The same file as --options, under its own name.
  folder.Write("report.txt", "legend = auto\nlegend = nowhere\n");
  ResetApplicationState();
  Outcome outcome = RunInProcess({"--export", "o.png", "--options", "report.txt", data});
  EXPECT_EQ(outcome.status, EXIT_STATUS_FAILED);
  EXPECT_EQ(outcome.err,
            "zeko: report.txt: line 2: invalid corner 'nowhere' for '--legend': top-left, top-right, bottom-left, "
            "bottom-right or auto\n");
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

// On a page of vectors a marker is drawn as a path of its own while it does
// not crowd the pels of the markers before it; crowded ones go into the
// fills of their pels. The circle marker's path, as the page holds it:
size_t CircleMarkers(const std::string& svg) {
  size_t count = 0;
  for (size_t at = svg.find("d=\"M1,0 L0.965926"); at != std::string::npos; at = svg.find("d=\"M1,0 L0.965926", at + 1))
    count++;
  return count;
}

TEST_F(CommandLineChart, CrowdedMarkersOfAPageOfVectorsBecomeTheirPels) {
  std::string crowd;
  const int points = 50000;
  for (int i = 0; i < points; i++) crowd += std::to_string(i) + " " + std::to_string(i * 7919 % 100) + "\n";
  folder.Write("crowd.zko", crowd);
  folder.Write("three.zko", "0 0\n1 2\n2 1\n");
  struct Case {
    const char* file;
    size_t fewest, most;  // circle marker paths
    bool fills;           // crowded pels filled
  };
  const Case cases[] = {{"three.zko", 3, 3, false}, {"crowd.zko", 1, points / 10, true}};
  for (const Case& c : cases) {
    ResetApplicationState();
    Outcome outcome = RunInProcess({"--export", "chart.svg", "--size", "6x4", "--marker", "circle", "--marker-size", "3", c.file});
    ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
    std::string svg = folder.Read("chart.svg");
    EXPECT_GE(CircleMarkers(svg), c.fewest) << c.file;
    EXPECT_LE(CircleMarkers(svg), c.most) << c.file;
    EXPECT_EQ(svg.find("height=\"1\"/>") != std::string::npos, c.fills) << c.file;
  }
}

TEST(CommandLine, EachOutputNameReplacesTheFilesName) {
  struct Case {
    const char* pattern;
    const char* file;
    const char* name;
  } cases[] = {
      {"out/%n.png", "data/run.1.zko", "out/run.1.png"}, {"%n", "/a/b/plain", "plain"},
      {"%n-%%-%n.svg", "x.csv", "x-%-x.svg"},           {"%n.bmp", ".hidden", ".hidden.bmp"},
      {"fixed.bmp", "a.zko", "fixed.bmp"},              {"%n.png", "-", "-.png"},
  };
  for (const Case& c : cases) {
    char name[64];
    ASSERT_EQ(EachOutputName(c.pattern, c.file, name, sizeof name), 1) << c.pattern;
    EXPECT_STREQ(name, c.name) << c.pattern << " " << c.file;
  }
  char small[8];
  EXPECT_EQ(EachOutputName("%n.png", "longname.zko", small, sizeof small), 0);
}

// One chart of each file, each the chart of its own run, made in children;
// a file that does not load is told under its name and fails the run, and
// the others are made all the same; more files than one chart takes.
TEST_F(CommandLineChart, EachFileGetsTheChartOfItsOwnRun) {
  std::vector<std::string> words = {"--each", "--export", "out-%n.bmp", "--size", "4x3", "--dpi", "96", "--"};
  for (int i = 0; i < MAX_GRAPHS + 2; i++) {
    std::string points = std::to_string(i) + " 1\n" + std::to_string(i + 3) + " " + std::to_string(i % 4) + "\n";
    words.push_back(folder.Write("f" + std::to_string(i) + ".zko", points));
  }
  words.push_back(folder.Write("bad.zko", "1 2\n"));
  Outcome outcome = RunInProcess(words);
  EXPECT_EQ(outcome.status, EXIT_STATUS_FAILED);
  EXPECT_EQ(outcome.err, "zeko: " + folder.File("bad.zko") + ": The file format was not recognized.\n");
  EXPECT_NE(access(folder.File("out-bad.bmp").c_str(), F_OK), 0);
  for (int i = 0; i < MAX_GRAPHS + 2; i++) {
    std::string name = "f" + std::to_string(i);
    ResetApplicationState();
    Outcome own = RunInProcess({"--export", "own.bmp", "--size", "4x3", "--dpi", "96", folder.File(name + ".zko")});
    ASSERT_EQ(own.status, EXIT_STATUS_OK) << own.err;
    ASSERT_FALSE(folder.Read("own.bmp").empty());
    EXPECT_EQ(folder.Read("out-" + name + ".bmp"), folder.Read("own.bmp")) << name;
  }
  // Two files whose charts would take one name: nothing is made.
  ASSERT_EQ(mkdir(folder.File("a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(folder.File("b").c_str(), 0755), 0);
  std::string first = folder.Write("a/same.zko", twoPoints), second = folder.Write("b/same.zko", twoPoints);
  outcome = RunInProcess({"--each", "--export", "%n.bmp", first, second});
  EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE);
  EXPECT_EQ(outcome.err, "zeko: " + second + ": its chart would take the name same.bmp of another's\n");
  EXPECT_NE(access(folder.File("same.bmp").c_str(), F_OK), 0);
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
      // Endless devices are no text: they end at once, as in the window.
      {{"--export", "new.bmp", "/dev/zero"}, "zeko: /dev/zero: The file format was not recognized.\n"},
      {{"--export", "new.bmp", "/dev/urandom"}, "zeko: /dev/urandom: The file format was not recognized.\n"},
      {{"--export", "old.png", "good.zko", "missing.zko"}, "zeko: missing.zko: No such file or directory\n"},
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

// ---- the chart's settings ---------------------------------------------------------

// A chart of 6 x 4 cm at 96 dpi.
const std::vector<std::string> smallChart = {"--size", "6x4", "--dpi", "96"};

// What a command line writes into `name`, in the current folder.
std::string ExportedBy(std::vector<std::string> words, const std::string& name, const std::vector<std::string>& files) {
  ResetApplicationState();
  std::vector<std::string> all = {"--export", name};
  all.insert(all.end(), smallChart.begin(), smallChart.end());
  all.insert(all.end(), words.begin(), words.end());
  all.insert(all.end(), files.begin(), files.end());
  Outcome outcome = RunInProcess(all);
  EXPECT_EQ(outcome.status, EXIT_STATUS_OK) << ::testing::PrintToString(all) << ": " << outcome.err;
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The rows of a table text whose second field is empty.
size_t CountEmpty(const std::string& table) {
  size_t count = 0;
  for (size_t at = table.find(",\n"); at != std::string::npos; at = table.find(",\n", at + 1)) count++;
  return count;
}

// A table draws the chart of the data file of the same points; its
// problems, and a data file that holds more than its numbers, are told
// naming the file and the line.
TEST_F(CommandLineChart, TablesDrawAndTellWhatTheyLeaveOut) {
  folder.Write("points.zko", "0 1.5\n1 2.5\n2 0.5\n");
  folder.Write("volts.csv", "time,volts\n0,1.5\n1,2.5\n2,0.5\n");
  folder.Write("comma.dat", "0;1,5\n1;2,5\n2;0,5\n");
  folder.Write("holes.csv", "time,volts\n0,1.5\n1,\n1.5,n/a\n1,2.5\n2,0.5\n");
  std::string plain = ExportedBy({}, "chart.svg", {"points.zko"});
  ASSERT_NE(plain, "");
  EXPECT_TRUE(ExportedBy({}, "chart.svg", {"volts.csv"}) == plain);
  EXPECT_TRUE(ExportedBy({"--separator", ";"}, "chart.svg", {"comma.dat"}) == plain);
  EXPECT_TRUE(ExportedBy({"--columns", "time:volts"}, "chart.svg", {"holes.csv"}) == plain);

  folder.Write("short.csv", "a,b\n1,2\n3\n");
  folder.Write("third.zko", "1 2\n3 4 5\n6 7\n");
  // Past a megabyte, so that the files are read beside the start-up: the
  // table still as a table, the data file still with its warning.
  std::string longTable = "time,volts\n", longData = "0 1 extra\n";
  for (int i = 0; longTable.size() < (2u << 20); i++) {
    longTable += std::to_string(i) + "," + (i % 2 ? "1" : "") + "\n";
    longData += std::to_string(i + 1) + " 2\n";
  }
  folder.Write("long.csv", longTable);
  folder.Write("long.zko", longData);
  folder.Write("csv.zko", "time,volts\n0,1.5\n1,2.5\n");
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"holes.csv"}, EXIT_STATUS_OK,
       "zeko: holes.csv: volts: rows left out: 2, the first on line 3 (an empty field or no number)\n"},
      {{"short.csv"}, EXIT_STATUS_FAILED, "zeko: short.csv: line 3: too few fields (1) for column 2\n"},
      {{"long.zko", "long.csv"}, EXIT_STATUS_OK,
       "zeko: long.zko: line 1 holds more than the two numbers a data line gives; drawn as a data file (for a "
       "table, see --separator and --columns)\n"
       "zeko: long.csv: volts: rows left out: " + std::to_string(CountEmpty(longTable)) +
           ", the first on line 2 (an empty field or no number)\n"},
      {{"--columns", "time:amps", "holes.csv"}, EXIT_STATUS_FAILED,
       "zeko: holes.csv: line 1: the header names no column \"amps\"\n"},
      {{"--columns", "a:b", "third.zko"}, EXIT_STATUS_FAILED, "zeko: third.zko: line 1: the header names no column \"a\"\n"},
      {{"third.zko"}, EXIT_STATUS_OK,
       "zeko: third.zko: line 2 holds more than the two numbers a data line gives; drawn as a data file (for a "
       "table, see --separator and --columns)\n"},
      {{"csv.zko"}, EXIT_STATUS_OK,
       "zeko: csv.zko: line 2 holds more than the two numbers a data line gives; drawn as a data file (for a "
       "table, see --separator and --columns)\n"},
      {{"--separator", "|", "points.zko"}, EXIT_STATUS_USAGE,
       "zeko: invalid separator '|' for '--separator': ',', ';', tab or space\n"
       "Try 'zeko --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"--export", "out.png"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    ResetApplicationState();
    Outcome outcome = RunInProcess(words);
    EXPECT_EQ(outcome.status, c.status) << ::testing::PrintToString(words);
    EXPECT_EQ(outcome.err, c.err) << ::testing::PrintToString(words);
  }
}


// What the chart of the records writes into `name`: the options file and the
// files loaded as the window loads them, then the records set as the
// window's dialogs set them.
std::string ExportedFromRecords(const std::function<void()>& set, const std::string& name,
                                const std::vector<std::string>& files) {
  ResetApplicationState();
  PmUseHeadlessPlatform();
  hab = WinInitialize(0);
  LoadChartOptions();
  options.bitmapWidthCm = 6;
  options.bitmapHeightCm = 4;
  options.bitmapDpi = 96;
  for (const std::string& file : files) EXPECT_EQ(LoadDataFile(file.c_str()), 1) << file;
  set();
  int format = ChartFileFormat(name.c_str());
  LONG width = 0, height = 0;
  EXPECT_EQ(ComputeChartFileSize(format, 6, 4, 96, &width, &height), 1);
  EXPECT_EQ(WriteChartFile(hab, name.c_str(), format, width, height, 96), 1) << name;
  WinTerminate(hab);
  ResetApplicationState();
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SetTitle(char** title, const char* text) {
  free(*title);
  *title = strdup(text);
}

TEST_F(CommandLineChart, SettingsDrawTheChartOfTheSameRecords) {
  std::vector<std::string> files = {folder.Write("rise.zko", "-1 -1\n0 1\n1 3\n2 2\n"),
                                    folder.Write("fall.zko", "#COLOR GREEN\n#MARKER PLUS\n-1 3\n0 2\n2 -1\n")};
  struct Case {
    std::vector<std::string> words;
    std::function<void()> set;
  };
  const Case cases[] = {
      {{"--box", "--frame", "--thick-lines"},
       [] {
         options.drawAxes = options.boxInsteadOfAxes = options.drawFrame = options.thickLines = 1;
       }},
      {{"--axes", "--x-axis", "origin", "--y-axis", "origin", "--range", "-2:3:-1.5:4"},
       [] {
         options.drawAxes = 1;
         options.boxInsteadOfAxes = 0;
         options.xAxisPosition = ID_X_AXIS_ORIGIN;
         options.yAxisPosition = ID_Y_AXIS_ORIGIN;
         options.useNewAxesValues = 1;
         options.xFrom = -2;
         options.xTo = 3;
         options.yFrom = -1.5;
         options.yTo = 4;
       }},
      {{"--no-axes", "--no-tick-labels", "--marker-size", "30", "--marker", "SQUARE"},
       [] {
         options.drawAxes = 0;
         options.documentAxes = 0;
         options.markerSize = MAKEFIXED(30, 0);
         for (int i = 0; i < 2; i++) {
           graphTable.slots[i].markerSymbol = MARKSYM_SQUARE;
           graphTable.slots[i].markersOn = 1;
         }
       }},
      {{"--x-title", "Zeit", "--y-title", "Wert & <Ma\xc3\x9f>"},
       [] {
         SetTitle(&options.xAxisTitle, "Zeit");
         SetTitle(&options.yAxisTitle, "Wert & <Ma\xc3\x9f>");
       }},
      {{"--font", "DejaVu Serif Bold 12"},
       [] {
         // As the font dialog stores the family, "Bold" and "12".
         fontAttrs = FATTRS{};
         fontAttrs.usRecordLength = sizeof(FATTRS);
         fontAttrs.fsSelection = FATTR_SEL_BOLD;
         std::strcpy(fontAttrs.szFacename, "DejaVu Serif");
         fontAttrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
         fontAttrs.lMaxBaselineExt = fontAttrs.lAveCharWidth = 15;  // 12 points at 96 dpi
         options.textPointSize = MAKEFIXED(12, 0);
         options.fontChosen = 1;
       }},
  };
  // The styles reach the files after them.
  std::vector<std::string> styled = {"--color", "RED", "--line", "DOT", "--marker", "circle", files[0],
                                     "--color", "dark_blue", "--line", "invisible", files[1]};
  auto setStyles = [] {
    GraphSlot* slots = graphTable.slots;
    slots[0].color = CLR_RED;
    slots[0].lineType = LINETYPE_DOT;
    slots[0].markerSymbol = MARKSYM_SMALLCIRCLE;
    slots[0].markersOn = 1;
    slots[1].color = CLR_DARKBLUE;
    slots[1].lineType = LINETYPE_INVISIBLE;
    slots[1].markerSymbol = MARKSYM_SMALLCIRCLE;  // from the style before
  };
  for (const char* name : {"chart.bmp", "chart.png", "chart.svg"}) {
    std::string plain = ExportedBy({}, name, files);
    for (const Case& c : cases) {
      std::string shown = std::string(name) + " " + ::testing::PrintToString(c.words);
      std::string given = ExportedBy(c.words, name, files);
      EXPECT_NE(given, plain) << shown << " changed nothing";
      EXPECT_TRUE(given == ExportedFromRecords(c.set, name, files)) << shown;
    }
    std::string given = ExportedBy({}, name, styled);
    EXPECT_NE(given, plain) << name << " with styles";
    EXPECT_TRUE(given == ExportedFromRecords(setStyles, name, files)) << name << " with styles";
  }
  // Nothing was written to an options file.
  EXPECT_FALSE(std::filesystem::exists(folder.File("zeko.ini")));
}

// The fonts are known once the chart is drawn; a font that is not there is a
// wrong command line all the same, and nothing is written.
TEST_F(CommandLineChart, AFontThatIsNotThereIsAWrongCommandLine) {
  std::string data = folder.Write("rise.zko", twoPoints);
  for (const char* font : {"Nonesuch 12", "DejaVu Sans Wobbly 10", "DejaVu Sans", "DejaVu Sans 0", "12", ""}) {
    ResetApplicationState();
    Outcome outcome = RunInProcess({"--export", "o.png", "--font", font, data});
    EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE) << font;
    EXPECT_EQ(outcome.err, std::string("zeko: invalid font '") + font +
                               "' for '--font': FAMILY [STYLE] SIZE of an installed family, such as 'DejaVu Sans Bold "
                               "10'\nTry 'zeko --help' for more information.\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("o.png"))) << font;
  }
}

// The options file's image: the magic, the record and the font attributes.
std::string OptionsFileText(const OptionsRecord& record, const FATTRS& attrs = FATTRS{}) {
  BYTE image[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&record, image);
  return "ZEKO.INI" + std::string(reinterpret_cast<char*>(image), sizeof image) +
         std::string(reinterpret_cast<const char*>(&attrs), sizeof attrs);
}

TEST_F(CommandLineChart, AnOptionsFileThatCannotBeUsedIsToldByName) {
  folder.Write("rise.zko", twoPoints);
  ASSERT_EQ(mkdir(folder.File("folder.ini").c_str(), 0755), 0);
  folder.Write("foreign.ini", "[zeko]\nsize=14x10\n");
  folder.Write("short.ini", OptionsFileText(DefaultOptions()).substr(0, 100));
  folder.Write("zeroed.ini", "ZEKO.INI" + std::string(OPTIONS_FILE_SIZE - 8, '\0'));
  OptionsRecord record = DefaultOptions();
  record.bitmapDpi = 0;
  folder.Write("no-dpi.ini", OptionsFileText(record));
  record = DefaultOptions();
  record.drawFrame = 7;
  folder.Write("frame.ini", OptionsFileText(record));
  record = DefaultOptions();
  record.useNewAxesValues = 1;
  record.xTo = std::nan("");
  folder.Write("range.ini", OptionsFileText(record));
  record = DefaultOptions();
  record.textPointSize = 0;
  folder.Write("text.ini", OptionsFileText(record));
  record = DefaultOptions();
  record.printWidthCm = -19;
  folder.Write("print.ini", OptionsFileText(record));
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"--options", "missing.ini", "--export", "o.png"}, "zeko: missing.ini: No such file or directory\n"},
      {{"--options", "folder.ini", "--export", "o.png"}, "zeko: folder.ini: not a regular file\n"},
      {{"--options", "foreign.ini", "--export", "o.png"}, "zeko: foreign.ini: line 1: not a 'key = value' line\n"},
      {{"--options", "short.ini", "--export", "o.png"}, "zeko: short.ini: not an options file\n"},
      {{"--options", "zeroed.ini", "--print"},
       "zeko: zeroed.ini: not a usable options file: the x-axis position is 0\n"},
      {{"--options", "no-dpi.ini", "--export", "o.png"},
       "zeko: no-dpi.ini: not a usable options file: the export size 14 x 10 cm at 0 dpi: the resolution is a number "
       "above 0\n"},
      {{"--options", "no-dpi.ini", "--export", "o.svg"},
       "zeko: no-dpi.ini: not a usable options file: the export size 14 x 10 cm at 0 dpi: the resolution is a number "
       "above 0\n"},
      {{"--options", "no-dpi.ini", "--export", "o.png", "--size", "4x3"},  // the resolution is still the file's
       "zeko: no-dpi.ini: not a usable options file: the export size 4 x 3 cm at 0 dpi: the resolution is a number "
       "above 0\n"},
      {{"--options", "frame.ini", "--export", "o.png"},
       "zeko: frame.ini: not a usable options file: \"Draw frame\" holds 7, not 0 or 1\n"},
      {{"--options", "range.ini", "--export", "o.png"},
       "zeko: range.ini: not a usable options file: the axes values are 0:nan:0:0\n"},
      {{"--options", "text.ini", "--export", "o.png"},
       "zeko: text.ini: not a usable options file: the text size is 0 points\n"},
      {{"--options", "print.ini", "--print"},
       "zeko: print.ini: not a usable options file: the print size is -19 x 14 cm at 0, 0 cm\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.push_back("rise.zko");
    ResetApplicationState();
    Outcome outcome = RunInProcess(words);
    EXPECT_EQ(outcome.status, EXIT_STATUS_FAILED) << ::testing::PrintToString(words);
    EXPECT_EQ(outcome.err, c.message) << ::testing::PrintToString(words);
    EXPECT_FALSE(std::filesystem::exists(folder.File("o.png")));
  }
  // zeko.ini itself is told the same way; the command line's own size and
  // resolution, or a range, spare the fields they replace.
  folder.Write("zeko.ini", folder.Read("zeroed.ini"));
  Outcome outcome = RunInProcess({"--export", "o.png", "rise.zko"});
  EXPECT_EQ(outcome.err, "zeko: zeko.ini: not a usable options file: the x-axis position is 0\n");
  folder.Write("zeko.ini", folder.Read("no-dpi.ini"));
  outcome = RunInProcess({"--export", "o.png", "--dpi", "0", "rise.zko"});
  EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE);
  EXPECT_EQ(outcome.err.rfind("zeko: invalid resolution '0' for '--dpi': the resolution is a number above 0\n", 0), 0u);
  EXPECT_EQ(RunInProcess({"--export", "o.png", "--dpi", "96", "rise.zko"}).status, EXIT_STATUS_OK);
  EXPECT_EQ(RunInProcess({"--options", "range.ini", "--range", "0:1:0:1", "--export", "o.png", "rise.zko"}).status,
            EXIT_STATUS_OK);

  // A file that cannot be read, for a user the permissions hold back.
  folder.Write("locked.ini", OptionsFileText(DefaultOptions()));
  ASSERT_EQ(chmod(folder.File("locked.ini").c_str(), 0), 0);
  RunUnprivileged(folder.path(), [] {
    Outcome locked = RunInProcess({"--options", "locked.ini", "--export", "o.png", "rise.zko"});
    EXPECT_EQ(locked.status, EXIT_STATUS_FAILED);
    EXPECT_EQ(locked.err, "zeko: locked.ini: Permission denied\n");
  });
}

// An output that would replace one of the inputs, by any of its names, is a
// wrong command line, refused before anything is written.
TEST_F(CommandLineChart, AnOutputThatIsAnInputIsRefused) {
  folder.Write("data.zko", twoPoints);
  folder.Write("other.zko", twoPoints);
  folder.Write("zeko.ini", OptionsFileText(DefaultOptions()));
  folder.Write("mine.ini", OptionsFileText(DefaultOptions()));
  ASSERT_EQ(symlink("data.zko", folder.File("link.png").c_str()), 0);
  ASSERT_EQ(link(folder.File("other.zko").c_str(), folder.File("hard.svg").c_str()), 0);
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  const Case cases[] = {
      {{"-o", "data.zko", "--format", "png", "--", "data.zko"}, "data.zko: the output is the input data.zko"},
      {{"-o", "./data.zko", "--format", "svg", "other.zko", "data.zko"}, "./data.zko: the output is the input data.zko"},
      {{"-o", "link.png", "other.zko", "data.zko"}, "link.png: the output is the input data.zko"},
      {{"-o", "hard.svg", "other.zko"}, "hard.svg: the output is the input other.zko"},
      {{"-o", "zeko.ini", "--format", "bmp", "data.zko"}, "zeko.ini: the output is the input zeko.ini"},
      {{"-o", "mine.ini", "--format", "pdf", "--options", "mine.ini", "data.zko"},
       "mine.ini: the output is the input mine.ini"},
      {{"-o", "%n.zko", "--each", "--format", "png", "other.zko", "data.zko"},  // each chart's own output
       "other.zko: the output is the input other.zko"},
  };
  std::vector<std::string> before = Names(folder.path());
  std::string options = folder.Read("zeko.ini");
  for (const Case& c : cases) {
    std::string shown = ::testing::PrintToString(c.words);
    ResetApplicationState();
    Outcome outcome = RunInProcess(c.words);
    EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE) << shown;
    EXPECT_EQ(outcome.err, std::string("zeko: ") + c.message + ", which it would replace\nTry 'zeko --help' for more "
                           "information.\n") << shown;
    EXPECT_EQ(Names(folder.path()), before) << shown;
    EXPECT_EQ(folder.Read("data.zko"), twoPoints) << shown;
    EXPECT_EQ(folder.Read("other.zko"), twoPoints) << shown;
    EXPECT_EQ(folder.Read("zeko.ini"), options) << shown;
  }
  // Standard input read from the output file.
  int input = dup(0);
  int data = open(folder.File("data.zko").c_str(), O_RDONLY);
  ASSERT_GE(data, 0);
  ASSERT_EQ(dup2(data, 0), 0);
  ResetApplicationState();
  Outcome outcome = RunInProcess({"-o", "data.zko", "--format", "png", "--", "-"});
  dup2(input, 0);
  close(input);
  close(data);
  EXPECT_EQ(outcome.status, EXIT_STATUS_USAGE);
  EXPECT_EQ(outcome.err.rfind("zeko: data.zko: the output is the input -, which it would replace\n", 0), 0u);
  EXPECT_EQ(folder.Read("data.zko"), twoPoints);
}

// Characters that XML cannot hold are left out of an SVG, whose every byte
// an XML reader then takes.
TEST_F(CommandLineChart, AnSvgHoldsNoCharacterXmlCannotHold) {
  std::string data = folder.Write("rise.zko", twoPoints);
  Outcome outcome = RunInProcess({"-o", "bell\x07.svg", "--x-title", "tab\tx\x01\x1f", "--y-title", "y\x0c",
                                  "--size", "4x3", data});
  ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
  std::string svg = folder.Read("bell\x07.svg");
  ASSERT_NE(svg.find("<title>bell.svg</title>"), std::string::npos);
  for (char c : svg) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
      << "byte " << int(c);
  EXPECT_NE(svg.find(">tab<"), std::string::npos);  // the text around them is kept
  EXPECT_NE(svg.find(">x<"), std::string::npos);
  outcome = RunInProcess({"-o", "titled.svg", "--title", "bell\x07", "--size", "4x3", data});
  ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
  EXPECT_NE(folder.Read("titled.svg").find("<title>bell</title>"), std::string::npos);
}

TEST_F(CommandLineChart, TheNamedOptionsFileIsUsedInsteadOfZekoIni) {
  folder.Write("rise.zko", twoPoints);
  OptionsRecord record = DefaultOptions();
  record.bitmapWidthCm = 4;
  record.bitmapHeightCm = 3;
  record.bitmapDpi = 96;
  folder.Write("small.ini", OptionsFileText(record));
  folder.Write("zeko.ini", folder.Read("small.ini").substr(0, 60) + "cut short");  // not read at all
  std::string before = folder.Read("zeko.ini");
  Outcome outcome = RunInProcess({"--export", "o.bmp", "--options", "small.ini", "rise.zko"});
  EXPECT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
  EXPECT_EQ(folder.Read("o.bmp").size(), 62u + 160 / 8 * 113);  // 4 x 3 cm at 96 dpi
  EXPECT_EQ(folder.Read("zeko.ini"), before);
  EXPECT_EQ(folder.Read("small.ini"), OptionsFileText(record));
}

// The files load before the options file is read (long ones while the
// program starts up, on a thread), and the run goes on as if they loaded
// after it: their range replaces the options file's axis range, and a file
// that does not load is told only when nothing told before it ends the run,
// in the words of a run without the thread.
TEST_F(CommandLineChart, FilesLoadedAtTheStartActAsIfLoadedAfterTheOptions) {
  std::string padding;
  while (padding.size() <= LOAD_BESIDE_MIN) padding += "; a comment line that makes the file long\n";
  folder.Write("rise.zko", twoPoints);
  folder.Write("long.zko", padding + twoPoints);
  folder.Write("bad.zko", "@@ not a line of numbers\n");
  folder.Write("empty.zko", "");
  OptionsRecord record = DefaultOptions();
  record.useNewAxesValues = 1;
  record.xFrom = -500;
  record.xTo = 900;
  record.yFrom = -70;
  record.yTo = 3000;
  folder.Write("far.ini", OptionsFileText(record));
  for (const char* data : {"rise.zko", "long.zko"}) {
    EXPECT_EQ(RunInProcess({"--export", "far.bmp", "--options", "far.ini", data}).status, EXIT_STATUS_OK);
    EXPECT_EQ(RunInProcess({"--export", "own.bmp", data}).status, EXIT_STATUS_OK);
    EXPECT_TRUE(folder.Read("far.bmp") == folder.Read("own.bmp")) << data << ": the options file's range was drawn";
  }

  folder.Write("foreign.ini", "[zeko]\n");
  record = DefaultOptions();
  record.bitmapDpi = 0;
  folder.Write("no-dpi.ini", OptionsFileText(record));
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"--options", "foreign.ini", "--export", "o.png", "missing.zko"},
       "zeko: foreign.ini: line 1: not a 'key = value' line\n"},
      {{"--options", "foreign.ini", "--export", "o.png", "long.zko", "missing.zko"},
       "zeko: foreign.ini: line 1: not a 'key = value' line\n"},
      {{"--options", "no-dpi.ini", "--export", "o.png", "long.zko", "missing.zko"},
       "zeko: no-dpi.ini: not a usable options file: the export size 14 x 10 cm at 0 dpi: the resolution is a number "
       "above 0\n"},
      {{"--export", "o.png", "rise.zko", "missing.zko", "nothing.zko"},
       "zeko: missing.zko: No such file or directory\n"},
      {{"--export", "o.png", "long.zko", "missing.zko", "nothing.zko"},
       "zeko: missing.zko: No such file or directory\n"},
      {{"--export", "o.png", "--", "long.zko", "bad.zko"}, "zeko: bad.zko: The file format was not recognized.\n"},
      {{"--export", "o.png", "--", "long.zko", "empty.zko"}, "zeko: empty.zko: the file is empty\n"},
      {{"--export", "o.png", "--", "long.zko", "long.zko", "bad.zko", "rise.zko"},
       "zeko: bad.zko: The file format was not recognized.\n"},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    Outcome outcome = RunInProcess(c.words);
    EXPECT_EQ(outcome.status, EXIT_STATUS_FAILED) << ::testing::PrintToString(c.words);
    EXPECT_EQ(outcome.err, c.message) << ::testing::PrintToString(c.words);
  }
}

// A chosen font that cannot be loaded is drawn in the default face, and the
// run says so; one that loads is drawn without a word.
TEST_F(CommandLineChart, AnOptionsFileFontThatCannotBeLoadedIsTold) {
  folder.Write("rise.zko", twoPoints);
  const struct {
    const char* face;
    const char* told;
  } cases[] = {
      {"DejaVu Sans Bold", ""},
      {"No Such Face", "zeko: gone.ini: the font \"No Such Face\" cannot be loaded; the chart is drawn in the default font\n"},
  };
  for (const auto& c : cases) {
    OptionsRecord record = DefaultOptions();
    record.fontChosen = 1;
    FATTRS attrs{};
    attrs.usRecordLength = sizeof attrs;
    strcpy(attrs.szFacename, c.face);
    folder.Write("gone.ini", OptionsFileText(record, attrs));
    ResetApplicationState();
    Outcome outcome = RunInProcess({"--export", "o.bmp", "--options", "gone.ini", "rise.zko"});
    EXPECT_EQ(outcome.status, EXIT_STATUS_OK) << c.face;
    EXPECT_EQ(outcome.err, c.told) << c.face;
    EXPECT_GT(folder.Read("o.bmp").size(), 62u) << c.face;
  }
}

// "-" as the output is standard output: the bytes of the file of that format.
TEST_F(CommandLineChart, TheChartGoesToStandardOutput) {
  std::string data = folder.Write("rise.zko", twoPoints);
  for (const char* format : {"bmp", "png", "pdf", "svg"}) {
    std::string name = std::string("chart.") + format;
    ResetApplicationState();
    Outcome file = RunInProcess({"--export", name, "--title", "T", "--size", "4x3", "--dpi", "96", data});
    ASSERT_EQ(file.status, EXIT_STATUS_OK) << file.err;
    ResetApplicationState();
    Outcome piped = RunInProcess({"--export", "-", "--format", format, "--title", "T", "--size", "4x3", "--dpi", "96", data});
    EXPECT_EQ(piped.status, EXIT_STATUS_OK) << piped.err;
    EXPECT_EQ(piped.err, "");
    std::string written = folder.Read(name);
    if (std::string(format) == "pdf") {
      // The PDF carries the time it was made.
      auto undated = [](std::string text) { return text.substr(0, text.find("/CreationDate")); };
      EXPECT_EQ(undated(piped.out), undated(written));
    } else {
      EXPECT_TRUE(piped.out == written) << format;
    }
  }
  // An output that cannot take the chart is a failure.
  Arguments arguments({"--export", "-", "--format", "svg", data});
  CommandLine line;
  ASSERT_EQ(ParseCommandLine(arguments.count(), arguments.pointers.data(), &line), 1);
  FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  FILE* err = std::tmpfile();
  ResetApplicationState();
  EXPECT_EQ(RunCommandLine(&line, full, err), EXIT_STATUS_FAILED);
  std::fclose(full);
  EXPECT_EQ(ReadStream(err), "zeko: write error: No space left on device\n");
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"chart.bmp", "chart.pdf", "chart.png", "chart.svg",
                                                             "rise.zko", "zeko.hlp"}));
}

// A PNG is the page in colour at the size and resolution asked for.
TEST_F(CommandLineChart, APngIsInColourAtItsResolution) {
  std::string data = folder.Write("rise.zko", twoPoints);
  Outcome outcome = RunInProcess({"--export", "chart.png", "--size", "4x3", "--dpi", "150", "--color", "red", data});
  ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << outcome.err;
  std::string png = folder.Read("chart.png");
  ASSERT_GT(png.size(), 33u);
  auto number = [&png](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
  };
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(number(16), 236u);  // 4 cm at 150 dpi: 236.2 pixels
  EXPECT_EQ(number(20), 177u);
  // Eight-bit indexes into a palette of the chart's colours, one of them
  // no grey.
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 3);
  size_t palette = png.find("PLTE");
  ASSERT_NE(palette, std::string::npos);
  bool coloured = false;
  for (size_t i = palette + 4; i + 2 < palette + 4 + number(palette - 4); i += 3)
    coloured = coloured || png[i] != png[i + 1] || png[i + 1] != png[i + 2];
  EXPECT_TRUE(coloured);
  size_t physical = png.find("pHYs");
  ASSERT_NE(physical, std::string::npos);
  EXPECT_EQ(number(physical + 4), 5906u);  // 150 dpi in pixels per metre
}

// The frame of a PNG is whole, on the picture's outer pixels, at every size
// and resolution.
// An image is the nearest whole pixels of its size at its resolution (a BMP
// is as File, Export makes it), and a size in pixels is that many.
TEST_F(CommandLineChart, AnImageIsTheWholePixelsOfItsSize) {
  std::string data = folder.Write("rise.zko", twoPoints);
  struct Case {
    const char* name;
    const char* size;
    const char* dpi;
    uint32_t width, height;
  };
  const Case cases[] = {
      {"o.png", "20.32x15.24", "100", 800, 600},  // 799.99998 x 599.99998 in single precision
      {"o.png", "14x10", "300", 1654, 1181},      // 1653.54 x 1181.10
      {"o.png", "800x600px", "100", 800, 600},
      {"o.png", "801x599px", "72", 801, 599},
      {"o.png", "3x2px", "600", 3, 2},
      {"o.bmp", "801x599px", "96", 832, 599},  // a BMP's width a multiple of 32
      {"o.bmp", "20.32x15.24", "100", 800, 599},   // as File, Export makes it
  };
  for (const Case& c : cases) {
    std::string shown = std::string(c.name) + " " + c.size + " at " + c.dpi;
    ResetApplicationState();
    Outcome outcome = RunInProcess({"-o", c.name, "--size", c.size, "--dpi", c.dpi, data});
    ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << shown << ": " << outcome.err;
    std::string file = folder.Read(c.name);
    ASSERT_GT(file.size(), 26u) << shown;
    auto number = [&file](size_t at, int bytes, bool little) {
      uint32_t value = 0;
      for (int i = 0; i < bytes; i++) value |= uint32_t(uint8_t(file[at + i])) << (8 * (little ? i : bytes - 1 - i));
      return value;
    };
    bool png = std::string(c.name) == "o.png";
    EXPECT_EQ(png ? number(16, 4, false) : number(18, 4, true), c.width) << shown;
    EXPECT_EQ(png ? number(20, 4, false) : number(22, 4, true), c.height) << shown;
  }
}

TEST_F(CommandLineChart, APngFrameHasEveryEdgeAtEveryResolution) {
  std::string data = Example("origin.zko");
  for (const char* size : {"14x10", "5x4", "6.3x4.1"})
    for (const char* dpi : {"72", "96", "100", "150", "200", "600"}) {
      std::string shown = std::string(size) + " at " + dpi;
      ResetApplicationState();
      Outcome outcome = RunInProcess({"-o", "frame.png", "--frame", "--size", size, "--dpi", dpi, data});
      ASSERT_EQ(outcome.status, EXIT_STATUS_OK) << shown << ": " << outcome.err;
      PngPixels png;
      ASSERT_TRUE(ReadPngPixels(folder.Read("frame.png"), &png)) << shown;
      auto edgeDrawn = [&png](uint32_t x0, uint32_t y0, uint32_t dx, uint32_t dy, uint32_t count) {
        uint32_t drawn = 0;
        for (uint32_t i = 0; i < count; i++) drawn += png.At(x0 + i * dx, y0 + i * dy) == 0x000000;
        return drawn == count;
      };
      EXPECT_TRUE(edgeDrawn(0, 0, 1, 0, png.width)) << shown << ": top";
      EXPECT_TRUE(edgeDrawn(0, png.height - 1, 1, 0, png.width)) << shown << ": bottom";
      EXPECT_TRUE(edgeDrawn(0, 0, 0, 1, png.height)) << shown << ": left";
      EXPECT_TRUE(edgeDrawn(png.width - 1, 0, 0, 1, png.height)) << shown << ": right";
    }
}

TEST_F(CommandLineChart, PrintsOnTheNamedPrinter) {
  std::string data = folder.Write("rise.zko", twoPoints);
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "P;"));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", "LPT1;RECORDER.4000x5740@508;Q1;"));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "Other", "LPT2;RECORDER.4000x5740@508;Q2;"));
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string err;
    const char* queue;  // of the one job; null for none
  };
  const Case cases[] = {
      {{"--print", data}, EXIT_STATUS_OK, "", "Q1"},
      {{"--print", "--printer", "Other", data}, EXIT_STATUS_OK, "", "Q2"},
      // Without the profile's entry the print service is asked, and none runs.
      {{"--print", "--printer=Gone", data}, EXIT_STATUS_FAILED,
       "zeko: The print service is not running or does not answer.\n", nullptr},
  };
  for (const Case& c : cases) {
    ResetPrintRecorder();
    ResetApplicationState();
    Outcome outcome = RunInProcess(c.words);
    EXPECT_EQ(outcome.status, c.status) << ::testing::PrintToString(c.words);
    EXPECT_EQ(outcome.err, c.err) << ::testing::PrintToString(c.words);
    ASSERT_EQ(RecordedPrintJobs().size(), c.queue ? 1u : 0u) << ::testing::PrintToString(c.words);
    if (c.queue) {
      EXPECT_EQ(RecordedPrintJobs().front().queueName, c.queue);
    }
  }
  PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "Other", nullptr);
  PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "P", nullptr);
  PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", nullptr);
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
       "zeko: invalid option -- 'd'\nTry 'zeko --help' for more information.\n", true},
      {{"--export", "chart.svg", "missing.zko"}, EXIT_STATUS_FAILED, "zeko: missing.zko: No such file or directory\n",
       true},
      {{"--print", "--", "-dash.zko"}, EXIT_STATUS_FAILED,
       "zeko: The print service is not running or does not answer.\n", true},
      {{"--version"}, EXIT_STATUS_OK, "", false},
      {{"--help"}, EXIT_STATUS_OK, "", false},
      {{"-V"}, EXIT_STATUS_OK, "", false},
      {{"-o", "-", "--format", "svg", "--box", "--font", "DejaVu Sans 9", "--", "-dash.zko"}, EXIT_STATUS_OK, "", false},
      {{"--exp", "chart.svg", "--options", "missing.ini", "--", "-dash.zko"}, EXIT_STATUS_FAILED,
       "zeko: missing.ini: No such file or directory\n", true},
      {{"--export", "chart.svg", "--font", "DejaVu Sans", "--", "-dash.zko"}, EXIT_STATUS_USAGE,
       "zeko: invalid font 'DejaVu Sans' for '--font': FAMILY [STYLE] SIZE of an installed family, such as 'DejaVu "
       "Sans Bold 10'\nTry 'zeko --help' for more information.\n",
       true},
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
