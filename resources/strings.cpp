// The string table and the message table.
#include "platform/win/win_resource.h"
#include "resources/ids.h"
#include "resources/resources.h"

const RESTEXT programStrings[] = {
    {IDS_TITLE, "ZEKO 1.2"},         // window title
    {IDS_DATA_PATTERN, "*.ZKO"},     // data file pattern of the Open dialog
    {IDS_X_TITLE, ""},               // default x-axis title
    {IDS_Y_TITLE, ""},               // default y-axis title
    {IDS_HELP_LIBRARY, "zeko.hlp"},  // help library
    {IDS_HELP_TITLE, "Zeko Help"},   // help window title
    {IDS_OPTIONS_FILE, "zeko.ini"},  // options file
    {IDS_SETTINGS_FILE, "zeko.conf"},  // settings file
};
const ULONG programStringCount = sizeof programStrings / sizeof programStrings[0];

const RESTEXT programMessages[] = {
    {MSG_FILE_FORMAT, "The file format was not recognized."},
    {MSG_LOSE_CHANGES, "Do you want to loose all changes?"},
    {MSG_HELP_MANAGER_FAILED, "Failed to load help manager."},
    {MSG_STRING_FAILED, "Failed to load string."},
    {MSG_PANEL_FAILED, "Failed to display help panel."},
    {MSG_NO_TUTORIAL, "This application still doesn't offer any tutorial."},
    {MSG_BITMAP_SAVED, "A %dx%d bitmap has been saved."},
    {MSG_FILE_EXISTS, "This file already exists. Do you want to overwrite it?"},
    {MSG_BITMAP_SIZE, "This bitmap size is not possible. Check size and dpi."},
    {MSG_PRINT_NO_ANSWER, "The print service is not running or does not answer."},
    {MSG_PRINT_NO_PRINTER, "There is no default printer to print on."},
    {MSG_PRINT_REFUSED, "The printer %s did not accept the job."},
    {MSG_NOT_PERMITTED, "You may not write this file or its folder."},
    {MSG_NO_ROOM, "The disk is full or the file is larger than allowed."},
    {MSG_CANNOT_WRITE, "The file cannot be written: %s"},
    {MSG_PRINT_SERVICE_REFUSED, "The print service refused the request (%s)."},
    {MSG_PRINT_NO_SUCH_PRINTER, "The printer %s does not exist."},
    {MSG_PRINT_NO_MEMORY, "There is not enough memory to draw the page."},
    {MSG_STYLE_NOT_SAVED, "The style was not saved in the data file. %s"},
    {MSG_OPTIONS_NOT_SAVED, "The options were not saved. %s"},
    {MSG_POINTS_LEFT_OUT, "Points at or below zero left out of the logarithmic axes: %ld."},
    {MSG_PAGE_SAVED, "A %g x %g cm page has been saved."},
    // The command line's texts, on standard output and standard error.
    {MSG_USAGE,
     "Usage: zeko [FILE]\n"
     "  or:  zeko --follow [OPTION]... FILE...\n"
     "  or:  zeko --export OUTPUT [OPTION]... [[STYLE]... FILE...]... [-- FILE...]\n"
     "  or:  zeko --print [OPTION]... [[STYLE]... FILE...]... [-- FILE...]\n"
     "Draw line and marker charts from data files.\n"
     "\n"
     "Without an option, open the main window, with the chart of FILE when one is\n"
     "named. With --export or --print, draw the chart of up to 10 data files, one\n"
     "graph each, without a window and without a display, using the options of\n"
     "zeko.ini in the current folder; the options below set the chart for this run\n"
     "only. A FILE of - is standard input. Long options may be shortened.\n"
     "\n"
     "  -o, --export OUTPUT  write the chart into OUTPUT (- for standard output),\n"
     "                       replacing any file of that name; the name's end\n"
     "                       chooses the format: .bmp (the one-bit image of File,\n"
     "                       Export), .png (the page in colour), .pdf or .svg (a\n"
     "                       page of vectors)\n"
     "      --format FORMAT  bmp, png, pdf or svg, whatever the name\n"
     "      --size WxH       the export size in centimetres, such as 14x10, or in\n"
     "                       pixels, such as 800x600px (default: that of\n"
     "                       zeko.ini, else 14x10)\n"
     "      --dpi N          the resolution of an image in dots per inch (default:\n"
     "                       that of zeko.ini, else 300)\n"
     "      --title TEXT     the title of the document (default: OUTPUT's name)\n"
     "      --print          print the chart on the default printer, as File, Print\n"
     "      --printer NAME   print on the CUPS destination NAME instead\n"
     "      --options FILE   read the options from FILE instead of zeko.ini\n"
     "      --each           one chart of each FILE, in OUTPUT with %n replaced by the\n"
     "                       file's name without folder and extension (%% for %),\n"
     "                       such as 'out/%n.png'; the charts are made on every core\n"
     "\n"
     "The chart, as the Graphic dialog and the font dialog set it:\n"
     "      --axes, --box, --no-axes   axes, a box instead of axes, or neither\n"
     "      --x-axis down|origin       where the x axis lies\n"
     "      --y-axis left|origin       where the y axis lies\n"
     "      --range X0:X1:Y0:Y1        the axes' range instead of the data's\n"
     "      --frame, --no-frame        a frame around the drawing, or none\n"
     "      --thick-lines, --no-thick-lines\n"
     "      --tick-labels, --no-tick-labels   tick labels and axis titles, or none\n"
     "      --x-title TEXT, --y-title TEXT    the axis titles\n"
     "      --marker-size N            the marker size, 0 to 1000\n"
     "      --font \"FAMILY [STYLE] SIZE\"  the chart font, such as \"DejaVu Sans 10\"\n"
     "\n"
     "The additions for a report, kept in zeko.conf beside zeko.ini:\n"
     "      --legend [CORNER], --no-legend   a legend of the graphs' names, in the\n"
     "                       corner that covers the fewest points or in CORNER:\n"
     "                       top-left, top-right, bottom-left or bottom-right\n"
     "      --log x|y|xy|none          logarithmic axes\n"
     "      --chart-title TEXT         a title above the chart\n"
     "      --write-options FILE       write the settings given into the settings\n"
     "                       file FILE (key = value lines) and exit; --options\n"
     "                       reads such a file too\n"
     "\n"
     "The STYLE of the graphs of the files after it, by the data files' keywords:\n"
     "      --color NAME     such as RED or DARK_BLUE\n"
     "      --line NAME      such as SOLID, DOT or INVISIBLE\n"
     "      --marker NAME    such as NONE, CROSS or CIRCLE\n"
     "\n"
     "Tables: a FILE named .csv or .tsv is read as a table, one graph for each y\n"
     "column, named by the header when the first row is one:\n"
     "      --separator SEP  read every FILE as a table split by SEP: ',', ';' (a\n"
     "                       decimal comma then reads), tab or space (default: a\n"
     "                       .csv file's first lines tell; tab for .tsv)\n"
     "      --columns X:Y[,Y...]  the x column and up to 10 y columns, by number\n"
     "                       from 1 or by header name (default: 1:2, a column of\n"
     "                       its own against the row number)\n"
     "\n"
     "      --follow         open the window with every FILE (up to 10) and follow\n"
     "                       them: appended lines are drawn as they arrive, a file\n"
     "                       rewritten or replaced is read again (Shift+F5 in the\n"
     "                       window; F5 reads every graph again once)\n"
     "\n"
     "  -h, --help           show this help and exit\n"
     "  -V, --version        show the version and exit\n"
     "  --                   end the options: every later argument is a data file\n"
     "\n"
     "Exit status: 0 on success; 1 when a data file or the options file does not\n"
     "load, the options file's size is not possible, the output cannot be written\n"
     "or the chart cannot be printed; 2 for a wrong command line.\n"},
    {MSG_UNKNOWN_OPTION, "unrecognized option '%s'"},
    {MSG_MISSING_ARGUMENT, "option '%s' requires an argument"},
    {MSG_EXTRA_ARGUMENT, "option '%s' doesn't allow an argument"},
    {MSG_BAD_SIZE, "invalid size '%s' for '--size': WIDTHxHEIGHT in centimetres, such as 14x10, or in pixels, such as 800x600px"},
    {MSG_BAD_RESOLUTION, "invalid resolution '%s' for '--dpi': dots per inch, such as 300"},
    {MSG_UNKNOWN_FORMAT, "%s: unknown output format: the name must end in .bmp, .png, .pdf or .svg"},
    {MSG_EXPORT_AND_PRINT, "--export and --print cannot be combined"},
    {MSG_EACH_WITHOUT_EXPORT, "--each goes with --export only"},
    {MSG_EACH_PATTERN,
     "%s: with --each the output's name holds %%n, the data file's name, and no other %% but %%%%"},
    {MSG_EACH_SAME_NAME, "its chart would take the name %s of another's"},
    {MSG_SIZE_WITHOUT_EXPORT, "--size, --dpi, --format and --title go with --export only"},
    {MSG_NO_FILE, "no data file named"},
    {MSG_TOO_MANY_FILES, "at most %d data files make one chart"},
    {MSG_HELP_HINT, "Try 'zeko --help' for more information."},
    {MSG_EMPTY_FILE, "the file is empty"},
    {MSG_NOT_REGULAR, "not a regular file"},
    {MSG_NOT_WRITTEN, "cannot be written: %s"},
    {MSG_PAGE_SIZE, "This page size is not possible. Check size and dpi."},
    {MSG_WRITE_ERROR, "write error: %s"},
    {MSG_NO_MEMORY_FOR_FILE, "there is not enough memory to load this file"},
    {MSG_SIZE_GIVEN, "invalid size '%s' for '--size': %s"},
    {MSG_RESOLUTION_GIVEN, "invalid resolution '%s' for '--dpi': %s"},
    {MSG_EXPORT_SIZE_UNUSABLE, "the export size %g x %g cm at %g dpi: %s"},
    {MSG_SIZE_NOT_POSITIVE, "the width and height are numbers above 0"},
    {MSG_RESOLUTION_NOT_POSITIVE, "the resolution is a number above 0"},
    {MSG_PAGE_LIMIT, "a page side is from 0.01 to %g cm"},
    {MSG_PIXEL_LIMIT, "%g x %g cm at %g dpi is %.0f x %.0f pixels; an image side is from 1 to %d pixels"},
    {MSG_INVALID_OPTION, "invalid option -- '%c'"},
    {MSG_AMBIGUOUS_OPTION, "option '%s' is ambiguous"},
    {MSG_BAD_FORMAT, "invalid format '%s' for '--format': bmp, png, pdf or svg"},
    {MSG_BAD_X_AXIS, "invalid argument '%s' for '--x-axis': down or origin"},
    {MSG_BAD_Y_AXIS, "invalid argument '%s' for '--y-axis': left or origin"},
    {MSG_BAD_RANGE, "invalid range '%s' for '--range': X0:X1:Y0:Y1, four numbers, such as 0:10:-1:1"},
    {MSG_BAD_MARKER_SIZE, "invalid marker size '%s' for '--marker-size': a whole number from 0 to %ld"},
    {MSG_BAD_FONT, "invalid font '%s' for '--font': FAMILY [STYLE] SIZE of an installed family, such as 'DejaVu Sans Bold 10'"},
    {MSG_BAD_STYLE, "invalid argument '%s' for '%s': one of %s"},
    {MSG_PRINTER_WITHOUT_PRINT, "--printer goes with --print only"},
    {MSG_SETTINGS_WITHOUT_OUTPUT, "the chart's settings, styles and --options go with --export or --print only"},
    {MSG_NOT_OPTIONS_FILE, "not an options file"},
    {MSG_BAD_LEGEND, "invalid corner '%s' for '--legend': top-left, top-right, bottom-left, bottom-right or auto"},
    {MSG_BAD_LOG, "invalid argument '%s' for '--log': x, y, xy or none"},
    {MSG_WRITE_OPTIONS_ALONE, "'--write-options' goes with the chart's settings only, without files or output"},
    {MSG_UNKNOWN_SETTING, "unknown key '%s'"},
    {MSG_BAD_SWITCH, "invalid value '%s' for '%s': on or off"},
    {MSG_BAD_AXES, "invalid value '%s' for 'axes': axes, box or none"},
    {MSG_SETTING_LINE_BREAK, "the value of '%s' holds a line break, which a settings file cannot keep"},
    {MSG_SETTINGS_LINE, "line %ld: %s"},
    {MSG_NOT_SETTING_LINE, "not a 'key = value' line"},
    {MSG_OPTIONS_UNUSABLE, "not a usable options file: %s"},
    {MSG_OPTION_FLAG, "\"%s\" holds %ld, not 0 or 1"},
    {MSG_OPTION_X_AXIS, "the x-axis position is %d"},
    {MSG_OPTION_Y_AXIS, "the y-axis position is %d"},
    {MSG_OPTION_MARKER_SIZE, "the marker size is %g"},
    {MSG_OPTION_TEXT_SIZE, "the text size is %g points"},
    {MSG_OPTION_FONT_NAME, "the font name is not ended"},
    {MSG_OPTION_AXES_VALUES, "the axes values are %g:%g:%g:%g"},
    {MSG_OPTION_PRINT_SIZE, "the print size is %g x %g cm at %g, %g cm"},
    {MSG_BAD_SEPARATOR, "invalid separator '%s' for '--separator': ',', ';', tab or space"},
    {MSG_BAD_COLUMNS,
     "invalid columns '%s' for '--columns': X:Y[,Y...], column numbers from 1 or header names, at most 10 y columns"},
    {MSG_TABLE_SHORT_ROW, "line %llu: too few fields (%ld) for column %ld"},
    {MSG_TABLE_NO_COLUMN, "line %llu: the header names no column \"%s\""},
    {MSG_TABLE_FEW_ROWS, "no usable row: in lines 1 to %llu, fewer than two rows hold numbers in both the x column and %s"},
    {MSG_TABLE_TOO_MANY, "the table's %ld graphs do not fit beside the graphs loaded: at most %d make one chart"},
    {MSG_TABLE_LEFT_OUT, "%s: rows left out: %llu, the first on line %llu (an empty field or no number)"},
    {MSG_DATA_LINE_EXTRA,
     "line %llu holds more than the two numbers a data line gives; drawn as a data file (for a table, see "
     "--separator and --columns)"},
    {MSG_FOLLOW_WITHOUT_WINDOW, "--follow goes with the window only, not with --export or --print"},
    {MSG_TABLE_STYLE_KEPT, "A table keeps no style: this one lasts for this run."},
    {MSG_STYLE_AFTER_FILES, "%s after the last data file styles no graph: give it before the files it styles"},
    {MSG_STANDARD_INPUT_TWICE, "-: standard input can be read only once: name it as one data file only"},
    {MSG_STANDARD_OUTPUT_FORMAT, "-: standard output has no name to choose the format: add --format bmp, png, pdf or svg"},
    {MSG_OUTPUT_IS_FOLDER, "%s: the output is a folder: name a file ending in .bmp, .png, .pdf or .svg"},
    {MSG_OUTPUT_IS_INPUT, "%s: the output is the input %s, which it would replace"},
    {MSG_FONT_NOT_LOADED, "the font \"%s\" cannot be loaded; the chart is drawn in the default font"},
    {MSG_START_NO_DISPLAY,
     "cannot open the window: no display (DISPLAY is not set); --export and --print need none"},
    {MSG_START_NO_DESCRIPTORS, "cannot open the window: too many open files (ulimit -n)"},
    {MSG_START_NO_MEMORY, "cannot open the window: not enough memory"},
    {MSG_START_FAILED, "cannot open the window"},
};
const ULONG programMessageCount = sizeof programMessages / sizeof programMessages[0];
