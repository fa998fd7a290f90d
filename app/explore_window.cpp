// The main window's exploring: its pointer messages, its keys and its
// context menu as zoom and pan steps, the readout under the pointer and the
// mark on the nearest point. The window's state and its helpers come first,
// then what GRAPHICPROC hands on.
#include "app/explore_window.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/explore.h"
#include "app/graphicproc.h"
#include "data/point_line.h"
#include "output/copy_chart.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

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

// A step taken redraws the chart, without the readout of the range before.
void Redraw(HWND hwnd, int taken) {
  if (!taken) return;
  readout[0] = 0;
  WinInvalidateRect(hwnd, nullptr, FALSE);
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
    POINTL at = WindowPoint(slot.xValues[readoutPoint.index], slot.yValues[readoutPoint.index]);
    RECTL mark{at.x - MARK_HALF - 2, at.y - MARK_HALF - 2, at.x + MARK_HALF + 3, at.y + MARK_HALF + 3};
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
    {IDM_LEGEND, [](HWND hwnd) { SwitchReportSetting(hwnd, IDM_LEGEND); }, nullptr},
    {IDM_LOG_X, [](HWND hwnd) { SwitchReportSetting(hwnd, IDM_LOG_X); }, nullptr},
    {IDM_LOG_Y, [](HWND hwnd) { SwitchReportSetting(hwnd, IDM_LOG_Y); }, nullptr},
    {IDM_CHART_TITLE, [](HWND hwnd) { SwitchReportSetting(hwnd, IDM_CHART_TITLE); }, nullptr},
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

}  // namespace

// ---- what GRAPHICPROC hands on ------------------------------------------------

void DrawExploreOverlay(HPS hps) {
  NoteWindowLayout();
  if (!readout[0]) return;
  GpiSetColor(hps, CLR_BLACK);
  GpiSetLineType(hps, LINETYPE_SOLID);
  GRADIENTL across{100, 0};  // the chart's drawing leaves its texts upward
  GpiSetCharAngle(hps, &across);
  POINTL at = ReadoutPlace(readout);
  GpiCharStringAt(hps, &at, static_cast<LONG>(strlen(readout)), readout);
  if (readoutPoint.graph >= 0) {
    const GraphSlot& slot = graphTable.slots[readoutPoint.graph];
    POINTL at = WindowPoint(slot.xValues[readoutPoint.index], slot.yValues[readoutPoint.index]);
    POINTL from{at.x - MARK_HALF, at.y - MARK_HALF}, to{at.x + MARK_HALF, at.y + MARK_HALF};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
  }
}

int ExploreKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  if (flags & KC_KEYUP) return 0;
  const ChartLayout& l = windowLayout;
  double centreX = l.leftMargin + l.dataAreaWidth / 2, centreY = l.bottomMargin + l.dataAreaHeight / 2;
  double tenthX = l.dataAreaWidth / 10, tenthY = l.dataAreaHeight / 10;
  USHORT character = (flags & KC_CHAR) ? SHORT1FROMMP(mp2) : 0;
  USHORT key = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
  if (graphTable.graphCount <= 0 || (flags & (KC_CTRL | KC_ALT))) return 0;
  int taken;
  if (character == '+') taken = ZoomAbout(centreX, centreY, ZOOM_STEP, ZOOM_STEP);
  else if (character == '-') taken = ZoomAbout(centreX, centreY, 1 / ZOOM_STEP, 1 / ZOOM_STEP);
  else if (key == VK_LEFT) taken = PanBy(tenthX, 0);
  else if (key == VK_RIGHT) taken = PanBy(-tenthX, 0);
  else if (key == VK_UP) taken = PanBy(0, -tenthY);
  else if (key == VK_DOWN) taken = PanBy(0, tenthY);
  else if (key == VK_BACKSPACE) taken = ZoomBack();
  else if (key == VK_HOME) taken = ResetZoom();
  else return 0;
  Redraw(hwnd, taken);
  return 1;
}

int RunChartMenuCommand(HWND hwnd, USHORT id) {
  for (const ChartMenuItem& item : chartMenuItems) {
    if (item.id != id) continue;
    if (!item.available || item.available()) item.run(hwnd);
    return 1;
  }
  return 0;
}

MRESULT ExplorePointer(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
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
    default:
      return 0;
  }
}

void ForgetExploring() {
  ForgetZoom();
  readout[0] = 0;
  readoutPoint = {-1, 0};
  panning = false;
}

