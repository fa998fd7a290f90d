// Exploring the running program's chart under the offscreen platform: the
// wheel, a rectangle, a pan and the chart's keys through the window's own
// input, the context menu's commands, F1 on its items, and Copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/explore.h"
#include "app/startup.h"
#include "platform/help/win_help.h"
#include "platform/win/win_clipbrd.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/modal_script.h"
#include "tests/support/temp_dir.h"

namespace {

class ExploringProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplicationState();
    std::ifstream source(std::string(getenv("ZEKO_SOURCE_DIR")) + "/resources/zeko.hlp");
    std::string library((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(library.empty());
    folder.Write("zeko.hlp", library);
    folder.Write("line.zko", "#COLOR  RED\n0 0\n10 5\n");
    std::string program = "zeko", file = "line.zko";
    char* argv[] = {program.data(), file.data()};
    ASSERT_EQ(StartZeko(2, argv), 1);
    Paint();
  }
  void TearDown() override {
    if (hwndFrame) EndZeko();
    ResetApplicationState();
  }
  // Has the window paint what waits, so that its layout is the chart's.
  static void Paint() {
    QMSG qmsg;
    while (WinPeekMsg(0, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(0, &qmsg);
    PmQueryWindowPel(hwndClient, 0, 0);
  }
  // The window's pel of a world point, as Qt counts it (rows from the top).
  static LONG QtX(double x) { return WindowPoint(x, 0).x; }
  static LONG QtY(double y) { return static_cast<LONG>(windowLayout.drawingHeight) - 1 - WindowPoint(0, y).y; }
  static void Pointer(ULONG msg, double x, double y, USHORT flags = 0, SHORT turn = 0) {
    ASSERT_TRUE(PmInjectPointerEvent(hwndClient, msg, QtX(x), QtY(y), flags, turn));
    Paint();
  }
  // Pointer events at world places, all posted before any is served.
  struct At {
    ULONG msg;
    double x, y;
  };
  static void Drag(std::initializer_list<At> events) {
    std::vector<std::pair<LONG, LONG>> pels;
    for (const At& at : events) pels.push_back({QtX(at.x), QtY(at.y)});
    size_t i = 0;
    for (const At& at : events) {
      ASSERT_TRUE(PmInjectPointerEvent(hwndClient, at.msg, pels[i].first, pels[i].second, 0, 0));
      ++i;
    }
    Paint();
  }
  static ULONG Key(USHORT flags, USHORT character, USHORT virtualKey) {
    ULONG taken = LONGFROMMR(WinSendMsg(hwndClient, WM_CHAR, MPFROM2SHORT(flags, 1), MPFROM2SHORT(character, virtualKey)));
    Paint();
    return taken;
  }
  static void Command(USHORT id) {
    WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Paint();
  }
  static double XSpan() { return options.xTo - options.xFrom; }
  static double YSpan() { return options.yTo - options.yFrom; }
  TempDir folder;
  CurrentDirGuard inFolder{folder.path()};
};

// The wheel at a place keeps the value there and shrinks the spans by
// ZOOM_STEP a notch (Shift: x only, Ctrl: y only); a rectangle drawn with
// the left button, from any corner, becomes the range; Shift with the left
// button pans. Each sets "Use new axes values", as the dialog does.
TEST_F(ExploringProgram, ThePointerZoomsAndPans) {
  EXPECT_EQ(options.useNewAxesValues, 0);
  Pointer(WM_MOUSEWHEEL, 5, 2.5, 0, 120);
  EXPECT_EQ(options.useNewAxesValues, 1);
  EXPECT_NEAR(XSpan(), 10 * ZOOM_STEP, 0.1);
  EXPECT_NEAR(YSpan(), 5 * ZOOM_STEP, 0.1);
  double xSpan = XSpan(), ySpan = YSpan();
  Pointer(WM_MOUSEWHEEL, 5, 2.5, KC_SHIFT, -120);
  EXPECT_NEAR(XSpan(), xSpan / ZOOM_STEP, 0.1);
  EXPECT_DOUBLE_EQ(YSpan(), ySpan);
  Pointer(WM_MOUSEWHEEL, 5, 2.5, KC_CTRL, 240);
  EXPECT_NEAR(YSpan(), ySpan * ZOOM_STEP * ZOOM_STEP, 0.1);

  // The rectangle is tracked until the button's release: the events come
  // as the desktop posts them.
  Drag({{WM_BUTTON1DOWN, 6, 3}, {WM_MOUSEMOVE, 5, 2}, {WM_MOUSEMOVE, 4, 2}, {WM_BUTTON1UP, 4, 2}});
  EXPECT_NEAR(options.xFrom, 4, 0.1);
  EXPECT_NEAR(options.xTo, 6, 0.1);
  EXPECT_NEAR(options.yFrom, 2, 0.1);
  EXPECT_NEAR(options.yTo, 3, 0.1);
  double xFrom = options.xFrom;
  // A click draws no rectangle.
  Drag({{WM_BUTTON1DOWN, 5, 2.5}, {WM_BUTTON1UP, 5, 2.5}});
  EXPECT_EQ(options.xFrom, xFrom);
  // Escape ends the rectangle without a zoom.
  ASSERT_TRUE(PmInjectPointerEvent(hwndClient, WM_BUTTON1DOWN, QtX(5), QtY(2.5), 0, 0));
  ASSERT_TRUE(PmInjectPointerEvent(hwndClient, WM_MOUSEMOVE, QtX(7), QtY(4), 0, 0));
  ASSERT_TRUE(PmInjectKey(hwndClient, VK_ESC));
  Paint();
  EXPECT_EQ(options.xFrom, xFrom);
  // The chart follows the pointer: dragged half a world unit to the left,
  // it shows half a unit further right.
  // The pels are those of the chart as the drag begins.
  LONG fromX = QtX(5), toX = QtX(4.5), y = QtY(2.5);
  double before = options.xFrom;
  for (auto [msg, x] : {std::pair{WM_BUTTON1DOWN, fromX}, {WM_MOUSEMOVE, (fromX + toX) / 2}, {WM_MOUSEMOVE, toX},
                        {WM_BUTTON1UP, toX}}) {
    ASSERT_TRUE(PmInjectPointerEvent(hwndClient, msg, x, y, KC_SHIFT, 0));
    Paint();
  }
  EXPECT_NEAR(options.xFrom, before + 0.5, 0.05);
  // Back goes over the pan in one step.
  Command(IDM_ZOOM_BACK);
  EXPECT_EQ(options.xFrom, before);
  Command(IDM_RESET_ZOOM);
  EXPECT_EQ(options.useNewAxesValues, 0);
}

// The chart's keys, and the others it leaves to the frame.
TEST_F(ExploringProgram, TheKeysZoomPanAndGoBack) {
  EXPECT_EQ(Key(KC_CHAR, '+', 0), ULONG(TRUE));
  EXPECT_NEAR(XSpan(), 10 * ZOOM_STEP, 0.1);
  double xFrom = options.xFrom, yFrom = options.yFrom;
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_RIGHT), ULONG(TRUE));
  EXPECT_NEAR(options.xFrom, xFrom + XSpan() / 10, 0.01);
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_UP), ULONG(TRUE));
  EXPECT_NEAR(options.yFrom, yFrom + YSpan() / 10, 0.01);
  EXPECT_EQ(Key(KC_CHAR, '-', 0), ULONG(TRUE));
  EXPECT_NEAR(XSpan(), 10, 0.1);
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_BACKSPACE), ULONG(TRUE));
  EXPECT_NEAR(XSpan(), 10 * ZOOM_STEP, 0.1);
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_HOME), ULONG(TRUE));
  EXPECT_EQ(options.useNewAxesValues, 0);
  EXPECT_EQ(Key(KC_CHAR | KC_CTRL, '+', 0), ULONG(FALSE));
  EXPECT_EQ(Key(KC_CHAR, 'q', 0), ULONG(FALSE));
  EXPECT_EQ(options.useNewAxesValues, 0);
}

// Shift+F10 on the frame opens the context menu with its first item that
// can be chosen highlighted; F1 there shows the panel of its items.
TEST_F(ExploringProgram, TheContextMenuOpensFromTheKeyboardWithHelpOnItsItems) {
  ASSERT_EQ(helpAvailable, 1);
  Key(KC_CHAR, '+', 0);
  WinSendMsg(hwndFrame, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY | KC_SHIFT, 1), MPFROM2SHORT(0, VK_F10));
  HWND menu = WinWindowFromID(HWND_DESKTOP, MENU_CHART);
  ASSERT_NE(menu, 0u);
  EXPECT_TRUE(WinIsWindowVisible(menu));
  for (USHORT id : {IDM_ZOOM_BACK, IDM_RESET_ZOOM, IDM_COPY_CHART})
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, FALSE), MPFROMSHORT(MIA_DISABLED))), 0)
        << id;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_F1))), ULONG(TRUE));
  EXPECT_EQ(PmQueryHelpPanel(hwndHelpInstance), ULONG(PANEL_EXPLORE));
  // Without a step to go back to, the two zoom items are greyed.
  Command(IDM_RESET_ZOOM);
  WinSendMsg(hwndClient, WM_CONTEXTMENU, MPVOID, MPFROM2SHORT(FALSE, 0));
  for (USHORT id : {IDM_ZOOM_BACK, IDM_RESET_ZOOM})
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, FALSE), MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED)
        << id;
}

// The context menu holds the switches of the legend, the logarithmic axes
// and the chart title; on a logarithmic x axis zoom takes the range in data
// units, by powers of ten.
TEST_F(ExploringProgram, TheContextMenuSwitchesTheAdditionsAndLogZoomKeepsDataUnits) {
  WinSendMsg(hwndClient, WM_CONTEXTMENU, MPVOID, MPFROM2SHORT(FALSE, 0));
  HWND menu = WinWindowFromID(HWND_DESKTOP, MENU_CHART);
  ASSERT_NE(menu, 0u);
  const std::pair<USHORT, const char*> items[] = {{IDM_LEGEND, "~Legend\tL"},
                                                  {IDM_LOG_X, "Logarithmic ~x axis\tX"},
                                                  {IDM_LOG_Y, "Logarithmic ~y axis\tY"},
                                                  {IDM_CHART_TITLE, "Chart ~title\tT"}};
  for (const auto& [id, expected] : items) {
    char text[64] = "";
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, expected) << id;
  }
  Command(IDM_LEGEND);
  EXPECT_EQ(reportSettings.legend, LEGEND_AUTO);
  // The point at x 0 is left out, and told.
  ModalScript told({{PMMODAL_MESSAGEBOX, {}, MBID_OK}});
  Command(IDM_LOG_X);
  ASSERT_EQ(told.Seen().size(), 1u);
  EXPECT_EQ(told.Seen()[0].text, "Points at or below zero left out of the logarithmic axes: 1.");
  // The one x above zero, 10, widened a decade each way: 1 to 100.
  EXPECT_DOUBLE_EQ(windowLayout.worldXMin, 0);
  EXPECT_DOUBLE_EQ(windowLayout.worldXMax, 2);
  EXPECT_EQ(Key(KC_CHAR, '+', 0), ULONG(TRUE));
  EXPECT_EQ(options.useNewAxesValues, 1);
  EXPECT_NEAR(std::log10(options.xFrom), 1 - ZOOM_STEP, 1e-6);
  EXPECT_NEAR(std::log10(options.xTo), 1 + ZOOM_STEP, 1e-6);
  Command(IDM_LOG_X);
  EXPECT_EQ(reportSettings.logAxes, 0);
}

// Copy puts the chart on the clipboard as a PNG image of the window's size
// and as an SVG drawing.
TEST_F(ExploringProgram, CopyPutsAnImageAndADrawingOnTheClipboard) {
  Command(IDM_COPY_CHART);
  std::vector<unsigned char> png(64);
  ULONG pngSize = PmQueryClipbrdBytes(hab, "image/png", png.data(), static_cast<ULONG>(png.size()));
  ASSERT_GT(pngSize, 24u);
  EXPECT_EQ(memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  RECTL rect;
  WinQueryWindowRect(hwndClient, &rect);
  auto bigEndian = [&](int at) { return LONG(png[at]) << 24 | LONG(png[at + 1]) << 16 | LONG(png[at + 2]) << 8 | png[at + 3]; };
  EXPECT_EQ(bigEndian(16), rect.xRight);
  EXPECT_EQ(bigEndian(20), rect.yTop);
  ULONG svgSize = PmQueryClipbrdBytes(hab, "image/svg+xml", nullptr, 0);
  ASSERT_GT(svgSize, 0u);
  std::string svg(svgSize, '\0');
  PmQueryClipbrdBytes(hab, "image/svg+xml", svg.data(), svgSize);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("polyline"), std::string::npos) << "the graph and the box";
}

}  // namespace
