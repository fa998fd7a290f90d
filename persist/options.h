// The options file "zeko.ini" in the current directory: the magic
// "ZEKO.INI", the options record's 132-byte image and the 56-byte font
// attributes, 196 bytes in all.
#pragma once

#include "platform/os2def.h"

#define OPTIONS_FILE_SIZE 196

// Writes the live options and font attributes. Returns non-zero when the
// whole file was written; on any failure the file saved before stays as it
// was, the result is 0 and the failure (state/failure.h) is FAILURE_FILE
// with the system's error number.
int SaveOptions();

// The Save options command: saves the options, and when that fails says so
// and why in a box owned by `hwndOwner`, under the options file's name.
void RunSaveOptionsCommand(HWND hwndOwner);

// Reads the options file over the live options and font attributes, as far
// as it goes, when its magic matches; the title slots are ignored. Returns
// non-zero only when the magic and both blocks were read in full.
int LoadOptions();

// LoadOptions on the options file `fileName` (null: zeko.ini in the current
// directory). Returns 1 when the magic and both blocks were read in full;
// else 0 with the failure (state/failure.h): FAILURE_FILE when it cannot be
// opened (ENOENT: there is no file of that name), FAILURE_NOT_REGULAR for a
// folder, pipe or device (nothing changed in either case), FAILURE_NOT_OPTIONS
// for another magic (nothing changed) or a file cut short.
int ReadOptionsFile(PCSZ fileName);

// Reads the options file of the current directory over the options and
// gives the axis titles their default texts: the first step of the main
// window's creation, and of a chart drawn from the command line.
void LoadChartOptions();

// Whether the file starts with the options file's magic, or cannot be
// opened (which its reading then tells): any other file is no options file.
int StartsAsOptionsFile(PCSZ fileName);

// Gives the axis titles their default texts.
void SetDefaultAxisTitles();

// The same from the options file `fileName` (null: zeko.ini); returns what
// ReadOptionsFile returned, with its failure recorded.
int LoadChartOptionsFrom(PCSZ fileName);
