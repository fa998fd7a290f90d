// Reading, applying and writing settings files.
#include "app/settings_file.h"

#include <cerrno>
#include <cstring>

#include "output/font.h"
#include "persist/message.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_read.h"
#include "platform/dos/dos_replace.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"

namespace {

constexpr LONG SETTINGS_NAME_SIZE = 60;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The stretch from *start to *end without its blanks at both ends.
void Trim(char** start, char** end) {
  while (*start < *end && IsBlank(**start)) ++*start;
  while (*end > *start && IsBlank((*end)[-1])) --*end;
}

void SettingsFileName(char name[SETTINGS_NAME_SIZE]) {
  WinLoadString(hab, NULLHANDLE, IDS_SETTINGS_FILE, SETTINGS_NAME_SIZE, name);
}

}  // namespace

int ReadSettingsText(const std::string& text, SettingsFile* file, char* what, size_t size) {
  file->text = text;
  file->line = CommandLine{};
  char* next = file->text.data();
  char* textEnd = next + file->text.size();
  for (long number = 1; next < textEnd; number++) {
    char* start = next;
    char* end = static_cast<char*>(memchr(start, '\n', static_cast<size_t>(textEnd - start)));
    if (!end) end = textEnd;
    next = end + 1;
    Trim(&start, &end);
    if (start == end || *start == '#') continue;
    char* equals = static_cast<char*>(memchr(start, '=', static_cast<size_t>(end - start)));
    char* keyEnd = equals;
    char* value = equals ? equals + 1 : nullptr;
    if (equals) Trim(&start, &keyEnd), Trim(&value, &end);
    bool read = false;
    if (equals && start < keyEnd) {
      *keyEnd = 0;
      *end = 0;
      read = ReadSetting(&file->line, start, value);
    } else {
      FormatTableMessage(MSG_NOT_SETTING_LINE, file->line.error, sizeof file->line.error);
    }
    if (!read) {
      FormatTableMessage(MSG_SETTINGS_LINE, what, static_cast<ULONG>(size), number, file->line.error);
      SetFailure(FAILURE_SETTING_LINE, 0);
      return 0;
    }
  }
  return 1;
}

int ReadSettingsFile(const char* fileName, SettingsFile* file, char* what, size_t size) {
  file->text.clear();
  file->line = CommandLine{};
  HFILE handle;
  uint64_t length = 0;
  APIRET opened = DosOpenRead(fileName, &handle, &length);
  if (opened != NO_ERROR) {
    SetFailure(opened == ERROR_OPEN_FAILED ? FAILURE_FILE : FAILURE_NOT_REGULAR, opened == ERROR_OPEN_FAILED ? errno : 0);
    return 0;
  }
  if (length > SETTINGS_FILE_MAX) {
    DosClose(handle);
    SetFailure(FAILURE_NOT_OPTIONS, 0);
    return 0;
  }
  std::string text(static_cast<size_t>(length), '\0');
  ULONG got = 0;
  APIRET read = DosRead(handle, text.data(), static_cast<ULONG>(length), &got);
  int error = errno;
  DosClose(handle);
  if (read != NO_ERROR) {
    SetFailure(FAILURE_FILE, error);
    return 0;
  }
  text.resize(got);
  if (text.find('\0') != std::string::npos) {
    SetFailure(FAILURE_NOT_OPTIONS, 0);
    return 0;
  }
  return ReadSettingsText(text, file, what, size);
}

int ApplySettingsFile(const SettingsFile* file) {
  const CommandLine& line = file->line;
  ApplyCommandSettings(&line);
  ApplyExportSize(&line);
  return !line.fontName || ChooseChartFontByName(line.fontName);
}

int WriteSettingsText(const char* fileName, const std::string& text) {
  const FilePiece piece{text.data(), text.size()};
  if (ReplaceFileContent(fileName, &piece, 1)) return 1;
  SetFailure(FAILURE_FILE, errno);
  return 0;
}

void GiveReportSettings(CommandLine* line) {
  line->report = reportSettings;
  line->settingsGiven |= SETTING_LEGEND | SETTING_LOG | (reportSettings.titleOn ? SETTING_CHART_TITLE : 0);
}

int SaveReportSettings() {
  char name[SETTINGS_NAME_SIZE];
  SettingsFileName(name);
  FILESTATUS3 status;
  bool there = DosQueryPathInfo(name, FIL_STANDARD, &status, sizeof status) == NO_ERROR;
  bool on = reportSettings.legend != LEGEND_OFF || reportSettings.logAxes != 0 || reportSettings.titleOn;
  if (!on && !there) return 1;
  CommandLine line{};
  GiveReportSettings(&line);
  std::string text;
  if (!WriteSettings(&line, &text)) {
    SetFailure(FAILURE_FILE, EINVAL);
    return 0;
  }
  return WriteSettingsText(name, text);
}

void RunSaveSettingsCommand(HWND hwndOwner) {
  if (SaveReportSettings()) return;
  char name[SETTINGS_NAME_SIZE];
  SettingsFileName(name);
  ShowSaveFailure(hwndOwner, MSG_OPTIONS_NOT_SAVED, name);
}

void LoadWindowSettings(HWND hwndOwner) {
  char name[SETTINGS_NAME_SIZE];
  SettingsFileName(name);
  SettingsFile file;
  char what[400] = "";
  if (ReadSettingsFile(name, &file, what, sizeof what)) {
    if (ApplySettingsFile(&file)) return;
    FormatTableMessage(MSG_BAD_FONT, what, sizeof what, file.line.fontName);
  } else {
    FAILURE failure;
    QueryFailure(&failure);
    if (failure.reason == FAILURE_FILE && failure.systemError == ENOENT) return;
    if (failure.reason != FAILURE_SETTING_LINE) FormatFailureReason(&failure, what, sizeof what);
  }
  WinMessageBox(HWND_DESKTOP, hwndOwner, what, name, 0, MB_OK | MB_ICONEXCLAMATION);
}
