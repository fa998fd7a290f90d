// The dialog templates: Print, Export to bitmap file, Graph, Graphic and
// Product information. Places and sizes are dialog units with the origin at
// the lower left corner; items are listed in tab order.
#include <cstddef>

#include "platform/win/win_dlgtemplate.h"
#include "resources/ids.h"
#include "resources/resources.h"

namespace {

constexpr ULONG STYLE_SHOWN = WS_VISIBLE;
constexpr ULONG STYLE_LABEL = SS_TEXT | DT_LEFT | STYLE_SHOWN;
constexpr ULONG STYLE_GROUP_BOX = SS_GROUPBOX | STYLE_SHOWN;
constexpr ULONG STYLE_ENTRY = ES_LEFT | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | STYLE_SHOWN;
constexpr ULONG STYLE_CHECK_BOX = BS_AUTOCHECKBOX | WS_TABSTOP | STYLE_SHOWN;
constexpr ULONG STYLE_AUTO_RADIO = BS_AUTORADIOBUTTON | STYLE_SHOWN;
constexpr ULONG STYLE_RADIO = BS_RADIOBUTTON | STYLE_SHOWN;
constexpr ULONG STYLE_BUTTON = BS_PUSHBUTTON | WS_TABSTOP | STYLE_SHOWN;
constexpr ULONG STYLE_DEFAULT_BUTTON = BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | STYLE_SHOWN;
constexpr ULONG STYLE_HELP_BUTTON = BS_PUSHBUTTON | BS_HELP | WS_TABSTOP | STYLE_SHOWN;
constexpr ULONG DIALOG_FRAME_FLAGS = FCF_TITLEBAR | FCF_DLGBORDER;

// A resource named in an item's text by its id, such as "#1".
#define RESOURCE_NAME(id) RESOURCE_NAME_TEXT(id)
#define RESOURCE_NAME_TEXT(id) "#" #id

constexpr DLGTITEM Static(ULONG style, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy,
                          USHORT id = DID_NONE) {
  return {DLGC_STATIC, style, id, text, x, y, cx, cy, nullptr};
}
constexpr DLGTITEM Entry(USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {DLGC_ENTRYFIELD, STYLE_ENTRY, id, "", x, y, cx, cy, nullptr};
}
constexpr DLGTITEM Button(ULONG style, USHORT id, const char* text, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {DLGC_BUTTON, style, id, text, x, y, cx, cy, nullptr};
}

const DLGTITEM printItems[] = {
    Static(STYLE_GROUP_BOX, "Margins", 21, 38, 182, 39),
    Static(STYLE_LABEL, "Left", 29, 58, 20, 8),
    Static(STYLE_LABEL, "Top", 28, 44, 20, 8),
    Entry(ID_MARGIN_LEFT, 60, 58, 32, 8),
    Entry(ID_MARGIN_TOP, 60, 44, 32, 8),
    Button(STYLE_CHECK_BOX, ID_CENTER_HORIZONTALLY, "Center Horizontally", 108, 57, 93, 10),
    Button(STYLE_CHECK_BOX, ID_CENTER_VERTICALLY, "Center Vertically", 108, 44, 93, 10),
    Static(STYLE_GROUP_BOX, "Graphic Size", 21, 82, 182, 41),
    Static(STYLE_LABEL, "Graphic Width [cm]:", 34, 102, 100, 8),
    Static(STYLE_LABEL, "Graphic Height [cm]:", 34, 89, 100, 8),
    Entry(ID_WIDTH, 144, 103, 45, 8),
    Entry(ID_HEIGHT, 144, 89, 45, 8),
    Button(STYLE_DEFAULT_BUTTON, DID_OK, "~OK", 35, 15, 50, 14),
    Button(STYLE_BUTTON, DID_CANCEL, "~Cancel", 132, 15, 50, 14),
};

const DLGTITEM exportItems[] = {
    Static(STYLE_LABEL, "Bitmap resolution [dpi]:", 20, 80, 100, 8),
    Entry(ID_RESOLUTION, 130, 80, 45, 8),
    Static(STYLE_LABEL, "Bitmap Width [cm]:", 20, 66, 100, 8),
    Static(STYLE_LABEL, "Bitmap Height [cm]:", 20, 52, 100, 8),
    Entry(ID_WIDTH, 130, 66, 45, 8),
    Entry(ID_HEIGHT, 130, 52, 45, 8),
    Button(STYLE_DEFAULT_BUTTON, DID_OK, "~OK", 35, 15, 50, 14),
    Button(STYLE_BUTTON, DID_CANCEL, "~Cancel", 115, 15, 50, 14),
};

// Colour buttons stand in two columns of nine, line types and markers in one
// column each. Each radio group starts with its first button, which is its
// tab stop, and ends where the next group starts: Tab reaches a group at its
// checked button and the arrows stay within it.
const DLGTITEM graphItems[] = {
    Static(STYLE_LABEL, "Selected graph:", 16, 170, 90, 8),
    Static(STYLE_LABEL, "", 100, 170, 150, 8, ID_FILE_NAME),
    Static(STYLE_GROUP_BOX, "Color", 14, 34, 136, 118),
    Button(STYLE_RADIO | WS_GROUP | WS_TABSTOP, ID_COLOR_WHITE, "White", 18, 128, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_BLACK, "Black", 18, 117, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_BACKGROUND, "Background", 18, 106, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_BLUE, "Blue", 18, 95, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_RED, "Red", 18, 84, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_PINK, "Pink", 18, 73, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_GREEN, "Green", 18, 62, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_CYAN, "Cyan", 18, 51, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_YELLOW, "Yellow", 18, 40, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_NEUTRAL, "Neutral", 85, 128, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_GRAY, "Dark Gray", 85, 117, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_BLUE, "Dark Blue", 85, 106, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_RED, "Dark Red", 85, 95, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_PINK, "Dark Pink", 85, 84, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_GREEN, "Dark Green", 85, 73, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_DARK_CYAN, "Dark Cyan", 85, 62, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_BROWN, "Brown", 85, 51, 61, 10),
    Button(STYLE_RADIO, ID_COLOR_PALE_GRAY, "Pale Gray", 85, 40, 61, 10),
    Static(STYLE_GROUP_BOX, "Line type", 160, 34, 101, 118),
    Button(STYLE_RADIO | WS_GROUP | WS_TABSTOP, ID_LINE_DOT, "Dot", 164, 128, 92, 9),
    Button(STYLE_RADIO, ID_LINE_SHORT_DASH, "Short Dash", 164, 117, 92, 9),
    Button(STYLE_RADIO, ID_LINE_DASH_DOT, "Dash Dot", 164, 106, 92, 9),
    Button(STYLE_RADIO, ID_LINE_DOUBLE_DOT, "Double Dot", 164, 95, 92, 9),
    Button(STYLE_RADIO, ID_LINE_LONG_DASH, "Long Dash", 164, 84, 92, 9),
    Button(STYLE_RADIO, ID_LINE_DASH_DOUBLE_DOT, "Dash Double Dot", 164, 73, 92, 9),
    Button(STYLE_RADIO, ID_LINE_SOLID, "Solid", 164, 62, 92, 9),
    Button(STYLE_RADIO, ID_LINE_INVISIBLE, "Invisible", 164, 51, 92, 9),
    Button(STYLE_RADIO, ID_LINE_ALTERNATE, "Alternate", 164, 40, 92, 9),
    Static(STYLE_GROUP_BOX, "Marker type", 270, 34, 95, 118),
    Button(STYLE_RADIO | WS_GROUP | WS_TABSTOP, ID_MARKER_NONE, "None", 274, 129, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_CROSS, "Cross", 274, 120, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_PLUS, "Plus", 274, 111, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_DIAMOND, "Diamond", 274, 102, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_SQUARE, "Square", 274, 93, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_SIX_POINT_STAR, "6-Point-Star", 274, 84, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_EIGHT_POINT_STAR, "8-Point-Star", 274, 75, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_SOLID_DIAMOND, "Solid Diamond", 274, 66, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_SOLID_SQUARE, "Solid Square", 274, 57, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_DOT, "Dot", 274, 48, 88, 9),
    Button(STYLE_RADIO, ID_MARKER_CIRCLE, "Circle", 274, 39, 88, 9),
    Button(STYLE_DEFAULT_BUTTON | WS_GROUP, DID_OK, "~OK", 30, 8, 40, 16),
    Button(STYLE_BUTTON, DID_CANCEL, "~Cancel", 100, 8, 40, 16),
    Button(STYLE_BUTTON, ID_SAVE, "~Save", 170, 8, 40, 16),
    Button(STYLE_HELP_BUTTON, ID_GRAPH_HELP, "~Help", 240, 8, 40, 16),
};

const DLGTITEM graphicItems[] = {
    Static(STYLE_GROUP_BOX, "Axes text", 10, 163, 160, 37),
    Static(STYLE_LABEL, "x-Axis:", 20, 180, 50, 8),
    Static(STYLE_LABEL, "y-Axis:", 20, 168, 50, 8),
    Entry(ID_X_TITLE, 70, 180, 90, 8),
    Entry(ID_Y_TITLE, 70, 168, 90, 8),
    Static(STYLE_GROUP_BOX, "x-Axis", 10, 125, 75, 33),
    Button(STYLE_AUTO_RADIO | WS_GROUP | WS_TABSTOP, ID_X_AXIS_DOWN, "Down", 20, 138, 46, 10),
    Button(STYLE_AUTO_RADIO, ID_X_AXIS_ORIGIN, "Origin", 20, 128, 56, 10),
    Static(STYLE_GROUP_BOX, "y-Axis", 95, 125, 75, 33),
    Button(STYLE_AUTO_RADIO | WS_GROUP | WS_TABSTOP, ID_Y_AXIS_LEFT, "Left", 105, 138, 46, 10),
    Button(STYLE_AUTO_RADIO, ID_Y_AXIS_ORIGIN, "Origin", 105, 128, 56, 10),
    Static(STYLE_GROUP_BOX | WS_GROUP, "New axes values", 10, 38, 160, 79),
    Static(STYLE_LABEL, "x-Axis from", 20, 97, 60, 8),
    Entry(ID_X_FROM, 20, 87, 60, 8),
    Static(STYLE_LABEL, "x-Axis to", 20, 72, 60, 8),
    Entry(ID_X_TO, 20, 62, 60, 8),
    Static(STYLE_LABEL, "y-Axis from", 100, 97, 67, 8),
    Entry(ID_Y_FROM, 100, 87, 60, 8),
    Static(STYLE_LABEL, "y-Axis to", 100, 72, 67, 8),
    Entry(ID_Y_TO, 100, 62, 60, 8),
    Button(STYLE_CHECK_BOX, ID_USE_NEW_AXES, "Use new axes values", 40, 43, 110, 10),
    Button(STYLE_CHECK_BOX, ID_DRAW_AXES, "Draw axes", 190, 176, 100, 10),
    Button(STYLE_CHECK_BOX, ID_BOX, "Box instead of axes", 190, 166, 100, 10),
    Button(STYLE_CHECK_BOX, ID_DRAW_FRAME, "Draw frame", 190, 156, 100, 10),
    Button(STYLE_CHECK_BOX, ID_THICK_LINES, "Line width thick", 190, 146, 100, 10),
    Button(STYLE_CHECK_BOX, ID_DOCUMENT_AXES, "Document axes", 190, 136, 100, 10),
    Button(STYLE_DEFAULT_BUTTON, DID_OK, "~OK", 30, 11, 40, 16),
    Button(STYLE_BUTTON, DID_CANCEL, "~Cancel", 100, 11, 40, 16),
    Button(STYLE_HELP_BUTTON, ID_GRAPHIC_HELP, "~Help", 170, 11, 40, 16),
    Static(STYLE_GROUP_BOX, "Settings", 181, 125, 123, 75),
    Static(STYLE_GROUP_BOX, "Print parameters", 180, 78, 123, 39),
    Entry(ID_MARKER_SIZE, 257, 91, 32, 8),
    Static(STYLE_LABEL, "Marker size:", 192, 91, 49, 8),
    Static(STYLE_GROUP_BOX, "", 180, 38, 123, 36),
};

const DLGTITEM productInfoItems[] = {
    {DLGC_STATIC, SS_TEXT | DT_CENTER | DT_VCENTER | STYLE_SHOWN, DID_NONE, "Zeko 1.2 for OS/2 - 32 bit", 85, 82, 170,
     14, "14.Helvetica Bold"},
    Static(SS_BITMAP | STYLE_SHOWN, RESOURCE_NAME(BMP_PRODUCT_INFO), 12, 40, 50, 50),
    Button(STYLE_DEFAULT_BUTTON, DID_OK, "~OK", 100, 10, 50, 14),
};

template <size_t N>
constexpr ULONG Count(const DLGTITEM (&)[N]) {
  return N;
}

}  // namespace

const DLGTEMPLATE programDialogs[] = {
    {DLG_PRINT, DIALOG_FRAME_FLAGS, STYLE_SHOWN, RESOURCE_CODEPAGE, "Print", 80, 80, 224, 131, printItems,
     Count(printItems)},
    {DLG_EXPORT, DIALOG_FRAME_FLAGS, STYLE_SHOWN, RESOURCE_CODEPAGE, "Export to bitmap file", 80, 80, 200, 118,
     exportItems, Count(exportItems)},
    {DLG_GRAPH, DIALOG_FRAME_FLAGS, 0, RESOURCE_CODEPAGE, "Graph", 20, 20, 372, 184, graphItems, Count(graphItems)},
    {DLG_GRAPHIC, DIALOG_FRAME_FLAGS, 0, RESOURCE_CODEPAGE, "Graphic", 77, 36, 318, 207, graphicItems,
     Count(graphicItems)},
    {DLG_PRODUCT_INFO, DIALOG_FRAME_FLAGS, STYLE_SHOWN, RESOURCE_CODEPAGE, "Product information", 99, 60, 261, 110,
     productInfoItems, Count(productInfoItems)},
};
const ULONG programDialogCount = sizeof programDialogs / sizeof programDialogs[0];
