// The main window's menu and accelerator table (resource 1 each).
#include "platform/win/win_accel.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_window.h"

namespace {

const MENUITEMRES fileMenu[] = {
    {MIS_TEXT, 0, 101, "~New...\tCtrl+N", nullptr, 0},
    {MIS_TEXT, 0, 102, "~Open...\tCtrl+O", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 103, "E~xport...\tCtrl+X", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 104, "~Print...\tCtrl+P", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT | MIS_SYSCOMMAND, 0, SC_CLOSE, "~Exit\tAlt+F4", nullptr, 0},
};

const MENUITEMRES optionsMenu[] = {
    {MIS_TEXT, 0, 201, "~Graphic...\tCtrl+G", nullptr, 0},
    {MIS_TEXT, 0, 212, "Set ~font...\tCtrl+F", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 202, "Graph ~1...\tCtrl+F1", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 203, "Graph ~2...\tCtrl+F2", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 204, "Graph ~3...\tCtrl+F3", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 205, "Graph ~4...\tCtrl+F4", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 206, "Graph ~5...\tCtrl+F5", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 207, "Graph ~6...\tCtrl+F6", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 208, "Graph ~7...\tCtrl+F7", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 209, "Graph ~8...\tCtrl+F8", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 210, "Graph ~9...\tCtrl+F9", nullptr, 0},
    {MIS_TEXT, MIA_DISABLED, 211, "Graph 1~0...\tCtrl+F10", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, 213, "~Edit data file...\tCtrl+E", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, 214, "~Save options", nullptr, 0},
};

const MENUITEMRES helpMenu[] = {
    {MIS_TEXT, 0, 9400, "Help ~index", nullptr, 0},
    {MIS_TEXT, 0, 9200, "~General help", nullptr, 0},
    {MIS_TEXT, 0, 9100, "~Using help", nullptr, 0},
    {MIS_SEPARATOR, 0, 0, nullptr, nullptr, 0},
    {MIS_TEXT, 0, 9600, "~Product information", nullptr, 0},
};

const MENUITEMRES mainMenu[] = {
    {MIS_TEXT | MIS_SUBMENU, 0, 100, "~File", fileMenu, sizeof fileMenu / sizeof fileMenu[0]},
    {MIS_TEXT | MIS_SUBMENU, 0, 200, "~Options", optionsMenu, sizeof optionsMenu / sizeof optionsMenu[0]},
    {MIS_TEXT | MIS_SUBMENU, 0, 9000, "~Help", helpMenu, sizeof helpMenu / sizeof helpMenu[0]},
};

// Ctrl with a letter, lower and upper case alike, and Ctrl with F1 to F10.
const ACCEL mainAccelerators[] = {
    {AF_CHAR | AF_CONTROL, 'n', 101},          {AF_CHAR | AF_CONTROL, 'N', 101},
    {AF_CHAR | AF_CONTROL, 'o', 102},          {AF_CHAR | AF_CONTROL, 'O', 102},
    {AF_CHAR | AF_CONTROL, 'x', 103},          {AF_CHAR | AF_CONTROL, 'X', 103},
    {AF_CHAR | AF_CONTROL, 'p', 104},          {AF_CHAR | AF_CONTROL, 'P', 104},
    {AF_CHAR | AF_CONTROL, 'g', 201},          {AF_CHAR | AF_CONTROL, 'G', 201},
    {AF_CHAR | AF_CONTROL, 'f', 212},          {AF_CHAR | AF_CONTROL, 'F', 212},
    {AF_CHAR | AF_CONTROL, 'e', 213},          {AF_CHAR | AF_CONTROL, 'E', 213},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F1, 202},  {AF_VIRTUALKEY | AF_CONTROL, VK_F2, 203},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F3, 204},  {AF_VIRTUALKEY | AF_CONTROL, VK_F4, 205},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F5, 206},  {AF_VIRTUALKEY | AF_CONTROL, VK_F6, 207},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F7, 208},  {AF_VIRTUALKEY | AF_CONTROL, VK_F8, 209},
    {AF_VIRTUALKEY | AF_CONTROL, VK_F9, 210},  {AF_VIRTUALKEY | AF_CONTROL, VK_F10, 211},
};

}  // namespace

const MENURES programMenus[] = {{1, mainMenu, sizeof mainMenu / sizeof mainMenu[0]}};
const ULONG programMenuCount = sizeof programMenus / sizeof programMenus[0];

const ACCELTABLERES programAccelTables[] = {
    {1, 850, mainAccelerators, sizeof mainAccelerators / sizeof mainAccelerators[0]}};
const ULONG programAccelTableCount = sizeof programAccelTables / sizeof programAccelTables[0];
