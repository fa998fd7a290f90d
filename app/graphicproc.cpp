// GRAPHICPROC: creation (options, axis titles, the command-line file),
// painting the chart, and the commands of the menu and the accelerators.
// Commands of the dialogs, printing, export and font choice are handed to
// their owners from the command switch; the pointer's messages, the chart's
// keys and the context menu's commands to the exploring (explore_window.h).
#include "app/graphicproc.h"

#include <cstdlib>
#include <cstring>

#include "app/explore_window.h"
#include "chart/chart_font.h"
#include "app/settings_file.h"
#include "chart/draw_chart.h"
#include "chart/layout.h"
#include "data/datafile.h"
#include "data/follow.h"
#include "data/side_load.h"
#include "data/table.h"
#include "dialogs/choose_file.h"
#include "dialogs/graph_dialog.h"
#include "dialogs/graphic_dialog.h"
#include "output/export_command.h"
#include "output/font.h"
#include "output/print.h"
#include "persist/help.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_exec.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/help/win_help.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_drag.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_string.h"
#include "platform/win/win_timer.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

constexpr LONG PATTERN_BUFFER_SIZE = 20;

// How the command line asks its files to be read.
TableChoice windowTableChoice;

// The file format message under the name of the file that failed to load;
// a table's own failure (null: none recorded) tells its reason, with its
// line, under the name.
void ReportLoadFailure(HWND hwnd, const char* fileName, const FAILURE* failure) {
  char reason[300];
  if (failure && FAILURE_IS_TABLE(failure->reason) && FormatFailure(failure, reason, sizeof reason))
    WinMessageBox(HWND_DESKTOP, hwnd, reason, fileName, 0, MB_OK | MB_ICONHAND);
  else
    ShowCaptionedMessage(hwnd, MSG_FILE_FORMAT, fileName, MB_OK | MB_ICONHAND);
}

// The points left out of the logarithmic axes that were told last; a box
// tells them when their number changes to one above zero.
LONG pointsLeftOutTold;

void TellPointsLeftOut(HWND hwnd) {
  LONG count = CountPointsLeftOut();
  if (count > 0 && count != pointsLeftOutTold) {
    char text[100];
    FormatTableMessage(MSG_POINTS_LEFT_OUT, text, sizeof text, static_cast<long>(count));
    WinMessageBox(HWND_DESKTOP, hwnd, text, windowTitle, 0, MB_OK);
  }
  pointsLeftOutTold = count;
}

// ReportLoadFailure for the failure this thread recorded last.
void ReportLastLoadFailure(HWND hwnd, const char* fileName) {
  FAILURE failure;
  QueryFailure(&failure);
  ReportLoadFailure(hwnd, fileName, &failure);
}

// What follows a load of currentFileName (`added` is LoadGraphFile's
// result: the graphs it added; `failure` why it added none). Each graph
// loaded enables its own menu item (Graph n for each raised count n),
// Export and Print and redraws the chart; a file that cannot be loaded is
// reported under its name.
void FollowLoad(HWND hwnd, int added, const FAILURE* failure) {
  if (added > 0) {
    ForgetExploring();
    for (int i = graphTable.graphCount - added; i < graphTable.graphCount; i++)
      SetMenuItemEnabled(hwnd, static_cast<USHORT>(IDM_GRAPH_FIRST + i), 1);
    SetMenuItemEnabled(hwnd, IDM_EXPORT, 1);
    SetMenuItemEnabled(hwnd, IDM_PRINT, 1);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    TellPointsLeftOut(hwnd);
  } else {
    ReportLoadFailure(hwnd, currentFileName, failure);
  }
}

// Loads currentFileName as the next graph, or graphs for a table, read as
// `choice` asks (null: as its name says).
void LoadNextGraph(HWND hwnd, const TableChoice* choice) {
  int added = LoadGraphFile(currentFileName, choice);
  FAILURE failure;
  QueryFailure(&failure);
  FollowLoad(hwnd, added, &failure);
}

// The load of the command-line file begun at start-up.
SideLoad commandLineLoad;

// Sets the chart font up on a scratch space of the window, for the fonts it
// lists and the face it opens: the first paint finds them ready. The font
// attributes stay as they were; the layout it sets is the drawing's own.
void PrepareChartFont(HWND hwnd) {
  HPS hps = WinGetPS(hwnd);
  if (!hps) return;
  FATTRS attributes = fontAttrs;
  SetupChartFont(hps, 0, 0, 0);
  fontAttrs = attributes;
  WinReleasePS(hps);
}

// Whether the load begun at start-up made the command-line file graph 1,
// once it has ended. The window prepares the chart font while it waits.
int FinishCommandLineLoad(HWND hwnd) {
  if (SideLoadRunning(&commandLineLoad)) PrepareChartFont(hwnd);
  return FinishSideLoad(&commandLineLoad);
}

// The options file is read before the command-line file loads, and the
// load puts the data range into the axis range of the options. A load that
// ran before the reading has its range put back there; a file it left is
// loaded now.
void Create(HWND hwnd) {
  int loaded = FinishCommandLineLoad(hwnd);
  LoadChartOptions();
  LoadWindowSettings(hwnd);
  if (loaded) CopyDataRangeToOptions();
  if (fileOnCommandLine) {
    fileOnCommandLine = 0;
    if (overlongFileName) ReportLoadFailure(hwnd, overlongFileName, nullptr);
    else if (loaded) FollowLoad(hwnd, loaded, nullptr);
    else LoadNextGraph(hwnd, &windowTableChoice);  // the first graph: Graph 1
    overlongFileName = nullptr;
  }
}

void Paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  LONG colors[4] = {paintColorTable[0].index, paintColorTable[0].rgb, paintColorTable[1].index, paintColorTable[1].rgb};
  GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_INDRGB, 0, 4, colors);
  GpiErase(hps);
  RECTL rect;
  WinQueryWindowRect(hwnd, &rect);
  if (graphTable.dataLoaded == 1) {
    DrawChart(hps, static_cast<double>(rect.xRight), static_cast<double>(rect.yTop), 0);
    DrawExploreOverlay(hps);
  }
  WinEndPaint(hps);
}

void Open(HWND hwnd) {
  char pattern[PATTERN_BUFFER_SIZE];
  WinLoadString(hab, NULLHANDLE, IDS_DATA_PATTERN, sizeof pattern, pattern);
  if (ChooseFile(hwnd, FDS_OPEN_DIALOG, pattern)) LoadNextGraph(hwnd, nullptr);
}

// Files dropped on the window open as File, Open opens them, in their
// order, while graphs fit; a file that does not load is told as Open tells
// it, and the next one follows.
void DropFiles(HWND hwnd, PDRAGINFO drag) {
  if (!DrgAccessDraginfo(drag)) return;
  for (ULONG i = 0; graphTable.graphCount < MAX_GRAPHS; i++) {
    PDRAGITEM item = DrgQueryDragitemPtr(drag, i);
    if (!item) break;
    char folder[CCHMAXPATH], name[CCHMAXPATH];
    DrgQueryStrName(item->hstrContainerName, sizeof folder, folder);
    DrgQueryStrName(item->hstrSourceName, sizeof name, name);
    if (strlen(folder) + strlen(name) >= sizeof currentFileName) {
      ReportLoadFailure(hwnd, name, nullptr);
      continue;
    }
    strcpy(currentFileName, folder);
    strcat(currentFileName, name);
    LoadNextGraph(hwnd, nullptr);
  }
  DrgFreeDraginfo(drag);
}

// ---- reload and follow

constexpr ULONG TIMER_FOLLOW = 1;
// The files are looked at, and the chart redrawn when they changed, at
// most this often.
constexpr ULONG FOLLOW_PERIOD_MS = 100;

int following;                         // Shift+F5 or --follow: the files are followed
int followBusy;                        // a look is under way (its message box runs the timers too)
FollowMark followMarks[MAX_GRAPHS];    // a slot's file as last read
int failureTold[MAX_GRAPHS];           // the slot's file failed to load and was told so

// Tells once why graph `i`'s file no longer loads; the graph stays.
void TellReloadFailure(HWND hwnd, int i) {
  if (failureTold[i]) return;
  failureTold[i] = 1;
  ReportLastLoadFailure(hwnd, graphTable.slots[i].fileName);
}

// The data range from the graphs as they now are, and the chart redrawn.
void RedrawReloaded(HWND hwnd) {
  RefoldDataRange();
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

// F5: every graph read again from its file, in place; a file that does not
// load keeps its graph and is told.
void Reload(HWND hwnd) {
  if (followBusy) return;
  followBusy = 1;
  for (SHORT i = 0; i < graphTable.graphCount; i++) {
    uint64_t sizeRead = 0;
    failureTold[i] = 0;
    if (ReloadGraph(i, &sizeRead)) BeginFollowMark(i, sizeRead, &followMarks[i]);
    else TellReloadFailure(hwnd, i);
  }
  if (graphTable.graphCount > 0) RedrawReloaded(hwnd);
  followBusy = 0;
}

// A look at every followed file; the chart is redrawn when any changed.
void FollowFiles(HWND hwnd) {
  if (followBusy) return;
  followBusy = 1;
  bool changed = false;
  for (SHORT i = 0; i < graphTable.graphCount; i++) {
    int found = FollowGraph(i, &followMarks[i]);
    if (found == FOLLOW_APPENDED || found == FOLLOW_RELOADED) {
      changed = true;
      failureTold[i] = 0;
    }
    if (found == FOLLOW_FAILED) TellReloadFailure(hwnd, i);
  }
  if (changed) RedrawReloaded(hwnd);
  followBusy = 0;
}

// Shift+F5: following begins (each file first read again whole) or ends.
void ToggleFollow(HWND hwnd) {
  following = !following;
  if (!following) {
    WinStopTimer(hab, hwnd, TIMER_FOLLOW);
    return;
  }
  for (FollowMark& mark : followMarks) mark = FollowMark{};
  WinStartTimer(hab, hwnd, TIMER_FOLLOW, FOLLOW_PERIOD_MS);
}

// The window's end ends following, and forgets what was told.
void EndFollowing(HWND hwnd) {
  if (following) ToggleFollow(hwnd);
  for (int& told : failureTold) told = 0;
}

// After Yes the graphs go; with or without them, Open follows.
void New(HWND hwnd) {
  if (graphTable.graphCount != 0) {
    if (ShowCaptionedMessage(hwnd, MSG_LOSE_CHANGES, "", MB_YESNO | MB_ICONQUESTION) == MBID_YES) {
      for (SHORT i = 0; i < graphTable.graphCount; i++) SetMenuItemEnabled(hwnd, static_cast<USHORT>(IDM_GRAPH_FIRST + i), 0);
      SetMenuItemEnabled(hwnd, IDM_EXPORT, 0);
      SetMenuItemEnabled(hwnd, IDM_PRINT, 0);
      DiscardGraphs();
      ForgetExploring();
      for (int& told : failureTold) told = 0;
      WinInvalidateRect(hwnd, nullptr, FALSE);
    }
  }
  WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_OPEN), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// The system editor, without a file and without waiting for it.
void EditDataFile() {
  char objectName[CCHMAXPATH];
  RESULTCODES result;
  char program[] = "E.EXE";
  DosExecPgm(objectName, sizeof objectName, EXEC_ASYNC, nullptr, nullptr, &result, program);
}

// The product information box with the default dialog processing only; OK
// or Escape close it.
void ShowProductInformation(HWND hwnd) {
  WinDlgBox(HWND_DESKTOP, hwnd, nullptr, NULLHANDLE, DLG_PRODUCT_INFO, nullptr);
}

void Command(HWND hwnd, USHORT id) {
  switch (id) {
    case IDM_NEW: New(hwnd); break;
    case IDM_OPEN: Open(hwnd); break;
    case IDM_EDIT_DATA_FILE: EditDataFile(); break;
    case IDM_RELOAD: Reload(hwnd); break;
    case IDM_FOLLOW: ToggleFollow(hwnd); break;
    case IDM_EXPORT: RunExportCommand(hwnd); break;
    case IDM_PRINT: RunPrintCommand(hwnd); break;
    case IDM_SAVE_OPTIONS:
      RunSaveOptionsCommand(hwnd);
      RunSaveSettingsCommand(hwnd);
      break;
    case IDM_USING_HELP: RequestHelp(HM_DISPLAY_HELP); break;
    case IDM_GENERAL_HELP: RequestHelp(HM_EXT_HELP); break;
    case IDM_KEYS_HELP: RequestHelp(HM_KEYS_HELP); break;
    case IDM_HELP_INDEX: RequestHelp(HM_HELP_INDEX); break;
    case IDM_TUTORIAL: ShowTutorialNotice(); break;
    case IDM_PRODUCT_INFO: ShowProductInformation(hwnd); break;
    case IDM_GRAPHIC: RunGraphicCommand(hwnd); break;
    case IDM_SET_FONT: ChooseChartFont(hwnd); break;
    default:
      if (id >= IDM_GRAPH_FIRST && id <= IDM_GRAPH_LAST) RunGraphCommand(hwnd, id);
      else RunChartMenuCommand(hwnd, id);
      break;
  }
}

}  // namespace

MRESULT GRAPHICPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg & 0xFFFF) {
    case WM_CREATE:
      Create(hwnd);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_DESTROY:
      EndFollowing(hwnd);
      return 0;
    case WM_COMMAND:
      Command(hwnd, SHORT1FROMMP(mp1));
      return 0;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON3DOWN:
    case WM_BUTTON3UP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      return ExplorePointer(hwnd, msg, mp1, mp2);
    case WM_CHAR:
      if (ExploreKey(hwnd, mp1, mp2)) return MRFROMLONG(TRUE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_TIMER:
      if (SHORT1FROMMP(mp1) == TIMER_FOLLOW && following) FollowFiles(hwnd);
      return 0;
    case DM_DRAGOVER:
      return reinterpret_cast<MRESULT>(static_cast<uintptr_t>(graphTable.graphCount < MAX_GRAPHS ? DOR_DROP : DOR_NODROP));
    case DM_DROP:
      DropFiles(hwnd, static_cast<PDRAGINFO>(mp1));
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

void BeginCommandLineLoad() {
  // A table is read by the main thread: the side load reads data files.
  if (TableSeparatorFor(currentFileName, &windowTableChoice) != 0) return;
  const char* fileName = currentFileName;
  BeginSideLoad(&commandLineLoad, &fileName, 1);
}

void EndCommandLineLoad() { FinishSideLoad(&commandLineLoad); }

void SwitchReportSetting(HWND hwnd, USHORT id) {
  ReportSettings& r = reportSettings;
  switch (id) {
    case IDM_LEGEND: r.legend = r.legend == LEGEND_OFF ? LEGEND_AUTO : LEGEND_OFF; break;
    case IDM_LOG_X: r.logAxes ^= LOG_X; break;
    case IDM_LOG_Y: r.logAxes ^= LOG_Y; break;
    default: r.titleOn = !r.titleOn; break;
  }
  WinInvalidateRect(hwnd, nullptr, FALSE);
  if (graphTable.dataLoaded) TellPointsLeftOut(hwnd);
}

void SetWindowTableChoice(const TableChoice* choice) { windowTableChoice = *choice; }

void OpenCommandLineFile(HWND hwnd, const char* fileName) {
  if (strlen(fileName) >= sizeof currentFileName) {
    ReportLoadFailure(hwnd, fileName, nullptr);
    return;
  }
  strcpy(currentFileName, fileName);
  LoadNextGraph(hwnd, &windowTableChoice);
}

void BeginFollowing(HWND hwnd) {
  if (!following) ToggleFollow(hwnd);
}

void SetMenuItemEnabled(HWND hwnd, USHORT id, int enable) {
  HWND menu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, enable ? 0 : MIA_DISABLED));
}
