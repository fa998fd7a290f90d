// Choosing the chart font: the font dialog opened on the current font, what
// OK stores and Cancel keeps, the extents at the screen's resolution, and the
// metrics of a space's current font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/state.h"
#include "output/font.h"
#include "platform/gpi_dc.h"
#include "platform/gpi_fontmetrics.h"
#include "platform/gpi_ps.h"
#include "platform/win_fontdlg.h"
#include "platform/win_frame.h"
#include "platform/win_modal.h"
#include "platform/win_paint.h"
#include "platform/win_window.h"
#include "tests/support/counting_window.h"
#include "tests/support/modal_answers.h"

namespace {

std::string ItemText(HWND hwnd, ULONG id) {
  char text[256];
  WinQueryWindowText(WinWindowFromID(hwnd, id), sizeof text, text);
  return text;
}

void SetItem(HWND hwnd, ULONG id, const char* text) {
  WinSetWindowText(WinWindowFromID(hwnd, id), text);
}

void Press(HWND hwnd, USHORT id) {
  WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

LONG ScreenFontResolution(LONG caps) {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  LONG value = 0;
  DevQueryCaps(GpiQueryDevice(hps), caps, 1, &value);
  WinReleasePS(hps);
  return value;
}

class FontChoice : public ::testing::Test {
 protected:
  void SetUp() override { ResetApplicationState(); }
  void TearDown() override { ResetApplicationState(); }
  CountingWindow window;
  ModalAnswers answers;
};

TEST_F(FontChoice, ExtentsArePointsInScreenPelsTruncatedTwice) {
  ASSERT_EQ(ScreenFontResolution(CAPS_HORIZONTAL_FONT_RES), 96);
  ASSERT_EQ(ScreenFontResolution(CAPS_VERTICAL_FONT_RES), 96);
  const std::pair<FIXED, LONG> cases[] = {
      {MAKEFIXED(8, 0), 10}, {MAKEFIXED(12, 0), 15}, {MAKEFIXED(72, 0), 96}, {MAKEFIXED(1, 0), 1}, {MAKEFIXED(0, 0), 0}};
  for (auto [points, pels] : cases) {
    FATTRS attrs{};
    attrs.fsSelection = FATTR_SEL_BOLD;
    SetFontExtents(points, &attrs);
    EXPECT_EQ(attrs.lMaxBaselineExt, pels) << FIXEDINT(points);
    EXPECT_EQ(attrs.lAveCharWidth, pels) << FIXEDINT(points);
    EXPECT_EQ(attrs.fsSelection, FATTR_SEL_BOLD);
  }
}

TEST_F(FontChoice, TheDialogOpensOnTheCurrentFontAndCancelChangesNothing) {
  std::string title, family, size;
  ULONG kind = 0;
  fontAttrs.lMatch = 3;
  FATTRS before = fontAttrs;
  answers.Add([&](HWND hwnd, ULONG k) {
    kind = k;
    char text[40];
    WinQueryWindowText(hwnd, sizeof text, text);
    title = text;
    family = ItemText(hwnd, DID_NAME);
    size = ItemText(hwnd, DID_SIZE);
    SetItem(hwnd, DID_NAME, "DejaVu Serif");
    Press(hwnd, DID_CANCEL);
  });
  ChooseChartFont(window.client());
  EXPECT_EQ(answers.opened(), 1);
  EXPECT_EQ(kind, (ULONG)PMMODAL_FONTDLG);
  EXPECT_EQ(title, "Schriftart");
  // The family of the font that the current attributes give on the screen.
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  GpiCreateLogFont(hps, nullptr, 1, &before);
  GpiSetCharSet(hps, 1);
  FONTMETRICS metrics{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
  GpiSetCharSet(hps, LCID_DEFAULT);
  GpiDeleteSetId(hps, 1);
  WinReleasePS(hps);
  EXPECT_NE(family, "");
  EXPECT_EQ(family, metrics.szFamilyname);
  EXPECT_EQ(size, "8");
  EXPECT_EQ(memcmp(&fontAttrs, &before, sizeof before), 0);
  EXPECT_EQ(options.textPointSize, MAKEFIXED(8, 0));
  EXPECT_EQ(options.fontChosen, 0);
  EXPECT_FALSE(WinQueryUpdateRect(window.client(), nullptr));
}

TEST_F(FontChoice, OkStoresTheFaceEmphasisSizeAndExtentsAndRepaints) {
  answers.Add([](HWND hwnd, ULONG) {
    SetItem(hwnd, DID_NAME, "dejavu serif");
    SetItem(hwnd, DID_STYLE, "Bold Italic Underscore");
    SetItem(hwnd, DID_SIZE, "12");
    Press(hwnd, DID_OK);
  });
  ChooseChartFont(window.client());
  EXPECT_TRUE(WinQueryUpdateRect(window.client(), nullptr));
  EXPECT_EQ(options.fontChosen, 1);
  EXPECT_EQ(options.textPointSize, MAKEFIXED(12, 0));
  EXPECT_STREQ(fontAttrs.szFacename, "DejaVu Serif");
  EXPECT_EQ(fontAttrs.usRecordLength, sizeof(FATTRS));
  EXPECT_EQ(fontAttrs.fsSelection, FATTR_SEL_BOLD | FATTR_SEL_ITALIC | FATTR_SEL_UNDERSCORE);
  EXPECT_EQ(fontAttrs.fsFontUse, FATTR_FONTUSE_OUTLINE);
  EXPECT_EQ(fontAttrs.lMaxBaselineExt, 15);
  EXPECT_EQ(fontAttrs.lAveCharWidth, 15);

  // The next opening shows that choice.
  std::string family, style, size;
  answers.Add([&](HWND hwnd, ULONG) {
    family = ItemText(hwnd, DID_NAME);
    style = ItemText(hwnd, DID_STYLE);
    size = ItemText(hwnd, DID_SIZE);
    Press(hwnd, DID_CANCEL);
  });
  ChooseChartFont(window.client());
  EXPECT_EQ(family, "DejaVu Serif");
  EXPECT_EQ(style, "Bold Italic Underscore");
  EXPECT_EQ(size, "12");
}

TEST_F(FontChoice, OkWithTheSameFontStillMarksTheFontChosen) {
  answers.Add([](HWND hwnd, ULONG) { Press(hwnd, DID_OK); });
  ChooseChartFont(window.client());
  EXPECT_TRUE(WinQueryUpdateRect(window.client(), nullptr));
  EXPECT_EQ(options.fontChosen, 1);
  EXPECT_EQ(options.textPointSize, MAKEFIXED(8, 0));
  EXPECT_EQ(fontAttrs.fsSelection, 0);
  EXPECT_EQ(fontAttrs.lMaxBaselineExt, 10);
}

TEST_F(FontChoice, AFamilyThatIsNotInstalledKeepsTheOneShown) {
  std::string shown;
  answers.Add([&](HWND hwnd, ULONG) {
    shown = ItemText(hwnd, DID_NAME);
    SetItem(hwnd, DID_NAME, "No Such Family");
    Press(hwnd, DID_OK);
  });
  ChooseChartFont(window.client());
  EXPECT_EQ(std::string(fontAttrs.szFacename), shown);
}

TEST(FontDialogRecord, ABadRecordShowsNothing) {
  ModalAnswers answers;
  char family[32] = "";
  FONTDLG dialog{};
  dialog.cbSize = sizeof dialog - 1;
  dialog.pszFamilyname = family;
  dialog.usFamilyBufLen = sizeof family;
  EXPECT_EQ(WinFontDlg(HWND_DESKTOP, NULLHANDLE, &dialog), 0u);
  EXPECT_EQ(dialog.lReturn, 0);
  EXPECT_EQ(answers.opened(), 0);
}

TEST(FontMetrics, DescribeTheCurrentCharacterSet) {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  FATTRS attrs{};
  attrs.usRecordLength = sizeof attrs;
  strcpy(attrs.szFacename, "DejaVu Serif");
  attrs.fsSelection = FATTR_SEL_BOLD;
  STR8 name{};
  memcpy(name.str, "DejaVu S", 8);
  ASSERT_EQ(GpiCreateLogFont(hps, &name, 1, &attrs), FONT_MATCH);
  ASSERT_TRUE(GpiSetCharSet(hps, 1));
  FONTMETRICS metrics{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
  EXPECT_STREQ(metrics.szFamilyname, "DejaVu Serif");
  EXPECT_TRUE(metrics.fsSelection & FM_SEL_BOLD);
  EXPECT_TRUE(metrics.fsDefn & FM_DEFN_OUTLINE);
  EXPECT_GT(metrics.lMaxBaselineExt, 0);
  EXPECT_GT(metrics.lAveCharWidth, 0);
  EXPECT_EQ(metrics.sYDeviceRes, 96);
  LONG count = 1;
  FONTMETRICS listed{};
  GpiQueryFonts(hps, QF_PUBLIC, "DejaVu Serif", &count, sizeof listed, &listed);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(metrics.lMatch, listed.lMatch);

  // Only as many bytes as asked are written.
  FONTMETRICS partial;
  memset(&partial, 0x55, sizeof partial);
  ASSERT_TRUE(GpiQueryFontMetrics(hps, FACESIZE, &partial));
  EXPECT_STREQ(partial.szFamilyname, "DejaVu Serif");
  EXPECT_EQ(partial.szFacename[0], 0x55);
  EXPECT_FALSE(GpiQueryFontMetrics(0, sizeof metrics, &metrics));

  GpiSetCharSet(hps, LCID_DEFAULT);
  GpiDeleteSetId(hps, 1);
  WinReleasePS(hps);
}

}  // namespace
