// The command line: reading the options and the data files, the help and
// version texts, and the chart exported or printed without a window.
//
// Sections: texts · reading · the options file · pipes · the chart without a window.
#include "app/command_line.h"

#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <thread>

#include "data/datafile.h"
#include "data/number_scan.h"
#include "dialogs/dialog_text.h"
#include "output/chart_file.h"
#include "output/font.h"
#include "output/output_failure.h"
#include "output/print.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_file.h"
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

// The options that have no short form, numbered past every character.
enum {
  OPTION_SIZE = 256,
  OPTION_DPI,
  OPTION_FORMAT,
  OPTION_PRINT,
  OPTION_PRINTER,
  OPTION_OPTIONS,
  OPTION_TITLE,
  OPTION_X_TITLE,
  OPTION_Y_TITLE,
  OPTION_AXES,
  OPTION_BOX,
  OPTION_NO_AXES,
  OPTION_X_AXIS,
  OPTION_Y_AXIS,
  OPTION_RANGE,
  OPTION_FRAME,
  OPTION_NO_FRAME,
  OPTION_THICK_LINES,
  OPTION_NO_THICK_LINES,
  OPTION_TICK_LABELS,
  OPTION_NO_TICK_LABELS,
  OPTION_MARKER_SIZE,
  OPTION_FONT,
  OPTION_COLOR,
  OPTION_LINE,
  OPTION_MARKER,
};

const option longOptions[] = {
    {"export", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, OPTION_FORMAT},
    {"size", required_argument, nullptr, OPTION_SIZE},
    {"dpi", required_argument, nullptr, OPTION_DPI},
    {"print", no_argument, nullptr, OPTION_PRINT},
    {"printer", required_argument, nullptr, OPTION_PRINTER},
    {"options", required_argument, nullptr, OPTION_OPTIONS},
    {"title", required_argument, nullptr, OPTION_TITLE},
    {"x-title", required_argument, nullptr, OPTION_X_TITLE},
    {"y-title", required_argument, nullptr, OPTION_Y_TITLE},
    {"axes", no_argument, nullptr, OPTION_AXES},
    {"box", no_argument, nullptr, OPTION_BOX},
    {"no-axes", no_argument, nullptr, OPTION_NO_AXES},
    {"x-axis", required_argument, nullptr, OPTION_X_AXIS},
    {"y-axis", required_argument, nullptr, OPTION_Y_AXIS},
    {"range", required_argument, nullptr, OPTION_RANGE},
    {"frame", no_argument, nullptr, OPTION_FRAME},
    {"no-frame", no_argument, nullptr, OPTION_NO_FRAME},
    {"thick-lines", no_argument, nullptr, OPTION_THICK_LINES},
    {"no-thick-lines", no_argument, nullptr, OPTION_NO_THICK_LINES},
    {"tick-labels", no_argument, nullptr, OPTION_TICK_LABELS},
    {"no-tick-labels", no_argument, nullptr, OPTION_NO_TICK_LABELS},
    {"marker-size", required_argument, nullptr, OPTION_MARKER_SIZE},
    {"font", required_argument, nullptr, OPTION_FONT},
    {"color", required_argument, nullptr, OPTION_COLOR},
    {"line", required_argument, nullptr, OPTION_LINE},
    {"marker", required_argument, nullptr, OPTION_MARKER},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// Leading "-": files come back in their place among the options, as 1, so
// that a style reaches the files after it; ":": a missing argument is told
// apart from an unknown option.
const char shortOptions[] = "-:o:hV";

// The switches that an option turns on or off: the bit, the field and its value.
struct Switch {
  int option;
  unsigned setting;
  LONG OptionsRecord::*field;
  LONG value;
};
const Switch switches[] = {
    {OPTION_FRAME, SETTING_FRAME, &OptionsRecord::drawFrame, 1},
    {OPTION_NO_FRAME, SETTING_FRAME, &OptionsRecord::drawFrame, 0},
    {OPTION_THICK_LINES, SETTING_THICK_LINES, &OptionsRecord::thickLines, 1},
    {OPTION_NO_THICK_LINES, SETTING_THICK_LINES, &OptionsRecord::thickLines, 0},
    {OPTION_TICK_LABELS, SETTING_TICK_LABELS, &OptionsRecord::documentAxes, 1},
    {OPTION_NO_TICK_LABELS, SETTING_TICK_LABELS, &OptionsRecord::documentAxes, 0},
};

// The words of the two axis positions.
struct AxisWord {
  int option;
  const char* word;
  SHORT id;
};
const AxisWord axisWords[] = {
    {OPTION_X_AXIS, "down", ID_X_AXIS_DOWN},
    {OPTION_X_AXIS, "origin", ID_X_AXIS_ORIGIN},
    {OPTION_Y_AXIS, "left", ID_Y_AXIS_LEFT},
    {OPTION_Y_AXIS, "origin", ID_Y_AXIS_ORIGIN},
};

struct FormatWord {
  const char* word;
  int format;
};
const FormatWord formatWords[] = {
    {"bmp", CHART_FILE_BMP}, {"png", CHART_FILE_PNG}, {"pdf", CHART_FILE_PDF}, {"svg", CHART_FILE_SVG}};

constexpr long MARKER_SIZE_MAX = 1000;
constexpr long TEXT_POINTS_MAX = 1000;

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

// "X0:X1:Y0:Y1", four finite numbers, each pair of two different ones.
bool ReadRange(const char* text, double values[4]) {
  for (int i = 0; i < 4; i++) {
    size_t length = DecimalNumberLength(text, nullptr);
    if (length == 0) return false;
    values[i] = ReadNumberText(text);
    if (!std::isfinite(values[i])) return false;
    text += length;
    if (*text != (i < 3 ? ':' : '\0')) return false;
    text++;
  }
  return values[0] != values[1] && values[2] != values[3];
}

// A whole number from 0 to MARKER_SIZE_MAX, digits only.
bool ReadMarkerSize(const char* text, long* size) {
  if (text[0] == '\0' || std::strspn(text, "0123456789") != std::strlen(text) || std::strlen(text) > 4) return false;
  *size = std::strtol(text, nullptr, 10);
  return *size <= MARKER_SIZE_MAX;
}

int Refuse(CommandLine* line, ULONG id, ...) {
  va_list arguments;
  va_start(arguments, id);
  FormatTableMessageList(id, line->error, sizeof line->error, arguments);
  va_end(arguments);
  return 0;
}

// The keywords of a style, for its message: "WHITE, BLACK, ...".
std::string StyleWords(int style) {
  std::string words;
  for (size_t i = 0; const char* word = StyleKeywordAt(style, i); i++) words += (i ? ", " : "") + std::string(word);
  return words;
}

// The long option that `argument` ("--name" or "--name=value") names in
// full or as an abbreviation of one option only; null otherwise, with
// *ambiguous telling whether it began more than one.
const option* FindLongOption(const char* argument, bool* ambiguous) {
  std::string name(argument + 2, std::strcspn(argument + 2, "="));
  const option* found = nullptr;
  int count = 0;
  for (const option* o = longOptions; o->name; o++) {
    if (name == o->name) return o;
    if (!name.empty() && std::strncmp(o->name, name.c_str(), name.size()) == 0) {
      found = o;
      count++;
    }
  }
  *ambiguous = count > 1;
  return count == 1 ? found : nullptr;
}

// What getopt_long refused in `argument`, the argument it was reading.
int RefuseOption(CommandLine* line, int answer, const char* argument) {
  bool longForm = std::strncmp(argument, "--", 2) == 0;
  if (!longForm) {
    char name[3] = {'-', static_cast<char>(optopt), '\0'};
    return answer == ':' ? Refuse(line, MSG_MISSING_ARGUMENT, name) : Refuse(line, MSG_INVALID_OPTION, optopt);
  }
  bool ambiguous = false;
  const option* found = FindLongOption(argument, &ambiguous);
  if (!found) return Refuse(line, ambiguous ? MSG_AMBIGUOUS_OPTION : MSG_UNKNOWN_OPTION, argument);
  std::string name = std::string("--") + found->name;
  return Refuse(line, answer == ':' ? MSG_MISSING_ARGUMENT : MSG_EXTRA_ARGUMENT, name.c_str());
}

// One option and its value. Returns 1, or 0 with the error set.
int ReadOption(CommandLine* line, int answer, const char* value, GraphStyle* style) {
  for (const Switch& s : switches)
    if (s.option == answer) {
      line->settings.*s.field = s.value;
      line->settingsGiven |= s.setting;
      return 1;
    }
  switch (answer) {
    case 'o': line->outputName = value; return 1;
    case OPTION_PRINT: line->printGiven = 1; return 1;
    case OPTION_PRINTER: line->printerName = value; return 1;
    case OPTION_OPTIONS: line->optionsName = value; return 1;
    case OPTION_TITLE: line->title = value; return 1;
    case 'h': line->command = COMMAND_HELP; return 1;
    case 'V': line->command = COMMAND_VERSION; return 1;
    case OPTION_FORMAT:
      for (const FormatWord& f : formatWords)
        if (strcasecmp(value, f.word) == 0) {
          line->format = f.format;
          return 1;
        }
      return Refuse(line, MSG_BAD_FORMAT, value);
    case OPTION_SIZE:
      if (!ReadSize(value, &line->widthCm, &line->heightCm)) return Refuse(line, MSG_BAD_SIZE, value);
      line->sizeGiven = 1;
      return 1;
    case OPTION_DPI:
      if (!ReadWholeNumber(value, &line->dotsPerInch)) return Refuse(line, MSG_BAD_RESOLUTION, value);
      line->dpiGiven = 1;
      return 1;
    case OPTION_X_TITLE:
      line->settings.xAxisTitle = const_cast<char*>(value);
      line->settingsGiven |= SETTING_X_TITLE;
      return 1;
    case OPTION_Y_TITLE:
      line->settings.yAxisTitle = const_cast<char*>(value);
      line->settingsGiven |= SETTING_Y_TITLE;
      return 1;
    case OPTION_AXES:
    case OPTION_BOX:
    case OPTION_NO_AXES:
      line->settings.drawAxes = answer != OPTION_NO_AXES;
      line->settings.boxInsteadOfAxes = answer == OPTION_BOX;
      line->settingsGiven |= SETTING_AXES;
      return 1;
    case OPTION_X_AXIS:
    case OPTION_Y_AXIS:
      for (const AxisWord& a : axisWords)
        if (a.option == answer && strcasecmp(value, a.word) == 0) {
          (answer == OPTION_X_AXIS ? line->settings.xAxisPosition : line->settings.yAxisPosition) = a.id;
          line->settingsGiven |= answer == OPTION_X_AXIS ? SETTING_X_AXIS : SETTING_Y_AXIS;
          return 1;
        }
      return Refuse(line, answer == OPTION_X_AXIS ? MSG_BAD_X_AXIS : MSG_BAD_Y_AXIS, value);
    case OPTION_RANGE: {
      double values[4];
      if (!ReadRange(value, values)) return Refuse(line, MSG_BAD_RANGE, value);
      line->settings.useNewAxesValues = 1;
      line->settings.xFrom = values[0];
      line->settings.xTo = values[1];
      line->settings.yFrom = values[2];
      line->settings.yTo = values[3];
      line->settingsGiven |= SETTING_RANGE;
      return 1;
    }
    case OPTION_MARKER_SIZE: {
      long size;
      if (!ReadMarkerSize(value, &size)) return Refuse(line, MSG_BAD_MARKER_SIZE, value, MARKER_SIZE_MAX);
      line->settings.markerSize = static_cast<FIXED>(size << 16);
      line->settingsGiven |= SETTING_MARKER_SIZE;
      return 1;
    }
    case OPTION_FONT:
      line->fontName = value;  // read with the fonts, once the chart is drawn
      line->settingsGiven |= SETTING_FONT;
      return 1;
    default: {  // OPTION_COLOR, OPTION_LINE, OPTION_MARKER
      int kind = answer == OPTION_COLOR ? STYLE_COLOR : answer == OPTION_LINE ? STYLE_LINE : STYLE_MARKER;
      LONG* field = kind == STYLE_COLOR ? &style->color : kind == STYLE_LINE ? &style->lineType : &style->markerSymbol;
      if (FindStyleKeyword(kind, value, field)) return 1;
      const char* name = kind == STYLE_COLOR ? "--color" : kind == STYLE_LINE ? "--line" : "--marker";
      return Refuse(line, MSG_BAD_STYLE, value, name, StyleWords(kind).c_str());
    }
  }
}

void AddFile(CommandLine* line, const char* fileName, const GraphStyle& style) {
  if (line->fileCount < MAX_GRAPHS) {
    line->files[line->fileCount] = fileName;
    line->styles[line->fileCount] = style;
  }
  line->fileCount++;
}

// ---- the options file -------------------------------------------------------

// Why the options just read cannot make this run's chart, in words, for the
// fields the command line did not give itself; false when they can.
bool FindOptionsProblem(const CommandLine* line, char* what, size_t size) {
  const OptionsRecord& o = options;
  struct Flag {
    const char* name;
    LONG value;
  };
  const Flag flags[] = {{"Use new axes values", o.useNewAxesValues}, {"Draw axes", o.drawAxes},
                        {"Box instead of axes", o.boxInsteadOfAxes}, {"Draw frame", o.drawFrame},
                        {"Line width thick", o.thickLines},          {"Document axes", o.documentAxes},
                        {"Center Horizontally", o.centerHorizontally}, {"Center Vertically", o.centerVertically},
                        {"font chosen", o.fontChosen}};
  for (const Flag& flag : flags)
    if (flag.value != 0 && flag.value != 1) {
      FormatTableMessage(MSG_OPTION_FLAG, what, size, flag.name, static_cast<long>(flag.value));
      return true;
    }
  if (o.xAxisPosition != ID_X_AXIS_DOWN && o.xAxisPosition != ID_X_AXIS_ORIGIN)
    FormatTableMessage(MSG_OPTION_X_AXIS, what, size, o.xAxisPosition);
  else if (o.yAxisPosition != ID_Y_AXIS_LEFT && o.yAxisPosition != ID_Y_AXIS_ORIGIN)
    FormatTableMessage(MSG_OPTION_Y_AXIS, what, size, o.yAxisPosition);
  else if (!(line->settingsGiven & SETTING_MARKER_SIZE) && (o.markerSize < 0 || o.markerSize > (MARKER_SIZE_MAX << 16)))
    FormatTableMessage(MSG_OPTION_MARKER_SIZE, what, size, o.markerSize / 65536.0);
  else if (!(line->settingsGiven & SETTING_FONT) && (o.textPointSize <= 0 || o.textPointSize > (TEXT_POINTS_MAX << 16)))
    FormatTableMessage(MSG_OPTION_TEXT_SIZE, what, size, o.textPointSize / 65536.0);
  else if (!(line->settingsGiven & SETTING_FONT) &&
           strnlen(fontAttrs.szFacename, sizeof fontAttrs.szFacename) == sizeof fontAttrs.szFacename)
    FormatTableMessage(MSG_OPTION_FONT_NAME, what, size);
  else if (!(line->settingsGiven & SETTING_RANGE) && o.useNewAxesValues &&
           !(std::isfinite(o.xFrom) && std::isfinite(o.xTo) && std::isfinite(o.yFrom) && std::isfinite(o.yTo)))
    FormatTableMessage(MSG_OPTION_AXES_VALUES, what, size, o.xFrom, o.xTo, o.yFrom, o.yTo);
  else if (line->command == COMMAND_PRINT &&
           !(o.printWidthCm > 0 && o.printHeightCm > 0 && std::isfinite(o.printWidthCm) &&
             std::isfinite(o.printHeightCm) && std::isfinite(o.printMarginLeftCm) &&
             std::isfinite(o.printMarginTopCm)))
    FormatTableMessage(MSG_OPTION_PRINT_SIZE, what, size, static_cast<double>(o.printWidthCm),
                  static_cast<double>(o.printHeightCm), static_cast<double>(o.printMarginLeftCm),
                  static_cast<double>(o.printMarginTopCm));
  else
    return false;
  return true;
}

constexpr LONG OPTIONS_NAME_SIZE = 60;

// The options file of the run: --options', else zeko.ini (into `buffer`).
const char* OptionsFileName(const CommandLine* line, char buffer[OPTIONS_NAME_SIZE]) {
  if (line->optionsName) return line->optionsName;
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, OPTIONS_NAME_SIZE, buffer);
  return buffer;
}

// Reads the options file (--options', else zeko.ini of the current folder)
// and tells why one that is there cannot be used. zeko.ini may be missing;
// a file that --options names may not.
int LoadCommandOptions(const CommandLine* line, FILE* err) {
  char name[OPTIONS_NAME_SIZE];
  const char* fileName = OptionsFileName(line, name);
  int outcome = LoadChartOptionsFrom(fileName);
  int error = errno;
  char what[300];
  switch (outcome) {
    case OPTIONS_MISSING:
      if (!line->optionsName) return 1;
      std::snprintf(what, sizeof what, "%s", std::strerror(ENOENT));
      break;
    case OPTIONS_NOT_OPENED: std::snprintf(what, sizeof what, "%s", std::strerror(error)); break;
    case OPTIONS_NOT_REGULAR: std::snprintf(what, sizeof what, "%s", Text(MSG_NOT_REGULAR).c_str()); break;
    case OPTIONS_FOREIGN: std::snprintf(what, sizeof what, "%s", Text(MSG_NOT_OPTIONS_FILE).c_str()); break;
    default: {
      char problem[200];
      if (!FindOptionsProblem(line, problem, sizeof problem)) {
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
    }
  }
  Tell(err, fileName, what);
  return 0;
}

// ---- pipes --------------------------------------------------------------------

// A new empty file in the temporary folder, its name in `name`; -1 when none
// can be made.
int MakeTemporaryFile(std::string* name) {
  const char* folder = std::getenv("TMPDIR");
  *name = std::string(folder && *folder ? folder : "/tmp") + "/zeko-XXXXXX";
  return mkstemp(name->data());
}

// Copies everything from `from` to `to`; false on a failure, with errno set.
bool CopyAll(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Whether a data file is a stream: standard input ("-"), a pipe or a
// character device such as /dev/stdin on a pipe.
bool IsStream(const char* fileName) {
  struct stat status;
  return std::strcmp(fileName, "-") == 0 ||
         (stat(fileName, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)));
}

// A stream kept in a temporary file, which the loader reads as a regular
// file (it reads its file twice). Empty when it cannot be kept; *error then
// tells why.
std::string KeepStream(const char* fileName, int* error) {
  bool standardInput = std::strcmp(fileName, "-") == 0;
  int stream = standardInput ? STDIN_FILENO : open(fileName, O_RDONLY);
  std::string name;
  int file = stream < 0 ? -1 : MakeTemporaryFile(&name);
  if (file < 0) {
    *error = errno;
    if (stream >= 0 && !standardInput) close(stream);
    return "";
  }
  bool copied = CopyAll(stream, file);
  *error = errno;
  if (!standardInput) close(stream);
  if (close(file) != 0 && copied) {
    copied = false;
    *error = errno;
  }
  if (copied) return name;
  unlink(name.c_str());
  return "";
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

// Loads one data file ("-": standard input) and gives its graph the
// command line's style; false with the reason when it does not load.
bool LoadFile(const char* fileName, const GraphStyle& style, char* reason, size_t size) {
  bool stream = IsStream(fileName);
  std::string kept;
  if (stream) {
    int error = 0;
    kept = KeepStream(fileName, &error);
    if (kept.empty()) {
      std::snprintf(reason, size, "%s", std::strerror(error));
      return false;
    }
  }
  const char* loaded = stream ? kept.c_str() : fileName;
  bool problem = FindFileProblem(loaded, reason, size);
  bool done = !problem && LoadDataFile(loaded);
  if (stream) unlink(kept.c_str());
  if (problem) return false;
  if (!done) {
    ULONG message = QueryLoadFailure() == LOAD_NO_MEMORY ? MSG_NO_MEMORY_FOR_FILE : MSG_FILE_FORMAT;
    std::snprintf(reason, size, "%s", Text(message).c_str());
    return false;
  }
  GraphSlot& slot = graphTable.slots[graphTable.graphCount - 1];
  if (style.color != STYLE_NOT_GIVEN) slot.color = style.color;
  if (style.lineType != STYLE_NOT_GIVEN) slot.lineType = style.lineType;
  if (style.markerSymbol != STYLE_NOT_GIVEN) {
    slot.markerSymbol = style.markerSymbol;
    slot.markersOn = style.markerSymbol != 0;
  }
  return true;
}

// The load of the data files, run on a thread of its own while the platform
// starts up when they are long: the files in order up to the first that does not load, which
// is told only when the chart needs the files, as if they loaded then.
struct FilesLoad {
  std::thread thread;
  int failedFile = -1;  // the index of the file that did not load, -1 when all did
  char reason[300] = "";
};

void LoadFilesInOrder(const CommandLine* line, FilesLoad* load) {
  for (int i = 0; i < line->fileCount; i++) {
    if (LoadFile(line->files[i], line->styles[i], load->reason, sizeof load->reason)) continue;
    load->failedFile = i;
    return;
  }
}

// The bytes of the files that can be looked at (not standard input).
uint64_t FilesLength(const CommandLine* line) {
  uint64_t length = 0;
  for (int i = 0; i < line->fileCount; i++) {
    FILESTATUS3 status;
    if (DosQueryPathInfo(line->files[i], FIL_STANDARD, &status, sizeof status) == NO_ERROR) length += status.cbFile;
  }
  return length;
}

// Begins the load of files long enough to be worth a thread; without a
// thread to be had it waits for the start-up as a short one does.
void BeginFilesLoad(const CommandLine* line, FilesLoad* load) {
  if (FilesLength(line) < LOAD_BESIDE_MIN) return;
  try {
    load->thread = std::thread(LoadFilesInOrder, line, load);
  } catch (...) {  // no thread, or no memory for its start
  }
}

// Waits for the load begun, or loads the files now.
void EndFilesLoad(const CommandLine* line, FilesLoad* load) {
  if (load->thread.joinable()) load->thread.join();
  else LoadFilesInOrder(line, load);
}

// Tells the file that did not load; 1 when all did.
int TellFilesLoad(const CommandLine* line, const FilesLoad& load, FILE* err) {
  if (load.failedFile < 0) return 1;
  Tell(err, line->files[load.failedFile], load.reason);
  return 0;
}

// The command line's chart settings over the options, for this run.
void ApplySettings(const CommandLine* line) {
  const OptionsRecord& s = line->settings;
  unsigned given = line->settingsGiven;
  if (given & SETTING_AXES) {
    options.drawAxes = s.drawAxes;
    options.boxInsteadOfAxes = s.boxInsteadOfAxes;
  }
  if (given & SETTING_X_AXIS) options.xAxisPosition = s.xAxisPosition;
  if (given & SETTING_Y_AXIS) options.yAxisPosition = s.yAxisPosition;
  if (given & SETTING_RANGE) {
    options.useNewAxesValues = 1;
    options.xFrom = s.xFrom;
    options.xTo = s.xTo;
    options.yFrom = s.yFrom;
    options.yTo = s.yTo;
  }
  for (const Switch& sw : switches)
    if (given & sw.setting) options.*sw.field = s.*sw.field;
  if (given & SETTING_MARKER_SIZE) options.markerSize = s.markerSize;
  if (given & SETTING_X_TITLE) {
    free(options.xAxisTitle);
    options.xAxisTitle = strdup(s.xAxisTitle);
  }
  if (given & SETTING_Y_TITLE) {
    free(options.yAxisTitle);
    options.yAxisTitle = strdup(s.yAxisTitle);
  }
}

// Tells that the size is not possible, naming the file whose values they are.
void TellImpossibleSize(const char* fileName, int format, FILE* err) {
  char what[300];
  double widthCm = options.bitmapWidthCm, heightCm = options.bitmapHeightCm;
  ULONG id = format == CHART_FILE_BMP || format == CHART_FILE_PNG ? MSG_BITMAP_SIZE : MSG_PAGE_SIZE;
  std::snprintf(what, sizeof what, "%s (%g x %g cm at %g dpi)", Text(id).c_str(), widthCm, heightCm,
                static_cast<double>(options.bitmapDpi));
  Tell(err, fileName, what);
}

// Writes the chart file to a temporary file and copies it to `out`.
int ExportToOutput(const CommandLine* line, LONG width, LONG height, FILE* out, FILE* err) {
  std::string name;
  int file = MakeTemporaryFile(&name);
  int error = errno;
  if (file >= 0) close(file);
  bool written = file >= 0 && WriteChartFile(hab, name.c_str(), line->format, width, height, options.bitmapDpi,
                                             line->title ? line->title : "");
  if (!written && file >= 0) {
    OutputFailure failure;
    QueryOutputFailure(&failure, nullptr, 0);
    error = failure.error;
  }
  if (written) {
    std::fflush(out);
    int kept = open(name.c_str(), O_RDONLY);
    written = kept >= 0 && CopyAll(kept, fileno(out));
    error = errno;
    if (kept >= 0) close(kept);
  }
  if (file >= 0) unlink(name.c_str());
  if (written) return EXIT_STATUS_OK;
  char what[300];
  FormatTableMessage(MSG_WRITE_ERROR, what, sizeof what, std::strerror(error));
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}

int Export(const CommandLine* line, const FilesLoad& load, FILE* out, FILE* err) {
  LONG width = 0, height = 0;
  if (!ComputeChartFileSize(line->format, options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width,
                            &height)) {
    // Values that all came from the options file are its fault.
    char name[OPTIONS_NAME_SIZE];
    bool fromFile = !line->sizeGiven && !line->dpiGiven;
    TellImpossibleSize(fromFile ? OptionsFileName(line, name) : line->outputName, line->format, err);
    return EXIT_STATUS_FAILED;
  }
  if (!TellFilesLoad(line, load, err)) return EXIT_STATUS_FAILED;
  ApplySettings(line);
  if (std::strcmp(line->outputName, "-") == 0) return ExportToOutput(line, width, height, out, err);
  if (!WriteChartFile(hab, line->outputName, line->format, width, height, options.bitmapDpi, line->title)) {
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
int Print(const CommandLine* line, const FilesLoad& load, FILE* err) {
  if (!TellFilesLoad(line, load, err)) return EXIT_STATUS_FAILED;
  ApplySettings(line);
  if (PrintChart(hab, line->printerName)) return EXIT_STATUS_OK;
  char what[300];
  QueryOutputFailure(nullptr, what, sizeof what);
  Tell(err, nullptr, what);
  return EXIT_STATUS_FAILED;
}

// Long files load while the platform starts up; the options file is read
// once they have, and the range of the loaded data replaces its axis range,
// as when the files load after it.
int DrawWithoutWindow(const CommandLine* line, FILE* out, FILE* err) {
  PmUseHeadlessPlatform();
  FilesLoad load;
  BeginFilesLoad(line, &load);
  hab = WinInitialize(0);
  EndFilesLoad(line, &load);
  int status = EXIT_STATUS_FAILED;
  if (LoadCommandOptions(line, err)) {
    if (graphTable.dataLoaded) CopyDataRangeToOptions();
    if (line->sizeGiven) {
      options.bitmapWidthCm = line->widthCm;
      options.bitmapHeightCm = line->heightCm;
    }
    if (line->dpiGiven) options.bitmapDpi = line->dotsPerInch;
    // The fonts are known only now: a font that is not there is a wrong
    // command line all the same.
    if (line->fontName && !ChooseChartFontByName(line->fontName)) {
      char what[300];
      FormatTableMessage(MSG_BAD_FONT, what, sizeof what, line->fontName);
      Tell(err, nullptr, what);
      std::fprintf(err, "%s\n", Text(MSG_HELP_HINT).c_str());
      WinTerminate(hab);
      return EXIT_STATUS_USAGE;
    }
    status = line->command == COMMAND_EXPORT ? Export(line, load, out, err) : Print(line, load, err);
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

}  // namespace

int ParseCommandLine(int argc, char** argv, CommandLine* line) {
  memset(line, 0, sizeof *line);
  line->command = COMMAND_WINDOW;
  GraphStyle style{STYLE_NOT_GIVEN, STYLE_NOT_GIVEN, STYLE_NOT_GIVEN};
  opterr = 0;
  optind = 0;  // starts getopt afresh, for every command line read
  for (;;) {
    // The argument this call reads: a short option group goes on where the
    // last call left it, without moving optind.
    int reading = std::max(optind, 1);
    int answer = getopt_long(argc, argv, shortOptions, longOptions, nullptr);
    if (answer == -1) break;
    if (answer == 1) {
      AddFile(line, optarg, style);
      continue;
    }
    if (answer == '?' || answer == ':') return RefuseOption(line, answer, argv[reading]);
    if (!ReadOption(line, answer, optarg, &style)) return 0;
    if (line->command == COMMAND_HELP || line->command == COMMAND_VERSION) return 1;
  }
  for (int i = optind; i < argc; i++) AddFile(line, argv[i], style);

  if (line->outputName && line->printGiven) return Refuse(line, MSG_EXPORT_AND_PRINT);
  line->command = line->outputName ? COMMAND_EXPORT : line->printGiven ? COMMAND_PRINT : COMMAND_WINDOW;
  if ((line->sizeGiven || line->dpiGiven || line->format || line->title) && line->command != COMMAND_EXPORT)
    return Refuse(line, MSG_SIZE_WITHOUT_EXPORT);
  if (line->printerName && line->command != COMMAND_PRINT) return Refuse(line, MSG_PRINTER_WITHOUT_PRINT);
  bool styled = false;
  for (int i = 0; i < std::min(line->fileCount, MAX_GRAPHS); i++)
    styled = styled || line->styles[i].color != STYLE_NOT_GIVEN || line->styles[i].lineType != STYLE_NOT_GIVEN ||
             line->styles[i].markerSymbol != STYLE_NOT_GIVEN;
  if ((line->settingsGiven || line->optionsName || styled) && line->command == COMMAND_WINDOW)
    return Refuse(line, MSG_SETTINGS_WITHOUT_OUTPUT);
  if (line->command == COMMAND_WINDOW) {
    if (line->fileCount > 1) line->fileCount = 1;  // further names are not used
    return 1;
  }
  if (line->command == COMMAND_EXPORT && !line->format) {
    line->format = ChartFileFormat(line->outputName);
    if (!line->format) return Refuse(line, MSG_UNKNOWN_FORMAT, line->outputName);
  }
  if (line->fileCount == 0) return Refuse(line, MSG_NO_FILE);
  if (line->fileCount > MAX_GRAPHS) return Refuse(line, MSG_TOO_MANY_FILES, MAX_GRAPHS);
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
    case COMMAND_PRINT: return DrawWithoutWindow(line, out, err);
    default: return EXIT_STATUS_USAGE;
  }
}
