// Help table 1000 and its subtables: which help panel serves each window,
// menu item and dialog item.
#include "platform/help/win_help.h"
#include "platform/win/win_window.h"

namespace {

// The main window (window id 1), the "Graphic" dialog (280) and the "Graph"
// dialog (220).
const HELPTABLEENTRY mainHelpTable[] = {
    {1, 2000, 2100},
    {280, 4000, 2321},
    {220, 5000, 2341},
};

// The main window's menu: every item, and the two commands without one.
const HELPSUBITEM mainWindowHelp[] = {
    {100, 2210},  {101, 2220},  {102, 2230},  {103, 2240},  {104, 2250},  {SC_CLOSE, 2290},
    {200, 2310},  {201, 2320},  {212, 2330},  {202, 2340},  {203, 2340},  {204, 2340},
    {205, 2340},  {206, 2340},  {207, 2340},  {208, 2340},  {209, 2340},  {210, 2340},
    {211, 2340},  {213, 2350},  {214, 2360},  {9000, 2910}, {9400, 2920}, {9200, 2930},
    {9100, 2940}, {9300, 2950}, {9500, 2960}, {9600, 2980},
};

// The Help buttons of the two dialogs.
const HELPSUBITEM graphicDialogHelp[] = {{298, 2321}};
const HELPSUBITEM graphDialogHelp[] = {{224, 2341}};

}  // namespace

const HELPTABLERES programHelpTables[] = {{1000, mainHelpTable, sizeof mainHelpTable / sizeof mainHelpTable[0]}};
const ULONG programHelpTableCount = sizeof programHelpTables / sizeof programHelpTables[0];

const HELPSUBTABLERES programHelpSubTables[] = {
    {2000, mainWindowHelp, sizeof mainWindowHelp / sizeof mainWindowHelp[0]},
    {4000, graphicDialogHelp, 1},
    {5000, graphDialogHelp, 1},
};
const ULONG programHelpSubTableCount = sizeof programHelpSubTables / sizeof programHelpSubTables[0];
