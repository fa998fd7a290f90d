// Choosing the chart font: the font dialog opened on the current font, what
// OK stores and Cancel keeps, the extents at the screen's resolution, and the
// metrics of a space's current font.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "output/font.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_fontmetrics.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_fontdlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/support/counting_window.h"
#include "tests/support/memory_surface.h"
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

// The font files the process has mapped now.
std::set<std::string> MappedFontFiles() {
  std::set<std::string> files;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    size_t path = line.find('/');
    if (path == std::string::npos) continue;
    std::string name = line.substr(path);
    size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    for (const char* font : {".ttf", ".otf", ".ttc", ".pfb", ".pfa", ".t1"})
      if (extension == font) files.insert(name);
  }
  return files;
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

  // The font dialog answered with a family, style words and a size, and OK.
  void ChooseInDialog(const char* family, const char* style, const char* size) {
    answers.Add([=](HWND hwnd, ULONG) {
      SetItem(hwnd, DID_NAME, family);
      SetItem(hwnd, DID_STYLE, style);
      SetItem(hwnd, DID_SIZE, size);
      Press(hwnd, DID_OK);
    });
    ChooseChartFont(window.client());
  }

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

// Faces other than the regular, bold and italic ones are kept in the face
// name beside the family, and sizes to a tenth of a point; the next opening
// shows the same choice, and the chart draws that face.
TEST_F(FontChoice, EveryFaceAndSizesToATenthAreKept) {
  struct Case {
    const char* family;
    const char* style;
    const char* size;
    const char* face;       // stored in the font attributes
    USHORT selection;
    FIXED pointSize;
    const char* reopened;   // style item and size item of the next opening
  };
  const Case cases[] = {
      {"DejaVu Sans", "ExtraLight", "10.5", "DejaVu Sans ExtraLight", 0, MAKEFIXED(10, 32768), "ExtraLight 10.5"},
      {"DejaVu Sans", "Condensed Bold", "9.25", "DejaVu Sans Condensed Bold", FATTR_SEL_BOLD, 609484,
       "Condensed Bold 9.3"},
      {"DejaVu Serif", "Condensed Italic Strikeout", "7", "DejaVu Serif Condensed Italic",
       FATTR_SEL_ITALIC | FATTR_SEL_STRIKEOUT, MAKEFIXED(7, 0), "Condensed Italic Strikeout 7"},
      // The faces that the emphasis alone selects keep the family's name.
      {"DejaVu Sans", "Book", "11", "DejaVu Sans", 0, MAKEFIXED(11, 0), "Book 11"},
      {"DejaVu Sans", "Bold Oblique", "8.04", "DejaVu Sans", FATTR_SEL_BOLD | FATTR_SEL_ITALIC, MAKEFIXED(8, 0),
       "Bold Oblique 8"},
      // A face name longer than the record's 31 bytes keeps the family and
      // the emphasis.
      {"DejaVu Sans", "Condensed Bold Oblique", "8", "DejaVu Sans", FATTR_SEL_BOLD | FATTR_SEL_ITALIC, MAKEFIXED(8, 0),
       "Bold Oblique 8"},
  };
  for (const Case& c : cases) {
    ResetApplicationState();
    ChooseInDialog(c.family, c.style, c.size);
    EXPECT_STREQ(fontAttrs.szFacename, c.face) << c.style;
    EXPECT_EQ(fontAttrs.fsSelection, c.selection) << c.style;
    EXPECT_EQ(options.textPointSize, c.pointSize) << c.style;
    std::string family, reopened;
    answers.Add([&](HWND hwnd, ULONG) {
      family = ItemText(hwnd, DID_NAME);
      reopened = ItemText(hwnd, DID_STYLE) + " " + ItemText(hwnd, DID_SIZE);
      Press(hwnd, DID_CANCEL);
    });
    ChooseChartFont(window.client());
    EXPECT_EQ(family, c.family) << c.style;
    EXPECT_EQ(reopened, c.reopened) << c.style;
  }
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

// A font named in one text is what the dialog stores for the same family,
// style words and size, byte for byte; a text that names no such font
// changes nothing.
TEST_F(FontChoice, AFontByNameIsTheDialogsChoice) {
  struct Case {
    const char* family;
    const char* style;
    const char* size;
  };
  const Case cases[] = {
      {"DejaVu Serif", "Bold Italic Underscore", "12"},
      {"DejaVu Sans", "ExtraLight", "10.5"},
      {"DejaVu Sans", "Condensed Bold", "9.25"},
      {"DejaVu Serif", "Condensed Italic Strikeout", "7"},
      {"DejaVu Sans", "", "11"},
      {"DejaVu Sans Mono", "Bold", "8"},
  };
  for (const Case& c : cases) {
    std::string shown = std::string(c.family) + " " + c.style + " " + c.size;
    ResetApplicationState();
    ChooseInDialog(c.family, c.style, c.size);
    FATTRS dialogAttrs = fontAttrs;
    FIXED dialogSize = options.textPointSize;
    ResetApplicationState();
    ASSERT_EQ(ChooseChartFontByName(shown.c_str()), 1) << shown;
    EXPECT_EQ(memcmp(&fontAttrs, &dialogAttrs, sizeof fontAttrs), 0) << shown << ": " << fontAttrs.szFacename;
    EXPECT_EQ(options.textPointSize, dialogSize) << shown;
    EXPECT_EQ(options.fontChosen, 1) << shown;
  }
  ResetApplicationState();
  FATTRS before = fontAttrs;
  for (const char* text : {"No Such Family 10", "DejaVu Sans Heavy 10", "DejaVu Sans", "DejaVu Sans 0", "DejaVu Sans x",
                           "10", "", "  "}) {
    EXPECT_EQ(ChooseChartFontByName(text), 0) << text;
    EXPECT_EQ(memcmp(&fontAttrs, &before, sizeof before), 0) << text;
    EXPECT_EQ(options.fontChosen, 0) << text;
  }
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

// A face name may carry a style beside its family; the font drawn is that
// face, as its metrics tell.
TEST(FontMetrics, AFaceNameSelectsItsStyle) {
  struct Case {
    const char* face;
    LONG result;
    const char* family;
    const char* described;
    USHORT weightClass;
  };
  const Case cases[] = {
      {"DejaVu Sans ExtraLight", FONT_MATCH, "DejaVu Sans", "DejaVu Sans ExtraLight", 2},
      {"dejavu sans extralight", FONT_MATCH, "DejaVu Sans", "DejaVu Sans ExtraLight", 2},
      {"DejaVu Sans Bold", FONT_MATCH, "DejaVu Sans", "DejaVu Sans Bold", 7},
      {"DejaVu Serif Condensed Bold", FONT_MATCH, "DejaVu Serif", "DejaVu Serif Condensed Bold", 7},
      {"DejaVu Sans Heavy", FONT_DEFAULT, nullptr, nullptr, 0},
  };
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  for (const Case& c : cases) {
    FATTRS attrs{};
    attrs.usRecordLength = sizeof attrs;
    strcpy(attrs.szFacename, c.face);
    EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 1, &attrs), c.result) << c.face;
    if (c.family == nullptr) continue;
    ASSERT_TRUE(GpiSetCharSet(hps, 1));
    FONTMETRICS metrics{};
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof metrics, &metrics));
    EXPECT_STREQ(metrics.szFamilyname, c.family) << c.face;
    EXPECT_STREQ(metrics.szFacename, c.described) << c.face;
    EXPECT_EQ(metrics.usWeightClass, c.weightClass) << c.face;
    GpiSetCharSet(hps, LCID_DEFAULT);
    GpiDeleteSetId(hps, 1);
  }
  WinReleasePS(hps);

  // Drawn, the light face takes less ink than the book face, and that less
  // than the bold one.
  auto inkOf = [](const char* face) {
    MemorySurface surface(300, 100);
    surface.SelectFont(face, 40);
    POINTL at{10, 30};
    GpiCharStringAt(surface.ps(), &at, 4, "HHHH");
    return surface.BlackCount(0, 0, 299, 99);
  };
  LONG light = inkOf("DejaVu Sans ExtraLight"), book = inkOf("DejaVu Sans"), bold = inkOf("DejaVu Sans Bold");
  EXPECT_LT(light, book * 3 / 4);
  EXPECT_LT(book, bold * 3 / 4);
}

// Characters a styled face lacks come from the fallback fonts as they do for
// the family's own face: Hebrew drawn in DejaVu Sans ExtraLight, which has
// none, or Arabic in an italic face, are not the empty boxes of characters no
// font has.
TEST(FontMetrics, AStyledFaceKeepsTheFallbackForMissingCharacters) {
  auto bitsOf = [](const char* face, const char* text) {
    MemorySurface surface(300, 100);
    surface.SelectFont(face, 40);
    POINTL at{10, 30};
    GpiCharStringAt(surface.ps(), &at, static_cast<LONG>(strlen(text)), text);
    return surface.Bits();
  };
  const char* hebrew = "\xd7\x90\xd7\x91\xd7\x92";          // alef bet gimel
  const char* arabic = "\xd8\xa8\xd8\xaa\xd8\xab";          // beh teh theh, only in upright faces here
  const char* unknown = "\xef\xbf\xbe\xef\xbf\xbe\xef\xbf\xbe";  // U+FFFE, a noncharacter
  const std::pair<const char*, const char*> cases[] = {
      {"DejaVu Sans", hebrew},          {"DejaVu Sans ExtraLight", hebrew}, {"DejaVu Sans Bold", hebrew},
      {"DejaVu Serif Condensed", hebrew}, {"DejaVu Sans", arabic},          {"DejaVu Serif", arabic},
      // A slanted face falls back as its upright face does.
      {"DejaVu Serif Italic", arabic},  {"DejaVu Sans Oblique", arabic},  {"Liberation Serif Italic", arabic},
      {"DejaVu Serif Bold Italic", arabic},
  };
  for (const auto& [face, text] : cases) {
    std::vector<BYTE> drawn = bitsOf(face, text);
    EXPECT_TRUE(drawn != bitsOf(face, unknown)) << face << " " << text;
    EXPECT_TRUE(drawn != bitsOf(face, "")) << face << " " << text;
  }
  // The same faces chosen as a family with the italic bit, as the font
  // dialog and --font choose them.
  for (const char* family : {"DejaVu Serif", "DejaVu Sans", "Liberation Serif"}) {
    auto italicBits = [family](const char* text) {
      MemorySurface surface(300, 100);
      FATTRS attrs{};
      attrs.usRecordLength = sizeof attrs;
      attrs.fsSelection = FATTR_SEL_ITALIC;
      snprintf(attrs.szFacename, sizeof attrs.szFacename, "%s", family);
      GpiCreateLogFont(surface.ps(), nullptr, 70, &attrs);
      GpiSetCharSet(surface.ps(), 70);
      GpiSetCharMode(surface.ps(), CM_MODE3);
      SIZEF box{MAKEFIXED(40, 0), MAKEFIXED(40, 0)};
      GpiSetCharBox(surface.ps(), &box);
      POINTL at{10, 30};
      GpiCharStringAt(surface.ps(), &at, static_cast<LONG>(strlen(text)), text);
      return surface.Bits();
    };
    EXPECT_TRUE(italicBits(arabic) != italicBits(unknown)) << family << " italic";
  }
  // A space between a right-to-left run and the next stays between them: the
  // Hebrew begins where it begins alone, with no gap carried before it.
  auto leftOf = [](const char* text) {
    MemorySurface surface(300, 100);
    surface.SelectFont("DejaVu Sans ExtraLight", 40);
    POINTL at{10, 30};
    GpiCharStringAt(surface.ps(), &at, static_cast<LONG>(strlen(text)), text);
    RECTL bounds{};
    EXPECT_TRUE(surface.BlackBounds(&bounds)) << text;
    return bounds.xLeft;
  };
  EXPECT_EQ(leftOf("\xd7\x90\xd7\x91 HH"), leftOf("\xd7\x90\xd7\x91"));
}

// A text's box is where its drawing inks: its advance is as wide as the
// black pels it draws (within a pel of side bearing either way), turned with
// the character angle, and a longer text's is wider.
TEST(FontMetrics, ATextBoxIsAsWideAsTheTextDrawn) {
  MemorySurface surface(400, 400);
  surface.SelectFont("DejaVu Sans", 40);
  POINTL box[TXTBOX_COUNT];
  ASSERT_TRUE(GpiQueryTextBox(surface.ps(), 3, "1.0", TXTBOX_COUNT, box));
  EXPECT_EQ(box[TXTBOX_CONCAT].y, 0);
  EXPECT_GT(box[TXTBOX_TOPLEFT].y, 0);
  EXPECT_LT(box[TXTBOX_BOTTOMLEFT].y, 0);
  EXPECT_EQ(box[TXTBOX_TOPRIGHT].x, box[TXTBOX_CONCAT].x);
  POINTL at{10, 100};
  GpiCharStringAt(surface.ps(), &at, 3, "1.0");
  RECTL inked{};
  ASSERT_TRUE(surface.BlackBounds(&inked));
  LONG inkWidth = inked.xRight - inked.xLeft;
  EXPECT_GE(box[TXTBOX_CONCAT].x, inkWidth);
  EXPECT_LE(box[TXTBOX_CONCAT].x, inkWidth + 12);  // the side bearings of "1" and "0"
  POINTL longer[TXTBOX_COUNT];
  ASSERT_TRUE(GpiQueryTextBox(surface.ps(), 6, "1.0e+9", TXTBOX_COUNT, longer));
  EXPECT_GT(longer[TXTBOX_CONCAT].x, box[TXTBOX_CONCAT].x + 40);
  GRADIENTL upward{0, 100};
  GpiSetCharAngle(surface.ps(), &upward);
  POINTL turned[TXTBOX_COUNT];
  ASSERT_TRUE(GpiQueryTextBox(surface.ps(), 3, "1.0", TXTBOX_COUNT, turned));
  EXPECT_EQ(turned[TXTBOX_CONCAT].x, 0);
  EXPECT_EQ(turned[TXTBOX_CONCAT].y, box[TXTBOX_CONCAT].x);
  EXPECT_FALSE(GpiQueryTextBox(surface.ps(), -1, "1", TXTBOX_COUNT, turned));
  EXPECT_FALSE(GpiQueryTextBox(surface.ps(), 1, "1", TXTBOX_COUNT + 1, turned));
  EXPECT_FALSE(GpiQueryTextBox(0, 1, "1", TXTBOX_COUNT, turned));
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

// Every family's record can be had, and the list does not keep the font
// files it described loaded: a query of all of them maps no more font files
// than were mapped before it.
TEST(FontMetrics, AQueryOfEveryFamilyKeepsNoneOfItsFontsLoaded) {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  LONG none = 0;
  LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &none, sizeof(FONTMETRICS), nullptr);
  ASSERT_GE(total, 3) << "the test needs a few fonts installed";
  std::set<std::string> before = MappedFontFiles();
  std::vector<FONTMETRICS> records(static_cast<size_t>(total));
  LONG count = total;
  EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), records.data()), 0);
  ASSERT_EQ(count, total);
  for (LONG i = 0; i < count; ++i) {
    EXPECT_EQ(records[i].lMatch, i + 1);
    EXPECT_GT(records[i].lMaxBaselineExt, 0) << records[i].szFamilyname;
    EXPECT_GT(records[i].lAveCharWidth, 0) << records[i].szFamilyname;
  }
  std::set<std::string> after = MappedFontFiles();
  for (const std::string& file : after) EXPECT_TRUE(before.count(file)) << file << " stayed loaded";
  WinReleasePS(hps);
}
