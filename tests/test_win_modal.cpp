// Modal windows through the test hook: message boxes, the file dialog, the
// alarm, and the owner window painting while a modal window runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/win_dialog.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_text.h"

namespace {

// What the hook saw and what it answers with.
struct Answer {
  ULONG kind = 0;
  std::string caption;
  std::string text;
  bool hasYes = false;
  bool hasNo = false;
  bool hasOk = false;
  USHORT press = 0;
  std::string fileName;  // typed into the file dialog before the press
  int calls = 0;
};
Answer answer;

void AnsweringHook(HWND hwnd, ULONG kind) {
  answer.calls++;
  answer.kind = kind;
  answer.caption = WindowText(hwnd);
  answer.text = WindowText(WinWindowFromID(hwnd, MBID_TEXT));
  answer.hasYes = WinWindowFromID(hwnd, MBID_YES) != 0;
  answer.hasNo = WinWindowFromID(hwnd, MBID_NO) != 0;
  answer.hasOk = WinWindowFromID(hwnd, MBID_OK) != 0;
  if (!answer.fileName.empty()) WinSetWindowText(WinWindowFromID(hwnd, DID_FILENAME_ED), answer.fileName.c_str());
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(answer.press), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

class Modal : public ::testing::Test {
 protected:
  void SetUp() override {
    WinInitialize(0);
    answer = Answer{};
    PmSetModalHook(AnsweringHook);
  }
  void TearDown() override { PmSetModalHook(nullptr); }
};

TEST_F(Modal, MessageBoxAnswersWithThePressedButton) {
  EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, 20);
  struct Case {
    ULONG style;
    USHORT press;
    ULONG result;
    bool yes, no, ok;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, MBID_YES, MBID_YES, true, true, false},
      {MB_YESNO | MB_ICONQUESTION, MBID_NO, MBID_NO, true, true, false},
      {MB_OK | MB_ICONHAND, MBID_OK, MBID_OK, false, false, true},
      {MB_OK, MBID_OK, MBID_OK, false, false, true},
  };
  for (const Case& c : cases) {
    answer.press = c.press;
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "The text", "A caption", 0, c.style), c.result) << c.style;
    EXPECT_EQ(answer.kind, static_cast<ULONG>(PMMODAL_MESSAGEBOX));
    EXPECT_EQ(answer.caption, "A caption");
    EXPECT_EQ(answer.text, "The text");
    EXPECT_EQ(answer.hasYes, c.yes);
    EXPECT_EQ(answer.hasNo, c.no);
    EXPECT_EQ(answer.hasOk, c.ok);
  }
}

TEST_F(Modal, MessageBoxIgnoresCommandsOfButtonsItHasNot) {
  // A Yes to an OK box is not one of its buttons; the hook's second chance
  // comes from the post below, queued behind it.
  answer.press = MBID_YES;
  struct Second {
    static void Hook(HWND hwnd, ULONG kind) {
      AnsweringHook(hwnd, kind);
      WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(MBID_OK), MPVOID);
    }
  };
  PmSetModalHook(Second::Hook);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "t", nullptr, 0, MB_OK), static_cast<ULONG>(MBID_OK));
  EXPECT_EQ(answer.caption, "Error");
}

// A key sent to the box as the keyboard sends it; the box is closed by the
// fallback command when the key did not answer it.
struct KeyPress {
  USHORT flags, character, virtualKey;
  USHORT focus;  // a button to give the focus first, or 0
  USHORT fallback;
  ULONG handled;
};
KeyPress keyPress;

void KeyHook(HWND hwnd, ULONG) {
  if (keyPress.focus) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, keyPress.focus));
  keyPress.handled = LONGFROMMR(WinSendMsg(hwnd, WM_CHAR, MPFROM2SHORT(keyPress.flags, 1),
                                           MPFROM2SHORT(keyPress.character, keyPress.virtualKey)));
  if (!keyPress.handled) WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(keyPress.fallback), MPVOID);
}

TEST_F(Modal, MessageBoxButtonsAnswerTheirLetterEnterAndEscape) {
  PmSetModalHook(KeyHook);
  struct Case {
    ULONG style;
    KeyPress key;
    ULONG result;
  } cases[] = {
      // The mnemonic letters, in either case, alone or with Alt.
      {MB_YESNO, {KC_CHAR, 'y', 0, 0, MBID_NO, 0}, MBID_YES},
      {MB_YESNO, {KC_CHAR | KC_SHIFT, 'Y', 0, 0, MBID_NO, 0}, MBID_YES},
      {MB_YESNO, {KC_CHAR | KC_ALT, 'y', 0, 0, MBID_NO, 0}, MBID_YES},
      {MB_YESNO, {KC_CHAR, 'n', 0, 0, MBID_YES, 0}, MBID_NO},
      {MB_YESNO, {KC_CHAR | KC_ALT | KC_SHIFT, 'N', 0, 0, MBID_YES, 0}, MBID_NO},
      {MB_OK, {KC_CHAR, 'o', 0, 0, MBID_OK, 0}, MBID_OK},
      // Enter presses the focused button, else the first; Escape closes.
      {MB_YESNO, {KC_VIRTUALKEY, 0, VK_NEWLINE, 0, MBID_NO, 0}, MBID_YES},
      {MB_YESNO, {KC_VIRTUALKEY, 0, VK_ENTER, MBID_NO, MBID_YES, 0}, MBID_NO},
      {MB_YESNO, {KC_VIRTUALKEY, 0, VK_ESC, 0, MBID_YES, 0}, MBID_NO},
      {MB_OK, {KC_VIRTUALKEY, 0, VK_ESC, 0, MBID_OK, 0}, MBID_OK},
  };
  for (const Case& c : cases) {
    keyPress = c.key;
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "t", "", 0, c.style), c.result) << c.key.character << c.key.virtualKey;
    EXPECT_EQ(keyPress.handled, ULONG(TRUE)) << c.key.character << c.key.virtualKey;
  }
}

TEST_F(Modal, MessageBoxKeysThatAreNoAnswerLeaveItOpen) {
  PmSetModalHook(KeyHook);
  struct Case {
    ULONG style;
    KeyPress key;
  } cases[] = {
      {MB_YESNO, {KC_CHAR | KC_CTRL, 'y', 0, 0, MBID_NO, 0}},
      {MB_YESNO, {KC_CHAR | KC_KEYUP, 'y', 0, 0, MBID_NO, 0}},
      {MB_YESNO, {KC_CHAR, 'x', 0, 0, MBID_NO, 0}},
      {MB_YESNO, {KC_CHAR, 'o', 0, 0, MBID_NO, 0}},
      {MB_OK, {KC_CHAR, 'y', 0, 0, MBID_OK, 0}},
      {MB_YESNO, {KC_VIRTUALKEY | KC_ALT, 0, VK_NEWLINE, 0, MBID_NO, 0}},
      {MB_YESNO, {KC_VIRTUALKEY, 0, VK_F2, 0, MBID_NO, 0}},
  };
  for (const Case& c : cases) {
    keyPress = c.key;
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "t", "", 0, c.style), ULONG(c.key.fallback)) << c.key.character;
    EXPECT_EQ(keyPress.handled, ULONG(FALSE)) << c.key.character << c.key.flags;
  }
}

TEST_F(Modal, AlarmsAreCounted) {
  ULONG before = PmQueryAlarmCount();
  EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
  EXPECT_EQ(PmQueryAlarmCount(), before + 1);
}

// The owner keeps painting behind a modal box: the box is answered only from
// the owner's own paint, so the box ends only if the owner painted.
HWND paintingClient;
HWND openBox;
int paintsWhileModal;

MRESULT PaintingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    WinEndPaint(hps);
    if (openBox) {
      paintsWhileModal++;
      WinPostMsg(openBox, WM_COMMAND, MPFROMSHORT(MBID_OK), MPVOID);
    }
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void InvalidatingHook(HWND hwnd, ULONG) {
  openBox = hwnd;
  WinInvalidateRect(paintingClient, nullptr, FALSE);
}

TEST_F(Modal, OwnerKeepsPaintingBehindTheBox) {
  WinRegisterClass(0, "painting", PaintingProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "painting", "Owner", 0, 0, 1, &paintingClient);
  ASSERT_NE(frame, 0u);
  WinSetWindowPos(frame, 0, 10, 10, 200, 150, SWP_MOVE | SWP_SIZE);
  PmSetModalHook(InvalidatingHook);
  paintsWhileModal = 0;
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, paintingClient, "t", "c", 0, MB_OK), static_cast<ULONG>(MBID_OK));
  EXPECT_GE(paintsWhileModal, 1);
  openBox = 0;
  WinDestroyWindow(frame);
}

// Where the box stood: its centre in screen pels.
POINTL boxCentre;
void MeasuringHook(HWND hwnd, ULONG) {
  RECTL rect;
  WinQueryWindowRect(hwnd, &rect);
  boxCentre = POINTL{rect.xRight / 2, rect.yTop / 2};
  WinMapWindowPoints(hwnd, HWND_DESKTOP, &boxCentre, 1);
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(MBID_OK), MPVOID);
}

TEST_F(Modal, BoxStandsOverAShownOwnerAndInTheMiddleOfTheScreenOtherwise) {
  WinRegisterClass(0, "painting", PaintingProc, CS_SIZEREDRAW, 0);
  ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
  PmSetModalHook(MeasuringHook);
  LONG cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  LONG cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  // A frame in the screen's lower left corner, shown, and one not shown yet
  // (as the main window is while it is created).
  struct Case {
    ULONG style;
    POINTL centre;
  } cases[] = {{WS_VISIBLE, {150, 100}}, {0, {cxScreen / 2, cyScreen / 2}}};
  for (const Case& c : cases) {
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, c.style, &flags, "painting", "Owner", 0, 0, 1, &paintingClient);
    ASSERT_NE(frame, 0u);
    WinSetWindowPos(frame, 0, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE);
    WinMessageBox(HWND_DESKTOP, paintingClient, "t", "c", 0, MB_OK);
    EXPECT_NEAR(boxCentre.x, c.centre.x, 2) << c.style;
    EXPECT_NEAR(boxCentre.y, c.centre.y, 2) << c.style;
    WinDestroyWindow(frame);
  }
}

// The size of the text item of the box that opens, answered with OK.
SIZEL boxText;
void TextMeasuringHook(HWND hwnd, ULONG) {
  RECTL rect{};
  WinQueryWindowRect(WinWindowFromID(hwnd, MBID_TEXT), &rect);
  boxText = SIZEL{rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(MBID_OK), MPVOID);
}

// A text that fits on one line within the box's width limit stays on one
// line; a long one wraps at that limit.
TEST_F(Modal, BoxTextStaysOnOneLineUnlessItIsLong) {
  PmSetModalHook(TextMeasuringHook);
  auto measure = [](const char* text) {
    WinMessageBox(HWND_DESKTOP, 0, text, "Done", 0, MB_OK);
    return boxText;
  };
  SIZEL oneLine = measure("t");
  ASSERT_GT(oneLine.cy, 0);
  for (const char* text : {"A 1664x1181 bitmap has been saved.", "The file cannot be written: No such file or directory"})
    EXPECT_EQ(measure(text).cy, oneLine.cy) << text;
  std::string longText;
  while (longText.size() < 400) longText += "every word of a long text ";
  SIZEL wrapped = measure(longText.c_str());
  EXPECT_GT(wrapped.cy, 3 * oneLine.cy);
  EXPECT_LE(wrapped.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2);
}

class FileDialog : public Modal {
 protected:
  FILEDLG Record(const std::string& initial, ULONG kind) {
    FILEDLG fild{};
    fild.cbSize = sizeof fild;
    fild.fl = kind | FDS_CENTER;
    strncpy(fild.szFullFile, initial.c_str(), sizeof fild.szFullFile - 1);
    return fild;
  }
  TempDir folder;
};

TEST_F(FileDialog, OkReturnsTheFullNameOfTheTypedFile) {
  folder.Write("sample.zko", "1 2\n3 4\n");
  CurrentDirGuard inFolder(folder.path());
  FILEDLG fild = Record("*.ZKO", FDS_OPEN_DIALOG);
  answer.press = DID_OK;
  answer.fileName = "sample.zko";
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fild), 0u);
  EXPECT_EQ(answer.kind, static_cast<ULONG>(PMMODAL_FILEDLG));
  EXPECT_EQ(fild.lReturn, DID_OK);
  EXPECT_EQ(std::string(fild.szFullFile), folder.File("sample.zko"));
}

TEST_F(FileDialog, StartsInTheFolderOfTheGivenName) {
  FILEDLG fild = Record(folder.path() + "/*.ZKO", FDS_SAVEAS_DIALOG);
  answer.press = DID_OK;
  answer.fileName = "new.bmp";
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fild), 0u);
  EXPECT_EQ(fild.lReturn, DID_OK);
  EXPECT_EQ(std::string(fild.szFullFile), folder.File("new.bmp"));
}

TEST_F(FileDialog, CancelKeepsTheGivenName) {
  FILEDLG fild = Record("*.ZKO", FDS_OPEN_DIALOG);
  answer.press = DID_CANCEL;
  answer.fileName = "ignored.zko";
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fild), 0u);
  EXPECT_EQ(fild.lReturn, DID_CANCEL);
  EXPECT_STREQ(fild.szFullFile, "*.ZKO");
}

// The columns of the detailed list show whole sizes, types and dates from
// the dialog's first size on.
std::vector<FILEDLGCOLUMN> shownColumns;
void ColumnsHook(HWND hwnd, ULONG) {
  FILEDLGCOLUMN columns[8];
  ULONG count = 0;
  // The folder is read in the background; its result comes as an event.
  for (int round = 0; round < 2000 && count == 0; round++) {
    QMSG qmsg;
    while (WinPeekMsg(NULLHANDLE, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(NULLHANDLE, &qmsg);
    count = PmQueryFileDlgColumns(hwnd, columns, 8);
    if (count == 0) usleep(1000);
  }
  shownColumns.assign(columns, columns + count);
  WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID);
}

TEST_F(FileDialog, ColumnsShowTheirWholeContentAtTheFirstSize) {
  folder.Write("a data file with a rather long name.zko", "1 2\n3 4\n");
  folder.Write("b.zko", std::string(5000, '1'));
  PmSetModalHook(ColumnsHook);
  FILEDLG fild = Record(folder.path() + "/*.ZKO", FDS_OPEN_DIALOG);
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fild), 0u);
  ASSERT_EQ(shownColumns.size(), 4u);  // name, size, type, date
  for (size_t i = 0; i < shownColumns.size(); i++) {
    EXPECT_GT(shownColumns[i].cxNeeded, 0) << i;
    EXPECT_GE(shownColumns[i].cx, shownColumns[i].cxNeeded) << "column " << i;
  }
}

TEST_F(FileDialog, RecordOfTheWrongSizeIsRefused) {
  FILEDLG fild = Record("*.ZKO", FDS_OPEN_DIALOG);
  fild.cbSize = 328;
  EXPECT_EQ(WinFileDlg(HWND_DESKTOP, 0, &fild), 0u);
  EXPECT_EQ(answer.calls, 0);
}

}  // namespace
