// The Graphic dialog: what it shows on opening, what OK stores (all fields,
// narrowed and cut as typed text reads back), what Cancel and Escape keep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "dialogs/graphic_dialog.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_frame.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/counting_window.h"
#include "tests/support/dialog_items.h"
#include "tests/support/modal_answers.h"

namespace {

class GraphicDialog : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  // Runs the Graphic command; `answer` acts on the open dialog.
  void Run(std::function<void(HWND)> answer) {
    answers.Add([answer](HWND hwnd, ULONG) { answer(hwnd); });
    RunGraphicCommand(window.client());
    EXPECT_EQ(answers.opened(), ++opened);
    EXPECT_EQ(answers.unanswered(), 0);
  }
  // Opens the dialog, sets the texts and presses OK.
  void Enter(std::initializer_list<std::pair<ULONG, const char*>> texts) {
    Run([texts](HWND hwnd) {
      for (auto [id, text] : texts) WinSetDlgItemText(hwnd, id, text);
      PressItem(hwnd, DID_OK);
    });
  }
  CountingWindow window;
  ModalAnswers answers;
  int opened = 0;
};

TEST_F(GraphicDialog, OpensWithTheDefaultsWhenNothingWasLoaded) {
  Run([](HWND hwnd) {
    for (ULONG id : {ID_X_FROM, ID_X_TO, ID_Y_FROM, ID_Y_TO}) EXPECT_EQ(ItemText(hwnd, id), "0.0000") << id;
    EXPECT_EQ(ItemText(hwnd, ID_MARKER_SIZE), "10");
    EXPECT_EQ(ItemText(hwnd, ID_X_TITLE), "");
    EXPECT_EQ(ItemText(hwnd, ID_Y_TITLE), "");
    const std::pair<ULONG, ULONG> checks[] = {
        {ID_X_AXIS_DOWN, 1}, {ID_X_AXIS_ORIGIN, 0}, {ID_Y_AXIS_LEFT, 1}, {ID_Y_AXIS_ORIGIN, 0}, {ID_DRAW_AXES, 1},
        {ID_BOX, 1},         {ID_DOCUMENT_AXES, 1}, {ID_DRAW_FRAME, 0},  {ID_THICK_LINES, 0},   {ID_USE_NEW_AXES, 0}};
    for (auto [id, state] : checks) EXPECT_EQ(ItemChecked(hwnd, id), state) << id;
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(GraphicDialog, ShowsTheCurrentOptions) {
  options.xFrom = 1.0;
  options.xTo = 5.0;
  options.yFrom = -0.00004;
  options.yTo = 1e20;
  options.markerSize = MAKEFIXED(-3, 0x8000);
  options.xAxisPosition = ID_X_AXIS_ORIGIN;
  options.drawFrame = 1;
  options.xAxisTitle = strdup("Time [s]");
  Run([](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, ID_X_FROM), "1.0000");
    EXPECT_EQ(ItemText(hwnd, ID_X_TO), "5.0000");
    EXPECT_EQ(ItemText(hwnd, ID_Y_FROM), "-4e-05");
    EXPECT_EQ(ItemText(hwnd, ID_Y_TO), "1e+20");
    EXPECT_EQ(ItemText(hwnd, ID_MARKER_SIZE), "-3");
    EXPECT_EQ(ItemText(hwnd, ID_X_TITLE), "Time [s]");
    EXPECT_EQ(ItemChecked(hwnd, ID_X_AXIS_ORIGIN), 1u);
    EXPECT_EQ(ItemChecked(hwnd, ID_X_AXIS_DOWN), 0u);
    EXPECT_EQ(ItemChecked(hwnd, ID_DRAW_FRAME), 1u);
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(GraphicDialog, OkStoresValuesAsSinglePrecisionNumbers) {
  Enter({{ID_X_FROM, "0.1"}, {ID_X_TO, "12abc"}, {ID_Y_FROM, "abc"}, {ID_Y_TO, " -2.5e3"}});
  EXPECT_EQ(options.xFrom, (double)0.1f);
  EXPECT_NE(options.xFrom, 0.1);
  EXPECT_EQ(options.xTo, 12.0);
  EXPECT_EQ(options.yFrom, 0.0);
  EXPECT_EQ(options.yTo, -2500.0);
  Run([](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, ID_X_FROM), "0.1000");
    PressItem(hwnd, DID_CANCEL);
  });
}

// A field the user did not edit keeps its value exactly, however it is
// shown; only an edited one is read back and narrowed.
TEST_F(GraphicDialog, OkKeepsTheExactValueOfEveryFieldNotEdited) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {0.00004, "4e-05"},          {-0.00004, "-4e-05"}, {1.23456789, "1.2346"},
      {1e20, "1e+20"},             {1.286, "1.2860"},    {-123456789012.5, "-123456789012.5000"},
      {0.8637200045585632, "0.8637"}, {1e-300, "1e-300"},  // the last one stays for the edit below
  };
  for (const auto& c : cases) {
    options.xFrom = c.value;
    options.xTo = c.value;
    options.markerSize = MAKEFIXED(7, 0x4000);
    Run([&](HWND hwnd) {
      EXPECT_EQ(ItemText(hwnd, ID_X_FROM), c.shown);
      WinSetDlgItemText(hwnd, ID_X_TO, c.shown);  // the same text again: not edited
      PressItem(hwnd, DID_OK);
    });
    EXPECT_EQ(options.xFrom, c.value) << c.shown;
    EXPECT_EQ(options.xTo, c.value) << c.shown;
    EXPECT_EQ(options.markerSize, MAKEFIXED(7, 0x4000)) << c.shown;
  }
  Enter({{ID_X_TO, "1.23456789"}, {ID_MARKER_SIZE, "8"}});
  EXPECT_EQ(options.xFrom, 1e-300);
  EXPECT_EQ(options.xTo, (double)1.23456789f);
  EXPECT_EQ(options.markerSize, MAKEFIXED(8, 0));
}

TEST_F(GraphicDialog, MarkerSizeKeepsTheIntegerPartsLow16Bits) {
  const std::pair<const char*, FIXED> cases[] = {
      {"12.7", MAKEFIXED(12, 0)}, {"", MAKEFIXED(0, 0)},        {"-3", MAKEFIXED(-3, 0)},
      {"70000", MAKEFIXED(4464, 0)}, {"40000", MAKEFIXED(-25536, 0)}, {"65536", MAKEFIXED(0, 0)},
  };
  for (auto [text, stored] : cases) {
    Enter({{ID_MARKER_SIZE, text}});
    EXPECT_EQ(options.markerSize, stored) << '"' << text << '"';
  }
}

TEST_F(GraphicDialog, OkStoresSwitchesPositionsAndTitles) {
  std::string longTitle(300, 'x');
  Run([&](HWND hwnd) {
    for (ULONG id : {ID_DRAW_AXES, ID_DRAW_FRAME, ID_THICK_LINES, ID_DOCUMENT_AXES, ID_USE_NEW_AXES, ID_BOX})
      PressItem(hwnd, id);  // every switch flips
    PressItem(hwnd, ID_X_AXIS_ORIGIN);
    PressItem(hwnd, ID_Y_AXIS_ORIGIN);
    WinSetDlgItemText(hwnd, ID_X_TITLE, "Time [s]");
    WinSetDlgItemText(hwnd, ID_Y_TITLE, longTitle.c_str());
    PressItem(hwnd, DID_OK);
  });
  EXPECT_EQ(options.drawAxes, 0);
  EXPECT_EQ(options.drawFrame, 1);
  EXPECT_EQ(options.thickLines, 1);
  EXPECT_EQ(options.documentAxes, 0);
  EXPECT_EQ(options.useNewAxesValues, 1);
  EXPECT_EQ(options.boxInsteadOfAxes, 0);
  EXPECT_EQ(options.xAxisPosition, ID_X_AXIS_ORIGIN);
  EXPECT_EQ(options.yAxisPosition, ID_Y_AXIS_ORIGIN);
  ASSERT_NE(options.xAxisTitle, nullptr);
  EXPECT_STREQ(options.xAxisTitle, "Time [s]");
  ASSERT_NE(options.yAxisTitle, nullptr);
  EXPECT_EQ(std::string(options.yAxisTitle), longTitle.substr(0, 254));
  EXPECT_TRUE(WinQueryUpdateRect(window.client(), nullptr));  // the command repaints its owner
}

// Titles are UTF-8 as typed, and a title longer than 254 bytes is cut before
// the character that would not fit whole; reopening shows them as stored.
TEST_F(GraphicDialog, TitlesAreUtf8CutOnACharacterBoundary) {
  const std::string umlauts = "Zeit [\xc2\xb5s] \xc3\xa4\xc3\xb6\xc3\xbc";  // "Zeit [µs] äöü"
  struct Case {
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {
      {umlauts, umlauts},
      {std::string(253, 'a') + "\xc3\xa4", std::string(253, 'a')},
      {std::string(252, 'a') + "\xc3\xa4", std::string(252, 'a') + "\xc3\xa4"},
      {std::string(252, 'a') + "\xe2\x82\xac", std::string(252, 'a')},  // a three-byte "€"
      {std::string(250, 'a') + "\xf0\x9f\x98\x80" "b", std::string(250, 'a') + "\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) {
    Enter({{ID_X_TITLE, c.typed.c_str()}, {ID_Y_TITLE, c.typed.c_str()}});
    ASSERT_NE(options.xAxisTitle, nullptr);
    EXPECT_EQ(std::string(options.xAxisTitle), c.stored) << c.typed.size();
    EXPECT_EQ(std::string(options.yAxisTitle), c.stored) << c.typed.size();
    std::string shown;
    Run([&](HWND hwnd) {
      shown = ItemText(hwnd, ID_X_TITLE);
      PressItem(hwnd, DID_CANCEL);
    });
    EXPECT_EQ(shown, c.stored) << c.typed.size();
  }
}

TEST_F(GraphicDialog, CancelAndEscapeChangeNothing) {
  options.xAxisTitle = strdup("kept");
  OptionsRecord before = options;
  for (bool escape : {false, true}) {
    Run([escape](HWND hwnd) {
      PressItem(hwnd, ID_X_AXIS_ORIGIN);
      PressItem(hwnd, ID_DRAW_AXES);
      WinSetDlgItemText(hwnd, ID_X_FROM, "42");
      WinSetDlgItemText(hwnd, ID_MARKER_SIZE, "3");
      WinSetDlgItemText(hwnd, ID_X_TITLE, "changed");
      if (escape) {
        SendKey(hwnd, VK_ESC);
      } else {
        PressItem(hwnd, DID_CANCEL);
      }
    });
    EXPECT_EQ(memcmp(&options, &before, sizeof options), 0) << (escape ? "Escape" : "Cancel");
    EXPECT_STREQ(options.xAxisTitle, "kept");
    EXPECT_FALSE(WinQueryUpdateRect(window.client(), nullptr)) << (escape ? "Escape" : "Cancel") << " repaints";
  }
}

TEST_F(GraphicDialog, OriginRadioIsStoredAsItsIdAndEnterPressesOk) {
  Run([](HWND hwnd) {
    PressItem(hwnd, ID_X_AXIS_ORIGIN);
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(options.xAxisPosition, ID_X_AXIS_ORIGIN);
  EXPECT_EQ(options.yAxisPosition, ID_Y_AXIS_LEFT);
}

}  // namespace
