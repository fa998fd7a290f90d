// The command line's options, read by getopt_long, and the chart settings
// they give over the options file's.
#include "app/command_options.h"

#include <getopt.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/datafile.h"
#include "data/number_scan.h"
#include "dialogs/dialog_text.h"
#include "output/chart_file.h"
#include "persist/message.h"
#include "platform/dos/dos_file.h"
#include "resources/ids.h"

namespace {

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
  OPTION_LEGEND,
  OPTION_NO_LEGEND,
  OPTION_LOG,
  OPTION_CHART_TITLE,
  OPTION_WRITE_OPTIONS,
  OPTION_EACH,
  OPTION_SEPARATOR,
  OPTION_COLUMNS,
  OPTION_FOLLOW,
};

const option longOptions[] = {
    {"export", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, OPTION_FORMAT},
    {"size", required_argument, nullptr, OPTION_SIZE},
    {"dpi", required_argument, nullptr, OPTION_DPI},
    {"each", no_argument, nullptr, OPTION_EACH},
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
    {"legend", optional_argument, nullptr, OPTION_LEGEND},
    {"no-legend", no_argument, nullptr, OPTION_NO_LEGEND},
    {"log", required_argument, nullptr, OPTION_LOG},
    {"chart-title", required_argument, nullptr, OPTION_CHART_TITLE},
    {"write-options", required_argument, nullptr, OPTION_WRITE_OPTIONS},
    {"separator", required_argument, nullptr, OPTION_SEPARATOR},
    {"columns", required_argument, nullptr, OPTION_COLUMNS},
    {"follow", no_argument, nullptr, OPTION_FOLLOW},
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

// The words of the legend's corners and of the logarithmic axes.
struct ValueWord {
  const char* word;
  LONG value;
};
const ValueWord legendWords[] = {{"off", LEGEND_OFF},
                                 {"auto", LEGEND_AUTO},
                                 {"top-left", LEGEND_TOP_LEFT},
                                 {"top-right", LEGEND_TOP_RIGHT},
                                 {"bottom-left", LEGEND_BOTTOM_LEFT},
                                 {"bottom-right", LEGEND_BOTTOM_RIGHT}};
const ValueWord logWords[] = {{"none", 0}, {"x", LOG_X}, {"y", LOG_Y}, {"xy", LOG_X | LOG_Y}};

// The value of `word` in a table of words, in any case; false when none.
template <size_t N>
bool FindValueWord(const ValueWord (&words)[N], const char* word, LONG* value) {
  for (const ValueWord& w : words)
    if (strcasecmp(word, w.word) == 0) {
      *value = w.value;
      return true;
    }
  return false;
}

template <size_t N>
const char* WordOfValue(const ValueWord (&words)[N], LONG value) {
  for (const ValueWord& w : words)
    if (w.value == value) return w.word;
  return words[0].word;
}

// A legend's corner: any of its words but "off".
bool IsCornerWord(const char* word) {
  LONG corner;
  return FindValueWord(legendWords, word, &corner) && corner != LEGEND_OFF;
}

struct FormatWord {
  const char* word;
  int format;
};
const FormatWord formatWords[] = {
    {"bmp", CHART_FILE_BMP}, {"png", CHART_FILE_PNG}, {"pdf", CHART_FILE_PDF}, {"svg", CHART_FILE_SVG}};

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

// "WIDTHxHEIGHT", two numbers, and "px" after them for pixels.
bool ReadSize(const char* text, float* width, float* height, int* inPels) {
  const char* end;
  if (!ReadNumber(text, width, &end) || (*end != 'x' && *end != 'X') || !ReadNumber(end + 1, height, &end))
    return false;
  *inPels = strcasecmp(end, "px") == 0;
  return *end == '\0' || *inPels;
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

// The name of a style option: "--color", "--line" or "--marker".
const char* StyleOption(int answer) {
  return answer == OPTION_COLOR ? "--color" : answer == OPTION_LINE ? "--line" : "--marker";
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
    case OPTION_EACH: line->each = 1; return 1;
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
      if (!ReadSize(value, &line->width, &line->height, &line->sizeInPels)) return Refuse(line, MSG_BAD_SIZE, value);
      line->sizeGiven = 1;
      line->sizeText = value;
      return 1;
    case OPTION_DPI:
      if (!ReadWholeNumber(value, &line->dotsPerInch)) return Refuse(line, MSG_BAD_RESOLUTION, value);
      line->dpiGiven = 1;
      line->dpiText = value;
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
    case OPTION_LEGEND:
      if (!value) line->report.legend = LEGEND_AUTO;
      else if (!IsCornerWord(value) || !FindValueWord(legendWords, value, &line->report.legend))
        return Refuse(line, MSG_BAD_LEGEND, value);
      line->settingsGiven |= SETTING_LEGEND;
      return 1;
    case OPTION_NO_LEGEND:
      line->report.legend = LEGEND_OFF;
      line->settingsGiven |= SETTING_LEGEND;
      return 1;
    case OPTION_LOG:
      if (!FindValueWord(logWords, value, &line->report.logAxes)) return Refuse(line, MSG_BAD_LOG, value);
      line->settingsGiven |= SETTING_LOG;
      return 1;
    case OPTION_CHART_TITLE:
      line->report.titleOn = 1;
      line->report.chartTitle = const_cast<char*>(value);
      line->settingsGiven |= SETTING_CHART_TITLE;
      return 1;
    case OPTION_WRITE_OPTIONS: line->writeOptionsName = value; return 1;
    case OPTION_SEPARATOR:
      line->table.separator = TableSeparatorOfWord(value);
      return line->table.separator != 0 ? 1 : Refuse(line, MSG_BAD_SEPARATOR, value);
    case OPTION_COLUMNS:
      if (!IsTableColumnsText(value)) return Refuse(line, MSG_BAD_COLUMNS, value);
      std::snprintf(line->table.columns, sizeof line->table.columns, "%s", value);
      return 1;
    case OPTION_FOLLOW: line->follow = 1; return 1;
    case OPTION_FONT:
      line->fontName = value;  // read with the fonts, once the chart is drawn
      line->settingsGiven |= SETTING_FONT;
      return 1;
    default: {  // OPTION_COLOR, OPTION_LINE, OPTION_MARKER
      int kind = answer == OPTION_COLOR ? STYLE_COLOR : answer == OPTION_LINE ? STYLE_LINE : STYLE_MARKER;
      LONG* field = kind == STYLE_COLOR ? &style->color : kind == STYLE_LINE ? &style->lineType : &style->markerSymbol;
      if (FindStyleKeyword(kind, value, field)) return 1;
      return Refuse(line, MSG_BAD_STYLE, value, StyleOption(answer), StyleWords(kind).c_str());
    }
  }
}

// Whether --each's output pattern names a chart of its own for each of
// `fileCount` files: no standard output, "%n" in it unless there is one
// file, and no "%" but in "%n" and "%%".
bool ReadEachPattern(const char* pattern, int fileCount) {
  if (std::strcmp(pattern, "-") == 0) return false;
  bool named = false;
  for (const char* at = std::strchr(pattern, '%'); at; at = std::strchr(at + 2, '%')) {
    if (at[1] != 'n' && at[1] != '%') return false;
    named = named || at[1] == 'n';
  }
  return named || fileCount == 1;
}

void AddFile(CommandLine* line, const char* fileName, const GraphStyle& style, const char** trailingStyle) {
  *trailingStyle = nullptr;
  line->files.push_back(fileName);
  line->styles.push_back(style);
  line->fileCount++;
}

}  // namespace

int ParseCommandLine(int argc, char** argv, CommandLine* line) {
  *line = CommandLine{};
  line->command = COMMAND_WINDOW;
  GraphStyle style{STYLE_NOT_GIVEN, STYLE_NOT_GIVEN, STYLE_NOT_GIVEN};
  const char* trailingStyle = nullptr;  // a style option with no file after it
  opterr = 0;
  optind = 0;  // starts getopt afresh, for every command line read
  // A --legend without "=" takes its corner from the next argument when
  // that is a corner's word.
  bool legendWithoutCorner = false;
  for (;;) {
    // The argument this call reads: a short option group goes on where the
    // last call left it, without moving optind.
    int reading = std::max(optind, 1);
    int answer = getopt_long(argc, argv, shortOptions, longOptions, nullptr);
    if (answer == -1) break;
    bool cornerAwaited = legendWithoutCorner;
    legendWithoutCorner = answer == OPTION_LEGEND && !optarg;
    if (answer == 1 && cornerAwaited && IsCornerWord(optarg)) {
      FindValueWord(legendWords, optarg, &line->report.legend);
      continue;
    }
    if (answer == 1) {
      AddFile(line, optarg, style, &trailingStyle);
      continue;
    }
    if (answer == '?' || answer == ':') return RefuseOption(line, answer, argv[reading]);
    if (!ReadOption(line, answer, optarg, &style)) return 0;
    if (line->command == COMMAND_HELP || line->command == COMMAND_VERSION) return 1;
    if (answer == OPTION_COLOR || answer == OPTION_LINE || answer == OPTION_MARKER) trailingStyle = StyleOption(answer);
  }
  for (int i = optind; i < argc; i++) AddFile(line, argv[i], style, &trailingStyle);

  if (line->outputName && line->printGiven) return Refuse(line, MSG_EXPORT_AND_PRINT);
  if (line->writeOptionsName) {
    if (line->outputName || line->printGiven || line->fileCount || line->optionsName || line->title ||
        line->printerName || line->format || line->each)
      return Refuse(line, MSG_WRITE_OPTIONS_ALONE);
    line->command = COMMAND_WRITE_OPTIONS;
    return 1;
  }
  line->command = line->outputName ? COMMAND_EXPORT : line->printGiven ? COMMAND_PRINT : COMMAND_WINDOW;
  if ((line->sizeGiven || line->dpiGiven || line->format || line->title) && line->command != COMMAND_EXPORT)
    return Refuse(line, MSG_SIZE_WITHOUT_EXPORT);
  if (line->printerName && line->command != COMMAND_PRINT) return Refuse(line, MSG_PRINTER_WITHOUT_PRINT);
  bool styled = false;
  for (int i = 0; i < line->fileCount; i++)
    styled = styled || line->styles[i].color != STYLE_NOT_GIVEN || line->styles[i].lineType != STYLE_NOT_GIVEN ||
             line->styles[i].markerSymbol != STYLE_NOT_GIVEN;
  if ((line->settingsGiven || line->optionsName || styled || trailingStyle) && line->command == COMMAND_WINDOW)
    return Refuse(line, MSG_SETTINGS_WITHOUT_OUTPUT);
  if (trailingStyle) return Refuse(line, MSG_STYLE_AFTER_FILES, trailingStyle);
  int streams = 0;
  for (int i = 0; i < line->fileCount; i++) streams += std::strcmp(line->files[i], "-") == 0;
  if (streams > 1) return Refuse(line, MSG_STANDARD_INPUT_TWICE);
  if (line->each && line->command != COMMAND_EXPORT) return Refuse(line, MSG_EACH_WITHOUT_EXPORT);
  if (line->follow && line->command != COMMAND_WINDOW) return Refuse(line, MSG_FOLLOW_WITHOUT_WINDOW);
  if (line->command == COMMAND_WINDOW) {
    // Without --follow further names are not used.
    if (line->fileCount > (line->follow ? MAX_GRAPHS : 1)) line->fileCount = line->follow ? MAX_GRAPHS : 1;
    return 1;
  }
  if (line->each && !ReadEachPattern(line->outputName, line->fileCount))
    return Refuse(line, MSG_EACH_PATTERN, line->outputName);
  if (line->command == COMMAND_EXPORT && !line->format) {
    line->format = ChartFileFormat(line->outputName);
    if (std::strcmp(line->outputName, "-") == 0) return Refuse(line, MSG_STANDARD_OUTPUT_FORMAT);
    if (!line->format) {
      FILESTATUS3 status;
      bool folder = DosQueryPathInfo(line->outputName, FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
                    (status.attrFile & FILE_DIRECTORY);
      return Refuse(line, folder ? MSG_OUTPUT_IS_FOLDER : MSG_UNKNOWN_FORMAT, line->outputName);
    }
  }
  if (line->fileCount == 0) return Refuse(line, MSG_NO_FILE);
  if (line->fileCount > MAX_GRAPHS && !line->each) return Refuse(line, MSG_TOO_MANY_FILES, MAX_GRAPHS);
  return 1;
}

// The command line's chart settings over the options and the report
// settings, for this run.
void ApplyCommandSettings(const CommandLine* line) {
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
  const ReportSettings& r = line->report;
  if (given & SETTING_LEGEND) reportSettings.legend = r.legend;
  if (given & SETTING_LOG) reportSettings.logAxes = r.logAxes;
  if (given & SETTING_CHART_TITLE) {
    reportSettings.titleOn = r.titleOn;
    free(reportSettings.chartTitle);
    reportSettings.chartTitle = r.chartTitle ? strdup(r.chartTitle) : nullptr;
  }
}

namespace {

// The smallest centimetres that make `pels` pixels at the export
// resolution, as the image sizes count them (the products of single-precision
// numbers in double); the pels themselves when the resolution is not usable,
// which the size check then tells.
float CentimetresOfPels(float pels) {
  double dpi = options.bitmapDpi;
  if (!(dpi > 0 && std::isfinite(dpi) && std::isfinite(pels))) return pels;
  float cm = static_cast<float>(pels * 2.54 / dpi);
  while (static_cast<double>(cm) * dpi / 2.54 < pels) cm = std::nextafter(cm, HUGE_VALF);
  return cm;
}

}  // namespace

void ApplyExportSize(const CommandLine* line) {
  if (line->dpiGiven) options.bitmapDpi = line->dotsPerInch;
  if (line->sizeGiven) {
    options.bitmapWidthCm = line->sizeInPels ? CentimetresOfPels(line->width) : line->width;
    options.bitmapHeightCm = line->sizeInPels ? CentimetresOfPels(line->height) : line->height;
  }
}

namespace {

// The keys of a settings file, in the order they are written: the option
// each reads as, and for a switch the option that "off" reads as.
struct SettingKey {
  const char* key;
  int option;
  int offOption;
};
const SettingKey settingKeys[] = {
    {"axes", OPTION_AXES, 0},
    {"x-axis", OPTION_X_AXIS, 0},
    {"y-axis", OPTION_Y_AXIS, 0},
    {"range", OPTION_RANGE, 0},
    {"frame", OPTION_FRAME, OPTION_NO_FRAME},
    {"thick-lines", OPTION_THICK_LINES, OPTION_NO_THICK_LINES},
    {"tick-labels", OPTION_TICK_LABELS, OPTION_NO_TICK_LABELS},
    {"marker-size", OPTION_MARKER_SIZE, 0},
    {"font", OPTION_FONT, 0},
    {"x-title", OPTION_X_TITLE, 0},
    {"y-title", OPTION_Y_TITLE, 0},
    {"size", OPTION_SIZE, 0},
    {"dpi", OPTION_DPI, 0},
    {"legend", OPTION_LEGEND, 0},
    {"log", OPTION_LOG, 0},
    {"chart-title", OPTION_CHART_TITLE, 0},
};

const ValueWord axesWords[] = {{"axes", OPTION_AXES}, {"box", OPTION_BOX}, {"none", OPTION_NO_AXES}};

// The shortest text of a number that reads back as the same number.
template <typename Number>
std::string NumberText(Number value) {
  std::string shortest;
  for (int digits = 1; digits <= 17; digits++) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    bool same = static_cast<Number>(std::strtod(text, nullptr)) == value;
    if (same && (shortest.empty() || std::strlen(text) < shortest.size())) shortest = text;
  }
  return shortest;
}

// Whether a setting's value is given: its bit, or the size, the resolution.
bool IsSettingGiven(const CommandLine* line, int option) {
  switch (option) {
    case OPTION_AXES: return line->settingsGiven & SETTING_AXES;
    case OPTION_X_AXIS: return line->settingsGiven & SETTING_X_AXIS;
    case OPTION_Y_AXIS: return line->settingsGiven & SETTING_Y_AXIS;
    case OPTION_RANGE: return line->settingsGiven & SETTING_RANGE;
    case OPTION_MARKER_SIZE: return line->settingsGiven & SETTING_MARKER_SIZE;
    case OPTION_FONT: return line->settingsGiven & SETTING_FONT;
    case OPTION_X_TITLE: return line->settingsGiven & SETTING_X_TITLE;
    case OPTION_Y_TITLE: return line->settingsGiven & SETTING_Y_TITLE;
    case OPTION_SIZE: return line->sizeGiven;
    case OPTION_DPI: return line->dpiGiven;
    case OPTION_LEGEND: return line->settingsGiven & SETTING_LEGEND;
    case OPTION_LOG: return line->settingsGiven & SETTING_LOG;
    case OPTION_CHART_TITLE: return line->settingsGiven & SETTING_CHART_TITLE;
    default:
      for (const Switch& s : switches)
        if (s.option == option) return line->settingsGiven & s.setting;
      return false;
  }
}

// The value of a given setting, as its key takes it.
std::string SettingValue(const CommandLine* line, const SettingKey& key) {
  const OptionsRecord& s = line->settings;
  switch (key.option) {
    case OPTION_AXES: return !s.drawAxes ? "none" : s.boxInsteadOfAxes ? "box" : "axes";
    case OPTION_X_AXIS:
    case OPTION_Y_AXIS:
      for (const AxisWord& a : axisWords)
        if (a.option == key.option && a.id == (key.option == OPTION_X_AXIS ? s.xAxisPosition : s.yAxisPosition))
          return a.word;
      return "";
    case OPTION_RANGE:
      return NumberText(s.xFrom) + ":" + NumberText(s.xTo) + ":" + NumberText(s.yFrom) + ":" + NumberText(s.yTo);
    case OPTION_MARKER_SIZE: return std::to_string(s.markerSize >> 16);
    case OPTION_FONT: return line->fontName;
    case OPTION_X_TITLE: return s.xAxisTitle;
    case OPTION_Y_TITLE: return s.yAxisTitle;
    case OPTION_SIZE: return line->sizeText;
    case OPTION_DPI: return NumberText(line->dotsPerInch);
    case OPTION_LEGEND: return WordOfValue(legendWords, line->report.legend);
    case OPTION_LOG: return WordOfValue(logWords, line->report.logAxes);
    case OPTION_CHART_TITLE: return line->report.chartTitle ? line->report.chartTitle : "";
    default:
      for (const Switch& sw : switches)
        if (sw.option == key.option) return s.*sw.field ? "on" : "off";
      return "";
  }
}

}  // namespace

int ReadSetting(CommandLine* line, const char* key, const char* value) {
  const SettingKey* found = nullptr;
  for (const SettingKey& k : settingKeys)
    if (std::strcmp(k.key, key) == 0) found = &k;
  if (!found) return Refuse(line, MSG_UNKNOWN_SETTING, key);
  GraphStyle unused{STYLE_NOT_GIVEN, STYLE_NOT_GIVEN, STYLE_NOT_GIVEN};
  LONG answer = found->option;
  if (found->offOption) {
    if (strcasecmp(value, "on") != 0 && strcasecmp(value, "off") != 0) return Refuse(line, MSG_BAD_SWITCH, value, key);
    answer = strcasecmp(value, "on") == 0 ? found->option : found->offOption;
  } else if (found->option == OPTION_AXES) {
    if (!FindValueWord(axesWords, value, &answer)) return Refuse(line, MSG_BAD_AXES, value);
  } else if (found->option == OPTION_LEGEND && strcasecmp(value, "off") == 0) {
    answer = OPTION_NO_LEGEND;
  } else if (found->option == OPTION_LEGEND && strcasecmp(value, "on") == 0) {
    value = nullptr;  // as --legend alone
  }
  return ReadOption(line, static_cast<int>(answer), value, &unused);
}

int WriteSettings(CommandLine* line, std::string* text) {
  *text = "# zeko settings: one key = value a line\n";
  for (const SettingKey& key : settingKeys) {
    if (!IsSettingGiven(line, key.option)) continue;
    std::string value = SettingValue(line, key);
    if (value.find_first_of("\r\n") != std::string::npos) return Refuse(line, MSG_SETTING_LINE_BREAK, key.key);
    *text += std::string(key.key) + " = " + value + "\n";
  }
  return 1;
}

int EachOutputName(const char* pattern, const char* fileName, char* name, size_t size) {
  const char* slash = std::strrchr(fileName, '/');
  std::string base = slash ? slash + 1 : fileName;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  std::string result;
  for (const char* at = pattern; *at; at++) {
    if (at[0] == '%' && (at[1] == 'n' || at[1] == '%')) {
      result += at[1] == 'n' ? base : "%";
      at++;
    } else {
      result += *at;
    }
  }
  if (result.size() >= size) return 0;
  std::memcpy(name, result.c_str(), result.size() + 1);
  return 1;
}
