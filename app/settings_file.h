// The settings file: "key = value" lines of the chart's settings, the keys
// the long options' names (command_options.h, ReadSetting). The window keeps
// the report's additions in zeko.conf beside zeko.ini, reads it at start and
// writes it with Save options; the command line reads it after zeko.ini,
// takes such a file as --options and writes one with --write-options. Blank
// lines and lines whose first character past the blanks is '#' are left aside.
#pragma once

#include <string>

#include "app/command_options.h"

// The longest settings file; a longer one is no settings file.
#define SETTINGS_FILE_MAX (1L << 20)

// A settings file read: its text, which the settings' texts point into, and
// the settings it gives, as a command line gives them.
struct SettingsFile {
  std::string text;
  CommandLine line;
};

// Reads the settings of `text` (kept in file->text). Returns 1, or 0 with
// the failure (state/failure.h) FAILURE_SETTING_LINE and `what` ("line 3:
// unknown key 'colour'") telling the line.
int ReadSettingsText(const std::string& text, SettingsFile* file, char* what, size_t size);

// Reads the settings file `fileName`. Returns 1, or 0 with the failure:
// FAILURE_FILE when it cannot be opened or read (ENOENT: there is no file
// of that name), FAILURE_NOT_REGULAR for a folder, pipe or device,
// FAILURE_NOT_OPTIONS when it holds a zero byte or is longer than
// SETTINGS_FILE_MAX, or ReadSettingsText's.
int ReadSettingsFile(const char* fileName, SettingsFile* file, char* what, size_t size);

// The settings of a file read over the options, the report settings and
// the export size. A font that is not installed changes nothing of the font
// and gives 0; everything else is taken.
int ApplySettingsFile(const SettingsFile* file);

// Writes `text` as the whole of the file `fileName`, replacing any old one
// only once the new one is complete. Returns 1, or 0 with the failure
// FAILURE_FILE and the system's error number.
int WriteSettingsText(const char* fileName, const std::string& text);

// The report settings now in force, as a command line gives them.
void GiveReportSettings(CommandLine* line);

// Save options' second file: the report settings into zeko.conf, when one
// is switched on or the file is there already; with none on and no file
// nothing is written. Returns 1, or 0 with the failure as WriteSettingsText's.
int SaveReportSettings();

// The second half of Save options: SaveReportSettings, and when that fails
// a box owned by `hwndOwner` that says so and why, under the file's name.
void RunSaveSettingsCommand(HWND hwndOwner);

// The window's start: the settings of zeko.conf in the current folder, when
// there is one. One that cannot be read, or holds a wrong line, is told in a
// box owned by `hwndOwner` under its name, and nothing of it is taken.
void LoadWindowSettings(HWND hwndOwner);
