// The dialog templates turned into pels: every item inside its dialog, no
// two items on top of each other, no text cut off at the dialog font, items
// framed by a group box kept clear of its title; and the radio groups the
// dialog procedures rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/win_dialog.h"
#include "platform/win/win_dlgtemplate.h"
#include "platform/win/win_frame.h"
#include "resources/ids.h"
#include "tests/support/modal_answers.h"

namespace {

const ULONG dialogIds[] = {DLG_PRINT, DLG_EXPORT, DLG_GRAPH, DLG_GRAPHIC, DLG_PRODUCT_INFO};

struct Placed {
  DLGITEMPLACE place;
  const DLGTITEM* item;
  RECTL occupied;  // the part of the rectangle its content covers
};

bool Intersect(const RECTL& a, const RECTL& b) {
  return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

bool Contains(const RECTL& outer, const RECTL& inner) {
  return inner.xLeft >= outer.xLeft && inner.xRight <= outer.xRight && inner.yBottom >= outer.yBottom &&
         inner.yTop <= outer.yTop;
}

std::string Describe(const Placed& p) {
  char text[160];
  snprintf(text, sizeof text, "item %u \"%s\" (%d,%d)-(%d,%d)", p.place.id, p.item->text ? p.item->text : "",
           p.place.rcl.xLeft, p.place.rcl.yBottom, p.place.rcl.xRight, p.place.rcl.yTop);
  return text;
}

bool IsGroupBox(const DLGTITEM* item) {
  return item->itemClass == DLGC_STATIC && (item->style & SS_PRIMARYSTYLES) == SS_GROUPBOX;
}

// Left-aligned texts, check boxes and radio buttons cover only as much of
// their rectangle as their content needs; centred texts the middle of it.
RECTL Occupied(const DLGITEMPLACE& place, const DLGTITEM* item) {
  RECTL rect = place.rcl;
  bool measured = item->itemClass == DLGC_STATIC ||
                  (item->itemClass == DLGC_BUTTON && (item->style & BS_PRIMARYSTYLES) != BS_PUSHBUTTON);
  if (!measured || (item->style & SS_PRIMARYSTYLES) == SS_BITMAP) return rect;
  LONG width = std::min(place.sizlNeeded.cx, rect.xRight - rect.xLeft);
  if (item->itemClass == DLGC_STATIC && (item->style & DT_CENTER)) {
    rect.xLeft += (rect.xRight - rect.xLeft - width) / 2;
  }
  rect.xRight = rect.xLeft + width;
  return rect;
}

// Opens dialog `id` with default processing and collects its items' places.
std::vector<Placed> PlaceDialog(ULONG id, RECTL* client) {
  std::vector<Placed> placed;
  ModalAnswers answers;
  answers.Add([&](HWND hwnd, ULONG) {
    WinQueryWindowRect(hwnd, client);
    DLGITEMPLACE places[64];
    ULONG count = PmQueryDlgItemPlaces(hwnd, places, 64);
    const DLGTEMPLATE* t = FindDialogTemplate(NULLHANDLE, id);
    for (ULONG i = 0; i < count; i++) {
      const DLGTITEM* item = &t->items[places[i].itemIndex];
      placed.push_back({places[i], item, Occupied(places[i], item)});
    }
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  });
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, id, nullptr), (ULONG)DID_CANCEL);
  EXPECT_EQ(answers.opened(), 1);
  return placed;
}

class DialogLayout : public ::testing::TestWithParam<ULONG> {};

TEST_P(DialogLayout, EveryItemStandsInsideItsDialogAndShowsAllItsText) {
  RECTL client{};
  std::vector<Placed> placed = PlaceDialog(GetParam(), &client);
  const DLGTEMPLATE* t = FindDialogTemplate(NULLHANDLE, GetParam());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(placed.size(), (size_t)t->itemCount);
  ASSERT_GT(client.xRight, 0);
  for (const Placed& p : placed) {
    EXPECT_TRUE(Contains(client, p.place.rcl)) << Describe(p);
    EXPECT_LE(p.place.sizlNeeded.cx, p.place.rcl.xRight - p.place.rcl.xLeft) << "text cut off: " << Describe(p);
    EXPECT_LE(p.place.sizlNeeded.cy, p.place.rcl.yTop - p.place.rcl.yBottom) << "text cut off: " << Describe(p);
  }
}

// A check mark or radio circle keeps a pel free above and below it, so that
// buttons standing right below one another do not touch.
TEST_P(DialogLayout, MarksKeepAPelFreeAboveAndBelow) {
  RECTL client{};
  std::vector<Placed> placed = PlaceDialog(GetParam(), &client);
  for (const Placed& p : placed) {
    if (p.item->itemClass != DLGC_BUTTON || (p.item->style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON) continue;
    const RECTL& mark = p.place.rclIndicator;
    EXPECT_GT(mark.yTop - mark.yBottom, 0) << Describe(p);
    EXPECT_GE(mark.yBottom, 1) << Describe(p);
    EXPECT_LE(mark.yTop, p.place.rcl.yTop - p.place.rcl.yBottom - 1) << Describe(p);
  }
}

TEST_P(DialogLayout, NoItemCoversAnother) {
  RECTL client{};
  std::vector<Placed> placed = PlaceDialog(GetParam(), &client);
  for (size_t i = 0; i < placed.size(); i++) {
    if (IsGroupBox(placed[i].item)) continue;
    for (size_t j = i + 1; j < placed.size(); j++) {
      if (IsGroupBox(placed[j].item)) continue;
      EXPECT_FALSE(Intersect(placed[i].occupied, placed[j].occupied))
          << Describe(placed[i]) << " overlaps " << Describe(placed[j]);
    }
  }
}

TEST_P(DialogLayout, GroupBoxesFrameWholeItemsBelowTheirTitle) {
  RECTL client{};
  std::vector<Placed> placed = PlaceDialog(GetParam(), &client);
  for (const Placed& box : placed) {
    if (!IsGroupBox(box.item)) continue;
    RECTL inside = box.place.rcl;
    inside.yTop -= box.place.sizlNeeded.cy;  // the title line
    for (const Placed& p : placed) {
      if (&p == &box || IsGroupBox(p.item) || !Intersect(box.place.rcl, p.occupied)) continue;
      EXPECT_TRUE(Contains(inside, p.occupied)) << Describe(p) << " crosses the frame or title of " << Describe(box);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogLayout, ::testing::ValuesIn(dialogIds));

// The radio groups as the template's group starts make them: consecutive
// ids, one kind of button per group.
struct RadioGroup {
  ULONG firstId;
  ULONG lastId;
  ULONG kind;
};

std::vector<RadioGroup> RadioGroupsOf(const DLGTEMPLATE* t) {
  std::vector<RadioGroup> groups;
  bool open = false;
  for (ULONG i = 0; i < t->itemCount; i++) {
    const DLGTITEM& item = t->items[i];
    ULONG kind = item.style & BS_PRIMARYSTYLES;
    bool radio = item.itemClass == DLGC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
    if (!radio || (item.style & WS_GROUP)) open = false;
    if (!radio) continue;
    if (open && groups.back().lastId + 1 == item.id && groups.back().kind == kind) {
      groups.back().lastId = item.id;
    } else {
      groups.push_back({item.id, item.id, kind});
      open = true;
    }
  }
  return groups;
}

TEST(DialogTemplates, RadioGroupsAreTheOnesTheProceduresKeep) {
  std::vector<RadioGroup> graph = RadioGroupsOf(FindDialogTemplate(NULLHANDLE, DLG_GRAPH));
  ASSERT_EQ(graph.size(), 3u);
  EXPECT_EQ(graph[0].firstId, ULONG(ID_COLOR_FIRST));
  EXPECT_EQ(graph[0].lastId, ULONG(ID_COLOR_LAST));
  EXPECT_EQ(graph[1].firstId, ULONG(ID_LINE_FIRST));
  EXPECT_EQ(graph[1].lastId, ULONG(ID_LINE_LAST));
  EXPECT_EQ(graph[2].firstId, ULONG(ID_MARKER_FIRST));
  EXPECT_EQ(graph[2].lastId, ULONG(ID_MARKER_LAST));
  for (const RadioGroup& group : graph) EXPECT_EQ(group.kind, BS_RADIOBUTTON) << group.firstId;

  std::vector<RadioGroup> graphic = RadioGroupsOf(FindDialogTemplate(NULLHANDLE, DLG_GRAPHIC));
  ASSERT_EQ(graphic.size(), 2u);
  EXPECT_EQ(graphic[0].firstId, ULONG(ID_X_AXIS_DOWN));
  EXPECT_EQ(graphic[0].lastId, ULONG(ID_X_AXIS_ORIGIN));
  EXPECT_EQ(graphic[1].firstId, ULONG(ID_Y_AXIS_LEFT));
  EXPECT_EQ(graphic[1].lastId, ULONG(ID_Y_AXIS_ORIGIN));
  for (const RadioGroup& group : graphic) EXPECT_EQ(group.kind, BS_AUTORADIOBUTTON) << group.firstId;
}

TEST(DialogTemplates, OnlyTheProgramsOwnModuleHoldsTemplates) {
  EXPECT_NE(FindDialogTemplate(NULLHANDLE, DLG_GRAPHIC), nullptr);
  EXPECT_EQ(FindDialogTemplate((HMODULE)1, DLG_GRAPHIC), nullptr);
  // An item's id names no template.
  EXPECT_EQ(FindDialogTemplate(NULLHANDLE, ID_X_FROM), nullptr);
  ModalAnswers answers;
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, NULLHANDLE, nullptr, NULLHANDLE, ID_X_FROM, nullptr), (ULONG)DID_ERROR);
  EXPECT_EQ(answers.opened(), 0);
}

}  // namespace
