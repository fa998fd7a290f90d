// Font choice: reads the metrics of the current chart font to open the font
// dialog on it, and takes over what the user chose.
#include "output/font.h"

#include <cstdint>
#include <cstring>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_font.h"
#include "platform/gpi/gpi_fontmetrics.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_fontdlg.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "state/state.h"

namespace {

// The local id under which the current font is defined to read its metrics.
constexpr LONG METRICS_FONT_ID = 1;
constexpr USHORT FAMILY_BUFFER_SIZE = 32;

// The metrics of the font that `attrs` gives on the window's space.
void QueryCurrentFontMetrics(HWND hwnd, const FATTRS* attrs, FONTMETRICS* metrics) {
  HPS hps = WinGetPS(hwnd);
  STR8 name{};
  memcpy(name.str, attrs->szFacename, strnlen(attrs->szFacename, sizeof name.str));
  GpiCreateLogFont(hps, &name, METRICS_FONT_ID, attrs);
  GpiSetCharSet(hps, METRICS_FONT_ID);
  GpiQueryFontMetrics(hps, sizeof *metrics, metrics);
  GpiSetCharSet(hps, LCID_DEFAULT);
  GpiDeleteSetId(hps, METRICS_FONT_ID);
  WinReleasePS(hps);
}

// Takes over the dialog's choice: the font, its size, and that it was chosen.
// Only a plain outline font gets extents computed here; any other use keeps
// what the dialog returned.
void TakeFontChoice(FONTDLG* dialog) {
  options.fontChosen = 1;
  options.textPointSize = dialog->fxPointSize;
  if (dialog->fAttrs.fsFontUse == FATTR_FONTUSE_OUTLINE) SetFontExtents(options.textPointSize, &dialog->fAttrs);
  fontAttrs = dialog->fAttrs;
}

}  // namespace

void ChooseChartFont(HWND hwndClient) {
  FONTDLG dialog;
  memset(&dialog, 0, sizeof dialog);
  char title[] = "Schriftart";
  char familyName[FAMILY_BUFFER_SIZE] = {};
  FONTMETRICS metrics;
  memset(&metrics, 0, sizeof metrics);

  dialog.fAttrs = fontAttrs;
  QueryCurrentFontMetrics(hwndClient, &dialog.fAttrs, &metrics);
  memcpy(familyName, metrics.szFamilyname, sizeof familyName - 1);

  dialog.cbSize = sizeof dialog;
  dialog.hpsScreen = WinGetScreenPS(HWND_DESKTOP);
  dialog.pszTitle = title;
  dialog.pszFamilyname = familyName;
  dialog.fxPointSize = options.textPointSize;
  dialog.fl = FNTS_CENTER | FNTS_INITFROMFATTRS | FNTS_VECTORONLY;
  dialog.flType = metrics.fsType;
  dialog.clrFore = CLR_BLACK;
  dialog.clrBack = CLR_WHITE;
  dialog.sNominalPointSize = metrics.sNominalPointSize;
  dialog.usWeight = metrics.usWeightClass;
  dialog.usWidth = metrics.usWidthClass;
  dialog.usFamilyBufLen = FAMILY_BUFFER_SIZE;

  WinFontDlg(HWND_DESKTOP, hwndClient, &dialog);
  if (dialog.lReturn != DID_OK) {
    WinReleasePS(dialog.hpsScreen);
    return;
  }
  WinReleasePS(dialog.hpsScreen);
  TakeFontChoice(&dialog);
  WinInvalidateRect(hwndClient, nullptr, FALSE);
}

int ChooseChartFontByName(PCSZ text) {
  FONTDLG dialog;
  memset(&dialog, 0, sizeof dialog);
  char familyName[FAMILY_BUFFER_SIZE] = {};
  dialog.cbSize = sizeof dialog;
  dialog.fAttrs = fontAttrs;
  dialog.pszFamilyname = familyName;
  dialog.usFamilyBufLen = FAMILY_BUFFER_SIZE;
  dialog.fl = FNTS_VECTORONLY;
  if (!PmChooseFontByName(text, &dialog)) return 0;
  TakeFontChoice(&dialog);
  return 1;
}

int ChartFontLoads() {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  LONG match = GpiCreateLogFont(hps, nullptr, METRICS_FONT_ID, &fontAttrs);
  GpiDeleteSetId(hps, METRICS_FONT_ID);
  WinReleasePS(hps);
  return match == FONT_MATCH;
}

// Both extents are the point size in screen pels, truncated twice: in the
// division by 72 and in the shift of the 32-bit product.
void SetFontExtents(FIXED pointSize, FATTRS* attrs) {
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  HDC hdc = GpiQueryDevice(hps);
  LONG horizontal = 0;
  LONG vertical = 0;
  DevQueryCaps(hdc, CAPS_HORIZONTAL_FONT_RES, 1, &horizontal);
  DevQueryCaps(hdc, CAPS_VERTICAL_FONT_RES, 1, &vertical);
  LONG perInch = pointSize / 72;
  attrs->lMaxBaselineExt = (LONG)(((uint32_t)perInch * (uint32_t)vertical) >> 16);
  attrs->lAveCharWidth = (LONG)(((uint32_t)perInch * (uint32_t)horizontal) >> 16);
  WinReleasePS(hps);
}
