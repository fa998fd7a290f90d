// The help table and its subtables: which help panel serves each window,
// menu item and dialog item.
#include "platform/help/win_help.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

// The main window, the "Graphic" dialog and the "Graph" dialog, each with
// its subtable and its extended help panel.
const HELPTABLEENTRY mainHelpTable[] = {
    {ID_MAIN_WINDOW, HELPSUBTABLE_MAIN_WINDOW, PANEL_MAIN_WINDOW},
    {DLG_GRAPHIC, HELPSUBTABLE_GRAPHIC, PANEL_GRAPHIC_DIALOG},
    {DLG_GRAPH, HELPSUBTABLE_GRAPH, PANEL_GRAPH_DIALOG},
};

// The main window's menu: every item, the two commands without one, and
// the items of the chart's context menu.
const HELPSUBITEM mainWindowHelp[] = {
    {IDM_FILE, PANEL_FILE},
    {IDM_NEW, PANEL_NEW},
    {IDM_OPEN, PANEL_OPEN},
    {IDM_EXPORT, PANEL_EXPORT},
    {IDM_PRINT, PANEL_PRINT},
    {SC_CLOSE, PANEL_EXIT},
    {IDM_OPTIONS, PANEL_OPTIONS},
    {IDM_GRAPHIC, PANEL_GRAPHIC},
    {IDM_SET_FONT, PANEL_SET_FONT},
    {IDM_GRAPH_FIRST, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 1, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 2, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 3, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 4, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 5, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 6, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 7, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 8, PANEL_GRAPH},
    {IDM_GRAPH_FIRST + 9, PANEL_GRAPH},
    {IDM_EDIT_DATA_FILE, PANEL_EDIT_DATA_FILE},
    {IDM_SAVE_OPTIONS, PANEL_SAVE_OPTIONS},
    {IDM_HELP, PANEL_HELP},
    {IDM_HELP_INDEX, PANEL_HELP_INDEX},
    {IDM_GENERAL_HELP, PANEL_GENERAL_HELP},
    {IDM_USING_HELP, PANEL_USING_HELP},
    {IDM_KEYS_HELP, PANEL_KEYS_HELP},
    {IDM_TUTORIAL, PANEL_TUTORIAL},
    {IDM_PRODUCT_INFO, PANEL_PRODUCT_INFO},
    {IDM_ZOOM_BACK, PANEL_EXPLORE},
    {IDM_RESET_ZOOM, PANEL_EXPLORE},
    {IDM_COPY_CHART, PANEL_EXPLORE},
    {IDM_LEGEND, PANEL_EXPLORE},
    {IDM_LOG_X, PANEL_EXPLORE},
    {IDM_LOG_Y, PANEL_EXPLORE},
    {IDM_CHART_TITLE, PANEL_EXPLORE},
};

// The Help buttons of the two dialogs.
const HELPSUBITEM graphicDialogHelp[] = {{ID_GRAPHIC_HELP, PANEL_GRAPHIC_DIALOG}};
const HELPSUBITEM graphDialogHelp[] = {{ID_GRAPH_HELP, PANEL_GRAPH_DIALOG}};

}  // namespace

const HELPTABLERES programHelpTables[] = {
    {HELPTABLE_MAIN, mainHelpTable, sizeof mainHelpTable / sizeof mainHelpTable[0]}};
const ULONG programHelpTableCount = sizeof programHelpTables / sizeof programHelpTables[0];

const HELPSUBTABLERES programHelpSubTables[] = {
    {HELPSUBTABLE_MAIN_WINDOW, mainWindowHelp, sizeof mainWindowHelp / sizeof mainWindowHelp[0]},
    {HELPSUBTABLE_GRAPHIC, graphicDialogHelp, 1},
    {HELPSUBTABLE_GRAPH, graphDialogHelp, 1},
};
const ULONG programHelpSubTableCount = sizeof programHelpSubTables / sizeof programHelpSubTables[0];
