// The string table and the message table.
#include "platform/win/win_resource.h"

const RESTEXT programStrings[] = {
    {1, "ZEKO 1.2"},   // window title
    {2, "*.ZKO"},      // data file pattern of the Open dialog
    {3, ""},           // default x-axis title
    {4, ""},           // default y-axis title
    {5, "zeko.hlp"},   // help library
    {6, "Zeko Help"},  // help window title
    {7, "zeko.ini"},   // options file
};
const ULONG programStringCount = sizeof programStrings / sizeof programStrings[0];

const RESTEXT programMessages[] = {
    {1, "The file format was not recognized."},
    {2, "Do you want to loose all changes?"},
    {3, "Failed to load help manager."},
    {4, "Failed to load string."},
    {5, "Failed to display help panel."},
    {6, "This application still doesn't offer any tutorial."},
    {7, "A %dx%d bitmap has been saved."},
    {8, "This file already exists. Do you want to overwrite it?"},
    {9, "This bitmap size is not possible. Check size and dpi."},
    {10, "The print service is not running or does not answer."},
    {11, "There is no default printer to print on."},
    {12, "The printer %s did not accept the job."},
    {13, "You may not write this file or its folder."},
    {14, "The disk is full or the file is larger than allowed."},
    {15, "The file cannot be written: %s"},
    // The command line's texts, on standard output and standard error.
    {20,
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
    {21, "unrecognized option '%s'"},
    {22, "option '%s' requires an argument"},
    {23, "option '%s' doesn't allow an argument"},
    {24, "invalid size '%s': WIDTHxHEIGHT in centimetres, such as 14x10"},
    {25, "invalid resolution '%s': dots per inch, such as 300"},
    {26, "%s: unknown output format: the name must end in .bmp, .png, .pdf or .svg"},
    {27, "--export and --print cannot be combined"},
    {28, "--size and --dpi go with --export only"},
    {29, "no data file named"},
    {30, "at most %d data files make one chart"},
    {31, "Try 'zeko --help' for more information."},
    {32, "the file is empty"},
    {33, "not a regular file"},
    {34, "cannot be written: %s"},
    {35, "This page size is not possible. Check size."},
    {38, "write error: %s"},
};
const ULONG programMessageCount = sizeof programMessages / sizeof programMessages[0];
