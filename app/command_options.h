// The command line in the GNU manner, read by getopt_long: the window's one
// data file, or a chart drawn without a window (--export, --print) with the
// chart's settings and the graphs' styles given as options, --help and
// --version; "--" ends the options.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/table.h"
#include "persist/options.h"
#include "state/state.h"

// What the command line asks for.
#define COMMAND_WINDOW 0
#define COMMAND_EXPORT 1
#define COMMAND_PRINT 2
#define COMMAND_HELP 3
#define COMMAND_VERSION 4
#define COMMAND_WRITE_OPTIONS 5  // --write-options: the settings given into a settings file

// The chart settings given on the command line: a bit for each, over the
// options read from the options file, for this run only.
#define SETTING_AXES 0x001         // drawAxes and boxInsteadOfAxes
#define SETTING_X_AXIS 0x002       // xAxisPosition
#define SETTING_Y_AXIS 0x004       // yAxisPosition
#define SETTING_RANGE 0x008        // useNewAxesValues and xFrom to yTo
#define SETTING_FRAME 0x010        // drawFrame
#define SETTING_THICK_LINES 0x020  // thickLines
#define SETTING_TICK_LABELS 0x040  // documentAxes
#define SETTING_MARKER_SIZE 0x080  // markerSize
#define SETTING_X_TITLE 0x100
#define SETTING_Y_TITLE 0x200
#define SETTING_FONT 0x400         // the chart font and its point size
#define SETTING_LEGEND 0x800       // reportSettings.legend
#define SETTING_LOG 0x1000         // reportSettings.logAxes
#define SETTING_CHART_TITLE 0x2000 // reportSettings.titleOn and chartTitle

// The style given to the data files that follow the options on the command
// line; STYLE_NOT_GIVEN in a field leaves the file's own style.
#define STYLE_NOT_GIVEN (-100)
struct GraphStyle {
  LONG color;
  LONG lineType;
  LONG markerSymbol;
};

struct CommandLine {
  int command;
  const char* outputName;  // --export's file; "-" is standard output
  int format;              // --format, else the format the output's name chooses
  int printGiven;          // --print
  const char* printerName; // --printer: the destination of --print; null for the default
  const char* optionsName; // --options: the options file instead of zeko.ini
  const char* title;       // --title: a document's title instead of the output's name
  int sizeGiven;           // --size: the export size
  float width;             // in centimetres,
  float height;
  int sizeInPels;          // or in pixels at the resolution ("800x600px")
  const char* sizeText;    // --size's value as given
  int dpiGiven;            // --dpi: the export resolution
  float dotsPerInch;
  const char* dpiText;     // --dpi's value as given
  unsigned settingsGiven;  // SETTING_ bits: which fields of `settings` count
  OptionsRecord settings;  // their values (the titles point into the arguments)
  ReportSettings report;   // the same for the report's additions
  const char* writeOptionsName;  // --write-options' file
  const char* fontName;    // --font: "FAMILY [STYLE...] SIZE"
  int each;               // --each: one chart per data file, OUTPUT naming each (EachOutputName)
  TableChoice table;       // --separator and --columns, for every file named
  int follow;              // --follow: the window follows its files (up to MAX_GRAPHS of them)
  std::vector<const char*> files;  // the data files, in order; "-" is standard input
  std::vector<GraphStyle> styles;  // the style each file is drawn in
  int fileCount;                   // how many were named (the window uses the first, or all with --follow)
  char error[300];                 // what is wrong with a command line that does not read
};

// Reads the arguments (argv[0] is the program); argv may be permuted.
// --help and --version are answered at once, whatever follows them. Returns
// 1 with *line filled, or 0 with line->error saying what is wrong.
int ParseCommandLine(int argc, char** argv, CommandLine* line);

// The command line's chart settings over the options and the report
// settings, for this run.
void ApplyCommandSettings(const CommandLine* line);

// The command line's export resolution and size over the options; a size
// in pixels is turned into the smallest centimetres that make them at the
// resolution then in force.
void ApplyExportSize(const CommandLine* line);

// One setting of a settings file, "key = value": the key is a long option's
// name (the switches take on or off, "axes" takes axes, box or none,
// "legend" also on and off, "log" also none), read as that option is. Returns 1,
// or 0 with line->error saying what is wrong with the key or the value.
int ReadSetting(CommandLine* line, const char* key, const char* value);

// The settings that `line` gives, as the lines of a settings file in the
// order of its keys after a comment line, into `text`. Returns 1, or 0 with line->error set when
// a text holds a line break, which a settings file cannot keep.
int WriteSettings(CommandLine* line, std::string* text);

// The output's name for data file `fileName` under --each: the pattern with
// "%n" replaced by the file's name without its folders and its last
// extension and "%%" by "%". 0 when the name does not fit into `size`.
int EachOutputName(const char* pattern, const char* fileName, char* name, size_t size);
