// The options file "zeko.ini" in the current directory: the magic
// "ZEKO.INI", the options record's 132-byte image and the 56-byte font
// attributes, 196 bytes in all.
#pragma once

#include "platform/os2def.h"

#define OPTIONS_FILE_SIZE 196

// The largest marker size and text size, in points, that a chart takes.
#define MARKER_SIZE_MAX 1000L
#define TEXT_POINTS_MAX 1000L

// Writes the live options and font attributes. Returns non-zero when the
// whole file was written; on any failure the file saved before stays as it
// was, the result is 0 and the failure (state/failure.h) is FAILURE_FILE
// with the system's error number.
int SaveOptions();

// The Save options command: saves the options, and when that fails says so
// and why in a box owned by `hwndOwner`, under the options file's name.
void RunSaveOptionsCommand(HWND hwndOwner);

// Reads the options file over the live options and font attributes, as far
// as it goes, when its magic matches; the title slots are ignored. A file
// whose values make no chart (FindOptionsProblem, every field checked) is
// not used: the options stay as they were. Returns non-zero only when the
// magic and both blocks were read in full and are used.
int LoadOptions();

// The fields FindOptionsProblem leaves alone, which the caller sets itself,
// and the print's fields, which it checks only when asked.
#define OPTIONS_GIVEN_MARKER_SIZE 1  // the marker size
#define OPTIONS_GIVEN_FONT 2         // the text size and the face name
#define OPTIONS_GIVEN_RANGE 4        // the axis values
#define OPTIONS_FOR_PRINT 8          // check the print's size and margins too

// Why the live options and font attributes cannot make a chart, in words
// into `what` (MSG_OPTION_* of resources/ids.h): a switch neither 0 nor 1,
// an axis position that is no choice of the Graphic dialog, a marker size
// or text size out of range (a text size not above 0 among them), a face
// name without its end, axis values that are not finite, a print size or
// margin that is not possible. `checks` is a set of OPTIONS_GIVEN_* and
// OPTIONS_FOR_PRINT. Returns 0, with `what` untouched, when they can.
int FindOptionsProblem(ULONG checks, PSZ what, ULONG size);

// LoadOptions on the options file `fileName` (null: zeko.ini in the current
// directory). Returns 1 when the magic and both blocks were read in full;
// else 0 with the failure (state/failure.h): FAILURE_FILE when it cannot be
// opened (ENOENT: there is no file of that name), FAILURE_NOT_REGULAR for a
// folder, pipe or device (nothing changed in either case), FAILURE_NOT_OPTIONS
// for another magic (nothing changed) or a file cut short.
int ReadOptionsFile(PCSZ fileName);

// Reads the options file of the current directory over the options, as
// LoadOptions does, and gives the axis titles their default texts: the
// first step of the main window's creation.
void LoadChartOptions();

// Whether the file starts with the options file's magic, or cannot be
// opened (which its reading then tells): any other file is no options file.
int StartsAsOptionsFile(PCSZ fileName);

// Gives the axis titles their default texts.
void LoadDefaultTitles();

// The same from the options file `fileName` (null: zeko.ini) for a chart of
// the command line, which tells a problem of the values itself: they are
// used as read. Returns what ReadOptionsFile returned, with its failure
// recorded.
int LoadChartOptionsFrom(PCSZ fileName);
