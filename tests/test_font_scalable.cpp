// The font dialog's choice of outline fonts: with FNTS_VECTORONLY a bitmap
// family cannot be chosen, without it it can. The system's font set-up
// hides bitmap fonts altogether, so this executable gives fontconfig a
// set-up of its own that shows them (the X bitmap fonts, among them the family "Clean").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/win/win_fontdlg.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"
#include "tests/support/modal_answers.h"
#include "tests/support/temp_dir.h"

namespace {

const char BITMAP_FAMILY[] = "Clean";
const char BITMAP_FOLDER[] = "/usr/share/fonts/X11/misc";
const char OUTLINE_FAMILY[] = "DejaVu Sans";

// Set before the first test, so before the toolkit reads its fonts.
class FontSetUp : public ::testing::Environment {
 public:
  void SetUp() override {
    folder = std::make_unique<TempDir>();
    std::string config = "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>" +
                         folder->File("cache") + "</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", folder->Write("fonts.conf", config).c_str(), 1);
  }
  void TearDown() override { folder.reset(); }
  std::unique_ptr<TempDir> folder;
};
::testing::Environment* const fontSetUp = ::testing::AddGlobalTestEnvironment(new FontSetUp);

// Opens the dialog on the outline family, types `family` and presses OK;
// returns the family the dialog gave back.
std::string Choose(ULONG fl, const char* family) {
  ModalAnswers answers;
  answers.Add([family](HWND hwnd, ULONG) {
    WinSetWindowText(WinWindowFromID(hwnd, DID_NAME), family);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  });
  char familyName[32] = "";
  snprintf(familyName, sizeof familyName, "%s", OUTLINE_FAMILY);
  char title[] = "Schriftart";
  FONTDLG dialog{};
  dialog.cbSize = sizeof dialog;
  dialog.pszTitle = title;
  dialog.pszFamilyname = familyName;
  dialog.usFamilyBufLen = sizeof familyName;
  dialog.fxPointSize = MAKEFIXED(10, 0);
  dialog.fl = fl;
  EXPECT_TRUE(WinFontDlg(HWND_DESKTOP, NULLHANDLE, &dialog));
  EXPECT_EQ(answers.opened(), 1);
  EXPECT_EQ(dialog.lReturn, DID_OK);
  return familyName;
}

TEST(ScalableFonts, OnlyOutlineFamiliesCanBeChosenWhenAskedFor) {
  // Without the option the bitmap family is there to be chosen.
  ASSERT_EQ(Choose(0, BITMAP_FAMILY), BITMAP_FAMILY) << "no bitmap fonts in " << BITMAP_FOLDER << " (xfonts-base)";
  EXPECT_EQ(Choose(FNTS_VECTORONLY, BITMAP_FAMILY), OUTLINE_FAMILY);
  EXPECT_EQ(Choose(FNTS_VECTORONLY, "DejaVu Serif"), "DejaVu Serif");
}

}  // namespace
