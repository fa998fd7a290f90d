// The command line in the GNU manner: the window's one data file, or a chart
// drawn without a window (--export, --print), --help and --version; "--"
// ends the options.
#pragma once

#include <cstdio>

#include "state/state.h"

// What the command line asks for.
#define COMMAND_WINDOW 0
#define COMMAND_EXPORT 1
#define COMMAND_PRINT 2
#define COMMAND_HELP 3
#define COMMAND_VERSION 4

// Exit statuses of the program.
#define EXIT_STATUS_OK 0
#define EXIT_STATUS_FAILED 1  // a file that does not load or cannot be written, an impossible size, no print
#define EXIT_STATUS_USAGE 2   // a wrong command line

struct CommandLine {
  int command;
  const char* outputName;  // --export's file
  int printGiven;          // --print
  int sizeGiven;           // --size: the export size in centimetres
  float widthCm;
  float heightCm;
  int dpiGiven;            // --dpi: the export resolution
  float dotsPerInch;
  const char* files[MAX_GRAPHS];  // the data files, in order
  int fileCount;                  // how many were named (the window uses the first)
  char error[300];                // what is wrong with a command line that does not read
};

// Reads the arguments (argv[0] is the program). --help and --version are
// answered at once, whatever follows them. Returns 1 with *line filled, or 0
// with line->error saying what is wrong.
int ParseCommandLine(int argc, char** argv, CommandLine* line);

// Tells a command line that does not read on `err`, with the hint to --help.
void ReportUsageError(const CommandLine* line, FILE* err);

// Carries out a command other than the window's: help or the version on
// `out`; or the chart of the data files, loaded as File, Open loads them
// with the options of zeko.ini in the current folder (and --size and --dpi
// over them), exported or printed without a window on Qt's offscreen
// platform. An empty data file is a failure: no editor is started. Every
// failure is told on `err`, naming its file, and nothing is written then.
// Returns the exit status.
int RunCommandLine(const CommandLine* line, FILE* out, FILE* err);
