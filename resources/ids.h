// The ids of the program's resources, one table for the resource tables
// beside this header and for the code that loads, shows or answers them.
//
// Ids are upper case words joined by underscores, as the platform's own are
// (WM_COMMAND, DID_OK), and begin with the prefix of their kind:
//   IDM_           menu items and the commands they send
//   MENU_, ACCEL_  menu templates and accelerator tables
//   ICON_, BMP_    icons and bitmaps
//   DLG_           dialog templates (also the window id of a dialog)
//   ID_            window ids: the main window and the items of the dialogs
//   IDS_           strings of the string table
//   MSG_           messages of the message table
//   HELPTABLE_, HELPSUBTABLE_, PANEL_
//                  help tables, help subtables and the panels of the help
//                  library
// They are #define'd, so that resource tables, case labels and a resource
// named in text ("#1") can all use them.
//
// Every other named constant of the program is written the same way, the
// subject first (OPTIONS_FILE_SIZE, TICK_LABEL_MAX): a #define when headers
// share it, as the platform's are; a constexpr in the anonymous namespace
// of the one source file that uses it (PATTERN_BUFFER_SIZE). Constant
// tables and texts (programStrings, className), the process-wide records
// (frameCreateFlags) and const values inside a function body are named as
// variables are: lower camel case.
#pragma once

// ---- the main window --------------------------------------------------------

// The frame's window id. The frame loads its menu, its accelerator table
// and its icon under its own id.
#define ID_MAIN_WINDOW 1
#define MENU_MAIN ID_MAIN_WINDOW
#define ACCEL_MAIN ID_MAIN_WINDOW
#define ICON_MAIN ID_MAIN_WINDOW

// The picture of the product information box.
#define BMP_PRODUCT_INFO 1

// The code page of the texts of the menu, the accelerators and the dialogs.
#define RESOURCE_CODEPAGE 850

// ---- menu items and commands ------------------------------------------------

#define IDM_FILE 100
#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_EXPORT 103
#define IDM_PRINT 104
#define IDM_RELOAD 105  // a command without a menu item (F5)
#define IDM_FOLLOW 106  // a command without a menu item (Shift+F5): follow the files, or stop
#define IDM_OPTIONS 200
#define IDM_GRAPHIC 201
#define IDM_GRAPH_FIRST 202  // Graph 1; Graph n is IDM_GRAPH_FIRST + n - 1
#define IDM_GRAPH_LAST 211   // Graph 10
#define IDM_SET_FONT 212
#define IDM_EDIT_DATA_FILE 213
#define IDM_SAVE_OPTIONS 214
// The switches of the report's additions: items of the chart's context menu
// and commands of keys.
#define IDM_LEGEND 215
#define IDM_LOG_X 216
#define IDM_LOG_Y 217
#define IDM_CHART_TITLE 218
#define IDM_HELP 9000
#define IDM_USING_HELP 9100
#define IDM_GENERAL_HELP 9200
#define IDM_KEYS_HELP 9300  // a command without a menu item
#define IDM_HELP_INDEX 9400
#define IDM_TUTORIAL 9500  // a command without a menu item
#define IDM_PRODUCT_INFO 9600

// The chart's context menu: its template and its items. Adding an item
// takes a row in its template (menu.cpp), in the window's command table
// (app/graphicproc.cpp) and in the help subtable (help_tables.cpp).
#define MENU_CHART 20
#define IDM_ZOOM_BACK 301
#define IDM_RESET_ZOOM 302
#define IDM_COPY_CHART 303

// ---- dialog templates -------------------------------------------------------

#define DLG_PRINT 120
#define DLG_EXPORT 121
#define DLG_GRAPH 220
#define DLG_GRAPHIC 280
#define DLG_PRODUCT_INFO 9710

// ---- dialog items -----------------------------------------------------------

// Print (P) and Export to bitmap file (E); the width and the height are
// centimetres.
#define ID_WIDTH 122                // P, E
#define ID_HEIGHT 123               // P, E
#define ID_RESOLUTION 124           // E: dots per inch
#define ID_MARGIN_LEFT 125          // P
#define ID_MARGIN_TOP 126           // P
#define ID_CENTER_VERTICALLY 127    // P
#define ID_CENTER_HORIZONTALLY 128  // P

// Graph. The buttons of a group have consecutive ids in the order of their
// style codes (the platform's colour index, line type and marker symbol).
#define ID_FILE_NAME 221
#define ID_GRAPH_HELP 224
#define ID_COLOR_WHITE 228
#define ID_COLOR_BLACK 229
#define ID_COLOR_BACKGROUND 230
#define ID_COLOR_BLUE 231
#define ID_COLOR_RED 232
#define ID_COLOR_PINK 233
#define ID_COLOR_GREEN 234
#define ID_COLOR_CYAN 235
#define ID_COLOR_YELLOW 236
#define ID_COLOR_NEUTRAL 237
#define ID_COLOR_DARK_GRAY 238
#define ID_COLOR_DARK_BLUE 239
#define ID_COLOR_DARK_RED 240
#define ID_COLOR_DARK_PINK 241
#define ID_COLOR_DARK_GREEN 242
#define ID_COLOR_DARK_CYAN 243
#define ID_COLOR_BROWN 244
#define ID_COLOR_PALE_GRAY 245
#define ID_COLOR_FIRST ID_COLOR_WHITE
#define ID_COLOR_LAST ID_COLOR_PALE_GRAY
#define ID_LINE_DOT 250
#define ID_LINE_SHORT_DASH 251
#define ID_LINE_DASH_DOT 252
#define ID_LINE_DOUBLE_DOT 253
#define ID_LINE_LONG_DASH 254
#define ID_LINE_DASH_DOUBLE_DOT 255
#define ID_LINE_SOLID 256
#define ID_LINE_INVISIBLE 257
#define ID_LINE_ALTERNATE 258
#define ID_LINE_FIRST ID_LINE_DOT
#define ID_LINE_LAST ID_LINE_ALTERNATE
#define ID_MARKER_NONE 260
#define ID_MARKER_CROSS 261
#define ID_MARKER_PLUS 262
#define ID_MARKER_DIAMOND 263
#define ID_MARKER_SQUARE 264
#define ID_MARKER_SIX_POINT_STAR 265
#define ID_MARKER_EIGHT_POINT_STAR 266
#define ID_MARKER_SOLID_DIAMOND 267
#define ID_MARKER_SOLID_SQUARE 268
#define ID_MARKER_DOT 269
#define ID_MARKER_CIRCLE 270
#define ID_MARKER_FIRST ID_MARKER_NONE
#define ID_MARKER_LAST ID_MARKER_CIRCLE
#define ID_SAVE 500

// Graphic. The ids of the axis position buttons are also the values of
// the options' xAxisPosition and yAxisPosition, in memory and in the
// options file.
#define ID_X_FROM 281
#define ID_X_TO 282
#define ID_Y_FROM 283
#define ID_Y_TO 284
#define ID_X_AXIS_DOWN 285
#define ID_X_AXIS_ORIGIN 286
#define ID_Y_AXIS_LEFT 287
#define ID_Y_AXIS_ORIGIN 288
#define ID_DRAW_AXES 289
#define ID_DRAW_FRAME 290
#define ID_THICK_LINES 291
#define ID_DOCUMENT_AXES 292
#define ID_USE_NEW_AXES 293
#define ID_X_TITLE 294
#define ID_Y_TITLE 295
#define ID_BOX 296
#define ID_MARKER_SIZE 297
#define ID_GRAPHIC_HELP 298

// ---- strings ----------------------------------------------------------------

#define IDS_TITLE 1         // the main window's title
#define IDS_DATA_PATTERN 2  // the data file pattern of the Open dialog
#define IDS_X_TITLE 3       // the default x-axis title
#define IDS_Y_TITLE 4       // the default y-axis title
#define IDS_HELP_LIBRARY 5
#define IDS_HELP_TITLE 6
#define IDS_OPTIONS_FILE 7
#define IDS_SETTINGS_FILE 8  // the settings file of the report's additions, beside the options file

// ---- messages ---------------------------------------------------------------

// Message boxes of the window, and the reasons the command line tells.
#define MSG_FILE_FORMAT 1
#define MSG_LOSE_CHANGES 2
#define MSG_HELP_MANAGER_FAILED 3
#define MSG_STRING_FAILED 4
#define MSG_PANEL_FAILED 5
#define MSG_NO_TUTORIAL 6
#define MSG_BITMAP_SAVED 7
#define MSG_FILE_EXISTS 8
#define MSG_BITMAP_SIZE 9        // the bitmap size is not possible
#define MSG_PRINT_NO_ANSWER 10   // no print service runs, or it does not answer
#define MSG_PRINT_NO_PRINTER 11  // there is no default printer
#define MSG_PRINT_REFUSED 12     // the printer (named in the text) did not take the job
#define MSG_NOT_PERMITTED 13     // the file or its folder may not be written
#define MSG_NO_ROOM 14           // the disk is full or the file too large
#define MSG_CANNOT_WRITE 15      // any other write failure, with the system's reason
#define MSG_PRINT_SERVICE_REFUSED 16  // the print service answered with an HTTP status (in the text)
#define MSG_PRINT_NO_SUCH_PRINTER 17  // the printer (named in the text) does not exist
#define MSG_STYLE_NOT_SAVED 18        // the Graph dialog's Save failed, with the reason
#define MSG_OPTIONS_NOT_SAVED 19      // Save options failed, with the reason

// The command line's texts, on standard output and standard error.
#define MSG_USAGE 20
#define MSG_UNKNOWN_OPTION 21
#define MSG_MISSING_ARGUMENT 22
#define MSG_EXTRA_ARGUMENT 23
#define MSG_BAD_SIZE 24
#define MSG_BAD_RESOLUTION 25
#define MSG_UNKNOWN_FORMAT 26
#define MSG_EXPORT_AND_PRINT 27
#define MSG_SIZE_WITHOUT_EXPORT 28
#define MSG_NO_FILE 29
#define MSG_TOO_MANY_FILES 30
#define MSG_HELP_HINT 31
#define MSG_EMPTY_FILE 32
#define MSG_NOT_REGULAR 33
#define MSG_NOT_WRITTEN 34
#define MSG_PAGE_SIZE 35
#define MSG_PRINT_NO_MEMORY 36  // the printed page could not be drawn for want of memory
#define MSG_WRITE_ERROR 38
#define MSG_NO_MEMORY_FOR_FILE 39
#define MSG_SIZE_GIVEN 40             // --size's value cannot be used, with the reason
#define MSG_RESOLUTION_GIVEN 41       // --dpi's value cannot be used, with the reason
#define MSG_EXPORT_SIZE_UNUSABLE 42   // the options file's export size, after MSG_OPTIONS_UNUSABLE
// Why an export size cannot be used, after the three above.
#define MSG_SIZE_NOT_POSITIVE 43
#define MSG_RESOLUTION_NOT_POSITIVE 44
#define MSG_PAGE_LIMIT 45
#define MSG_PIXEL_LIMIT 46
#define MSG_INVALID_OPTION 50
#define MSG_AMBIGUOUS_OPTION 51
#define MSG_BAD_FORMAT 52
#define MSG_BAD_X_AXIS 53
#define MSG_BAD_Y_AXIS 54
#define MSG_BAD_RANGE 55
#define MSG_BAD_MARKER_SIZE 56
#define MSG_BAD_FONT 57
#define MSG_BAD_STYLE 58
#define MSG_PRINTER_WITHOUT_PRINT 59
#define MSG_SETTINGS_WITHOUT_OUTPUT 60
#define MSG_NOT_OPTIONS_FILE 61
#define MSG_OPTIONS_UNUSABLE 62
// Why an options file is not usable, after MSG_OPTIONS_UNUSABLE.
#define MSG_OPTION_FLAG 63
#define MSG_OPTION_X_AXIS 64
#define MSG_OPTION_Y_AXIS 65
#define MSG_OPTION_MARKER_SIZE 66
#define MSG_OPTION_TEXT_SIZE 67
#define MSG_OPTION_FONT_NAME 68
#define MSG_OPTION_AXES_VALUES 69
#define MSG_OPTION_PRINT_SIZE 70
#define MSG_FONT_NOT_LOADED 71  // the options file's font cannot be loaded (a warning)
#define MSG_STYLE_AFTER_FILES 72       // a style with no data file after it
#define MSG_STANDARD_INPUT_TWICE 73
#define MSG_STANDARD_OUTPUT_FORMAT 74  // "-" as the output without --format
#define MSG_OUTPUT_IS_FOLDER 75
#define MSG_OUTPUT_IS_INPUT 76         // the output would replace a data file or the options file

// Tables, on standard error and in the window's box of a file that does not load.
#define MSG_BAD_SEPARATOR 100
#define MSG_BAD_COLUMNS 101
#define MSG_TABLE_SHORT_ROW 102     // a row holds too few fields for a chosen column
#define MSG_TABLE_NO_COLUMN 103     // a chosen name is not in the header
#define MSG_TABLE_FEW_ROWS 104      // fewer than two rows give a graph points
#define MSG_TABLE_TOO_MANY 105      // the table's graphs do not fit beside those loaded
#define MSG_TABLE_LEFT_OUT 106      // rows left out of a graph (a warning)
#define MSG_DATA_LINE_EXTRA 107     // a data file's line holds more than the loader reads (a warning)
#define MSG_TABLE_STYLE_KEPT 108    // the Graph dialog's Save on a graph of a table
#define MSG_FOLLOW_WITHOUT_WINDOW 109

// The report's additions and the settings file.
#define MSG_BAD_LEGEND 120
#define MSG_BAD_LOG 121
#define MSG_WRITE_OPTIONS_ALONE 122
#define MSG_UNKNOWN_SETTING 123
#define MSG_BAD_SWITCH 124
#define MSG_BAD_AXES 125
#define MSG_SETTING_LINE_BREAK 126
#define MSG_SETTINGS_LINE 127     // a settings file's line number and what is wrong on it
#define MSG_NOT_SETTING_LINE 128  // a line that is neither a setting nor a comment
#define MSG_POINTS_LEFT_OUT 129   // how many points the logarithmic axes leave out
#define MSG_PAGE_SAVED 130       // a document page exported from the window

// Why the window cannot start, on standard error.
#define MSG_START_NO_DISPLAY 80       // no display is named
#define MSG_START_NO_DESCRIPTORS 81   // too few file descriptors
#define MSG_START_NO_MEMORY 82        // no memory
#define MSG_START_FAILED 83           // the main window cannot be made
// --each, the command line's chart of each data file.
#define MSG_EACH_WITHOUT_EXPORT 90
#define MSG_EACH_PATTERN 91
#define MSG_EACH_SAME_NAME 92

// ---- help -------------------------------------------------------------------

#define HELPTABLE_MAIN 1000
#define HELPSUBTABLE_MAIN_WINDOW 2000
#define HELPSUBTABLE_GRAPHIC 4000
#define HELPSUBTABLE_GRAPH 5000

// The panels of the help library zeko.hlp, which gives them by number.
#define PANEL_MAIN_WINDOW 2100  // also General help
#define PANEL_FILE 2210
#define PANEL_NEW 2220
#define PANEL_OPEN 2230
#define PANEL_EXPORT 2240
#define PANEL_PRINT 2250
#define PANEL_EXIT 2290
#define PANEL_OPTIONS 2310
#define PANEL_GRAPHIC 2320
#define PANEL_GRAPHIC_DIALOG 2321
#define PANEL_SET_FONT 2330
#define PANEL_GRAPH 2340  // every Graph n
#define PANEL_GRAPH_DIALOG 2341
#define PANEL_EDIT_DATA_FILE 2350
#define PANEL_SAVE_OPTIONS 2360
#define PANEL_EXPLORE 2370  // zoom, pan, the readout and the context menu
#define PANEL_HELP 2910
#define PANEL_HELP_INDEX 2920
#define PANEL_GENERAL_HELP 2930
#define PANEL_USING_HELP 2940
#define PANEL_KEYS_HELP 2950
#define PANEL_TUTORIAL 2960
#define PANEL_PRODUCT_INFO 2980
#define PANEL_DATA_FILES 2990  // reached from the index only
