// The Graph dialog: the commands for graphs 1 to 10, what the dialog shows,
// its manual radio groups, what OK and Save store and what Cancel keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/table.h"
#include "dialogs/graph_dialog.h"
#include "platform/win/win_dialog.h"
#include "platform/gpi/gpi_color.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/counting_window.h"
#include "tests/support/dialog_items.h"
#include "tests/support/modal_answers.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_text.h"

namespace {

// The ids of the checked buttons of a group.
std::vector<ULONG> CheckedIn(HWND hwnd, ULONG first, ULONG last) {
  std::vector<ULONG> ids;
  for (ULONG id = first; id <= last; id++)
    if (ItemChecked(hwnd, id)) ids.push_back(id);
  return ids;
}

struct Style {
  LONG color, lineType, markerSymbol, markersOn;
};

Style StyleOf(int slot) {
  const GraphSlot& s = graphTable.slots[slot];
  return {s.color, s.lineType, s.markerSymbol, s.markersOn};
}

class GraphDialog : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  std::string Load(const std::string& name, const std::string& content) {
    std::string file = folder.Write(name, content);
    EXPECT_TRUE(LoadDataFile(file.c_str())) << name;
    return file;
  }
  // Runs command `commandId`; `answer` acts on the dialog if it opens.
  void Run(ULONG commandId, std::function<void(HWND)> answer) {
    answers.Add([answer](HWND hwnd, ULONG) { answer(hwnd); });
    RunGraphCommand(window.client(), commandId);
  }
  TempDir folder;
  CountingWindow window;
  ModalAnswers answers;
};

TEST_F(GraphDialog, AGraphThatIsNotLoadedOpensNothing) {
  Load("a.zko", "1 2\n3 4\n");
  Load("b.zko", "1 2\n3 4\n");
  Run(IDM_GRAPH_FIRST + 2, [](HWND) { ADD_FAILURE() << "the dialog opened"; });
  EXPECT_EQ(answers.opened(), 0);
  EXPECT_EQ(editedGraphIndex, 2);
}

TEST_F(GraphDialog, ShowsTheEditedGraphsFileAndStyle) {
  Load("a.zko", "1 2\n3 4\n");
  Load("b.zko", "1 2\n3 4\n");
  std::string third = Load("c.zko", "#COLOR RED\n#LINE DASH_DOT\n#MARKER DIAMOND\n1 2\n3 4\n");
  HWND focus = 0, colorButton = 0;
  Run(IDM_GRAPH_FIRST + 2, [&](HWND hwnd) {
    EXPECT_EQ(ItemText(hwnd, ID_FILE_NAME), third);
    EXPECT_EQ(CheckedIn(hwnd, ID_COLOR_FIRST, ID_COLOR_LAST), std::vector<ULONG>{ID_COLOR_RED});
    EXPECT_EQ(CheckedIn(hwnd, ID_LINE_FIRST, ID_LINE_LAST), std::vector<ULONG>{ID_LINE_DASH_DOT});
    EXPECT_EQ(CheckedIn(hwnd, ID_MARKER_FIRST, ID_MARKER_LAST), std::vector<ULONG>{ID_MARKER_DIAMOND});
    focus = WinQueryFocus(HWND_DESKTOP);
    colorButton = WinWindowFromID(hwnd, ID_COLOR_RED);
    PressItem(hwnd, DID_CANCEL);
  });
  EXPECT_EQ(answers.opened(), 1);
  EXPECT_EQ(editedGraphIndex, 2);
  EXPECT_NE(colorButton, 0u);
  EXPECT_EQ(focus, colorButton);
}

TEST_F(GraphDialog, AGraphWithoutDirectivesShowsBlackSolidAndNone) {
  Load("plain.zko", "1 2\n3 4\n");
  Run(IDM_GRAPH_FIRST, [](HWND hwnd) {
    EXPECT_EQ(CheckedIn(hwnd, ID_COLOR_FIRST, ID_COLOR_LAST), std::vector<ULONG>{ID_COLOR_BLACK});
    EXPECT_EQ(CheckedIn(hwnd, ID_LINE_FIRST, ID_LINE_LAST), std::vector<ULONG>{ID_LINE_SOLID});
    EXPECT_EQ(CheckedIn(hwnd, ID_MARKER_FIRST, ID_MARKER_LAST), std::vector<ULONG>{ID_MARKER_NONE});
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(GraphDialog, ClicksMoveTheOneCheckOfEachGroup) {
  Load("plain.zko", "1 2\n3 4\n");
  Run(IDM_GRAPH_FIRST, [](HWND hwnd) {
    PressItem(hwnd, ID_COLOR_BROWN);
    PressItem(hwnd, ID_COLOR_BROWN);  // clicking the checked button keeps it checked
    PressItem(hwnd, ID_LINE_SHORT_DASH);
    PressItem(hwnd, ID_MARKER_CIRCLE);
    EXPECT_EQ(CheckedIn(hwnd, ID_COLOR_FIRST, ID_COLOR_LAST), std::vector<ULONG>{ID_COLOR_BROWN});
    EXPECT_EQ(CheckedIn(hwnd, ID_LINE_FIRST, ID_LINE_LAST), std::vector<ULONG>{ID_LINE_SHORT_DASH});
    EXPECT_EQ(CheckedIn(hwnd, ID_MARKER_FIRST, ID_MARKER_LAST), std::vector<ULONG>{ID_MARKER_CIRCLE});
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(GraphDialog, OkStoresTheCodesAndWhetherMarkersAreDrawn) {
  Load("plain.zko", "#MARKER CROSS\n1 2\n3 4\n");
  struct Case {
    ULONG color, lineType, marker;
    Style stored;
  } cases[] = {
      {ID_COLOR_WHITE, ID_LINE_DOT, ID_MARKER_DOT, {-2, 1, 9, 1}},  // both "Dot" buttons: the line type and the marker
      {ID_COLOR_PALE_GRAY, ID_LINE_ALTERNATE, ID_MARKER_NONE, {15, 9, 0, 0}},  // "None" turns markers off
      {ID_COLOR_BACKGROUND, ID_LINE_INVISIBLE, ID_MARKER_CIRCLE, {0, 8, 10, 1}},
  };
  for (const Case& c : cases) {
    Run(IDM_GRAPH_FIRST, [&c](HWND hwnd) {
      PressItem(hwnd, c.color);
      PressItem(hwnd, c.lineType);
      PressItem(hwnd, c.marker);
      PressItem(hwnd, DID_OK);
    });
    Style s = StyleOf(0);
    EXPECT_EQ(s.color, c.stored.color);
    EXPECT_EQ(s.lineType, c.stored.lineType);
    EXPECT_EQ(s.markerSymbol, c.stored.markerSymbol);
    EXPECT_EQ(s.markersOn, c.stored.markersOn);
    ASSERT_TRUE(WinQueryUpdateRect(window.client(), nullptr));  // OK repaints the chart
    window.WaitForPaint();  // so that the next case starts with nothing to repaint
  }
}

TEST_F(GraphDialog, EnterPressesOk) {
  Load("plain.zko", "1 2\n3 4\n");
  Run(IDM_GRAPH_FIRST, [](HWND hwnd) {
    PressItem(hwnd, ID_COLOR_RED);
    SendKey(hwnd, VK_NEWLINE);
  });
  EXPECT_EQ(StyleOf(0).color, 2);
}

TEST_F(GraphDialog, CancelAndEscapeKeepTheStyle) {
  Load("styled.zko", "#COLOR GREEN\n#LINE LONG_DASH\n#MARKER PLUS\n1 2\n3 4\n");
  Style before = StyleOf(0);
  for (bool escape : {false, true}) {
    Run(IDM_GRAPH_FIRST, [escape](HWND hwnd) {
      PressItem(hwnd, ID_COLOR_DARK_RED);
      PressItem(hwnd, ID_LINE_DOT);
      PressItem(hwnd, ID_MARKER_NONE);
      if (escape) {
        SendKey(hwnd, VK_ESC);
      } else {
        PressItem(hwnd, DID_CANCEL);
      }
    });
    Style after = StyleOf(0);
    EXPECT_EQ(after.color, before.color);
    EXPECT_EQ(after.lineType, before.lineType);
    EXPECT_EQ(after.markerSymbol, before.markerSymbol);
    EXPECT_EQ(after.markersOn, before.markersOn);
    EXPECT_FALSE(WinQueryUpdateRect(window.client(), nullptr)) << (escape ? "Escape" : "Cancel") << " repaints";
  }
  Run(IDM_GRAPH_FIRST, [](HWND hwnd) {
    EXPECT_EQ(CheckedIn(hwnd, ID_COLOR_FIRST, ID_COLOR_LAST), std::vector<ULONG>{ID_COLOR_GREEN});
    EXPECT_EQ(CheckedIn(hwnd, ID_LINE_FIRST, ID_LINE_LAST), std::vector<ULONG>{ID_LINE_LONG_DASH});
    EXPECT_EQ(CheckedIn(hwnd, ID_MARKER_FIRST, ID_MARKER_LAST), std::vector<ULONG>{ID_MARKER_PLUS});
    PressItem(hwnd, DID_CANCEL);
  });
}

TEST_F(GraphDialog, SaveWritesTheStyleIntoTheFileAndApplies) {
  std::string file = Load("saved.zko", "# measured\n#COLOR RED\n1 2\n3 4\n");
  Run(IDM_GRAPH_FIRST, [](HWND hwnd) {
    PressItem(hwnd, ID_COLOR_DARK_BLUE);
    PressItem(hwnd, ID_LINE_DOUBLE_DOT);
    PressItem(hwnd, ID_MARKER_SQUARE);
    PressItem(hwnd, ID_SAVE);
  });
  EXPECT_EQ(StyleOf(0).color, 9);
  std::string content = folder.Read("saved.zko");
  EXPECT_NE(content.find("#COLOR  DARK_BLUE\n"), std::string::npos) << content;
  EXPECT_NE(content.find("#LINE   DOUBLE_DOT\n"), std::string::npos) << content;
  EXPECT_NE(content.find("#MARKER SQUARE\n"), std::string::npos) << content;
  EXPECT_EQ(content.find("RED"), std::string::npos) << content;
  EXPECT_NE(content.find("1 2\n3 4\n"), std::string::npos) << content;
  EXPECT_TRUE(WinQueryUpdateRect(window.client(), nullptr));
}

// A Save that cannot write the file says so and why under the file's name,
// over the dialog, which stays open with the choice made: Cancel then keeps
// the old style, OK applies the new one; the file is as it was.
TEST_F(GraphDialog, ASaveThatFailsSaysWhyAndTheDialogStaysOpen) {
  struct Case {
    const char* what;
    bool gone;
    rlim_t sizeLimit;
    USHORT then;  // pressed after the box
    const char* text;
  } cases[] = {
      {"the file is gone", true, RLIM_INFINITY, DID_CANCEL,
       "The style was not saved in the data file. The file cannot be written: No such file or directory"},
      {"larger than the file-size limit", false, 10, DID_CANCEL,
       "The style was not saved in the data file. The disk is full or the file is larger than allowed."},
      {"larger than the file-size limit, then OK", false, 10, DID_OK,
       "The style was not saved in the data file. The disk is full or the file is larger than allowed."},
  };
  const std::string content = "#COLOR RED\n1 2\n3 4\n";
  for (const Case& c : cases) {
    ResetApplicationState();
    std::string file = Load("style.zko", content);
    if (c.gone) {
      ASSERT_EQ(remove(file.c_str()), 0);
    }
    std::string caption, text;
    ULONG checkedAfterBox = 0;
    int openedBefore = answers.opened();
    Run(IDM_GRAPH_FIRST, [&](HWND hwnd) {
      answers.Add([&](HWND box, ULONG kind) {
        EXPECT_EQ(kind, (ULONG)PMMODAL_MESSAGEBOX);
        caption = WindowText(box);
        text = WindowText(WinWindowFromID(box, MBID_TEXT));
        DeclineModal(box, kind);
      });
      PressItem(hwnd, ID_COLOR_CYAN);
      {
        ResourceLimit fileSize(RLIMIT_FSIZE, c.sizeLimit);
        PressItem(hwnd, ID_SAVE);
      }
      checkedAfterBox = ItemChecked(hwnd, ID_COLOR_CYAN);
      EXPECT_EQ(StyleOf(0).color, CLR_RED) << c.what;
      PressItem(hwnd, c.then);
    });
    EXPECT_EQ(answers.opened() - openedBefore, 2) << c.what;
    EXPECT_EQ(caption, file) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(checkedAfterBox, 1u) << c.what;
    EXPECT_EQ(StyleOf(0).color, c.then == DID_OK ? CLR_CYAN : CLR_RED) << c.what;
    EXPECT_EQ(WinQueryUpdateRect(window.client(), nullptr), c.then == DID_OK) << c.what;
    EXPECT_EQ(folder.Read("style.zko"), c.gone ? "" : content) << c.what;
    answers.Clear();
  }
}

// Save on a graph of a table writes nothing into the table: the box says
// so under the graph's name, and the style chosen lasts for this run.
TEST_F(GraphDialog, SaveOnATableKeepsTheStyleForThisRunOnly) {
  const std::string content = "time,volts\n0,1.5\n1,2.5\n";
  std::string file = folder.Write("volts.csv", content);
  ASSERT_EQ(LoadGraphFile(file.c_str(), nullptr), 1);
  std::string caption, text;
  Run(IDM_GRAPH_FIRST, [&](HWND hwnd) {
    answers.Add([&](HWND box, ULONG kind) {
      EXPECT_EQ(kind, (ULONG)PMMODAL_MESSAGEBOX);
      caption = WindowText(box);
      text = WindowText(WinWindowFromID(box, MBID_TEXT));
      DeclineModal(box, kind);
    });
    PressItem(hwnd, ID_COLOR_CYAN);
    PressItem(hwnd, ID_SAVE);
  });
  EXPECT_EQ(caption, file + " (volts)");
  EXPECT_EQ(text, "A table keeps no style: this one lasts for this run.");
  EXPECT_EQ(StyleOf(0).color, CLR_CYAN);
  EXPECT_EQ(folder.Read("volts.csv"), content);
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"volts.csv"});
}

}  // namespace
