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

#include "platform/win/win_dialog.h"
#include "platform/help/win_help.h"
#include "platform/win/win_modal.h"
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
const MRESULT kDefault = (MRESULT)-1;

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
  ULONG result = Run(280, [&](HWND hwnd) {
    focusAtOpen = WinQueryFocus(HWND_DESKTOP);
    firstEntry = WinWindowFromID(hwnd, 294);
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
    if (msg != WM_INITDLG) return kDefault;
    return MRFROMLONG(WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 287)));
  };
  HWND focus = 0, wanted = 0;
  Run(280, [&](HWND hwnd) {
    focus = WinQueryFocus(HWND_DESKTOP);
    wanted = WinWindowFromID(hwnd, 287);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_NE(wanted, 0u);
  EXPECT_EQ(focus, wanted);
}

TEST_F(DialogBox, PlainRadioButtonsTellTheProcedureAndLeaveTheirStateToIt) {
  ULONG before = 1, afterClick = 1, afterSet = 0;
  Run(220, [&](HWND hwnd) {
    before = ItemChecked(hwnd, 232);
    WinSendDlgItemMsg(hwnd, 232, BM_CLICK, MPVOID, MPVOID);
    afterClick = ItemChecked(hwnd, 232);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(hwnd, 232, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0);
    afterSet = ItemChecked(hwnd, 232);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(afterClick, 0u);
  EXPECT_EQ(afterSet, 1u);
  std::vector<Seen> controls = Messages(WM_CONTROL);
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].mp1 & 0xFFFF, 232u);
  EXPECT_EQ(controls[0].mp1 >> 16, (ULONG)BN_CLICKED);
}

TEST_F(DialogBox, AutomaticButtonsCheckThemselvesWithinTheirGroup) {
  Run(280, [&](HWND hwnd) {
    WinSendDlgItemMsg(hwnd, 285, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(hwnd, 287, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendDlgItemMsg(hwnd, 286, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, 286), 1u);
    EXPECT_EQ(ItemChecked(hwnd, 285), 0u);
    EXPECT_EQ(ItemChecked(hwnd, 287), 1u);  // another group
    WinSendDlgItemMsg(hwnd, 291, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, 291), 1u);
    WinSendDlgItemMsg(hwnd, 291, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(ItemChecked(hwnd, 291), 0u);
    SendKey(hwnd, VK_ESC);
  });
  std::vector<Seen> controls = Messages(WM_CONTROL);
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0].mp1 & 0xFFFF, 286u);
  EXPECT_EQ(controls[1].mp1 & 0xFFFF, 291u);
}

TEST_F(DialogBox, PushButtonsSendCommandsAndTheHelpButtonAsksForHelp) {
  Run(280, [&](HWND hwnd) {
    WinSendDlgItemMsg(hwnd, 298, BM_CLICK, MPVOID, MPVOID);
    WinSendDlgItemMsg(hwnd, 2, BM_CLICK, MPVOID, MPVOID);
  });
  std::vector<Seen> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].mp1 & 0xFFFF, (ULONG)DID_CANCEL);
  EXPECT_EQ(commands[0].mp2 & 0xFFFF, (ULONG)CMDSRC_PUSHBUTTON);
  std::vector<Seen> helps = Messages(WM_HELP);
  ASSERT_EQ(helps.size(), 1u);
  EXPECT_EQ(helps[0].mp1 & 0xFFFF, 298u);
}

TEST_F(DialogBox, EnterPressesTheDefaultButtonUnlessAnotherPushButtonHasTheFocus) {
  EXPECT_EQ(Run(120, [](HWND hwnd) { SendKey(hwnd, VK_NEWLINE); }), (ULONG)DID_OK);
  EXPECT_EQ(Run(121, [](HWND hwnd) { SendKey(hwnd, VK_ENTER); }), (ULONG)DID_OK);
  EXPECT_EQ(Run(120,
                [](HWND hwnd) {
                  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_CANCEL));
                  SendKey(hwnd, VK_NEWLINE);
                }),
            (ULONG)DID_CANCEL);
}

TEST_F(DialogBox, EscapeGivesCancel) {
  EXPECT_EQ(Run(220, [](HWND hwnd) { SendKey(hwnd, VK_ESC); }), (ULONG)DID_CANCEL);
  std::vector<Seen> commands = Messages(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].mp1 & 0xFFFF, (ULONG)DID_CANCEL);
}

TEST_F(DialogBox, TabFollowsTheTemplatesTabStopsAndArrowsStayInTheRadioGroup) {
  std::vector<USHORT> order;
  USHORT afterArrows[3] = {};
  Run(120, [&](HWND hwnd) {
    for (int i = 0; i < 9; i++) {
      order.push_back(WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)));
      SendKey(hwnd, VK_TAB);
    }
    // Now on 126: back to 125, then around to the last tab stop.
    for (int i = 0; i < 2; i++) {
      SendKey(hwnd, VK_BACKTAB);
      order.push_back(WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP)));
    }
    SendKey(hwnd, VK_ESC);
  });
  const std::vector<USHORT> expected = {125, 126, 128, 127, 122, 123, 1, 2, 125, 125, 2};
  EXPECT_EQ(order, expected);

  // Plain radio buttons: the arrows move the focus and click; here the
  // procedure checks what is clicked, as the Graph dialog does.
  handler = [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
    if (msg != WM_CONTROL) return kDefault;
    WinSendDlgItemMsg(hwnd, SHORT1FROMMP(mp1), BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    return MRFROMLONG(0);
  };
  Run(220, [&](HWND hwnd) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 258));
    SendKey(hwnd, VK_DOWN);  // wraps to the group's first button
    afterArrows[0] = WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP));
    SendKey(hwnd, VK_UP);
    afterArrows[1] = WinQueryWindowUShortId(WinQueryFocus(HWND_DESKTOP));
    afterArrows[2] = (USHORT)ItemChecked(hwnd, 250);
    SendKey(hwnd, VK_ESC);
  });
  EXPECT_EQ(afterArrows[0], 250);
  EXPECT_EQ(afterArrows[1], 258);
  EXPECT_EQ(afterArrows[2], 1);
}

TEST_F(DialogBox, ItemsCanStillBeReadAfterDismissInTheSameMessage) {
  char text[32] = "";
  ULONG afterDismiss = 0;
  handler = [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
    if (msg != WM_COMMAND || SHORT1FROMMP(mp1) != DID_OK) return kDefault;
    WinDismissDlg(hwnd, 7);
    afterDismiss = WinQueryDlgItemText(hwnd, 124, sizeof text, text);
    return MRFROMLONG(0);
  };
  ULONG result = Run(121, [](HWND hwnd) {
    WinSetDlgItemText(hwnd, 124, "600");
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(result, 7u);
  EXPECT_EQ(afterDismiss, 3u);
  EXPECT_STREQ(text, "600");
}

TEST_F(DialogBox, DismissDuringInitDlgNeverShowsTheDialog) {
  handler = [](HWND hwnd, ULONG msg, MPARAM, MPARAM) -> MRESULT {
    if (msg == WM_INITDLG) WinDismissDlg(hwnd, 5);
    return kDefault;
  };
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, RecordingDlgProc, NULLHANDLE, 121, nullptr), 5u);
  EXPECT_EQ(answers.opened(), 0);
}

TEST_F(DialogBox, QueryTextIsBoundByTheBufferAndMissingItemsGiveNothing) {
  char small[5] = "xxxx";
  char any[8] = "xxxx";
  ULONG copied = 0;
  Run(121, [&](HWND hwnd) {
    EXPECT_TRUE(WinSetDlgItemText(hwnd, 122, "abcdefgh"));
    copied = WinQueryDlgItemText(hwnd, 122, sizeof small, small);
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
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, 9710, nullptr), (ULONG)DID_OK);
  answers.Add([](HWND hwnd, ULONG) { SendKey(hwnd, VK_ESC); });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, 9710, nullptr), (ULONG)DID_CANCEL);
  answers.Add([](HWND hwnd, ULONG) {
    char title[40];
    WinQueryWindowText(hwnd, sizeof title, title);
    EXPECT_STREQ(title, "Product information");
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, 9710, nullptr), (ULONG)DID_OK);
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
  init.phtHelpTable = PMHELPTABLE(1000);
  init.pszHelpWindowTitle = title;
  init.pszHelpLibraryName = libraryName;
  HWND help = WinCreateHelpInstance(NULLHANDLE, &init);
  ASSERT_NE(help, 0u);
  ASSERT_EQ(init.ulReturnCode, 0u);
  ASSERT_TRUE(WinAssociateHelpInstance(help, WinQueryWindow(window.client(), QW_PARENT)));
  ModalAnswers answers;
  const std::pair<ULONG, ULONG> cases[] = {{280, 2321}, {220, 2341}};
  for (auto [dialog, panel] : cases) {
    ULONG helpButton = dialog == 280 ? 298 : 224;
    ULONG shown = 0;
    answers.Add([&](HWND hwnd, ULONG) {
      WinSendDlgItemMsg(hwnd, helpButton, BM_CLICK, MPVOID, MPVOID);
      shown = PmQueryHelpPanel(help);
      WinSendDlgItemMsg(hwnd, DID_CANCEL, BM_CLICK, MPVOID, MPVOID);
    });
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, window.client(), nullptr, NULLHANDLE, dialog, nullptr), (ULONG)DID_CANCEL);
    EXPECT_EQ(shown, panel) << dialog;
  }
  WinDestroyHelpInstance(help);
}

}  // namespace
