// The main window's menu, the chart's context menu and the accelerator
// table.
#include "platform/win/win_accel.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

const MENUITEMRES fileMenu[] = {
    {MIS_TEXT, 0, IDM_NEW, "~New...\tCtrl+N", nullptr, 0},
    {MIS_TEXT, 0, IDM_OPEN, "~Open...\tCtrl+O", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_EXPORT, "E~xport...\tCtrl+X", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_PRINT, "~Print...\tCtrl+P", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_CLOSE, "~Exit\tAlt+F4", nullptr, 0},
};

const MENUITEMRES optionsMenu[] = {
    {MIS_TEXT, 0, IDM_GRAPHIC, "~Graphic...\tCtrl+G", nullptr, 0},
    {MIS_TEXT, 0, IDM_SET_FONT, "Set ~font...\tCtrl+F", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST, "Graph ~1...\tCtrl+F1", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 1, "Graph ~2...\tCtrl+F2", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 2, "Graph ~3...\tCtrl+F3", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 3, "Graph ~4...\tCtrl+F4", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 4, "Graph ~5...\tCtrl+F5", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 5, "Graph ~6...\tCtrl+F6", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 6, "Graph ~7...\tCtrl+F7", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 7, "Graph ~8...\tCtrl+F8", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 8, "Graph ~9...\tCtrl+F9", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, IDM_GRAPH_FIRST + 9, "Graph 1~0...\tCtrl+F10", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_EDIT_DATA_FILE, "~Edit data file...\tCtrl+E", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_SAVE_OPTIONS, "~Save options", nullptr, 0},
};

const MENUITEMRES helpMenu[] = {
    {MIS_TEXT, 0, IDM_HELP_INDEX, "Help ~index", nullptr, 0},
    {MIS_TEXT, 0, IDM_GENERAL_HELP, "~General help", nullptr, 0},
    {MIS_TEXT, 0, IDM_USING_HELP, "~Using help", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_PRODUCT_INFO, "~Product information", nullptr, 0},
};

const MENUITEMRES mainMenu[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_FILE, "~File", fileMenu, sizeof fileMenu / sizeof fileMenu[0]},
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_OPTIONS, "~Options", optionsMenu, sizeof optionsMenu / sizeof optionsMenu[0]},
    {MIS_TEXT | MIS_SUBMENU, 0, IDM_HELP, "~Help", helpMenu, sizeof helpMenu / sizeof helpMenu[0]},
};

// The chart's context menu; the keys are those of the chart.
const MENUITEMRES chartMenu[] = {
    {MIS_TEXT, 0, IDM_ZOOM_BACK, "Zoom ~back\tBackspace", nullptr, 0},
    {MIS_TEXT, 0, IDM_RESET_ZOOM, "~Reset zoom\tHome", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_COPY_CHART, "~Copy", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, IDM_LEGEND, "~Legend\tL", nullptr, 0},
    {MIS_TEXT, 0, IDM_LOG_X, "Logarithmic ~x axis\tX", nullptr, 0},
    {MIS_TEXT, 0, IDM_LOG_Y, "Logarithmic ~y axis\tY", nullptr, 0},
    {MIS_TEXT, 0, IDM_CHART_TITLE, "Chart ~title\tT", nullptr, 0},
};

// Ctrl with a letter, lower and upper case alike, Ctrl with F1 to F10, and
// the letters alone that switch the report's additions: L the legend, X and
// Y the logarithmic axes, T the chart title.
const ACCEL mainAccelerators[] = {
    {AF_CHAR | AF_CONTROL, 'n', IDM_NEW},                     {AF_CHAR | AF_CONTROL, 'N', IDM_NEW},
    {AF_CHAR | AF_CONTROL, 'o', IDM_OPEN},                    {AF_CHAR | AF_CONTROL, 'O', IDM_OPEN},
    {AF_CHAR | AF_CONTROL, 'x', IDM_EXPORT},                  {AF_CHAR | AF_CONTROL, 'X', IDM_EXPORT},
    {AF_CHAR | AF_CONTROL, 'p', IDM_PRINT},                   {AF_CHAR | AF_CONTROL, 'P', IDM_PRINT},
    {AF_CHAR | AF_CONTROL, 'g', IDM_GRAPHIC},                 {AF_CHAR | AF_CONTROL, 'G', IDM_GRAPHIC},
    {AF_CHAR | AF_CONTROL, 'f', IDM_SET_FONT},                {AF_CHAR | AF_CONTROL, 'F', IDM_SET_FONT},
    {AF_CHAR | AF_CONTROL, 'e', IDM_EDIT_DATA_FILE},          {AF_CHAR | AF_CONTROL, 'E', IDM_EDIT_DATA_FILE},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F1, IDM_GRAPH_FIRST},     {AF_VIRTUALKEY | AF_CONTROL, VK_F2, IDM_GRAPH_FIRST + 1},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F3, IDM_GRAPH_FIRST + 2}, {AF_VIRTUALKEY | AF_CONTROL, VK_F4, IDM_GRAPH_FIRST + 3},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F5, IDM_GRAPH_FIRST + 4}, {AF_VIRTUALKEY | AF_CONTROL, VK_F6, IDM_GRAPH_FIRST + 5},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F7, IDM_GRAPH_FIRST + 6}, {AF_VIRTUALKEY | AF_CONTROL, VK_F8, IDM_GRAPH_FIRST + 7},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F9, IDM_GRAPH_FIRST + 8}, {AF_VIRTUALKEY | AF_CONTROL, VK_F10, IDM_GRAPH_FIRST + 9},
    {AF_VIRTUALKEY, VK_F5, IDM_RELOAD},                       {AF_VIRTUALKEY | AF_SHIFT, VK_F5, IDM_FOLLOW},
    {AF_CHAR, 'l', IDM_LEGEND},                               {AF_CHAR, 'L', IDM_LEGEND},
    {AF_CHAR, 'x', IDM_LOG_X},                                {AF_CHAR, 'X', IDM_LOG_X},
    {AF_CHAR, 'y', IDM_LOG_Y},                                {AF_CHAR, 'Y', IDM_LOG_Y},
    {AF_CHAR, 't', IDM_CHART_TITLE},                          {AF_CHAR, 'T', IDM_CHART_TITLE},
};

}  // namespace

const MENURES programMenus[] = {{MENU_MAIN, mainMenu, sizeof mainMenu / sizeof mainMenu[0]},
                                 {MENU_CHART, chartMenu, sizeof chartMenu / sizeof chartMenu[0]}};
const ULONG programMenuCount = sizeof programMenus / sizeof programMenus[0];

const ACCELTABLERES programAccelTables[] = {
    {ACCEL_MAIN, RESOURCE_CODEPAGE, mainAccelerators, sizeof mainAccelerators / sizeof mainAccelerators[0]}};
const ULONG programAccelTableCount = sizeof programAccelTables / sizeof programAccelTables[0];
