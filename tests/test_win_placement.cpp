// Where a top-level window goes on the screens, from plain rectangles in
// screen pels (origin at the lower left): the default placement and saved
// ones, on screens with and without a panel, one screen or two, and saved
// ones too small to use; and the help window beside the dialog it helps
// with.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/help/internal/win_help.h"
#include "platform/win/internal/win_frame.h"

bool operator==(const RECTL& a, const RECTL& b) {
  return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}
std::ostream& operator<<(std::ostream& out, const RECTL& r) {
  return out << "(" << r.xLeft << ", " << r.yBottom << ") to (" << r.xRight << ", " << r.yTop << ")";
}

namespace {

struct Case {
  const char* what;
  std::vector<RECTL> workAreas;
  RECTL wanted;
  RECTL placed;
};

// A 1280 x 1024 screen; the same under a 26-pel panel at the bottom; under
// one of 30 pels at the top and 50 pels at the left; and with a second
// screen of 1920 x 1080 at its right.
const RECTL screen{0, 0, 1280, 1024};
const RECTL bottomPanel{0, 26, 1280, 1024};
const RECTL topLeftPanels{50, 0, 1280, 994};
const RECTL secondScreen{1280, 0, 3200, 1080};

const Case cases[] = {
    {"the default on a bare screen", {screen}, {4, 4, 1276, 1020}, {4, 4, 1276, 1020}},
    {"the default over a bottom panel", {bottomPanel}, {4, 4, 1276, 1020}, {4, 30, 1276, 1020}},
    {"the default over top and left panels", {topLeftPanels}, {4, 4, 1276, 1020}, {54, 4, 1276, 990}},
    {"the whole screen", {screen}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
    {"the top right corner", {screen}, {980, 824, 1280, 1024}, {980, 824, 1280, 1024}},
    {"the whole work area", {bottomPanel}, {0, 26, 1280, 1024}, {0, 26, 1280, 1024}},
    {"saved on a second screen at x 1400", {screen}, {1400, 60, 2000, 460}, {676, 60, 1276, 460}},
    {"the default of a 3840 x 2160 screen", {screen}, {4, 4, 3836, 2156}, {4, 4, 1276, 1020}},
    {"32767 x 32767", {screen}, {0, 0, 32767, 32767}, {4, 4, 1276, 1020}},
    {"below and left of the screen", {screen}, {-500, -300, -200, -100}, {4, 4, 304, 204}},
    {"the title bar above the screen", {screen}, {100, 700, 700, 1100}, {100, 620, 700, 1020}},
    {"over the panel alone", {bottomPanel}, {100, 10, 700, 410}, {100, 30, 700, 430}},
    {"on the second screen", {screen, secondScreen}, {1400, 60, 2000, 460}, {1400, 60, 2000, 460}},
    {"mostly on the second screen", {screen, secondScreen}, {1000, 60, 1600, 460}, {1284, 60, 1884, 460}},
    {"on neither screen", {screen, secondScreen}, {5000, 5000, 5600, 5400}, {676, 620, 1276, 1020}},
    {"no width", {screen}, {100, 60, 100, 460}, {4, 60, 1276, 460}},
    {"a width below 0", {screen}, {100, 60, 95, 460}, {4, 60, 1276, 460}},
    {"2 x 2 in the middle", {screen}, {600, 500, 602, 502}, {4, 4, 1276, 1020}},
    {"99 pels high over a panel", {bottomPanel}, {100, 200, 700, 299}, {100, 30, 700, 1020}},
    {"100 x 100 in the corner", {screen}, {0, 0, 100, 100}, {0, 0, 100, 100}},
    {"no height on the second screen", {screen, secondScreen}, {1400, 60, 2000, 60}, {676, 4, 1276, 1020}},
    {"without work areas", {}, {5000, 5000, 5600, 5400}, {5000, 5000, 5600, 5400}},
};

TEST(FitRectToWorkAreas, PlacementsThatFitStayAndOthersComeOntoAScreen) {
  for (const Case& c : cases) EXPECT_EQ(PmFitRectToWorkAreas(c.wanted, c.workAreas), c.placed) << c.what;
}

struct HelpCase {
  const char* what;
  RECTL wanted;
  RECTL helped;
  RECTL placed;
};

// A 600 x 400 help window on the 1280 x 1024 screen, beside a dialog.
const HelpCase helpCases[] = {
    {"clear of the dialog", {100, 500, 700, 900}, {700, 100, 1100, 400}, {100, 500, 700, 900}},
    {"over a dialog at the left: to its right", {100, 300, 700, 700}, {50, 200, 450, 600}, {450, 300, 1050, 700}},
    {"over a dialog at the right: to its left", {600, 300, 1200, 700}, {800, 200, 1200, 600}, {200, 300, 800, 700}},
    {"over a wide dialog in the middle: beyond it in y", {300, 300, 900, 700}, {100, 200, 1180, 500},
     {300, 500, 900, 900}},
    {"over a dialog at the top: below it", {300, 500, 900, 900}, {100, 624, 1180, 1024}, {300, 224, 900, 624}},
    {"no room beside a large dialog: the least covered", {300, 300, 900, 700}, {100, 100, 1180, 900},
     {300, 624, 900, 1024}},
};

TEST(PlaceHelpWindow, TheHelpWindowCoversNoMoreOfTheDialogThanItMust) {
  for (const HelpCase& c : helpCases) EXPECT_EQ(PmPlaceHelpWindow(c.wanted, c.helped, screen), c.placed) << c.what;
}

}  // namespace
