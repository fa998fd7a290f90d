// The commands of the main window that open the settings dialogs and the
// font dialog: Graphic, Graph 1 to 10 and Set font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Title(HWND hwnd) {
  char text[64];
  WinQueryWindowText(hwnd, sizeof text, text);
  return text;
}

class DialogCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetApplicationState();
    std::ifstream source(std::string(getenv("ZEKO_SOURCE_DIR")) + "/resources/zeko.hlp");
    folder.Write("zeko.hlp", std::string(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()));
    first = folder.Write("first.zko", "#COLOR BLUE\n1 2\n3 4\n");
    second = folder.Write("second.zko", "1 2\n3 5\n");
    std::string program = "zeko";
    std::vector<char*> argv{program.data(), first.data()};
    ASSERT_EQ(StartZeko(2, argv.data()), 1);
    ASSERT_EQ(answers.opened(), 0);
  }
  void TearDown() override {
    if (hwndFrame) EndZeko();
    ResetApplicationState();
  }
  // Sends the command and reports the title of the modal window it opened
  // (cancelled at once); empty when it opened none.
  std::string Opened(USHORT id) {
    std::string title;
    answers.Add([&title](HWND hwnd, ULONG kind) {
      title = Title(hwnd) + (kind == PMMODAL_FONTDLG ? " (font dialog)" : "");
      WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPVOID);
    });
    int before = answers.opened();
    WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    EXPECT_LE(answers.opened(), before + 1) << "more than one window opened";
    answers.Clear();
    return title;
  }
  TempDir folder;
  CurrentDirGuard inFolder{folder.path()};
  ModalAnswers answers;
  std::string first, second;
};

TEST_F(DialogCommands, EachCommandOpensItsDialog) {
  EXPECT_EQ(Opened(IDM_GRAPHIC), "Graphic");
  EXPECT_EQ(Opened(IDM_GRAPH_FIRST), "Graph");
  EXPECT_EQ(Opened(IDM_SET_FONT), "Schriftart (font dialog)");
}

TEST_F(DialogCommands, GraphThreeWithTwoGraphsLoadedDoesNothing) {
  std::string file = second;
  answers.Add([&file](HWND hwnd, ULONG) {  // the Open dialog
    WinSetWindowText(WinWindowFromID(hwnd, DID_FILENAME_ED), file.c_str());
    WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPVOID);
  });
  WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(IDM_OPEN), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  ASSERT_EQ(graphTable.graphCount, 2);
  EXPECT_EQ(Opened(IDM_GRAPH_FIRST + 2), "");
  EXPECT_EQ(Opened(IDM_GRAPH_FIRST + 1), "Graph");
  EXPECT_EQ(editedGraphIndex, 1);
}

}  // namespace
