// The command line: reading the options and the data files, the help and
// version texts, and the chart exported or printed without a window.
//
// Sections: texts · reading · the chart without a window.
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "data/datafile.h"
#include "data/number_scan.h"
#include "dialogs/dialog_text.h"
#include "output/chart_file.h"
#include "output/output_failure.h"
#include "output/print.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_read.h"
#include "platform/pm/pm_headless.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"

#ifndef ZEKO_VERSION
#error "ZEKO_VERSION names the program's version"
#endif

namespace {

// ---- texts --------------------------------------------------------------------

const char programName[] = "zeko";

std::string Text(ULONG id) {
  char buffer[4096];
  WinLoadMessage(hab, NULLHANDLE, id, sizeof buffer, buffer);
  return buffer;
}

// "zeko: FILE: what" on standard error; the file part only when there is one.
void Tell(FILE* err, const char* fileName, const char* what) {
  if (fileName) std::fprintf(err, "%s: %s: %s\n", programName, fileName, what);
  else std::fprintf(err, "%s: %s\n", programName, what);
}

// ---- reading ------------------------------------------------------------------

struct Option {
  const char* name;
  int takesValue;
};
const Option optionTable[] = {{"--export", 1}, {"--size", 1}, {"--dpi", 1},
                              {"--print", 0},  {"--help", 0}, {"--version", 0}};

// Whether the digits of a number before its exponent are all zeros.
bool IsWrittenZero(const char* text, size_t length) {
  for (size_t i = 0; i < length && text[i] != 'e' && text[i] != 'E'; i++)
    if (text[i] >= '1' && text[i] <= '9') return false;
  return true;
}

// The number at the start of `text`, in the grammar of the data files and
// the dialogs, as a float; *end is set past it. False when none starts there.
bool ReadNumber(const char* text, float* value, const char** end) {
  size_t length = DecimalNumberLength(text, nullptr);
  if (length == 0) return false;
  double number = ReadNumberText(text);
  // A number beyond the range of a double, too large or too small to be
  // told from zero, is kept as positive infinity whatever its sign, so that
  // the size check refuses it as the impossible size it is.
  bool beyond = std::isinf(number) || (number == 0 && !IsWrittenZero(text, length));
  *value = beyond ? HUGE_VALF : static_cast<float>(number);
  *end = text + length;
  return true;
}

// A number and nothing else.
bool ReadWholeNumber(const char* text, float* value) {
  const char* end;
  return ReadNumber(text, value, &end) && *end == '\0';
}

// "WIDTHxHEIGHT", two numbers.
bool ReadSize(const char* text, float* width, float* height) {
  const char* end;
  return ReadNumber(text, width, &end) && (*end == 'x' || *end == 'X') && ReadWholeNumber(end + 1, height);
}

int Refuse(CommandLine* line, ULONG id, const char* argument) {
  FormatTableMessage(id, line->error, sizeof line->error, argument);
  return 0;
}

// One option, with its value (the text after "=", or the next argument).
// Returns 1, or 0 with the error set.
int ReadOption(CommandLine* line, const char* argument, int argc, char** argv, int* index) {
  const char* equals = std::strchr(argument, '=');
  size_t nameLength = equals ? static_cast<size_t>(equals - argument) : std::strlen(argument);
  const Option* option = nullptr;
  for (const Option& candidate : optionTable)
    if (std::strlen(candidate.name) == nameLength && std::strncmp(candidate.name, argument, nameLength) == 0)
      option = &candidate;
  std::string name(argument, nameLength);
  if (!option || argument[1] != '-') return Refuse(line, MSG_UNKNOWN_OPTION, argument);
  if (!option->takesValue && equals) return Refuse(line, MSG_EXTRA_ARGUMENT, name.c_str());
  const char* value = equals ? equals + 1 : nullptr;
  if (option->takesValue && !value) {
    if (*index + 1 >= argc) return Refuse(line, MSG_MISSING_ARGUMENT, name.c_str());
    value = argv[++*index];
  }
  if (name == "--export") {
    line->outputName = value;
  } else if (name == "--size") {
    if (!ReadSize(value, &line->widthCm, &line->heightCm)) return Refuse(line, MSG_BAD_SIZE, value);
    line->sizeGiven = 1;
  } else if (name == "--dpi") {
    if (!ReadWholeNumber(value, &line->dotsPerInch)) return Refuse(line, MSG_BAD_RESOLUTION, value);
    line->dpiGiven = 1;
  } else if (name == "--print") {
    line->printGiven = 1;
  } else {
    line->command = name == "--help" ? COMMAND_HELP : COMMAND_VERSION;
  }
  return 1;
}

// ---- the chart without a window -------------------------------------------

// Why a data file cannot be loaded at all, before the loader is asked: it
// cannot be opened, is no regular file, or is empty (which would start the
// editor, with no one to use it). False when there is no such reason.
bool FindFileProblem(const char* fileName, char* reason, size_t size) {
  HFILE file;
  uint64_t fileSize = 0;
  APIRET opened = DosOpenRead(fileName, &file, &fileSize);
  if (opened == NO_ERROR) DosClose(file);
  if (opened == ERROR_OPEN_FAILED) std::snprintf(reason, size, "%s", std::strerror(errno));
  else if (opened != NO_ERROR) std::snprintf(reason, size, "%s", Text(MSG_NOT_REGULAR).c_str());
  else if (fileSize == 0) std::snprintf(reason, size, "%s", Text(MSG_EMPTY_FILE).c_str());
  else return false;
  return true;
}

int LoadFiles(const CommandLine* line, FILE* err) {
  char reason[300];
  for (int i = 0; i < line->fileCount; i++) {
    const char* fileName = line->files[i];
    if (!FindFileProblem(fileName, reason, sizeof reason)) {
      if (LoadDataFile(fileName)) continue;
      ULONG message = QueryLoadFailure() == LOAD_NO_MEMORY ? MSG_NO_MEMORY_FOR_FILE : MSG_FILE_FORMAT;
      std::snprintf(reason, sizeof reason, "%s", Text(message).c_str());
    }
    Tell(err, fileName, reason);
    return 0;
  }
  return 1;
}

int Export(const CommandLine* line, FILE* err) {
  int format = ChartFileFormat(line->outputName);
  LONG width = 0, height = 0;
  if (!ComputeChartFileSize(format, options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width,
                            &height)) {
    char what[300];
    double widthCm = options.bitmapWidthCm, heightCm = options.bitmapHeightCm;
    if (format == CHART_FILE_BMP || format == CHART_FILE_PNG)
      std::snprintf(what, sizeof what, "%s (%g x %g cm at %g dpi)", Text(MSG_BITMAP_SIZE).c_str(), widthCm, heightCm,
                    static_cast<double>(options.bitmapDpi));
    else
      std::snprintf(what, sizeof what, "%s (%g x %g cm)", Text(MSG_PAGE_SIZE).c_str(), widthCm, heightCm);
    Tell(err, line->outputName, what);
    return EXIT_STATUS_FAILED;
  }
  if (!LoadFiles(line, err)) return EXIT_STATUS_FAILED;
  if (!WriteChartFile(hab, line->outputName, format, width, height, options.bitmapDpi)) {
    OutputFailure failure;
    QueryOutputFailure(&failure, nullptr, 0);
    char what[300];
    FormatTableMessage(MSG_NOT_WRITTEN, what, sizeof what, std::strerror(failure.error));
    Tell(err, line->outputName, what);
    return EXIT_STATUS_FAILED;
  }
  return EXIT_STATUS_OK;
}

// Prints as File, Print does; a print that fails says why, as its message box would.
int Print(const CommandLine* line, FILE* err) {
  if (!LoadFiles(line, err)) return EXIT_STATUS_FAILED;
  if (PrintChart(hab)) return EXIT_STATUS_OK;
  char what[300];
  QueryOutputFailure(nullptr, what, sizeof what);
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}

int DrawWithoutWindow(const CommandLine* line, FILE* err) {
  PmUseHeadlessPlatform();
  hab = WinInitialize(0);
  LoadChartOptions();
  if (line->sizeGiven) {
    options.bitmapWidthCm = line->widthCm;
    options.bitmapHeightCm = line->heightCm;
  }
  if (line->dpiGiven) options.bitmapDpi = line->dotsPerInch;
  int status = line->command == COMMAND_EXPORT ? Export(line, err) : Print(line, err);
  WinTerminate(hab);
  return status;
}

// Writes `text` to `out`; a failure to write it is the command's failure.
int Answer(FILE* out, FILE* err, const std::string& text) {
  std::fputs(text.c_str(), out);
  if (std::fflush(out) == 0 && !std::ferror(out)) return EXIT_STATUS_OK;
  char what[300];
  FormatTableMessage(MSG_WRITE_ERROR, what, sizeof what, std::strerror(errno));
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}

}  // namespace

int ParseCommandLine(int argc, char** argv, CommandLine* line) {
  memset(line, 0, sizeof *line);
  line->command = COMMAND_WINDOW;
  bool optionsEnded = false;
  for (int i = 1; i < argc; i++) {
    const char* argument = argv[i];
    if (!optionsEnded && std::strcmp(argument, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
      if (!ReadOption(line, argument, argc, argv, &i)) return 0;
      if (line->command == COMMAND_HELP || line->command == COMMAND_VERSION) return 1;
    } else {
      if (line->fileCount < MAX_GRAPHS) line->files[line->fileCount] = argument;
      line->fileCount++;
    }
  }
  if (line->outputName && line->printGiven) return Refuse(line, MSG_EXPORT_AND_PRINT, nullptr);
  line->command = line->outputName ? COMMAND_EXPORT : line->printGiven ? COMMAND_PRINT : COMMAND_WINDOW;
  if ((line->sizeGiven || line->dpiGiven) && line->command != COMMAND_EXPORT)
    return Refuse(line, MSG_SIZE_WITHOUT_EXPORT, nullptr);
  if (line->command == COMMAND_WINDOW) {
    if (line->fileCount > 1) line->fileCount = 1;  // further names are not used
    return 1;
  }
  if (line->command == COMMAND_EXPORT && ChartFileFormat(line->outputName) == CHART_FILE_NONE)
    return Refuse(line, MSG_UNKNOWN_FORMAT, line->outputName);
  if (line->fileCount == 0) return Refuse(line, MSG_NO_FILE, nullptr);
  if (line->fileCount > MAX_GRAPHS) {
    FormatTableMessage(MSG_TOO_MANY_FILES, line->error, sizeof line->error, MAX_GRAPHS);
    return 0;
  }
  return 1;
}

void ReportUsageError(const CommandLine* line, FILE* err) {
  Tell(err, nullptr, line->error);
  std::fprintf(err, "%s\n", Text(MSG_HELP_HINT).c_str());
}

int RunCommandLine(const CommandLine* line, FILE* out, FILE* err) {
  switch (line->command) {
    case COMMAND_HELP: return Answer(out, err, Text(MSG_USAGE));
    case COMMAND_VERSION: return Answer(out, err, std::string(programName) + " " + ZEKO_VERSION + "\n");
    case COMMAND_EXPORT:
    case COMMAND_PRINT: return DrawWithoutWindow(line, err);
    default: return EXIT_STATUS_USAGE;
  }
}
