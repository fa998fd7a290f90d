// The string table and the message table.
#include "platform/win/win_resource.h"
#include "resources/ids.h"

const RESTEXT programStrings[] = {
    {IDS_TITLE, "ZEKO 1.2"},         // window title
    {IDS_DATA_PATTERN, "*.ZKO"},     // data file pattern of the Open dialog
    {IDS_X_TITLE, ""},               // default x-axis title
    {IDS_Y_TITLE, ""},               // default y-axis title
    {IDS_HELP_LIBRARY, "zeko.hlp"},  // help library
    {IDS_HELP_TITLE, "Zeko Help"},   // help window title
    {IDS_OPTIONS_FILE, "zeko.ini"},  // options file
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
    {MSG_STYLE_NOT_SAVED, "The style was not saved in the data file. %s"},
    {MSG_OPTIONS_NOT_SAVED, "The options were not saved. %s"},
    // The command line's texts, on standard output and standard error.
    {MSG_USAGE,
     "Usage: zeko [FILE]\n"
     "  or:  zeko --export OUTPUT [--size WIDTHxHEIGHT] [--dpi N] FILE...\n"
     "  or:  zeko --print FILE...\n"
     "Draw line and marker charts from data files.\n"
     "\n"
     "Without an option, open the main window, with the chart of FILE when one is\n"
     "named. With --export or --print, draw the chart of up to 10 data files, one\n"
     "graph each, without a window and without a display, using the options of\n"
     "zeko.ini in the current folder.\n"
     "\n"
     "  --export OUTPUT   write the chart into OUTPUT, replacing any file of that\n"
     "                    name; the name's end chooses the format: .bmp or .png\n"
     "                    (a one-bit image), .pdf or .svg (a page of vectors)\n"
     "  --size WxH        the export size in centimetres, such as 14x10 (default:\n"
     "                    that of zeko.ini, else 14x10)\n"
     "  --dpi N           the resolution of an image in dots per inch (default:\n"
     "                    that of zeko.ini, else 300)\n"
     "  --print           print the chart on the default printer, as File, Print\n"
     "  --help            show this help and exit\n"
     "  --version         show the version and exit\n"
     "  --                end the options: every later argument is a data file\n"
     "\n"
     "Exit status: 0 on success; 1 when a data file does not load, the size is\n"
     "not possible, the output cannot be written or the chart cannot be printed;\n"
     "2 for a wrong command line.\n"},
    {MSG_UNKNOWN_OPTION, "unrecognized option '%s'"},
    {MSG_MISSING_ARGUMENT, "option '%s' requires an argument"},
    {MSG_EXTRA_ARGUMENT, "option '%s' doesn't allow an argument"},
    {MSG_BAD_SIZE, "invalid size '%s': WIDTHxHEIGHT in centimetres, such as 14x10"},
    {MSG_BAD_RESOLUTION, "invalid resolution '%s': dots per inch, such as 300"},
    {MSG_UNKNOWN_FORMAT, "%s: unknown output format: the name must end in .bmp, .png, .pdf or .svg"},
    {MSG_EXPORT_AND_PRINT, "--export and --print cannot be combined"},
    {MSG_SIZE_WITHOUT_EXPORT, "--size and --dpi go with --export only"},
    {MSG_NO_FILE, "no data file named"},
    {MSG_TOO_MANY_FILES, "at most %d data files make one chart"},
    {MSG_HELP_HINT, "Try 'zeko --help' for more information."},
    {MSG_EMPTY_FILE, "the file is empty"},
    {MSG_NOT_REGULAR, "not a regular file"},
    {MSG_NOT_WRITTEN, "cannot be written: %s"},
    {MSG_PAGE_SIZE, "This page size is not possible. Check size."},
    {MSG_WRITE_ERROR, "write error: %s"},
};
const ULONG programMessageCount = sizeof programMessages / sizeof programMessages[0];
