// Modal dialogs from templates: the messages a dialog procedure receives,
// what the items do by themselves and what only the procedure does, the
// keyboard, and the dialog calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/help/win_help.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_modal.h"
#include "resources/ids.h"
#include "tests/support/counting_window.h"
#include "tests/support/dialog_items.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_dir.h"

namespace {

struct Seen {
  ULONG msg;
  ULONG mp1;
  ULONG mp2;
};
std::vector<Seen> seen;
std::function<MRESULT(HWND, ULONG, MPARAM, MPARAM)> handler;

// Records every message and lets the test's handler answer it; without an
// answer the message goes to the default dialog processing.
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  seen.push_back({msg, LONGFROMMP(mp1), LONGFROMMP(mp2)});
  if (handler) {
    MRESULT result = handler(hwnd, msg, mp1, mp2);
    if (result != (MRESULT)-1) return result;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
const MRESULT DEFAULT_ANSWER = (MRESULT)-1;

// Whether the item is one of the Graph dialog's radio buttons.
bool IsRadioItem(USHORT id) { return id >= ID_COLOR_FIRST && id <= ID_MARKER_LAST; }

std::vector<Seen> Messages(ULONG msg) {
  std::vector<Seen> found;
  for (const Seen& s : seen)
    if (s.msg == msg) found.push_back(s);
  return found;
}

class DialogBox : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    handler = nullptr;
  }
  void TearDown() override { handler = nullptr; }
  // Runs dialog `id` with the recording procedure; `answer` acts while it is open.
  ULONG Run(ULONG id, std::function<void(HWND)> answer) {
    answers.Add([answer](HWND hwnd, ULONG kind) {
      EXPECT_EQ(kind, (ULONG)PMMODAL_DIALOG);
      answer(hwnd);
    });
    ULONG result = WinDlgBox(HWND_DESKTOP, NULLHANDLE, RecordingDlgProc, NULLHANDLE, id, nullptr);
    EXPECT_EQ(answers.unanswered(), 0);
    return result;
  }
  ModalAnswers answers;
};

TEST_F(DialogBox, InitDlgComesFirstAndAZeroResultFocusesTheFirstTabStop) {
  HWND focusAtOpen = 0, firstEntry = 0;
  int created = 0;
  ULONG result = Run(DLG_GRAPHIC, [&](HWND hwnd) {
    focusAtOpen = WinQueryFocus(HWND_DESKTOP);
    firstEntry = WinWindowFromID(hwnd, ID_X_TITLE);
    created = (int)seen.size();
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  });
  EXPECT_EQ(result, (ULONG)DID_OK);  // the default processing ends with the command's id
  ASSERT_GE(created, 1);
  EXPECT_EQ(seen[0].msg, (ULONG)WM_INITDLG);
  EXPECT_EQ((HWND)seen[0].mp1, firstEntry);
  EXPECT_NE(firstEntry, 0u);
  EXPECT_EQ(focusAtOpen, firstEntry);
}

TEST_F(DialogBox, ANonZeroInitDlgResultKeepsTheFocusWhereTheProcedurePutIt) {
  handler = [](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> MRESULT {
    if (msg != WM_INITDLG) return DEFAULT_ANSWER;
    return MRFROMLONG(WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, ID_Y_AXIS_LEFT)));
  };
  HWND focus = 0, wanted = 0;
  Run(DLG_GRAPHIC, [&](HWND hwnd) {
    focus = WinQueryFocus(HWND_DESKTOP);
    wanted = WinWindowFromID(hwnd, ID_Y_AXIS_LEFT);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_NE(wanted, 0u);
  EXPECT_EQ(focus, wanted);
}

TEST_F(DialogBox, PlainRadioButtonsTellTheProcedureAndLeaveTheirStateToIt) {
  ULONG before = 1, afterClick = 1, afterSet = 0;
  Run(DLG_GRAPH, [&](HWND hwnd) {
    before = ItemChecked(hwnd, ID_COLOR_RED);
    WinSendDlgItemMsg(hwnd, ID_COLOR_RED, BM_CLICK, MPVOID, MPVOID);
    afterClick = ItemChecked(hwnd, ID_COLOR_RED);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(hwnd, ID_COLOR_RED, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0);
    afterSet = ItemChecked(hwnd, ID_COLOR_RED);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(afterClick, 0u);
  EXPECT_EQ(afterSet, 1u);
  std::vector<Seen> controls = Messages(WM_CONTROL);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].mp1 & 0xFFFF, ULONG(ID_COLOR_RED));
  EXPECT_EQ(controls[0].mp1 >> 16, (ULONG)BN_CLICKED);
}

TEST_F(DialogBox, AutomaticButtonsCheckThemselvesWithinTheirGroup) {
  Run(DLG_GRAPHIC, [&](HWND hwnd) {
    WinSendDlgItemMsg(hwnd, ID_X_AXIS_DOWN, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(hwnd, ID_Y_AXIS_LEFT, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(hwnd, ID_X_AXIS_ORIGIN, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, ID_X_AXIS_ORIGIN), 1u);
    EXPECT_EQ(ItemChecked(hwnd, ID_X_AXIS_DOWN), 0u);
    EXPECT_EQ(ItemChecked(hwnd, ID_Y_AXIS_LEFT), 1u);  // another group
    WinSendDlgItemMsg(hwnd, ID_THICK_LINES, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, ID_THICK_LINES), 1u);
    WinSendDlgItemMsg(hwnd, ID_THICK_LINES, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, ID_THICK_LINES), 0u);
    SendKey(hwnd, VK_ESC);
  });
  std::vector<Seen> controls = Messages(WM_CONTROL);
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0].mp1 & 0xFFFF, ULONG(ID_X_AXIS_ORIGIN));
  EXPECT_EQ(controls[1].mp1 & 0xFFFF, ULONG(ID_THICK_LINES));
}

TEST_F(DialogBox, PushButtonsSendCommandsAndTheHelpButtonAsksForHelp) {
  Run(DLG_GRAPHIC, [&](HWND hwnd) {
    WinSendDlgItemMsg(hwnd, ID_GRAPHIC_HELP, BM_CLICK, MPVOID, MPVOID);
    WinSendDlgItemMsg(hwnd, DID_CANCEL, BM_CLICK, MPVOID, MPVOID);
  });
  std::vector<Seen> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].mp1 & 0xFFFF, (ULONG)DID_CANCEL);
  EXPECT_EQ(commands[0].mp2 & 0xFFFF, (ULONG)CMDSRC_PUSHBUTTON);
  std::vector<Seen> helps = Messages(WM_HELP);
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].mp1 & 0xFFFF, ULONG(ID_GRAPHIC_HELP));
}

TEST_F(DialogBox, EnterPressesTheDefaultButtonUnlessAnotherPushButtonHasTheFocus) {
  EXPECT_EQ(Run(DLG_PRINT, [](HWND hwnd) { SendKey(hwnd, VK_NEWLINE); }), (ULONG)DID_OK);
  EXPECT_EQ(Run(DLG_EXPORT, [](HWND hwnd) { SendKey(hwnd, VK_ENTER); }), (ULONG)DID_OK);
  EXPECT_EQ(Run(DLG_PRINT,
                [](HWND hwnd) {
                  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_CANCEL));
                  SendKey(hwnd, VK_NEWLINE);
                }),
            (ULONG)DID_CANCEL);
}

TEST_F(DialogBox, EscapeGivesCancel) {
  EXPECT_EQ(Run(DLG_GRAPH, [](HWND hwnd) { SendKey(hwnd, VK_ESC); }), (ULONG)DID_CANCEL);
  std::vector<Seen> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].mp1 & 0xFFFF, (ULONG)DID_CANCEL);
}

TEST_F(DialogBox, TabFollowsTheTemplatesTabStopsAndArrowsStayInTheRadioGroup) {
  std::vector<USHORT> order;
  USHORT afterArrows[3] = {};
  Run(DLG_PRINT, [&](HWND hwnd) {
    for (int i = 0; i < 9; i++) {
      order.push_back(WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)));
      SendKey(hwnd, VK_TAB);
    }
    // Now on the top margin: back to the left margin, then around to the
    // last tab stop.
    for (int i = 0; i < 2; i++) {
      SendKey(hwnd, VK_BACKTAB);
      order.push_back(WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)));
    }
    SendKey(hwnd, VK_ESC);
  });
  const std::vector<USHORT> expected = {
      ID_MARGIN_LEFT, ID_MARGIN_TOP, ID_CENTER_HORIZONTALLY, ID_CENTER_VERTICALLY, ID_WIDTH,  ID_HEIGHT,
      DID_OK,         DID_CANCEL,    ID_MARGIN_LEFT,         ID_MARGIN_LEFT,       DID_CANCEL};
  EXPECT_EQ(order, expected);

  // Plain radio buttons: the arrows move the focus and click; here the
  // procedure checks what is clicked, as the Graph dialog does.
  handler = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
    if (msg != WM_CONTROL) return DEFAULT_ANSWER;
    WinSendDlgItemMsg(hwnd, SHORT1FROMMP(mp1), BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    return MRFROMLONG(0);
  };
  Run(DLG_GRAPH, [&](HWND hwnd) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, ID_LINE_ALTERNATE));
    SendKey(hwnd, VK_DOWN);  // wraps to the group's first button
    afterArrows[0] = WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP));
    SendKey(hwnd, VK_UP);
    afterArrows[1] = WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP));
    afterArrows[2] = (USHORT)ItemChecked(hwnd, ID_LINE_DOT);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_EQ(afterArrows[0], ID_LINE_DOT);
  EXPECT_EQ(afterArrows[1], ID_LINE_ALTERNATE);
  EXPECT_EQ(afterArrows[2], 1);
}

// Each radio group is one tab stop, entered at its checked button; the
// arrows move and check within the group only, so every choice of the Graph
// and Graphic dialogs can be made from the keyboard.
TEST_F(DialogBox, TabReachesEachRadioGroupAtItsCheckedButton) {
  handler = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
    if (msg != WM_CONTROL || !IsRadioItem(SHORT1FROMMP(mp1))) return DEFAULT_ANSWER;
    USHORT id = SHORT1FROMMP(mp1);
    USHORT first = id <= ID_COLOR_LAST ? ID_COLOR_FIRST : id <= ID_LINE_LAST ? ID_LINE_FIRST : ID_MARKER_FIRST;
    USHORT last = id <= ID_COLOR_LAST ? ID_COLOR_LAST : id <= ID_LINE_LAST ? ID_LINE_LAST : ID_MARKER_LAST;
    for (USHORT other = first; other <= last; other++)
      WinSendDlgItemMsg(hwnd, other, BM_SETCHECK, MPFROMSHORT(other == id), MPVOID);
    return MRFROMLONG(0);
  };
  struct Case {
    ULONG dialog;
    std::vector<USHORT> checked;  // checked first, and the first focus
    std::vector<USHORT> keys;     // VK_TAB, VK_BACKTAB or an arrow
    std::vector<USHORT> focus;    // the focus after each key
    std::vector<USHORT> checkedAfter;
  };
  const Case cases[] = {
      {DLG_GRAPH,
       {ID_COLOR_RED, ID_LINE_SOLID, ID_MARKER_CIRCLE},
       {VK_TAB, VK_TAB, VK_DOWN, VK_TAB, VK_BACKTAB, VK_UP, VK_BACKTAB, VK_BACKTAB, VK_BACKTAB},
       {ID_LINE_SOLID, ID_MARKER_CIRCLE, ID_MARKER_NONE, DID_OK, ID_MARKER_NONE, ID_MARKER_CIRCLE, ID_LINE_SOLID,
        ID_COLOR_RED, ID_GRAPH_HELP},
       {ID_COLOR_RED, ID_LINE_SOLID, ID_MARKER_CIRCLE}},
      {DLG_GRAPH,
       {ID_COLOR_WHITE, ID_LINE_ALTERNATE, ID_MARKER_NONE},
       {VK_UP, VK_TAB, VK_DOWN, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB},
       {ID_COLOR_PALE_GRAY, ID_LINE_ALTERNATE, ID_LINE_DOT, ID_MARKER_NONE, DID_OK, DID_CANCEL, ID_SAVE, ID_GRAPH_HELP,
        ID_COLOR_PALE_GRAY},
       {ID_COLOR_PALE_GRAY, ID_LINE_DOT, ID_MARKER_NONE}},
      // The colour group's two columns: Left and Right go across a row,
      // around it; in the line types' one column, Right goes down.
      {DLG_GRAPH,
       {ID_COLOR_BLACK, ID_LINE_SOLID, ID_MARKER_NONE},
       {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RIGHT, VK_DOWN, VK_TAB, VK_RIGHT, VK_LEFT, VK_LEFT},
       {ID_COLOR_DARK_GRAY, ID_COLOR_BLACK, ID_COLOR_DARK_GRAY, ID_COLOR_DARK_BLUE, ID_COLOR_BACKGROUND,
        ID_COLOR_BLUE, ID_LINE_SOLID, ID_LINE_INVISIBLE, ID_LINE_SOLID, ID_LINE_DASH_DOUBLE_DOT},
       {ID_COLOR_BLUE, ID_LINE_DASH_DOUBLE_DOT, ID_MARKER_NONE}},
      {DLG_GRAPHIC,
       {ID_Y_TITLE, ID_X_AXIS_ORIGIN, ID_Y_AXIS_LEFT},
       {VK_TAB, VK_TAB, VK_DOWN, VK_TAB, VK_BACKTAB, VK_BACKTAB, VK_UP, VK_BACKTAB},
       {ID_X_AXIS_ORIGIN, ID_Y_AXIS_LEFT, ID_Y_AXIS_ORIGIN, ID_X_FROM, ID_Y_AXIS_ORIGIN, ID_X_AXIS_ORIGIN,
        ID_X_AXIS_DOWN, ID_Y_TITLE},
       {ID_X_AXIS_DOWN, ID_Y_AXIS_ORIGIN}},
  };
  for (const Case& c : cases) {
    std::vector<USHORT> focus;
    std::vector<ULONG> checkedAfter;
    Run(c.dialog, [&](HWND hwnd) {
      for (USHORT id : c.checked) WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, c.checked[0]));
      for (USHORT vk : c.keys) {
        SendKey(hwnd, vk);
        focus.push_back(WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)));
      }
      for (USHORT id : c.checkedAfter) checkedAfter.push_back(ItemChecked(hwnd, id));
      SendKey(hwnd, VK_ESC);
    });
    EXPECT_EQ(focus, c.focus) << c.dialog;
    EXPECT_EQ(checkedAfter, std::vector<ULONG>(c.checkedAfter.size(), 1)) << c.dialog;
  }
}

// Every pel of the item as it paints now, row by row.
std::vector<LONG> ItemPels(HWND hwndDlg, ULONG id) {
  HWND item = WinWindowFromID(hwndDlg, id);
  RECTL rect{};
  WinQueryWindowRect(item, &rect);
  std::vector<LONG> pels;
  for (LONG y = 0; y < rect.yTop; y++)
    for (LONG x = 0; x < rect.xRight; x++) pels.push_back(PmQueryWindowPel(item, x, y));
  return pels;
}

// Presses Tab (or Backtab) until item `id` has the focus; false when it never
// gets it.
bool TabTo(HWND hwndDlg, ULONG id, USHORT vk = VK_TAB) {
  for (int i = 0; i < 40; i++) {
    if (WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)) == id) return true;
    SendKey(hwndDlg, vk);
  }
  return false;
}

// The pels of the item's outer edge, where an entry field shows the focus;
// inside, its caret blinks.
std::vector<LONG> EdgePels(HWND hwndDlg, ULONG id) {
  HWND item = WinWindowFromID(hwndDlg, id);
  RECTL rect{};
  WinQueryWindowRect(item, &rect);
  std::vector<LONG> pels;
  for (LONG y = 0; y < rect.yTop; y++)
    for (LONG x = 0; x < rect.xRight; x++)
      if (x == 0 || y == 0 || x == rect.xRight - 1 || y == rect.yTop - 1) pels.push_back(PmQueryWindowPel(item, x, y));
  return pels;
}

// The focus shows from the moment a dialog opens, before any key, on every
// kind of item that takes it: the item that has it looks otherwise than it
// does once the focus has gone to another item.
TEST_F(DialogBox, TheFirstFocusShowsBeforeAnyKey) {
  struct Case {
    ULONG dialog;
    USHORT focused;  // the procedure's first focus
    USHORT other;
    bool edgeOnly;  // an entry field: its edge shows the focus
  };
  const Case cases[] = {
      {DLG_GRAPHIC, ID_X_TITLE, ID_Y_TITLE, true},
      {DLG_GRAPHIC, ID_DRAW_AXES, ID_X_TITLE, false},
      {DLG_GRAPH, ID_COLOR_DARK_BLUE, ID_LINE_SOLID, false},
      {DLG_GRAPH, DID_CANCEL, ID_LINE_SOLID, false},
  };
  for (const Case& c : cases) {
    handler = [&c](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> MRESULT {
      if (msg != WM_INITDLG) return DEFAULT_ANSWER;
      return MRFROMLONG(WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, c.focused)));
    };
    std::vector<LONG> atOpen, unfocused;
    Run(c.dialog, [&](HWND hwnd) {
      QMSG qmsg;
      while (WinPeekMsg(NULLHANDLE, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(NULLHANDLE, &qmsg);
      atOpen = c.edgeOnly ? EdgePels(hwnd, c.focused) : ItemPels(hwnd, c.focused);
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, c.other));
      unfocused = c.edgeOnly ? EdgePels(hwnd, c.focused) : ItemPels(hwnd, c.focused);
      SendKey(hwnd, VK_ESC);
    });
    ASSERT_FALSE(atOpen.empty()) << c.dialog << " " << c.focused;
    EXPECT_NE(atOpen, unfocused) << c.dialog << " " << c.focused;
  }
}

// Once the keyboard moves the focus, the focused item shows it; a focused
// push button is the default one, in its look and for Enter, and the
// template's default button is again once the focus leaves the push buttons.
TEST_F(DialogBox, TheFocusIsShownAndAFocusedPushButtonIsTheDefault) {
  ULONG result = Run(DLG_GRAPHIC, [&](HWND hwnd) {
    // The dialog is active, as a person sees it.
    QMSG qmsg;
    while (WinPeekMsg(NULLHANDLE, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(NULLHANDLE, &qmsg);
    const std::vector<LONG> okAtOpen = ItemPels(hwnd, DID_OK);
    const std::vector<LONG> cancelAtOpen = ItemPels(hwnd, DID_CANCEL);
    const std::vector<LONG> checkAtOpen = ItemPels(hwnd, ID_DRAW_AXES);
    const std::vector<LONG> radioAtOpen = ItemPels(hwnd, ID_X_AXIS_DOWN);
    ASSERT_FALSE(okAtOpen.empty());
    ASSERT_NE(okAtOpen, cancelAtOpen);  // the default button looks so at the start
    WinSendDlgItemMsg(hwnd, ID_X_AXIS_DOWN, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    const std::vector<LONG> radioChecked = ItemPels(hwnd, ID_X_AXIS_DOWN);
    ASSERT_TRUE(TabTo(hwnd, ID_X_AXIS_DOWN));
    EXPECT_NE(ItemPels(hwnd, ID_X_AXIS_DOWN), radioChecked);
    ASSERT_TRUE(TabTo(hwnd, ID_DRAW_AXES));
    EXPECT_NE(ItemPels(hwnd, ID_DRAW_AXES), checkAtOpen);
    EXPECT_EQ(ItemPels(hwnd, ID_X_AXIS_DOWN), radioChecked);
    EXPECT_EQ(ItemPels(hwnd, DID_OK), okAtOpen);
    ASSERT_TRUE(TabTo(hwnd, DID_CANCEL));
    EXPECT_NE(ItemPels(hwnd, DID_CANCEL), cancelAtOpen);
    EXPECT_NE(ItemPels(hwnd, DID_OK), okAtOpen);
    EXPECT_EQ(ItemPels(hwnd, ID_DRAW_AXES), checkAtOpen);
    ASSERT_TRUE(TabTo(hwnd, ID_GRAPHIC_HELP));
    EXPECT_EQ(ItemPels(hwnd, DID_CANCEL), cancelAtOpen);
    EXPECT_NE(ItemPels(hwnd, DID_OK), okAtOpen);
    ASSERT_TRUE(TabTo(hwnd, DID_OK));
    const std::vector<LONG> okFocused = ItemPels(hwnd, DID_OK);
    EXPECT_NE(okFocused, okAtOpen);  // the focus shows, beyond the default look
    ASSERT_TRUE(TabTo(hwnd, ID_MARKER_SIZE));
    EXPECT_EQ(ItemPels(hwnd, DID_OK), okAtOpen);
    EXPECT_EQ(ItemPels(hwnd, ID_X_AXIS_DOWN), radioChecked);
    EXPECT_NE(radioChecked, radioAtOpen);
    ASSERT_TRUE(TabTo(hwnd, DID_CANCEL, VK_BACKTAB));
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(result, (ULONG)DID_CANCEL);
}

// A field that is not being edited shows the start of its text, not its
// end: two values too long for the field that start alike look alike, when
// set while the field does not have the focus and once the focus has left
// it.
TEST_F(DialogBox, AFieldNotBeingEditedShowsTheStartOfItsText) {
  for (bool setWhileFocused : {false, true}) {
    std::vector<LONG> shown[2];
    Run(DLG_GRAPHIC, [&](HWND hwnd) {
      const char* values[2] = {"-2.49999993688107e-07", "-2.49999993688107e-0712345"};
      for (int i = 0; i < 2; i++) {
        if (setWhileFocused) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, ID_X_FROM));
        WinSetDlgItemText(hwnd, ID_X_FROM, values[i]);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, ID_X_TO));
        shown[i] = ItemPels(hwnd, ID_X_FROM);
      }
      SendKey(hwnd, VK_ESC);
    });
    ASSERT_FALSE(shown[0].empty());
    EXPECT_EQ(shown[0], shown[1]) << (setWhileFocused ? "set while focused" : "set without the focus");
  }
}

TEST_F(DialogBox, ItemsCanStillBeReadAfterDismissInTheSameMessage) {
  char text[32] = "";
  ULONG afterDismiss = 0;
  handler = [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
    if (msg != WM_COMMAND || SHORT1FROMMP(mp1) != DID_OK) return DEFAULT_ANSWER;
    WinDismissDlg(hwnd, 7);
    afterDismiss = WinQueryDlgItemText(hwnd, ID_RESOLUTION, sizeof text, text);
    return MRFROMLONG(0);
  };
  ULONG result = Run(DLG_EXPORT, [](HWND hwnd) {
    WinSetDlgItemText(hwnd, ID_RESOLUTION, "600");
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(result, 7u);
  EXPECT_EQ(afterDismiss, 3u);
  EXPECT_STREQ(text, "600");
}

TEST_F(DialogBox, DismissDuringInitDlgNeverShowsTheDialog) {
  handler = [](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> MRESULT {
    if (msg == WM_INITDLG) WinDismissDlg(hwnd, 5);
    return DEFAULT_ANSWER;
  };
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, RecordingDlgProc, NULLHANDLE, DLG_EXPORT, nullptr), 5u);
  EXPECT_EQ(answers.opened(), 0);
}

TEST_F(DialogBox, QueryTextIsBoundByTheBufferAndMissingItemsGiveNothing) {
  char small[5] = "xxxx";
  char any[8] = "xxxx";
  ULONG copied = 0;
  Run(DLG_EXPORT, [&](HWND hwnd) {
    EXPECT_TRUE(WinSetDlgItemText(hwnd, ID_WIDTH, "abcdefgh"));
    copied = WinQueryDlgItemText(hwnd, ID_WIDTH, sizeof small, small);
    EXPECT_FALSE(WinSetDlgItemText(hwnd, 999, "x"));
    EXPECT_EQ(WinQueryDlgItemText(hwnd, 999, sizeof any, any), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(hwnd, 999, BM_QUERYCHECK, MPVOID, MPVOID)), 0u);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_EQ(copied, 4u);
  EXPECT_STREQ(small, "abcd");
  EXPECT_STREQ(any, "");
}

TEST_F(DialogBox, TheProductInformationBoxNeedsNoProcedure) {
  answers.Add([](HWND hwnd, ULONG) { WinSendDlgItemMsg(hwnd, DID_OK, BM_CLICK, MPVOID, MPVOID); });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, DLG_PRODUCT_INFO, nullptr), (ULONG)DID_OK);
  answers.Add([](HWND hwnd, ULONG) { SendKey(hwnd, VK_ESC); });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, DLG_PRODUCT_INFO, nullptr), (ULONG)DID_CANCEL);
  answers.Add([](HWND hwnd, ULONG) {
    char title[40];
    WinQueryWindowText(hwnd, sizeof title, title);
    EXPECT_STREQ(title, "Product information");
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, DLG_PRODUCT_INFO, nullptr), (ULONG)DID_OK);
  EXPECT_EQ(answers.unanswered(), 0);
}

}  // namespace

namespace {

// The Help buttons ask the help manager, which answers from the dialog's
// help subtable.
TEST(DialogHelp, HelpButtonsShowTheirDialogsPanels) {
  TempDir folder;
  std::ifstream source(std::string(getenv("ZEKO_SOURCE_DIR")) + "/resources/zeko.hlp");
  std::string library((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(library.empty());
  CurrentDirGuard inFolder(folder.path());
  folder.Write("zeko.hlp", library);
  CountingWindow window;
  char title[] = "Help";
  char libraryName[] = "zeko.hlp";
  HELPINIT init{};
  init.cb = sizeof init;
  init.phtHelpTable = PMHELPTABLE(HELPTABLE_MAIN);
  init.pszHelpWindowTitle = title;
  init.pszHelpLibraryName = libraryName;
  HWND help = WinCreateHelpInstance(NULLHANDLE, &init);
  ASSERT_NE(help, 0u);
  ASSERT_EQ(init.ulReturnCode, 0u);
  ASSERT_TRUE(WinAssociateHelpInstance(help, WinQueryWindow(window.client(), QW_PARENT)));
  ModalAnswers answers;
  struct Case {
    ULONG dialog;
    ULONG helpButton;
    ULONG panel;
  } cases[] = {{DLG_GRAPHIC, ID_GRAPHIC_HELP, PANEL_GRAPHIC_DIALOG}, {DLG_GRAPH, ID_GRAPH_HELP, PANEL_GRAPH_DIALOG}};
  for (const Case& c : cases) {
    ULONG shown = 0;
    answers.Add([&](HWND hwnd, ULONG) {
      WinSendDlgItemMsg(hwnd, c.helpButton, BM_CLICK, MPVOID, MPVOID);
      shown = PmQueryHelpPanel(help);
      WinSendDlgItemMsg(hwnd, DID_CANCEL, BM_CLICK, MPVOID, MPVOID);
    });
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, window.client(), nullptr, NULLHANDLE, c.dialog, nullptr), (ULONG)DID_CANCEL);
    EXPECT_EQ(shown, c.panel) << c.dialog;
  }
  WinDestroyHelpInstance(help);
}

}  // namespace
