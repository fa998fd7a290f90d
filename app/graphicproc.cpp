// GRAPHICPROC: creation (options, axis titles, the command-line file),
// painting the chart, and the commands of the menu and the accelerators.
// Commands of the dialogs, printing, export and font choice are handed to
// their owners from the command switch.
#include "app/graphicproc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/explore.h"
#include "chart/chart_font.h"
#include "chart/draw_chart.h"
#include "data/datafile.h"
#include "data/point_line.h"
#include "dialogs/choose_file.h"
#include "dialogs/graph_dialog.h"
#include "dialogs/graphic_dialog.h"
#include "output/copy_chart.h"
#include "output/export_command.h"
#include "output/font.h"
#include "output/print.h"
#include "persist/help.h"
#include "persist/message.h"
#include "persist/options.h"
#include "platform/dos/dos_exec.h"
#include "platform/dos/dos_file.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/help/win_help.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

constexpr LONG PATTERN_BUFFER_SIZE = 20;

// The file format message under the name of the file that failed to load.
void ReportLoadFailure(HWND hwnd, const char* fileName) {
  ShowCaptionedMessage(hwnd, MSG_FILE_FORMAT, fileName, MB_OK | MB_ICONHAND);
}

// What follows a load of currentFileName as the next graph (`loaded` is
// LoadDataFile's result). A graph loaded enables its own menu item (Graph n
// for the raised count n), Export and Print and redraws the chart; a file
// that cannot be loaded is reported under its name.
void FollowLoad(HWND hwnd, int loaded) {
  if (loaded) {
    ForgetZoom();
    SetMenuItemEnabled(hwnd, static_cast<USHORT>(IDM_GRAPH_FIRST + graphTable.graphCount - 1), 1);
    SetMenuItemEnabled(hwnd, IDM_EXPORT, 1);
    SetMenuItemEnabled(hwnd, IDM_PRINT, 1);
    WinInvalidateRect(hwnd, nullptr, FALSE);
  } else {
    ReportLoadFailure(hwnd, currentFileName);
  }
}

// ---- exploring the chart ----------------------------------------------------

// Whether the pointer pans the chart, and from where.
bool panning = false;
POINTL panFrom;

// The readout in the window's top right corner: its text (empty: none), the
// point it names when Shift is held with its line in the file, and the area
// it was drawn in.
char readout[200];
NearestPoint readoutPoint{-1, 0};
LONG readoutLine;
RECTL readoutArea;

// The half side of the mark on a nearest point, pels.
constexpr LONG MARK_HALF = 5;

// A step taken redraws the chart.
void Redraw(HWND hwnd, int taken) {
  if (taken) WinInvalidateRect(hwnd, nullptr, FALSE);
}

// The readout's place for a text: its baseline's start, right-aligned a
// character from the drawing area's right edge and a line below its top.
POINTL ReadoutPlace(const char* text) {
  const ChartLayout& l = windowLayout;
  LONG width = static_cast<LONG>(strlen(text)) * l.charWidth;
  return {TruncateToLong(l.drawingWidth - width - l.charWidth), TruncateToLong(l.drawingHeight - 1.2 * l.charHeight)};
}

// Marks the readout's area for repainting: the text's box with room for
// the font's descent, and the mark of its point.
void InvalidateReadout(HWND hwnd) {
  if (!readout[0]) return;
  WinInvalidateRect(hwnd, &readoutArea, FALSE);
  if (readoutPoint.graph >= 0) {
    const GraphSlot& slot = graphTable.slots[readoutPoint.graph];
    ChartLayout saved = chartLayout;
    chartLayout = windowLayout;
    LONG x = MapX(slot.xValues[readoutPoint.index]), y = MapY(slot.yValues[readoutPoint.index]);
    chartLayout = saved;
    RECTL mark{x - MARK_HALF - 2, y - MARK_HALF - 2, x + MARK_HALF + 3, y + MARK_HALF + 3};
    WinInvalidateRect(hwnd, &mark, FALSE);
  }
}

// Shows the readout for the pointer at x, y (none off the data area): the
// pointer's coordinates, or with Shift the nearest point's.
void UpdateReadout(HWND hwnd, LONG x, LONG y, USHORT flags) {
  char text[sizeof readout] = "";
  NearestPoint point{-1, 0};
  if (!panning && IsOverDataArea(x, y)) {
    if (flags & KC_SHIFT) {
      point = FindNearestPoint(x, y);
      // The file is read again only for a point other than the last one.
      if (point.graph != readoutPoint.graph || point.index != readoutPoint.index)
        readoutLine = point.graph >= 0 ? FindPointLine(&graphTable.slots[point.graph], point.index) : 0;
      FormatPointReadout(point, readoutLine, text, sizeof text);
    } else {
      FormatPointerReadout(x, y, text, sizeof text);
    }
  }
  if (strcmp(text, readout) == 0 && point.graph == readoutPoint.graph && point.index == readoutPoint.index) return;
  InvalidateReadout(hwnd);
  snprintf(readout, sizeof readout, "%s", text);
  readoutPoint = point;
  if (!readout[0]) return;
  POINTL at = ReadoutPlace(readout);
  const ChartLayout& l = windowLayout;
  readoutArea = {at.x - l.charWidth, at.y - l.charHeight, TruncateToLong(l.drawingWidth),
                 TruncateToLong(l.drawingHeight)};
  InvalidateReadout(hwnd);
}

// What the window draws over the chart and never prints or exports: the
// readout and its point's mark.
void DrawOverlay(HPS hps) {
  if (!readout[0]) return;
  GpiSetColor(hps, CLR_BLACK);
  GpiSetLineType(hps, LINETYPE_SOLID);
  GRADIENTL across{100, 0};  // the chart's drawing leaves its texts upward
  GpiSetCharAngle(hps, &across);
  POINTL at = ReadoutPlace(readout);
  GpiCharStringAt(hps, &at, static_cast<LONG>(strlen(readout)), readout);
  if (readoutPoint.graph >= 0) {
    const GraphSlot& slot = graphTable.slots[readoutPoint.graph];
    LONG x = MapX(slot.xValues[readoutPoint.index]), y = MapY(slot.yValues[readoutPoint.index]);
    POINTL from{x - MARK_HALF, y - MARK_HALF}, to{x + MARK_HALF, y + MARK_HALF};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
  }
}

// A button pressed over the chart: the left one draws a rectangle to zoom
// to (a click draws none), with Shift or the middle one pans. The chart
// takes the focus for its keys.
void BeginDrag(HWND hwnd, MPARAM mp1, bool pan) {
  WinSetFocus(HWND_DESKTOP, hwnd);
  LONG x = MOUSEX(mp1), y = MOUSEY(mp1);
  if (!IsOverDataArea(x, y)) return;
  InvalidateReadout(hwnd);
  readout[0] = 0;
  if (pan) {
    panning = true;
    panFrom = {x, y};
    BeginPan();
    return;
  }
  const ChartLayout& l = windowLayout;
  TRACKINFO track{};
  track.cxBorder = track.cyBorder = 1;
  track.rclTrack = {x, y, x, y};
  track.rclBoundary = {TruncateToLong(l.leftMargin), TruncateToLong(l.bottomMargin),
                       TruncateToLong(l.leftMargin + l.dataAreaWidth) + 1, TruncateToLong(l.bottomMargin + l.dataAreaHeight) + 1};
  track.fs = TF_RIGHT | TF_TOP;
  if (WinTrackRect(hwnd, NULLHANDLE, &track))
    Redraw(hwnd, ZoomToRectangle(track.rclTrack.xLeft, track.rclTrack.yBottom, track.rclTrack.xRight, track.rclTrack.yTop));
}

void MoveDrag(HWND hwnd, MPARAM mp1) {
  if (panning) Redraw(hwnd, PanBy(MOUSEX(mp1) - panFrom.x, MOUSEY(mp1) - panFrom.y));
}

void EndDrag(HWND hwnd, MPARAM mp1) {
  if (!panning) return;
  MoveDrag(hwnd, mp1);
  EndPan();
  panning = false;
}

// The wheel zooms about the pointer: a notch by ZOOM_STEP, Shift only x,
// Ctrl only y.
void Wheel(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LONG x = MOUSEX(mp1), y = MOUSEY(mp1);
  if (!IsOverDataArea(x, y)) return;
  double factor = std::pow(ZOOM_STEP, WHEELTURN(mp2) / 120.0);
  USHORT flags = MOUSEFLAGS(mp2);
  double xFactor = (flags & KC_CTRL) ? 1 : factor, yFactor = (flags & KC_SHIFT) ? 1 : factor;
  Redraw(hwnd, ZoomAbout(x, y, xFactor, yFactor));
}

// The chart's keys: + and - zoom about the centre, the arrows pan by a tenth
// of the data area, Backspace goes back a step and Home to the start. TRUE
// for a key taken.
MRESULT ChartKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  if (flags & KC_KEYUP) return MRFROMLONG(FALSE);
  const ChartLayout& l = windowLayout;
  double centreX = l.leftMargin + l.dataAreaWidth / 2, centreY = l.bottomMargin + l.dataAreaHeight / 2;
  double tenthX = l.dataAreaWidth / 10, tenthY = l.dataAreaHeight / 10;
  USHORT character = (flags & KC_CHAR) ? SHORT1FROMMP(mp2) : 0;
  USHORT key = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
  if (graphTable.graphCount <= 0 || (flags & (KC_CTRL | KC_ALT))) return MRFROMLONG(FALSE);
  int taken;
  if (character == '+') taken = ZoomAbout(centreX, centreY, ZOOM_STEP, ZOOM_STEP);
  else if (character == '-') taken = ZoomAbout(centreX, centreY, 1 / ZOOM_STEP, 1 / ZOOM_STEP);
  else if (key == VK_LEFT) taken = PanBy(tenthX, 0);
  else if (key == VK_RIGHT) taken = PanBy(-tenthX, 0);
  else if (key == VK_UP) taken = PanBy(0, -tenthY);
  else if (key == VK_DOWN) taken = PanBy(0, tenthY);
  else if (key == VK_BACKSPACE) taken = ZoomBack();
  else if (key == VK_HOME) taken = ResetZoom();
  else return MRFROMLONG(FALSE);
  Redraw(hwnd, taken);
  return MRFROMLONG(TRUE);
}

// Copy: the chart at the window's size and resolution on the clipboard.
void CopyChart(HWND hwnd) {
  RECTL rect;
  WinQueryWindowRect(hwnd, &rect);
  LONG dotsPerInch = 96;
  if (HPS hps = WinGetPS(hwnd)) {
    DevQueryCaps(GpiQueryDevice(hps), CAPS_VERTICAL_FONT_RES, 1, &dotsPerInch);
    WinReleasePS(hps);
  }
  CopyChartToClipboard(hab, rect.xRight, rect.yTop, dotsPerInch);
}

// The items of the chart's context menu: the command, and whether it can
// be chosen now (null: always).
struct ChartMenuItem {
  USHORT id;
  void (*run)(HWND hwnd);
  int (*available)();
};
const ChartMenuItem chartMenuItems[] = {
    {IDM_ZOOM_BACK, [](HWND hwnd) { Redraw(hwnd, ZoomBack()); }, CanZoomBack},
    {IDM_RESET_ZOOM, [](HWND hwnd) { Redraw(hwnd, ResetZoom()); }, CanZoomBack},
    {IDM_COPY_CHART, CopyChart, nullptr},
};

HWND chartMenu;

// The context menu at the pointer, or for the keyboard at the data area's
// centre with its first item highlighted.
void ShowChartMenu(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (graphTable.graphCount <= 0) return;
  HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  if (!chartMenu) chartMenu = WinLoadMenu(frame, NULLHANDLE, MENU_CHART);
  if (!chartMenu) return;
  for (const ChartMenuItem& item : chartMenuItems)
    WinSendMsg(chartMenu, MM_SETITEMATTR, MPFROM2SHORT(item.id, FALSE),
               MPFROM2SHORT(MIA_DISABLED, !item.available || item.available() ? 0 : MIA_DISABLED));
  const ChartLayout& l = windowLayout;
  bool byPointer = CONTEXTBYPOINTER(mp2);
  LONG x = byPointer ? MOUSEX(mp1) : TruncateToLong(l.leftMargin + l.dataAreaWidth / 2);
  LONG y = byPointer ? MOUSEY(mp1) : TruncateToLong(l.bottomMargin + l.dataAreaHeight / 2);
  WinPopupMenu(hwnd, hwnd, chartMenu, x, y, 0, byPointer ? 0 : PU_KEYBOARD);
}

// A command of the context menu; FALSE for any other id.
bool RunChartMenuCommand(HWND hwnd, USHORT id) {
  for (const ChartMenuItem& item : chartMenuItems) {
    if (item.id != id) continue;
    if (!item.available || item.available()) item.run(hwnd);
    return true;
  }
  return false;
}

// Loads currentFileName as the next graph.
void LoadNextGraph(HWND hwnd) { FollowLoad(hwnd, LoadDataFile(currentFileName)); }

// The load of the command-line file begun at start-up, and its result once
// the thread has ended.
std::thread commandLineLoad;
int commandLineLoaded;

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

// The result of the load begun at start-up, once it has ended; -1 when none
// was begun. The window prepares the chart font while it waits.
int FinishCommandLineLoad(HWND hwnd) {
  if (!commandLineLoad.joinable()) return -1;
  PrepareChartFont(hwnd);
  commandLineLoad.join();
  return commandLineLoaded;
}

// The options file is read before the command-line file loads, and the
// load puts the data range into the axis range of the options. A load that
// ran before the reading has its range put back there.
void Create(HWND hwnd) {
  int loaded = FinishCommandLineLoad(hwnd);
  LoadChartOptions();
  if (loaded == 1) CopyDataRangeToOptions();
  if (fileOnCommandLine) {
    fileOnCommandLine = 0;
    if (overlongFileName) ReportLoadFailure(hwnd, overlongFileName);
    else if (loaded >= 0) FollowLoad(hwnd, loaded);
    else LoadNextGraph(hwnd);  // the first graph: Graph 1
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
    NoteWindowLayout();
    DrawOverlay(hps);
  }
  WinEndPaint(hps);
}

void Open(HWND hwnd) {
  char pattern[PATTERN_BUFFER_SIZE];
  WinLoadString(hab, NULLHANDLE, IDS_DATA_PATTERN, sizeof pattern, pattern);
  if (ChooseFile(hwnd, FDS_OPEN_DIALOG, pattern)) LoadNextGraph(hwnd);
}

// After Yes the graphs go; with or without them, Open follows.
void New(HWND hwnd) {
  if (graphTable.graphCount != 0) {
    if (ShowCaptionedMessage(hwnd, MSG_LOSE_CHANGES, "", MB_YESNO | MB_ICONQUESTION) == MBID_YES) {
      for (SHORT i = 0; i < graphTable.graphCount; i++) SetMenuItemEnabled(hwnd, static_cast<USHORT>(IDM_GRAPH_FIRST + i), 0);
      SetMenuItemEnabled(hwnd, IDM_EXPORT, 0);
      SetMenuItemEnabled(hwnd, IDM_PRINT, 0);
      DiscardGraphs();
      ForgetZoom();
      readout[0] = 0;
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
    case IDM_EXPORT: RunExportCommand(hwnd); break;
    case IDM_PRINT: RunPrintCommand(hwnd); break;
    case IDM_SAVE_OPTIONS: RunSaveOptionsCommand(hwnd); break;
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
      return 0;
    case WM_COMMAND:
      Command(hwnd, SHORT1FROMMP(mp1));
      return 0;
    case WM_BUTTON1DOWN:
      BeginDrag(hwnd, mp1, (MOUSEFLAGS(mp2) & KC_SHIFT) != 0);
      return MRFROMLONG(TRUE);
    case WM_BUTTON3DOWN:
      BeginDrag(hwnd, mp1, true);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
    case WM_BUTTON3UP:
      EndDrag(hwnd, mp1);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      MoveDrag(hwnd, mp1);
      UpdateReadout(hwnd, MOUSEX(mp1), MOUSEY(mp1), MOUSEFLAGS(mp2));
      return MRFROMLONG(TRUE);
    case WM_MOUSELEAVE:
      UpdateReadout(hwnd, -1, -1, 0);
      return 0;
    case WM_MOUSEWHEEL:
      Wheel(hwnd, mp1, mp2);
      return MRFROMLONG(TRUE);
    case WM_CONTEXTMENU:
      ShowChartMenu(hwnd, mp1, mp2);
      return MRFROMLONG(TRUE);
    case WM_CHAR:
      if (LONGFROMMR(ChartKey(hwnd, mp1, mp2))) return MRFROMLONG(TRUE);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

void BeginCommandLineLoad() {
  FILESTATUS3 status;
  if (commandLineLoad.joinable() || DosQueryPathInfo(currentFileName, FIL_STANDARD, &status, sizeof status) != NO_ERROR ||
      status.cbFile < LOAD_BESIDE_MIN)
    return;
  try {
    commandLineLoad = std::thread([] { commandLineLoaded = LoadDataFile(currentFileName); });
  } catch (...) {
  }
}

void EndCommandLineLoad() {
  if (commandLineLoad.joinable()) commandLineLoad.join();
}

void SetMenuItemEnabled(HWND hwnd, USHORT id, int enable) {
  HWND menu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, enable ? 0 : MIA_DISABLED));
}
