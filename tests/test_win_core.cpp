// The window core: classes, the standard frame, messages and the queue, the
// menu window and its attributes, accelerators, placement in screen pels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_accel.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "tests/support/counting_window.h"

namespace {

struct Seen {
  HWND hwnd;
  ULONG msg;
  ULONG mp1;
};
std::vector<Seen> seen;
HWND frameDuringCreate;

MRESULT RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) frameDuringCreate = WinQueryWindow(hwnd, QW_PARENT);
  if (msg != WM_PAINT && msg != WM_SIZE) seen.push_back({hwnd, msg, LONGFROMMP(mp1)});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT RefusingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) return MRFROMLONG(1);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowCore : public ::testing::Test {
 protected:
  void SetUp() override {
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_TRUE(WinRegisterClass(hab, "recording", RecordingProc, CS_SIZEREDRAW, 0));
    seen.clear();
    frameDuringCreate = 0;
  }
  void TearDown() override {
    if (frame) WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
  }
  HWND Create(ULONG flags) {
    frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "recording", "Title", 0, 0, ID_MAIN_WINDOW, &client);
    return frame;
  }
  // Runs the queue until WM_QUIT; returns whether it came.
  bool RunUntilQuit() {
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    return qmsg.msg == WM_QUIT;
  }
  // A key as the keyboard sends it to the frame.
  ULONG Key(USHORT flags, USHORT character, USHORT virtualKey) {
    return LONGFROMMR(WinSendMsg(frame, WM_CHAR, MPFROM2SHORT(flags, 1), MPFROM2SHORT(character, virtualKey)));
  }
  // The commands and system commands that reached the client, in order.
  std::vector<std::pair<ULONG, ULONG>> CommandsSeen() {
    std::vector<std::pair<ULONG, ULONG>> commands;
    for (const Seen& s : seen)
      if (s.hwnd == client && (s.msg == WM_COMMAND || s.msg == WM_SYSCOMMAND)) commands.emplace_back(s.msg, s.mp1 & 0xFFFF);
    return commands;
  }
  ULONG Disabled(USHORT id) {
    HWND menu = WinWindowFromID(frame, FID_MENU);
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED)));
  }
  HAB hab = 0;
  HMQ hmq = 0;
  HWND frame = 0;
  HWND client = 0;
};

TEST_F(WindowCore, CreateDeliversWmCreateToTheClientBeforeReturning) {
  ASSERT_NE(Create(0xC83F), 0u);
  ASSERT_NE(client, 0u);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].msg, static_cast<ULONG>(WM_CREATE));
  EXPECT_EQ(seen[0].hwnd, client);
  EXPECT_EQ(frameDuringCreate, frame);
  EXPECT_EQ(WinQueryWindow(client, QW_PARENT), frame);
  EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
  EXPECT_EQ(WinQueryWindowUShortId(frame), 1);
  char title[20];
  EXPECT_EQ(WinQueryWindowText(frame, sizeof title, title), 5);
  EXPECT_STREQ(title, "Title");
}

TEST_F(WindowCore, NonZeroReplyToWmCreateFailsTheCreation) {
  ASSERT_TRUE(WinRegisterClass(hab, "refusing", RefusingProc, 0, 0));
  ULONG flags = FCF_TITLEBAR;
  HWND refusedClient = 7;
  EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "refusing", "x", 0, 0, ID_MAIN_WINDOW, &refusedClient),
            0u);
  EXPECT_EQ(refusedClient, 0u);
  EXPECT_EQ(
      WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "unknown class", "x", 0, 0, ID_MAIN_WINDOW, &refusedClient),
      0u);
}

TEST_F(WindowCore, DestroySendsWmDestroyAndInvalidatesTheHandles) {
  ASSERT_NE(Create(FCF_TITLEBAR | FCF_MENU), 0u);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  ASSERT_NE(menu, 0u);
  EXPECT_TRUE(WinDestroyWindow(frame));
  EXPECT_EQ(seen.back().msg, static_cast<ULONG>(WM_DESTROY));
  EXPECT_EQ(seen.back().hwnd, client);
  EXPECT_FALSE(WinIsWindow(hab, frame));
  EXPECT_FALSE(WinIsWindow(hab, client));
  EXPECT_FALSE(WinIsWindow(hab, menu));
  EXPECT_EQ(WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1), MPVOID), nullptr);
  EXPECT_FALSE(WinPostMsg(client, WM_COMMAND, MPVOID, MPVOID));
  frame = 0;
}

TEST_F(WindowCore, PostedMessagesArriveInOrderAndQuitEndsTheLoop) {
  ASSERT_NE(Create(FCF_TITLEBAR), 0u);
  seen.clear();
  WinPostMsg(client, WM_COMMAND, MPFROMSHORT(11), MPVOID);
  WinPostMsg(client, WM_COMMAND, MPFROMSHORT(12), MPVOID);
  WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
  WinPostMsg(client, WM_COMMAND, MPFROMSHORT(13), MPVOID);
  EXPECT_TRUE(RunUntilQuit());
  std::vector<ULONG> commands;
  for (const Seen& s : seen)
    if (s.msg == WM_COMMAND) commands.push_back(s.mp1);
  EXPECT_EQ(commands, (std::vector<ULONG>{11, 12}));
  // The message after the quit stays queued for the next loop.
  QMSG qmsg;
  EXPECT_TRUE(WinGetMsg(hab, &qmsg, 0, 0, 0));
  EXPECT_EQ(LONGFROMMP(qmsg.mp1), 13u);
}

TEST_F(WindowCore, SystemCloseCommandReachesWmCloseAndPostsQuit) {
  ASSERT_NE(Create(0xC83F), 0u);
  seen.clear();
  WinPostMsg(client, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  EXPECT_TRUE(RunUntilQuit());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].msg, static_cast<ULONG>(WM_SYSCOMMAND));
  EXPECT_EQ(seen[1].msg, static_cast<ULONG>(WM_CLOSE));
}

TEST_F(WindowCore, MenuItemsStartAsTheResourceSaysAndFollowSetItemAttr) {
  ASSERT_NE(Create(0xC83F), 0u);
  for (USHORT id : {IDM_NEW, IDM_OPEN, IDM_GRAPHIC, IDM_SET_FONT, IDM_EDIT_DATA_FILE, IDM_SAVE_OPTIONS, IDM_HELP_INDEX,
                    IDM_GENERAL_HELP, IDM_USING_HELP, IDM_PRODUCT_INFO, SC_CLOSE})
    EXPECT_EQ(Disabled(id), 0u) << id;
  for (USHORT id : {IDM_EXPORT, IDM_PRINT, IDM_GRAPH_FIRST, IDM_GRAPH_FIRST + 4, IDM_GRAPH_LAST})
    EXPECT_EQ(Disabled(id), static_cast<ULONG>(MIA_DISABLED)) << id;
  HWND menu = WinWindowFromID(frame, FID_MENU);
  EXPECT_TRUE(
      LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(IDM_EXPORT, TRUE), MPFROM2SHORT(MIA_DISABLED, 0))));
  EXPECT_EQ(Disabled(IDM_EXPORT), 0u);
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(IDM_NEW, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  EXPECT_EQ(Disabled(IDM_NEW), static_cast<ULONG>(MIA_DISABLED));
  // Without the submenu flag only the menu bar's own items are searched.
  EXPECT_FALSE(
      LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(IDM_NEW, FALSE), MPFROM2SHORT(MIA_DISABLED, 0))));
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(4242, TRUE), MPFROM2SHORT(MIA_DISABLED, 0))));
}

TEST_F(WindowCore, MenuItemsKeepTheirMnemonicAndKeyText) {
  ASSERT_NE(Create(0xC83F), 0u);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  struct Case {
    USHORT id;
    const char* text;
  } cases[] = {{IDM_FILE, "~File"},
               {IDM_NEW, "~New...\tCtrl+N"},
               {IDM_EXPORT, "E~xport...\tCtrl+X"},
               {SC_CLOSE, "~Exit\tAlt+F4"},
               {IDM_GRAPH_LAST, "Graph 1~0...\tCtrl+F10"},
               {IDM_SAVE_OPTIONS, "~Save options"},
               {IDM_PRODUCT_INFO, "~Product information"}};
  for (const Case& c : cases) {
    char text[40] = "";
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(c.id, sizeof text), MPFROMP(text))),
              strlen(c.text))
        << c.id;
    EXPECT_STREQ(text, c.text);
  }
  char shortBuffer[5];
  EXPECT_EQ(
      LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_NEW, sizeof shortBuffer), MPFROMP(shortBuffer))),
      4u);
  EXPECT_STREQ(shortBuffer, "~New");
  char none[8] = "x";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(4242, sizeof none), MPFROMP(none))), 0u);
}

TEST_F(WindowCore, AcceleratorKeysBecomeCommandsForTheClient) {
  ASSERT_NE(Create(0xC83F), 0u);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  // The items that start greyed, enabled: Export, Print and every graph.
  std::vector<USHORT> greyed{IDM_EXPORT, IDM_PRINT};
  for (USHORT id = IDM_GRAPH_FIRST; id <= IDM_GRAPH_LAST; id++) greyed.push_back(id);
  for (USHORT id : greyed) WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  struct Case {
    USHORT flags;
    USHORT character;
    USHORT virtualKey;
    ULONG cmd;
  };
  std::vector<Case> cases;
  // Every letter in both cases: the capital comes with Shift.
  for (auto [letter, cmd] : std::vector<std::pair<char, ULONG>>{{'n', IDM_NEW},
                                                                {'o', IDM_OPEN},
                                                                {'x', IDM_EXPORT},
                                                                {'p', IDM_PRINT},
                                                                {'g', IDM_GRAPHIC},
                                                                {'f', IDM_SET_FONT},
                                                                {'e', IDM_EDIT_DATA_FILE}}) {
    cases.push_back({KC_CHAR | KC_CTRL, USHORT(letter), 0, cmd});
    cases.push_back({KC_CHAR | KC_CTRL | KC_SHIFT, USHORT(letter - 'a' + 'A'), 0, cmd});
  }
  for (USHORT i = 0; i < 10; i++)
    cases.push_back({KC_VIRTUALKEY | KC_CTRL, 0, USHORT(VK_F1 + i), ULONG(IDM_GRAPH_FIRST + i)});
  for (const Case& c : cases) {
    seen.clear();
    EXPECT_EQ(Key(c.flags, c.character, c.virtualKey), ULONG(TRUE)) << c.cmd;
    WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
    RunUntilQuit();
    EXPECT_EQ(CommandsSeen(), (std::vector<std::pair<ULONG, ULONG>>{{WM_COMMAND, c.cmd}})) << c.character << " " << c.virtualKey;
  }
}

TEST_F(WindowCore, KeysOutsideTheTableAndKeysOfGreyedItemsGiveNoCommand) {
  ASSERT_NE(Create(0xC83F), 0u);
  struct Case {
    USHORT flags;
    USHORT character;
    USHORT virtualKey;
    ULONG handled;
  } cases[] = {
      {KC_CHAR, 'n', 0, FALSE},                                // no Ctrl
      {KC_CHAR | KC_CTRL | KC_ALT, 'n', 0, FALSE},             // Alt as well
      {KC_CHAR | KC_CTRL, 'q', 0, FALSE},                      // not in the table
      {KC_CHAR | KC_CTRL | KC_KEYUP, 'n', 0, FALSE},           // the release
      {KC_VIRTUALKEY | KC_CTRL | KC_SHIFT, 0, VK_F1, FALSE},   // Shift with a virtual key
      {KC_VIRTUALKEY, 0, VK_F2, FALSE},                        // no Ctrl
      {KC_CHAR | KC_CTRL, 'x', 0, TRUE},                       // Export starts greyed
      {KC_VIRTUALKEY | KC_CTRL, 0, VK_F3, TRUE},               // so does Graph 2
  };
  for (const Case& c : cases) {
    seen.clear();
    EXPECT_EQ(Key(c.flags, c.character, c.virtualKey), c.handled) << c.flags << " " << c.character << " " << c.virtualKey;
    WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
    RunUntilQuit();
    EXPECT_TRUE(CommandsSeen().empty()) << c.flags << " " << c.character << " " << c.virtualKey;
  }
}

TEST_F(WindowCore, AltF4IsTheSystemCloseCommandAndEndsTheLoop) {
  ASSERT_NE(Create(0xC83F), 0u);
  seen.clear();
  EXPECT_EQ(Key(KC_VIRTUALKEY | KC_ALT, 0, VK_F4), ULONG(TRUE));
  EXPECT_TRUE(RunUntilQuit());
  EXPECT_EQ(CommandsSeen(), (std::vector<std::pair<ULONG, ULONG>>{{WM_SYSCOMMAND, SC_CLOSE}}));
}

TEST_F(WindowCore, F10SelectsTheFirstMenuTitleDrawnHighlightedAndAgainLeavesTheMenu) {
  ASSERT_NE(Create(0xC83F), 0u);
  WinSetWindowPos(frame, 0, 10, 10, 300, 200, SWP_MOVE | SWP_SIZE);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  RECTL bar;
  ASSERT_TRUE(WinQueryWindowRect(menu, &bar));
  ASSERT_GT(bar.yTop, 8);
  // The pels across the bar's middle where the first title lies: a
  // highlighted title changes most of them.
  auto titleRow = [&] {
    std::vector<LONG> pels;
    for (LONG x = 0; x < bar.xRight / 8; x++) pels.push_back(PmQueryWindowPel(menu, x, bar.yTop / 2));
    return pels;
  };
  auto changed = [](const std::vector<LONG>& a, const std::vector<LONG>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i++) count += a[i] != b[i];
    return count;
  };
  std::vector<LONG> plain = titleRow();
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), MPVOID)), LONG(MIT_NONE));
  // Keys that are not F10 alone leave the menu alone.
  for (USHORT flags : {KC_VIRTUALKEY | KC_SHIFT, KC_VIRTUALKEY | KC_ALT, KC_VIRTUALKEY | KC_KEYUP}) {
    Key(flags, 0, VK_F10);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), MPVOID)), LONG(MIT_NONE)) << flags;
  }
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_F10), ULONG(TRUE));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), MPVOID)), IDM_FILE);
  EXPECT_GT(changed(titleRow(), plain), plain.size() / 2);
  EXPECT_EQ(Key(KC_VIRTUALKEY, 0, VK_F10), ULONG(TRUE));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), MPVOID)), LONG(MIT_NONE));
  EXPECT_EQ(changed(titleRow(), plain), 0u);
}

TEST_F(WindowCore, FrameWithoutMenuFlagHasNoMenu) {
  ASSERT_NE(Create(FCF_TITLEBAR | FCF_SIZEBORDER), 0u);
  EXPECT_EQ(WinWindowFromID(frame, FID_MENU), 0u);
}

TEST_F(WindowCore, PlacementRoundTripsInScreenPelsWithOriginLowerLeft) {
  ASSERT_NE(Create(0xC83F), 0u);
  LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  ASSERT_GT(cxScreen, 300);
  ASSERT_GT(cyScreen, 300);
  ASSERT_TRUE(WinSetWindowPos(frame, 0, 100, 50, 280, 240, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE));
  RECTL rect;
  ASSERT_TRUE(WinQueryWindowRect(frame, &rect));
  EXPECT_EQ(rect.xLeft, 0);
  EXPECT_EQ(rect.yBottom, 0);
  EXPECT_EQ(rect.xRight, 280);
  EXPECT_EQ(rect.yTop, 240);
  POINTL corner{0, 0};
  ASSERT_TRUE(WinMapWindowPoints(frame, HWND_DESKTOP, &corner, 1));
  EXPECT_EQ(corner.x, 100);
  EXPECT_EQ(corner.y, 50);
  // The placement is the outer frame: Qt's offscreen platform draws a thin
  // border around a top-level window, as a window manager does, and the
  // client sits inside it at the frame's bottom, under the menu bar.
  POINTL clientCorner{0, 0};
  ASSERT_TRUE(WinMapWindowPoints(client, frame, &clientCorner, 1));
  RECTL clientRect;
  WinQueryWindowRect(client, &clientRect);
  LONG border = clientCorner.x;
  EXPECT_GT(border, 0);
  EXPECT_EQ(clientCorner.y, border);
  EXPECT_EQ(clientRect.xRight, 280 - 2 * border);
  EXPECT_LT(clientRect.yTop, 240 - 2 * border);
  // Back from the screen to the window.
  POINTL screenPoint{110, 60};
  WinMapWindowPoints(HWND_DESKTOP, frame, &screenPoint, 1);
  EXPECT_EQ(screenPoint.x, 10);
  EXPECT_EQ(screenPoint.y, 10);
}

TEST_F(WindowCore, WindowTextOfWindowsWithoutTextWidgetsAndBadHandles) {
  ASSERT_NE(Create(FCF_TITLEBAR), 0u);
  char buffer[4] = "xyz";
  EXPECT_EQ(WinQueryWindowText(0x5, sizeof buffer, buffer), 0);
  EXPECT_STREQ(buffer, "");
  ASSERT_TRUE(WinSetWindowText(frame, "A longer title"));
  EXPECT_EQ(WinQueryWindowText(frame, sizeof buffer, buffer), 3);
  EXPECT_STREQ(buffer, "A l");
}

// Text comes back as UTF-8; a buffer too short for all of it gets whole
// characters only.
TEST_F(WindowCore, WindowTextIsCutOnACharacterBoundary) {
  ASSERT_NE(Create(FCF_TITLEBAR), 0u);
  const std::string text = "Zeit [\xc2\xb5s] \xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80";  // "Zeit [µs] ä€😀"
  struct Case {
    LONG bufferSize;
    std::string read;
  };
  const Case cases[] = {
      {100, text},
      {(LONG)text.size() + 1, text},
      {(LONG)text.size(), text.substr(0, text.size() - 4)},  // the four bytes of the last character go
      {(LONG)text.size() - 3, text.substr(0, text.size() - 4)},
      {(LONG)text.size() - 4, text.substr(0, text.size() - 7)},
      {9, "Zeit [\xc2\xb5"},
      {8, "Zeit ["},
      {7, "Zeit ["},
      {1, ""},
  };
  ASSERT_TRUE(WinSetWindowText(frame, text.c_str()));
  for (const Case& c : cases) {
    char buffer[100];
    EXPECT_EQ(WinQueryWindowText(frame, c.bufferSize, buffer), (LONG)c.read.size()) << c.bufferSize;
    EXPECT_EQ(std::string(buffer), c.read) << c.bufferSize;
  }
}

TEST_F(WindowCore, SpacesOutsideAPaintMeasureTheWindowAndTheScreen) {
  ASSERT_NE(Create(FCF_TITLEBAR | FCF_SIZEBORDER), 0u);
  WinSetWindowPos(frame, 0, 0, 0, 300, 200, SWP_SIZE);
  RECTL clientRect;
  WinQueryWindowRect(client, &clientRect);
  EXPECT_EQ(WinBeginPaint(client, 0, nullptr), 0u);
  struct Case {
    HPS hps;
    LONG width;
    LONG height;
  } cases[] = {{WinGetPS(client), clientRect.xRight, clientRect.yTop},
               {WinGetScreenPS(HWND_DESKTOP), WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)}};
  for (const Case& c : cases) {
    ASSERT_NE(c.hps, 0u);
    LONG caps[2] = {0, 0};
    ASSERT_TRUE(DevQueryCaps(GpiQueryDevice(c.hps), CAPS_WIDTH, 2, caps));
    EXPECT_EQ(caps[0], c.width);
    EXPECT_EQ(caps[1], c.height);
    LONG resolution = 0;
    DevQueryCaps(GpiQueryDevice(c.hps), CAPS_VERTICAL_FONT_RES, 1, &resolution);
    EXPECT_GT(resolution, 0);
    EXPECT_TRUE(WinReleasePS(c.hps));
    EXPECT_FALSE(WinReleasePS(c.hps));
  }
}

TEST(UpdateRegion, InvalidatedAreasWaitUntilTheWindowHasPainted) {
  CountingWindow window;  // has painted once
  RECTL pending{1, 1, 1, 1};
  EXPECT_FALSE(WinQueryUpdateRect(window.client(), &pending));
  EXPECT_EQ(pending.xRight - pending.xLeft, 0);
  RECTL first{10, 20, 30, 40}, second{50, 5, 60, 25};
  WinInvalidateRect(window.client(), &first, FALSE);
  WinInvalidateRect(window.client(), &second, FALSE);
  ASSERT_TRUE(WinQueryUpdateRect(window.client(), &pending));
  EXPECT_EQ(pending.xLeft, 10);
  EXPECT_EQ(pending.yBottom, 5);
  EXPECT_EQ(pending.xRight, 60);
  EXPECT_EQ(pending.yTop, 40);
  window.WaitForPaint();
  EXPECT_FALSE(WinQueryUpdateRect(window.client(), nullptr));
  WinInvalidateRect(window.client(), nullptr, FALSE);
  RECTL whole{}, client{};
  ASSERT_TRUE(WinQueryUpdateRect(window.client(), &whole));
  WinQueryWindowRect(window.client(), &client);
  EXPECT_EQ(whole.xRight, client.xRight);
  EXPECT_EQ(whole.yTop, client.yTop);
  EXPECT_EQ(whole.xLeft, 0);
  EXPECT_EQ(whole.yBottom, 0);
  EXPECT_FALSE(WinQueryUpdateRect(0, nullptr));
}

}  // namespace
