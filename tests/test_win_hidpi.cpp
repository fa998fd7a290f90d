// A screen of two device pixels to Qt's pixel (QT_SCALE_FACTOR=2): a client
// window paints at the device's own pixels and resolution, while frames,
// placement and the screen size stay in Qt's pixels; the running program's
// chart is drawn with lines one device pixel wide and text at its point size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "chart/chart_font.h"
#include "chart/layout.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/support/memory_bitmap.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_dir.h"

namespace {

// Before the first window service starts the toolkit.
const bool scaledScreen = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

void HandleEverythingPending() {
  QMSG qmsg;
  while (WinPeekMsg(0, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(0, &qmsg);
}

// A pointer message as the window got it.
struct PointerMessage {
  ULONG msg;
  SHORT x, y;
  USHORT low, flags;
};
std::vector<PointerMessage> pointerMessages;

// Erases the client to white and draws a level and a sloped line across it;
// notes the pointer messages it gets.
MRESULT LinesProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if ((msg >= WM_MOUSEMOVE && msg <= WM_BUTTON3UP) || msg == WM_MOUSEWHEEL || msg == WM_CONTEXTMENU) {
    pointerMessages.push_back({msg, MOUSEX(mp1), MOUSEY(mp1), SHORT1FROMMP(mp2), MOUSEFLAGS(mp2)});
    return MRFROMLONG(TRUE);
  }
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiErase(hps);
  GpiSetColor(hps, CLR_BLACK);
  const POINTL level[2] = {{10, 100}, {500, 100}}, sloped[2] = {{10, 150}, {500, 300}};
  for (const POINTL* line : {level, sloped}) {
    GpiMove(hps, &line[0]);
    GpiLine(hps, &line[1]);
  }
  WinEndPaint(hps);
  return 0;
}

class ScaledScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scaledScreen);
    hab = WinInitialize(0);
    WinRegisterClass(hab, "lines", LinesProc, CS_SIZEREDRAW, 0);
    ULONG flags = FCF_SIZEBORDER;
    frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "lines", "", 0, 0, 1, &client);
    ASSERT_NE(frame, 0u);
    WinSetWindowPos(frame, 0, 20, 20, 300, 200, SWP_MOVE | SWP_SIZE);
    HandleEverythingPending();
  }
  void TearDown() override { WinDestroyWindow(frame); }
  HWND frame = 0, client = 0;
};

TEST_F(ScaledScreen, OnlyTheClientSurfaceIsInDevicePixels) {
  // The frame, with whatever decoration it has, measures as it was placed;
  // the client it holds counts two device pixels to each of its own.
  RECTL frameRect{}, clientRect{};
  ASSERT_TRUE(WinQueryWindowRect(frame, &frameRect));
  ASSERT_TRUE(WinQueryWindowRect(client, &clientRect));
  EXPECT_EQ(frameRect.xRight, 300);
  EXPECT_EQ(frameRect.yTop, 200);
  EXPECT_EQ(clientRect.xRight % 2, 0);
  EXPECT_EQ(clientRect.yTop % 2, 0);
  EXPECT_GT(clientRect.xRight, 2 * 280);
  EXPECT_LE(clientRect.xRight, 2 * 300);
  EXPECT_GT(clientRect.yTop, 2 * 180);
  EXPECT_LE(clientRect.yTop, 2 * 200);
  POINTL corner{0, 0};
  WinMapWindowPoints(frame, HWND_DESKTOP, &corner, 1);
  EXPECT_EQ(corner.x, 20);
  EXPECT_EQ(corner.y, 20);
  // The client's space measures what the window paints on.
  HPS hps = WinGetPS(client);
  LONG caps[2] = {0, 0}, resolution = 0, screenResolution = 0;
  DevQueryCaps(GpiQueryDevice(hps), CAPS_WIDTH, 2, caps);
  DevQueryCaps(GpiQueryDevice(hps), CAPS_VERTICAL_FONT_RES, 1, &resolution);
  WinReleasePS(hps);
  hps = WinGetScreenPS(HWND_DESKTOP);
  DevQueryCaps(GpiQueryDevice(hps), CAPS_VERTICAL_FONT_RES, 1, &screenResolution);
  WinReleasePS(hps);
  EXPECT_EQ(caps[0], clientRect.xRight);
  EXPECT_EQ(caps[1], clientRect.yTop);
  EXPECT_EQ(resolution, 2 * screenResolution);
  // Invalidation counts in the same pixels.
  RECTL area{100, 50, 540, 350}, pending{};
  WinInvalidateRect(client, &area, FALSE);
  ASSERT_TRUE(WinQueryUpdateRect(client, &pending));
  EXPECT_EQ(pending.xLeft, 100);
  EXPECT_EQ(pending.yBottom, 50);
  EXPECT_EQ(pending.xRight, 540);
  EXPECT_EQ(pending.yTop, 350);
}

// The pointer's place in Qt's pixels reaches the window in its device
// pels from the lower left: each of Qt's pixels is two of them, and the
// pel of a place is the one the place lies in.
TEST_F(ScaledScreen, PointerMessagesCountDevicePels) {
  RECTL clientRect{};
  ASSERT_TRUE(WinQueryWindowRect(client, &clientRect));
  LONG top = clientRect.yTop - 1;
  struct Case {
    ULONG msg;
    LONG x, y;  // Qt's pixels, rows from the top
    USHORT flags;
    SHORT turn;
    PointerMessage expected;
  } cases[] = {
      {WM_MOUSEMOVE, 0, 0, 0, 0, {WM_MOUSEMOVE, 0, SHORT(top), HT_NORMAL, 0}},
      {WM_BUTTON1DOWN, 10, 5, KC_SHIFT, 0, {WM_BUTTON1DOWN, 20, SHORT(top - 10), HT_NORMAL, KC_SHIFT}},
      {WM_BUTTON1UP, 11, 6, 0, 0, {WM_BUTTON1UP, 22, SHORT(top - 12), HT_NORMAL, 0}},
      {WM_BUTTON3DOWN, 100, 50, KC_CTRL, 0, {WM_BUTTON3DOWN, 200, SHORT(top - 100), HT_NORMAL, KC_CTRL}},
      {WM_MOUSEWHEEL, 30, 40, KC_SHIFT | KC_CTRL, -240, {WM_MOUSEWHEEL, 60, SHORT(top - 80), USHORT(-240), KC_SHIFT | KC_CTRL}},
  };
  for (const Case& c : cases) {
    pointerMessages.clear();
    ASSERT_TRUE(PmInjectPointerEvent(client, c.msg, c.x, c.y, c.flags, c.turn));
    HandleEverythingPending();
    ASSERT_FALSE(pointerMessages.empty()) << c.msg;
    const PointerMessage& got = pointerMessages.front();
    EXPECT_EQ(got.msg, c.expected.msg);
    EXPECT_EQ(got.x, c.expected.x) << c.msg;
    EXPECT_EQ(got.y, c.expected.y) << c.msg;
    EXPECT_EQ(got.low, c.expected.low) << c.msg;
    EXPECT_EQ(got.flags, c.expected.flags) << c.msg;
  }
  // The second button asks for the context menu at its place besides.
  pointerMessages.clear();
  ASSERT_TRUE(PmInjectPointerEvent(client, WM_BUTTON2DOWN, 10, 5, 0, 0));
  HandleEverythingPending();
  bool asked = false;
  for (const PointerMessage& got : pointerMessages) asked |= got.msg == WM_CONTEXTMENU && got.low == TRUE && got.x == 20;
  EXPECT_EQ(pointerMessages.front().msg, ULONG(WM_BUTTON2DOWN));
  EXPECT_TRUE(asked);
  pointerMessages.clear();
}

TEST_F(ScaledScreen, LinesAreOneDevicePixelWide) {
  // The level line covers row 100 only; the sloped one one pel per column.
  for (LONG x : {10, 200, 500}) {
    EXPECT_EQ(PmQueryWindowPel(client, x, 100), 0x000000) << x;
    EXPECT_EQ(PmQueryWindowPel(client, x, 99), 0xFFFFFF) << x;
    EXPECT_EQ(PmQueryWindowPel(client, x, 101), 0xFFFFFF) << x;
  }
  for (LONG x = 20; x <= 490; x += 47) {
    int black = 0;
    for (LONG y = 140; y <= 310; ++y) black += PmQueryWindowPel(client, x, y) == 0x000000;
    EXPECT_EQ(black, 1) << x;
  }
}

TEST(ScaledProgram, TheChartIsDrawnAtTheDevicesResolution) {
  ASSERT_TRUE(scaledScreen);
  TempDir folder;
  CurrentDirGuard inFolder{folder.path()};
  std::string file = folder.Write("rise.zko", "#COLOR  RED\n0 0\n10 10\n");
  ResetApplicationState();
  ModalAnswers answers;  // declines the notice that there is no help library here
  std::string program = "zeko";
  std::vector<char*> argv{program.data(), file.data()};
  ASSERT_EQ(StartZeko(2, argv.data()), 1);
  HandleEverythingPending();
  RECTL rect{};
  WinQueryWindowRect(hwndClient, &rect);
  RECTL frameRect{};
  WinQueryWindowRect(hwndFrame, &frameRect);
  EXPECT_GT(rect.xRight, frameRect.xRight + frameRect.xRight / 2);
  // Text at its point size for the device: as on a bitmap of the client's
  // resolution, larger than at the screen's logical resolution.
  LONG onWindow = chartLayout.charHeight;
  auto charHeightOn = [](HDC compatible) {
    MemoryBitmap bitmap = OpenMemoryBitmap(64, 64, compatible);
    SetupChartFont(bitmap.ps, 64, 64, 0);
    CloseMemoryBitmap(bitmap);
    return chartLayout.charHeight;
  };
  HPS clientSpace = WinGetPS(hwndClient);
  EXPECT_EQ(onWindow, charHeightOn(GpiQueryDevice(clientSpace)));
  WinReleasePS(clientSpace);
  EXPECT_GT(onWindow, charHeightOn(0) + 2);
  // The box's bottom edge is one pel high: the row below the data area's
  // edge and the one above it keep the background in a column between ticks.
  LONG x = static_cast<LONG>(chartLayout.leftMargin + chartLayout.dataAreaWidth * 0.525);
  LONG edge = MapY(chartLayout.worldYMin);
  EXPECT_EQ(PmQueryWindowPel(hwndClient, x, edge), 0x000000);
  EXPECT_EQ(PmQueryWindowPel(hwndClient, x, edge - 1), 0xCCCCCC);
  EXPECT_EQ(PmQueryWindowPel(hwndClient, x, edge + 1), 0xCCCCCC);
  // The graph, a straight line, has one red pel per column.
  for (double share : {0.2, 0.5, 0.8}) {
    LONG column = static_cast<LONG>(chartLayout.leftMargin + chartLayout.dataAreaWidth * share);
    int red = 0;
    for (LONG y = 0; y < rect.yTop; ++y) red += PmQueryWindowPel(hwndClient, column, y) == 0xFF0000;
    EXPECT_EQ(red, 1) << share;
  }
  EndZeko();
  ResetApplicationState();
}

}  // namespace
