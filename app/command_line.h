// Carrying out the command line: help and the version, or the chart of the
// data files exported or printed without a window.
#pragma once

#include <cstdio>

#include "app/command_options.h"

// Exit statuses of the program.
#define EXIT_STATUS_OK 0
#define EXIT_STATUS_FAILED 1  // a file that does not load or cannot be written, an impossible size, no print
#define EXIT_STATUS_USAGE 2   // a wrong command line

// Tells a command line that does not read on `err`, with the hint to --help.
void ReportUsageError(const CommandLine* line, FILE* err);

// Carries out a command other than the window's: help or the version on
// `out`; the settings given into --write-options' settings file; or the
// chart of the data files, loaded as File, Open loads them ("-" read from
// standard input) with the options of the options file (zeko.ini in the
// current folder, or --options'), the settings of the settings file
// (zeko.conf beside it, or --options' when that is one), the command line's
// settings over them and its styles over the files' own, exported (to `out`
// for "-") or printed without a window on Qt's offscreen platform; the
// points that logarithmic axes leave out are told on `err`. An options file that is there
// but cannot be used is a failure, and so is an empty data file: no editor
// is started. Every failure is told on `err`, naming its file, and nothing
// is written then. Returns the exit status.
int RunCommandLine(const CommandLine* line, FILE* out, FILE* err);
