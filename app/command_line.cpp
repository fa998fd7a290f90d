// The command line: reading the options and the data files, the help and
// version texts, and the chart exported or printed without a window.
//
// Sections: texts · reading · the chart without a window.
#include "app/command_line.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/graphicproc.h"
#include "data/datafile.h"
#include "output/chart_file.h"
#include "output/output_failure.h"
#include "output/print.h"
#include "platform/dos/dos_read.h"
#include "platform/pm/pm_headless.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"

#ifndef ZEKO_VERSION
#error "ZEKO_VERSION names the program's version"
#endif

namespace {

// ---- texts --------------------------------------------------------------------

constexpr ULONG fileFormatMessage = 1;
constexpr ULONG bitmapSizeMessage = 9;
constexpr ULONG helpText = 20;
constexpr ULONG unknownOptionText = 21;
constexpr ULONG missingArgumentText = 22;
constexpr ULONG extraArgumentText = 23;
constexpr ULONG badSizeText = 24;
constexpr ULONG badResolutionText = 25;
constexpr ULONG unknownFormatText = 26;
constexpr ULONG exportAndPrintText = 27;
constexpr ULONG sizeWithoutExportText = 28;
constexpr ULONG noFileText = 29;
constexpr ULONG tooManyFilesText = 30;
constexpr ULONG helpHintText = 31;
constexpr ULONG emptyFileText = 32;
constexpr ULONG notRegularText = 33;
constexpr ULONG notWrittenText = 34;
constexpr ULONG pageSizeText = 35;
constexpr ULONG writeErrorText = 38;

const char programName[] = "zeko";

std::string Text(ULONG id) {
  char buffer[4096];
  WinLoadMessage(hab, NULLHANDLE, id, sizeof buffer, buffer);
  return buffer;
}

// Text `id` with its one placeholder filled, into `buffer`.
void FormatText(char* buffer, size_t size, ULONG id, ...) {
  std::string format = Text(id);
  va_list arguments;
  va_start(arguments, id);
  std::vsnprintf(buffer, size, format.c_str(), arguments);
  va_end(arguments);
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

// A number as data files write them: an optional sign, digits with an
// optional decimal point, an optional exponent; nothing else in the text.
bool ReadNumber(const char* begin, const char* end, float* value) {
  const char* at = begin;
  if (at < end && (*at == '+' || *at == '-')) at++;
  const char* digits = at;
  while (at < end && *at >= '0' && *at <= '9') at++;
  bool whole = at > digits;
  if (at < end && *at == '.') {
    const char* fraction = ++at;
    while (at < end && *at >= '0' && *at <= '9') at++;
    if (!whole && at == fraction) return false;
  } else if (!whole) {
    return false;
  }
  if (at < end && (*at == 'e' || *at == 'E')) {
    at++;
    if (at < end && (*at == '+' || *at == '-')) at++;
    const char* exponent = at;
    while (at < end && *at >= '0' && *at <= '9') at++;
    if (at == exponent) return false;
  }
  if (at != end) return false;
  // from_chars takes no "+" and reads the C locale's form whatever the
  // process's locale is.
  const char* first = *begin == '+' ? begin + 1 : begin;
  double number = 0;
  auto [stop, error] = std::from_chars(first, end, number);
  // A number beyond the float range is kept as infinite, so that the size
  // check refuses it as the impossible size it is.
  if (stop != end && error != std::errc::result_out_of_range) return false;
  *value = error == std::errc::result_out_of_range ? (number < 0 ? -HUGE_VALF : HUGE_VALF) : static_cast<float>(number);
  return true;
}

// "WIDTHxHEIGHT", two numbers.
bool ReadSize(const char* text, float* width, float* height) {
  const char* cross = std::strpbrk(text, "xX");
  if (!cross) return false;
  return ReadNumber(text, cross, width) && ReadNumber(cross + 1, text + std::strlen(text), height);
}

int Refuse(CommandLine* line, ULONG id, const char* argument) {
  FormatText(line->error, sizeof line->error, id, argument);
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
  if (!option || argument[1] != '-') return Refuse(line, unknownOptionText, argument);
  if (!option->takesValue && equals) return Refuse(line, extraArgumentText, name.c_str());
  const char* value = equals ? equals + 1 : nullptr;
  if (option->takesValue && !value) {
    if (*index + 1 >= argc) return Refuse(line, missingArgumentText, name.c_str());
    value = argv[++*index];
  }
  if (name == "--export") {
    line->outputName = value;
  } else if (name == "--size") {
    if (!ReadSize(value, &line->widthCm, &line->heightCm)) return Refuse(line, badSizeText, value);
    line->sizeGiven = 1;
  } else if (name == "--dpi") {
    if (!ReadNumber(value, value + std::strlen(value), &line->dotsPerInch)) return Refuse(line, badResolutionText, value);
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
  else if (opened != NO_ERROR) std::snprintf(reason, size, "%s", Text(notRegularText).c_str());
  else if (fileSize == 0) std::snprintf(reason, size, "%s", Text(emptyFileText).c_str());
  else return false;
  return true;
}

int LoadFiles(const CommandLine* line, FILE* err) {
  char reason[300];
  for (int i = 0; i < line->fileCount; i++) {
    const char* fileName = line->files[i];
    if (!FindFileProblem(fileName, reason, sizeof reason)) {
      if (LoadDataFile(fileName)) continue;
      std::snprintf(reason, sizeof reason, "%s", Text(fileFormatMessage).c_str());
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
      std::snprintf(what, sizeof what, "%s (%g x %g cm at %g dpi)", Text(bitmapSizeMessage).c_str(), widthCm, heightCm,
                    static_cast<double>(options.bitmapDpi));
    else
      std::snprintf(what, sizeof what, "%s (%g x %g cm)", Text(pageSizeText).c_str(), widthCm, heightCm);
    Tell(err, line->outputName, what);
    return EXIT_STATUS_FAILED;
  }
  if (!LoadFiles(line, err)) return EXIT_STATUS_FAILED;
  if (!WriteChartFile(hab, line->outputName, format, width, height, options.bitmapDpi)) {
    OutputFailure failure;
    QueryOutputFailure(&failure, nullptr, 0);
    char what[300];
    FormatText(what, sizeof what, notWrittenText, std::strerror(failure.error));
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
  FormatText(what, sizeof what, writeErrorText, std::strerror(errno));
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
  if (line->outputName && line->printGiven) return Refuse(line, exportAndPrintText, nullptr);
  line->command = line->outputName ? COMMAND_EXPORT : line->printGiven ? COMMAND_PRINT : COMMAND_WINDOW;
  if ((line->sizeGiven || line->dpiGiven) && line->command != COMMAND_EXPORT)
    return Refuse(line, sizeWithoutExportText, nullptr);
  if (line->command == COMMAND_WINDOW) {
    if (line->fileCount > 1) line->fileCount = 1;  // further names are not used
    return 1;
  }
  if (line->command == COMMAND_EXPORT && ChartFileFormat(line->outputName) == CHART_FILE_NONE)
    return Refuse(line, unknownFormatText, line->outputName);
  if (line->fileCount == 0) return Refuse(line, noFileText, nullptr);
  if (line->fileCount > MAX_GRAPHS) {
    FormatText(line->error, sizeof line->error, tooManyFilesText, MAX_GRAPHS);
    return 0;
  }
  return 1;
}

void ReportUsageError(const CommandLine* line, FILE* err) {
  Tell(err, nullptr, line->error);
  std::fprintf(err, "%s\n", Text(helpHintText).c_str());
}

int RunCommandLine(const CommandLine* line, FILE* out, FILE* err) {
  switch (line->command) {
    case COMMAND_HELP: return Answer(out, err, Text(helpText));
    case COMMAND_VERSION: return Answer(out, err, std::string(programName) + " " + ZEKO_VERSION + "\n");
    case COMMAND_EXPORT:
    case COMMAND_PRINT: return DrawWithoutWindow(line, err);
    default: return EXIT_STATUS_USAGE;
  }
}
