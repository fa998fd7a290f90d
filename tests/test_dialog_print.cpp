// The Print and Export parameter dialogs: their values on opening, what OK
// stores (every field, as its text reads back) and what Cancel keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "dialogs/print_dialog.h"
#include "platform/win/win_dialog.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/dialog_items.h"
#include "tests/support/modal_answers.h"

namespace {

class ParameterDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  ULONG Run(PFNWP proc, ULONG id, std::function<void(HWND)> answer) {
    answers.Add([answer](HWND hwnd, ULONG) { answer(hwnd); });
    ULONG result = WinDlgBox(HWND_DESKTOP, NULLHANDLE, proc, NULLHANDLE, id, nullptr);
    EXPECT_EQ(answers.unanswered(), 0);
    return result;
  }
  ULONG Print(std::function<void(HWND)> answer) { return Run(PRINTDLGPROC, DLG_PRINT, answer); }
  ULONG Export(std::function<void(HWND)> answer) { return Run(EXPORTDLGPROC, DLG_EXPORT, answer); }
  ModalAnswers answers;
};

TEST_F(ParameterDialogs, OpenWithTheDefaultsWhenThereIsNoOptionsFile) {
  EXPECT_EQ(Print([](HWND hwnd) {
              EXPECT_EQ(ItemText(hwnd, ID_WIDTH), "19.0");
              EXPECT_EQ(ItemText(hwnd, ID_HEIGHT), "14.0");
              EXPECT_EQ(ItemText(hwnd, ID_MARGIN_LEFT), "0.0");
              EXPECT_EQ(ItemText(hwnd, ID_MARGIN_TOP), "0.0");
              EXPECT_EQ(ItemChecked(hwnd, ID_CENTER_VERTICALLY), 0u);
              EXPECT_EQ(ItemChecked(hwnd, ID_CENTER_HORIZONTALLY), 0u);
              PressItem(hwnd, DID_CANCEL);
            }),
            0u);
  EXPECT_EQ(Export([](HWND hwnd) {
              EXPECT_EQ(ItemText(hwnd, ID_RESOLUTION), "300");
              EXPECT_EQ(ItemText(hwnd, ID_WIDTH), "14.0");
              EXPECT_EQ(ItemText(hwnd, ID_HEIGHT), "10.0");
              PressItem(hwnd, DID_CANCEL);
            }),
            0u);
}

TEST_F(ParameterDialogs, PrintOkStoresEveryFieldAsSinglePrecision) {
  EXPECT_EQ(Print([](HWND hwnd) {
              WinSetDlgItemText(hwnd, ID_WIDTH, "21");
              WinSetDlgItemText(hwnd, ID_HEIGHT, "abc");
              WinSetDlgItemText(hwnd, ID_MARGIN_LEFT, "1.15");
              WinSetDlgItemText(hwnd, ID_MARGIN_TOP, "-2");
              PressItem(hwnd, ID_CENTER_VERTICALLY);
              PressItem(hwnd, DID_OK);
            }),
            1u);
  EXPECT_EQ(options.printWidthCm, 21.0f);
  EXPECT_EQ(options.printHeightCm, 0.0f);
  EXPECT_EQ(options.printMarginLeftCm, 1.15f);
  EXPECT_EQ(options.printMarginTopCm, -2.0f);
  EXPECT_EQ(options.centerVertically, 1);
  EXPECT_EQ(options.centerHorizontally, 0);
  Print([](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, ID_WIDTH), "21.0");
    EXPECT_EQ(ItemChecked(hwnd, ID_CENTER_VERTICALLY), 1u);
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(ParameterDialogs, ExportOkStoresTheNearestFloatAndShowsItRounded) {
  EXPECT_EQ(Export([](HWND hwnd) {
              WinSetDlgItemText(hwnd, ID_RESOLUTION, "150.6");
              WinSetDlgItemText(hwnd, ID_WIDTH, "abc");
              WinSetDlgItemText(hwnd, ID_HEIGHT, "12345678901234567890123");  // only 19 digits are read
              SendKey(hwnd, VK_NEWLINE);
            }),
            1u);
  EXPECT_EQ(options.bitmapDpi, 150.6f);
  EXPECT_EQ(options.bitmapWidthCm, 0.0f);
  EXPECT_EQ(options.bitmapHeightCm, 1234567890123456789.0f);
  Export([](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, ID_RESOLUTION), "151");
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(ParameterDialogs, OkWithoutEditingKeepsOnlyWhatTheTextShows) {
  options.printWidthCm = 14.25f;
  options.printHeightCm = 9.96f;
  options.bitmapDpi = 72.4f;
  Print([](HWND hwnd) { PressItem(hwnd, DID_OK); });
  EXPECT_EQ(options.printWidthCm, 14.2f);
  EXPECT_EQ(options.printHeightCm, 10.0f);
  Export([](HWND hwnd) { PressItem(hwnd, DID_OK); });
  EXPECT_EQ(options.bitmapDpi, 72.0f);
}

TEST_F(ParameterDialogs, CancelAndEscapeChangeNothing) {
  OptionsRecord before = options;
  for (bool escape : {false, true}) {
    auto edit = [escape](HWND hwnd) {
      for (ULONG id : {ID_WIDTH, ID_HEIGHT, ID_RESOLUTION, ID_MARGIN_LEFT, ID_MARGIN_TOP})
        WinSetDlgItemText(hwnd, id, "5");
      PressItem(hwnd, ID_CENTER_VERTICALLY);
      PressItem(hwnd, ID_CENTER_HORIZONTALLY);
      if (escape) {
        SendKey(hwnd, VK_ESC);
      } else {
        PressItem(hwnd, DID_CANCEL);
      }
    };
    EXPECT_EQ(Print(edit), 0u);
    EXPECT_EQ(Export(edit), 0u);
    EXPECT_EQ(memcmp(&options, &before, sizeof options), 0) << (escape ? "Escape" : "Cancel");
  }
}

}  // namespace
