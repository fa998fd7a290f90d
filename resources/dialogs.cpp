// The dialog templates: Print (120), Export to bitmap file (121), Graph (220),
// Graphic (280) and Product information (9710). Places and sizes are dialog
// units with the origin at the lower left corner; items are listed in tab
// order.
#include <cstddef>

#include "platform/win/win_dlgtemplate.h"

namespace {

constexpr ULONG kShown = WS_VISIBLE;
constexpr ULONG kLabel = SS_TEXT | DT_LEFT | kShown;
constexpr ULONG kGroupBox = SS_GROUPBOX | kShown;
constexpr ULONG kEntry = ES_LEFT | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | kShown;
constexpr ULONG kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP | kShown;
constexpr ULONG kAutoRadio = BS_AUTORADIOBUTTON | kShown;
constexpr ULONG kRadio = BS_RADIOBUTTON | kShown;
constexpr ULONG kButton = BS_PUSHBUTTON | WS_TABSTOP | kShown;
constexpr ULONG kDefaultButton = BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | kShown;
constexpr ULONG kHelpButton = BS_PUSHBUTTON | BS_HELP | WS_TABSTOP | kShown;
constexpr ULONG kDialogFrame = FCF_TITLEBAR | FCF_DLGBORDER;
constexpr USHORT kCodePage = 850;

constexpr DLGTITEM Static(ULONG style, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                          USHORT id = DID_NONE) {
  return {DLGC_STATIC, style, id, text, x, y, cx, cy, nullptr};
}
constexpr DLGTITEM Entry(USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {DLGC_ENTRYFIELD, kEntry, id, "", x, y, cx, cy, nullptr};
}
constexpr DLGTITEM Button(ULONG style, USHORT id, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {DLGC_BUTTON, style, id, text, x, y, cx, cy, nullptr};
}

const DLGTITEM printItems[] = {
    Static(kGroupBox, "Margins", 21, 38, 182, 39),
    Static(kLabel, "Left", 29, 58, 20, 8),
    Static(kLabel, "Top", 28, 44, 20, 8),
    Entry(125, 60, 58, 32, 8),
    Entry(126, 60, 44, 32, 8),
    Button(kCheckBox, 128, "Center Horizontally", 108, 57, 93, 10),
    Button(kCheckBox, 127, "Center Vertically", 108, 44, 93, 10),
    Static(kGroupBox, "Graphic Size", 21, 82, 182, 41),
    Static(kLabel, "Graphic Width [cm]:", 34, 102, 100, 8),
    Static(kLabel, "Graphic Height [cm]:", 34, 89, 100, 8),
    Entry(122, 144, 103, 45, 8),
    Entry(123, 144, 89, 45, 8),
    Button(kDefaultButton, 1, "~OK", 35, 15, 50, 14),
    Button(kButton, 2, "~Cancel", 132, 15, 50, 14),
};

const DLGTITEM exportItems[] = {
    Static(kLabel, "Bitmap resolution [dpi]:", 20, 80, 100, 8),
    Entry(124, 130, 80, 45, 8),
    Static(kLabel, "Bitmap Width [cm]:", 20, 66, 100, 8),
    Static(kLabel, "Bitmap Height [cm]:", 20, 52, 100, 8),
    Entry(122, 130, 66, 45, 8),
    Entry(123, 130, 52, 45, 8),
    Button(kDefaultButton, 1, "~OK", 35, 15, 50, 14),
    Button(kButton, 2, "~Cancel", 115, 15, 50, 14),
};

// Colour buttons stand in two columns of nine, line types and markers in one
// column each; every group starts with its first button.
const DLGTITEM graphItems[] = {
    Static(kLabel, "Selected graph:", 16, 170, 90, 8),
    Static(kLabel, "", 100, 170, 150, 8, 221),
    Static(kGroupBox, "Color", 14, 34, 136, 118),
    Button(kRadio | WS_GROUP, 228, "White", 18, 128, 61, 10),
    Button(kRadio, 229, "Black", 18, 117, 61, 10),
    Button(kRadio, 230, "Background", 18, 106, 61, 10),
    Button(kRadio, 231, "Blue", 18, 95, 61, 10),
    Button(kRadio, 232, "Red", 18, 84, 61, 10),
    Button(kRadio, 233, "Pink", 18, 73, 61, 10),
    Button(kRadio, 234, "Green", 18, 62, 61, 10),
    Button(kRadio, 235, "Cyan", 18, 51, 61, 10),
    Button(kRadio, 236, "Yellow", 18, 40, 61, 10),
    Button(kRadio, 237, "Neutral", 85, 128, 61, 10),
    Button(kRadio, 238, "Dark Gray", 85, 117, 61, 10),
    Button(kRadio, 239, "Dark Blue", 85, 106, 61, 10),
    Button(kRadio, 240, "Dark Red", 85, 95, 61, 10),
    Button(kRadio, 241, "Dark Pink", 85, 84, 61, 10),
    Button(kRadio, 242, "Dark Green", 85, 73, 61, 10),
    Button(kRadio, 243, "Dark Cyan", 85, 62, 61, 10),
    Button(kRadio, 244, "Brown", 85, 51, 61, 10),
    Button(kRadio, 245, "Pale Gray", 85, 40, 61, 10),
    Static(kGroupBox, "Line type", 160, 34, 101, 118),
    Button(kRadio | WS_GROUP, 250, "Dot", 164, 128, 92, 9),
    Button(kRadio, 251, "Short Dash", 164, 117, 92, 9),
    Button(kRadio, 252, "Dash Dot", 164, 106, 92, 9),
    Button(kRadio, 253, "Double Dot", 164, 95, 92, 9),
    Button(kRadio, 254, "Long Dash", 164, 84, 92, 9),
    Button(kRadio, 255, "Dash Double Dot", 164, 73, 92, 9),
    Button(kRadio, 256, "Solid", 164, 62, 92, 9),
    Button(kRadio, 257, "Invisible", 164, 51, 92, 9),
    Button(kRadio, 258, "Alternate", 164, 40, 92, 9),
    Static(kGroupBox, "Marker type", 270, 34, 95, 118),
    Button(kRadio | WS_GROUP, 260, "None", 274, 129, 88, 9),
    Button(kRadio, 261, "Cross", 274, 120, 88, 9),
    Button(kRadio, 262, "Plus", 274, 111, 88, 9),
    Button(kRadio, 263, "Diamond", 274, 102, 88, 9),
    Button(kRadio, 264, "Square", 274, 93, 88, 9),
    Button(kRadio, 265, "6-Point-Star", 274, 84, 88, 9),
    Button(kRadio, 266, "8-Point-Star", 274, 75, 88, 9),
    Button(kRadio, 267, "Solid Diamond", 274, 66, 88, 9),
    Button(kRadio, 268, "Solid Square", 274, 57, 88, 9),
    Button(kRadio, 269, "Dot", 274, 48, 88, 9),
    Button(kRadio, 270, "Circle", 274, 39, 88, 9),
    Button(kDefaultButton, 1, "~OK", 30, 8, 40, 16),
    Button(kButton, 2, "~Cancel", 100, 8, 40, 16),
    Button(kButton, 500, "~Save", 170, 8, 40, 16),
    Button(kHelpButton, 224, "~Help", 240, 8, 40, 16),
};

const DLGTITEM graphicItems[] = {
    Static(kGroupBox, "Axes text", 10, 163, 160, 37),
    Static(kLabel, "x-Axis:", 20, 180, 50, 8),
    Static(kLabel, "y-Axis:", 20, 168, 50, 8),
    Entry(294, 70, 180, 90, 8),
    Entry(295, 70, 168, 90, 8),
    Static(kGroupBox, "x-Axis", 10, 125, 75, 33),
    Button(kAutoRadio | WS_GROUP, 285, "Down", 20, 138, 46, 10),
    Button(kAutoRadio, 286, "Origin", 20, 128, 56, 10),
    Static(kGroupBox, "y-Axis", 95, 125, 75, 33),
    Button(kAutoRadio | WS_GROUP, 287, "Left", 105, 138, 46, 10),
    Button(kAutoRadio, 288, "Origin", 105, 128, 56, 10),
    Static(kGroupBox, "New axes values", 10, 38, 160, 79),
    Static(kLabel, "x-Axis from", 20, 97, 60, 8),
    Entry(281, 20, 87, 60, 8),
    Static(kLabel, "x-Axis to", 20, 72, 60, 8),
    Entry(282, 20, 62, 60, 8),
    Static(kLabel, "y-Axis from", 100, 97, 67, 8),
    Entry(283, 100, 87, 60, 8),
    Static(kLabel, "y-Axis to", 100, 72, 67, 8),
    Entry(284, 100, 62, 60, 8),
    Button(kCheckBox, 293, "Use new axes values", 40, 43, 110, 10),
    Button(kCheckBox, 289, "Draw axes", 190, 176, 100, 10),
    Button(kCheckBox, 296, "Box instead of axes", 190, 166, 100, 10),
    Button(kCheckBox, 290, "Draw frame", 190, 156, 100, 10),
    Button(kCheckBox, 291, "Line width thick", 190, 146, 100, 10),
    Button(kCheckBox, 292, "Document axes", 190, 136, 100, 10),
    Button(kDefaultButton, 1, "~OK", 30, 11, 40, 16),
    Button(kButton, 2, "~Cancel", 100, 11, 40, 16),
    Button(kHelpButton, 298, "~Help", 170, 11, 40, 16),
    Static(kGroupBox, "Settings", 181, 125, 123, 75),
    Static(kGroupBox, "Print parameters", 180, 78, 123, 39),
    Entry(297, 257, 91, 32, 8),
    Static(kLabel, "Marker size:", 192, 91, 49, 8),
    Static(kGroupBox, "", 180, 38, 123, 36),
};

const DLGTITEM productInfoItems[] = {
    {DLGC_STATIC, SS_TEXT | DT_CENTER | DT_VCENTER | kShown, DID_NONE, "Zeko 1.2 for OS/2 - 32 bit", 85, 82, 170,
     14, "14.Helvetica Bold"},
    Static(SS_BITMAP | kShown, "#1", 12, 40, 50, 50),
    Button(kDefaultButton, 1, "~OK", 100, 10, 50, 14),
};

template <size_t N>
constexpr ULONG Count(const DLGTITEM (&)[N]) {
  return N;
}

}  // namespace

const DLGTEMPLATE programDialogs[] = {
    {120, kDialogFrame, kShown, kCodePage, "Print", 80, 80, 224, 131, printItems, Count(printItems)},
    {121, kDialogFrame, kShown, kCodePage, "Export to bitmap file", 80, 80, 200, 118, exportItems,
     Count(exportItems)},
    {220, kDialogFrame, 0, kCodePage, "Graph", 20, 20, 372, 184, graphItems, Count(graphItems)},
    {280, kDialogFrame, 0, kCodePage, "Graphic", 77, 36, 318, 207, graphicItems, Count(graphicItems)},
    {9710, kDialogFrame, kShown, kCodePage, "Product information", 99, 60, 261, 110, productInfoItems,
     Count(productInfoItems)},
};
const ULONG programDialogCount = sizeof programDialogs / sizeof programDialogs[0];
