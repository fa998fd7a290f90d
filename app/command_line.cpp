// The run of a command line: the help and version texts, or the options
// file and the data files read and the chart exported or printed without a
// window.
//
// Sections: texts · the options file · the chart without a window.
#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <set>
#include <vector>

#include "app/load_warnings.h"
#include "app/settings_file.h"
#include "chart/layout.h"
#include "data/datafile.h"
#include "data/side_load.h"
#include "data/table.h"
#include "output/bitmap.h"
#include "output/chart_file.h"
#include "output/font.h"
#include "output/print.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_child.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_child.h"
#include "platform/dos/dos_read.h"
#include "platform/dos/dos_stage.h"
#include "platform/dos/dos_sysinfo.h"
#include "platform/gpi/dev_document.h"
#include "platform/pm/pm_headless.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"

#ifndef ZEKO_VERSION
#error "ZEKO_VERSION names the program's version"
#endif

namespace {

// ---- texts --------------------------------------------------------------------

const char programName[] = "zeko";

std::string Text(ULONG id) {
  char buffer[16384];  // room for the usage text, the longest
  WinLoadMessage(hab, NULLHANDLE, id, sizeof buffer, buffer);
  return buffer;
}

// "zeko: FILE: what" on standard error; the file part only when there is one.
void Tell(FILE* err, const char* fileName, const char* what) {
  if (fileName) std::fprintf(err, "%s: %s: %s\n", programName, fileName, what);
  else std::fprintf(err, "%s: %s\n", programName, what);
}

// What is wrong with the command line, and the hint to --help.
int TellUsageError(FILE* err, const char* what) {
  Tell(err, nullptr, what);
  std::fprintf(err, "%s\n", Text(MSG_HELP_HINT).c_str());
  return EXIT_STATUS_USAGE;
}

// ---- the options file -------------------------------------------------------

constexpr LONG OPTIONS_NAME_SIZE = 60;

// The options file of the run: --options', else zeko.ini (into `buffer`).
const char* OptionsFileName(const CommandLine* line, char buffer[OPTIONS_NAME_SIZE]) {
  if (line->optionsName) return line->optionsName;
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, OPTIONS_NAME_SIZE, buffer);
  return buffer;
}

// The settings file of the run: a settings file that --options names, else
// zeko.conf (into `buffer`).
const char* SettingsFileName(const CommandLine* line, char buffer[OPTIONS_NAME_SIZE]) {
  if (line->optionsName) return line->optionsName;
  WinLoadString(hab, NULLHANDLE, IDS_SETTINGS_FILE, OPTIONS_NAME_SIZE, buffer);
  return buffer;
}

// Reads the settings file of the run into `settings` and tells why one that
// is there cannot be used; zeko.conf may be missing.
int ReadCommandSettings(const CommandLine* line, SettingsFile* settings, FILE* err) {
  char name[OPTIONS_NAME_SIZE];
  const char* fileName = SettingsFileName(line, name);
  char what[400];
  if (ReadSettingsFile(fileName, settings, what, sizeof what)) return 1;
  FAILURE failure;
  QueryFailure(&failure);
  if (failure.reason == FAILURE_FILE && failure.systemError == ENOENT && !line->optionsName) return 1;
  if (failure.reason != FAILURE_SETTING_LINE) FormatFailureReason(&failure, what, sizeof what);
  Tell(err, fileName, what);
  return 0;
}

// Reads the options file (--options', else zeko.ini of the current folder)
// and tells why one that is there cannot be used. zeko.ini may be missing;
// a file that --options names may not.
int LoadBinaryOptions(const CommandLine* line, FILE* err) {
  char name[OPTIONS_NAME_SIZE];
  const char* fileName = OptionsFileName(line, name);
  char what[300];
  if (LoadChartOptionsFrom(fileName)) {
    char problem[200];
    // The fields the command line gives itself are its own.
    ULONG checks = (line->settingsGiven & SETTING_MARKER_SIZE ? OPTIONS_GIVEN_MARKER_SIZE : 0) |
                   (line->settingsGiven & SETTING_FONT ? OPTIONS_GIVEN_FONT : 0) |
                   (line->settingsGiven & SETTING_RANGE ? OPTIONS_GIVEN_RANGE : 0) |
                   (line->command == COMMAND_PRINT ? OPTIONS_FOR_PRINT : 0);
    if (!FindOptionsProblem(checks, problem, sizeof problem)) {
      // A font this machine cannot load is drawn in the default face:
      // the chart is still made, but not silently.
      if (options.fontChosen && !line->fontName && !ChartFontLoads()) {
        FormatTableMessage(MSG_FONT_NOT_LOADED, what, sizeof what,
                           std::string(fontAttrs.szFacename, strnlen(fontAttrs.szFacename, FACESIZE)).c_str());
        Tell(err, fileName, what);
      }
      return 1;
    }
    FormatTableMessage(MSG_OPTIONS_UNUSABLE, what, sizeof what, problem);
  } else {
    FAILURE failure;
    QueryFailure(&failure);
    if (failure.reason == FAILURE_FILE && failure.systemError == ENOENT && !line->optionsName) return 1;
    FormatFailureReason(&failure, what, sizeof what);
  }
  Tell(err, fileName, what);
  return 0;
}

// The options and settings of the run: zeko.ini and then zeko.conf of the
// current folder, or the one file that --options names, an options file or
// a settings file over the built-in options. The settings are read into
// `settings`, to be taken once the data's range is in the options.
int LoadCommandOptions(const CommandLine* line, SettingsFile* settings, FILE* err) {
  if (line->optionsName && !StartsAsOptionsFile(line->optionsName)) {
    LoadDefaultTitles();
    return ReadCommandSettings(line, settings, err);
  }
  settings->text.clear();
  settings->line = CommandLine{};
  return LoadBinaryOptions(line, err) && (line->optionsName || ReadCommandSettings(line, settings, err));
}

// ---- the chart without a window -------------------------------------------

// Whether a data file can be opened as a regular file: false, with the
// failure recorded, when it cannot be opened or is no regular file.
bool MayOpenFile(const char* fileName) {
  HFILE file;
  uint64_t fileSize = 0;
  APIRET opened = DosOpenRead(fileName, &file, &fileSize);
  if (opened == NO_ERROR) DosClose(file);
  if (opened == ERROR_OPEN_FAILED) SetFailure(FAILURE_FILE, errno);
  else if (opened != NO_ERROR) SetFailure(FAILURE_NOT_REGULAR, 0);
  else return true;
  return false;
}

// Reads a data file into the next graph, as File, Open loads it, but an
// empty file is told, not handed to the editor: there is no one to use it.
// `*extraLine` is its first line that holds more than its numbers.
bool ReadIntoTable(const char* fileName, uint64_t* extraLine) {
  DataFileRead read;
  if (!ReadDataFile(fileName, 0, &read)) {
    SetFailure(read.failure, read.failure == FAILURE_NO_MEMORY_FOR_FILE ? ENOMEM : 0);
    return false;
  }
  *extraLine = read.extraLine;
  if (AddReadGraph(&read.slot)) return true;
  SetFailure(FAILURE_FILE_FORMAT, 0);
  return false;
}

// Gives graph `index` the command line's style for its file.
void ApplyStyle(SHORT index, const GraphStyle& style) {
  GraphSlot& slot = graphTable.slots[index];
  if (style.color != STYLE_NOT_GIVEN) slot.color = style.color;
  if (style.lineType != STYLE_NOT_GIVEN) slot.lineType = style.lineType;
  if (style.markerSymbol != STYLE_NOT_GIVEN) {
    slot.markerSymbol = style.markerSymbol;
    slot.markersOn = style.markerSymbol != 0;
  }
}

// Adds the warnings of a file that loaded to `warnings`, each told as
// "zeko: FILE: what": a data file's first line (`extraLine`) that holds more
// than its numbers, or what a table's graphs left out.
void AddLoadWarnings(const char* fileName, int dataFile, uint64_t extraLine, std::string* warnings) {
  char texts[MAX_GRAPHS][300];
  for (int i = 0, count = FormatLoadWarnings(dataFile, extraLine, texts); i < count; i++)
    *warnings += std::string(programName) + ": " + fileName + ": " + texts[i] + "\n";
}

// Loads one data file or table ("-": standard input) as the command line's
// choice says and gives its graphs the command line's style; false, with the
// failure recorded, when it does not load. Its warnings go to `warnings`.
bool LoadFile(const char* fileName, const TableChoice* table, const GraphStyle& style, std::string* warnings) {
  // A stream is kept in a temporary file, which the loader reads as a
  // regular file (it reads its file twice), while it can be a data file:
  // text with a data line among its first bytes.
  bool stream = DosIsStream(fileName);
  char kept[CCHMAXSTAGENAME] = "";
  APIRET staged = stream ? DosStageStream(fileName, kept, sizeof kept, HoldsDataLine) : NO_ERROR;
  if (staged != NO_ERROR) {
    SetFailure(staged == ERROR_INVALID_DATA ? FAILURE_FILE_FORMAT : FAILURE_FILE, errno);
    return false;
  }
  const char* loaded = stream ? kept : fileName;
  int separator = TableSeparatorFor(fileName, table);
  uint64_t extraLine = 0;
  int added = 0;
  if (MayOpenFile(loaded))
    added = separator ? LoadTableFileInChunks(loaded, separator, table->columns, 0) : ReadIntoTable(loaded, &extraLine);
  if (stream) DosDelete(kept);
  if (added == 0) return false;
  AddLoadWarnings(fileName, separator == 0, extraLine, warnings);
  for (int i = graphTable.graphCount - added; i < graphTable.graphCount; i++) ApplyStyle(static_cast<SHORT>(i), style);
  return true;
}

// The load of the data files: the files in order up to the first that does
// not load, which is told only when the chart needs the files. Long files
// are read beside the platform's start-up.
struct FilesLoad {
  SideLoad side;
  int failedFile = -1;  // the index of the file that did not load, -1 when all did
  FAILURE failure{};     // why it did not load
  std::string warnings;  // told whether the files load or not
};

// Puts in the graphs the side load read, each with its style, and loads the
// files it left, as if they all loaded now.
void EndFilesLoad(const CommandLine* line, FilesLoad* load) {
  int read = FinishSideLoad(&load->side);
  int first = graphTable.graphCount - read;
  for (int i = 0; i < line->fileCount; i++) {
    if (i < read) {
      ApplyStyle(static_cast<SHORT>(first + i), line->styles[i]);
      AddLoadWarnings(line->files[i], 1, load->side.reads[i].extraLine, &load->warnings);
      continue;
    }
    if (LoadFile(line->files[i], &line->table, line->styles[i], &load->warnings)) continue;
    load->failedFile = i;
    QueryFailure(&load->failure);
    return;
  }
}

// Tells the file that did not load; 1 when all did.
int TellFilesLoad(const CommandLine* line, const FilesLoad& load, FILE* err) {
  std::fputs(load.warnings.c_str(), err);
  if (load.failedFile < 0) return 1;
  char reason[300];
  FormatFailureReason(&load.failure, reason, sizeof reason);
  Tell(err, line->files[load.failedFile], reason);
  return 0;
}

// The whole pixels of an image side, as the format counts them: a PNG's
// nearest, a BMP's below.
double WholePels(int format, double pels) { return format == CHART_FILE_PNG ? std::round(pels) : std::trunc(pels); }

// Tells why the export size cannot be used, naming the value at fault and
// the limit it passes: a wrong command line when the value was given on it,
// else the options file's failure. Returns the exit status.
int TellImpossibleSize(const CommandLine* line, int fault, FILE* err) {
  double widthCm = options.bitmapWidthCm, heightCm = options.bitmapHeightCm, dpi = options.bitmapDpi;
  char reason[200];
  switch (fault) {
    case CHART_SIZE_NOT_POSITIVE: FormatTableMessage(MSG_SIZE_NOT_POSITIVE, reason, sizeof reason); break;
    case CHART_SIZE_BAD_RESOLUTION: FormatTableMessage(MSG_RESOLUTION_NOT_POSITIVE, reason, sizeof reason); break;
    case CHART_SIZE_PAGE: FormatTableMessage(MSG_PAGE_LIMIT, reason, sizeof reason, PMDOC_MAX_SIDE / 100.0); break;
    default:
      FormatTableMessage(MSG_PIXEL_LIMIT, reason, sizeof reason, widthCm, heightCm, dpi,
                         WholePels(line->format, widthCm * dpi / 2.54), WholePels(line->format, heightCm * dpi / 2.54),
                         BITMAP_SIDE_MAX);
  }
  // The resolution is at fault for itself, and for too many pixels when the
  // size is not the command line's.
  bool resolution = fault == CHART_SIZE_BAD_RESOLUTION || (fault == CHART_SIZE_PIXELS && !line->sizeGiven);
  char what[400];
  if (resolution ? line->dpiGiven : line->sizeGiven) {
    FormatTableMessage(resolution ? MSG_RESOLUTION_GIVEN : MSG_SIZE_GIVEN, what, sizeof what,
                       resolution ? line->dpiText : line->sizeText, reason);
    return TellUsageError(err, what);
  }
  char size[300], name[OPTIONS_NAME_SIZE];
  FormatTableMessage(MSG_EXPORT_SIZE_UNUSABLE, size, sizeof size, widthCm, heightCm, dpi, reason);
  FormatTableMessage(MSG_OPTIONS_UNUSABLE, what, sizeof what, size);
  Tell(err, OptionsFileName(line, name), what);
  return EXIT_STATUS_FAILED;
}

// Writes the chart file to a temporary file and copies it to `out`.
int ExportToOutput(const CommandLine* line, LONG width, LONG height, FILE* out, FILE* err) {
  char name[CCHMAXSTAGENAME];
  bool made = DosCreateTempFile(name, sizeof name) == NO_ERROR;
  int error = errno;
  bool written = made && WriteChartFile(hab, name, line->format, width, height, options.bitmapDpi,
                                        line->title ? line->title : "");
  FAILURE failure{};
  if (!written && made) {
    QueryFailure(&failure);
    error = failure.systemError;
  }
  if (written) {
    std::fflush(out);
    written = DosCopyFileTo(name, static_cast<HFILE>(fileno(out))) == NO_ERROR;
    error = errno;
  }
  if (made) DosDelete(name);
  if (failure.reason == FAILURE_STOPPED) DosExitBySignal(failure.systemError);
  if (written) return EXIT_STATUS_OK;
  char what[300];
  FormatTableMessage(MSG_WRITE_ERROR, what, sizeof what, std::strerror(error));
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}

// Tells how many points the logarithmic axes left out, when they left any.
void TellPointsLeftOut(FILE* err) {
  LONG count = CountPointsLeftOut();
  if (count == 0) return;
  char what[200];
  FormatTableMessage(MSG_POINTS_LEFT_OUT, what, sizeof what, static_cast<long>(count));
  Tell(err, nullptr, what);
}

int Export(const CommandLine* line, const FilesLoad& load, FILE* out, FILE* err) {
  LONG width = 0, height = 0;
  int fault = 0;
  if (!ComputeChartFileSize(line->format, options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width,
                            &height, &fault))
    return TellImpossibleSize(line, fault, err);
  if (!TellFilesLoad(line, load, err)) return EXIT_STATUS_FAILED;
  ApplyCommandSettings(line);
  TellPointsLeftOut(err);
  if (std::strcmp(line->outputName, "-") == 0) return ExportToOutput(line, width, height, out, err);
  if (!WriteChartFile(hab, line->outputName, line->format, width, height, options.bitmapDpi, line->title)) {
    FAILURE failure;
    QueryFailure(&failure);
    if (failure.reason == FAILURE_STOPPED) DosExitBySignal(failure.systemError);
    char what[300];
    FormatTableMessage(MSG_NOT_WRITTEN, what, sizeof what, std::strerror(failure.systemError));
    Tell(err, line->outputName, what);
    return EXIT_STATUS_FAILED;
  }
  return EXIT_STATUS_OK;
}

// Prints as File, Print does; a print that fails says why, as its message box would.
int Print(const CommandLine* line, const FilesLoad& load, FILE* err) {
  if (!TellFilesLoad(line, load, err)) return EXIT_STATUS_FAILED;
  ApplyCommandSettings(line);
  TellPointsLeftOut(err);
  if (PrintChart(hab, line->printerName)) return EXIT_STATUS_OK;
  FAILURE failure;
  QueryFailure(&failure);
  char what[300];
  FormatFailure(&failure, what, sizeof what);
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}


// The input that an output of the command line would replace: a data file
// ("-": the file standard input reads, if it is one) or the options file;
// null for none.
const char* FindReplacedInput(const CommandLine* line, const char* outputName, char optionsName[OPTIONS_NAME_SIZE]) {
  if (std::strcmp(outputName, "-") == 0) return nullptr;
  for (int i = 0; i < line->fileCount; i++) {
    const char* input = std::strcmp(line->files[i], "-") == 0 ? "/dev/stdin" : line->files[i];
    if (DosIsSameFile(outputName, input)) return line->files[i];
  }
  const char* options = OptionsFileName(line, optionsName);
  return DosIsSameFile(outputName, options) ? options : nullptr;
}

// Refuses an output that would replace an input, as a wrong command line;
// 0 when there is none.
int RefuseReplacedInput(const CommandLine* line, const char* outputName, FILE* err) {
  char optionsName[OPTIONS_NAME_SIZE];
  const char* input = FindReplacedInput(line, outputName, optionsName);
  if (!input) return 0;
  char what[400];
  FormatTableMessage(MSG_OUTPUT_IS_INPUT, what, sizeof what, outputName, input);
  return TellUsageError(err, what);
}

// The chart of the loaded files, once the platform has started: the options
// file is read now, and the range of the loaded data replaces its axis
// range, as when the files load after it.
int DrawLoadedChart(const CommandLine* line, const FilesLoad& load, FILE* out, FILE* err) {
  int status = EXIT_STATUS_FAILED;
  SettingsFile settings;
  if (LoadCommandOptions(line, &settings, err)) {
    if (graphTable.dataLoaded) CopyDataRangeToOptions();
    if (!ApplySettingsFile(&settings)) {
      char name[OPTIONS_NAME_SIZE], what[300];
      FormatTableMessage(MSG_BAD_FONT, what, sizeof what, settings.line.fontName);
      Tell(err, SettingsFileName(line, name), what);
      return EXIT_STATUS_FAILED;
    }
    ApplyExportSize(line);
    // The fonts are known only now: a font that is not there is a wrong
    // command line all the same.
    if (line->fontName && !ChooseChartFontByName(line->fontName)) {
      char what[300];
      FormatTableMessage(MSG_BAD_FONT, what, sizeof what, line->fontName);
      return TellUsageError(err, what);
    }
    status = line->command == COMMAND_EXPORT ? Export(line, load, out, err) : Print(line, load, err);
  }
  return status;
}

// One chart of --each: the command line of its own run, with its file, its
// style and its output's name.
struct EachChart {
  const CommandLine* line;
  int file;
  char outputName[CCHMAXSTAGENAME];
  FILE* out;
  FILE* err;
};

// In a child of its own: the chart as its own run makes it; its exit
// status in the record's kind.
LONG DrawEachChart(PVOID argument, CHILDRECORD* record) {
  const EachChart& chart = *static_cast<const EachChart*>(argument);
  CommandLine one = *chart.line;
  one.each = 0;
  one.files = {chart.line->files[chart.file]};
  one.styles = {chart.line->styles[chart.file]};
  one.fileCount = 1;
  one.outputName = chart.outputName;
  FilesLoad load;
  EndFilesLoad(&one, &load);
  record->kind = DrawLoadedChart(&one, load, chart.out, chart.err);
  // The child ends without flushing its streams: what it told goes out now.
  std::fflush(chart.out);
  std::fflush(chart.err);
  return record->kind == EXIT_STATUS_OK;
}

// --each: the charts of the files made in children, as many at once as
// there are processors; a chart that fails is told under its file, and the
// run's status is the worst of theirs.
int DrawEach(const CommandLine* line, FILE* out, FILE* err) {
  std::vector<EachChart> charts(line->fileCount);
  std::vector<PVOID> arguments;
  std::set<std::string> names;
  for (int i = 0; i < line->fileCount; i++) {
    EachChart& chart = charts[i];
    chart = EachChart{line, i, "", out, err};
    if (!EachOutputName(line->outputName, line->files[i], chart.outputName, sizeof chart.outputName)) {
      Tell(err, line->files[i], std::strerror(ENAMETOOLONG));
      return EXIT_STATUS_FAILED;
    }
    if (int refused = RefuseReplacedInput(line, chart.outputName, err)) return refused;
    if (!names.insert(chart.outputName).second) {
      char what[300];
      FormatTableMessage(MSG_EACH_SAME_NAME, what, sizeof what, chart.outputName);
      Tell(err, line->files[i], what);
      return EXIT_STATUS_USAGE;
    }
    arguments.push_back(&chart);
  }
  ULONG processors = 1;
  DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &processors, sizeof processors);
  std::vector<CHILDRECORD> records(line->fileCount);
  DosRunInChildren(DrawEachChart, arguments.data(), static_cast<ULONG>(line->fileCount), processors, records.data());
  int status = EXIT_STATUS_OK;
  for (const CHILDRECORD& record : records)
    if (record.ended == CHILD_STOPPED) DosExitBySignal(record.signal);
  for (int i = 0; i < line->fileCount; i++) {
    const CHILDRECORD& record = records[i];
    int chartStatus = record.ended == CHILD_RETURNED ? static_cast<int>(record.kind) : EXIT_STATUS_FAILED;
    // A child that did not come back told nothing itself.
    if (record.ended != CHILD_RETURNED) Tell(err, line->files[i], std::strerror(record.error ? record.error : EIO));
    status = std::max(status, chartStatus);
  }
  return status;
}

// Long files load while the platform starts up; an output that would
// replace an input is refused first.
int DrawWithoutWindow(const CommandLine* line, FILE* out, FILE* err) {
  if (line->command == COMMAND_EXPORT && !line->each)
    if (int refused = RefuseReplacedInput(line, line->outputName, err)) return refused;
  PmUseHeadlessPlatform();
  FilesLoad load;
  // Tables are read by the main thread: the side load reads data files.
  int dataFiles = 0;
  while (dataFiles < line->fileCount && TableSeparatorFor(line->files[dataFiles], &line->table) == 0) dataFiles++;
  if (!line->each) BeginSideLoad(&load.side, line->files.data(), dataFiles);
  hab = WinInitialize(0);
  int status = EXIT_STATUS_OK;
  if (line->each) {
    status = DrawEach(line, out, err);
  } else {
    EndFilesLoad(line, &load);
    status = DrawLoadedChart(line, load, out, err);
  }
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

// The settings the command line gives, into --write-options' file ("-":
// standard output).
int WriteOptions(const CommandLine* line, FILE* out, FILE* err) {
  CommandLine written = *line;
  std::string text;
  if (!WriteSettings(&written, &text)) {
    ReportUsageError(&written, err);
    return EXIT_STATUS_USAGE;
  }
  if (std::strcmp(line->writeOptionsName, "-") == 0) return Answer(out, err, text);
  if (WriteSettingsText(line->writeOptionsName, text)) return EXIT_STATUS_OK;
  FAILURE failure;
  QueryFailure(&failure);
  char what[300];
  FormatTableMessage(MSG_NOT_WRITTEN, what, sizeof what, std::strerror(failure.systemError));
  Tell(err, line->writeOptionsName, what);
  return EXIT_STATUS_FAILED;
}

}  // namespace

void ReportUsageError(const CommandLine* line, FILE* err) { TellUsageError(err, line->error); }

int RunCommandLine(const CommandLine* line, FILE* out, FILE* err) {
  switch (line->command) {
    case COMMAND_HELP: return Answer(out, err, Text(MSG_USAGE));
    case COMMAND_VERSION: return Answer(out, err, std::string(programName) + " " + ZEKO_VERSION + "\n");
    case COMMAND_EXPORT:
    case COMMAND_PRINT: return DrawWithoutWindow(line, out, err);
    case COMMAND_WRITE_OPTIONS: return WriteOptions(line, out, err);
    default: return EXIT_STATUS_USAGE;
  }
}
