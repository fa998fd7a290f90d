// The standard font dialog: WinFontDlg and its FONTDLG record.
#pragma once

#include "platform/gpi/gpi_fattrs.h"
#include "platform/os2def.h"

// FONTDLG fl options.
#define FNTS_CENTER 0x00000001UL
#define FNTS_INITFROMFATTRS 0x00000080UL
#define FNTS_VECTORONLY 0x00000200UL

// Items of the open font dialog, for the modal hook: their window texts
// hold the choice (family name; the style of the family, such as "Book" or
// "Condensed Bold", then the words "Bold" and "Italic" where the emphasis
// goes beyond it, "Underscore" and "Strikeout"; point size to one decimal)
// and the choice is taken from them on OK, which the hook gives as
// WM_COMMAND DID_OK (DID_CANCEL cancels). Words "Bold" and "Italic" without
// a style choose the family's style nearest to them.
#define DID_NAME 301
#define DID_STYLE 302
#define DID_SIZE 305

// The font dialog's record. The fields and their order are the platform's;
// pointers and handles are 64 bits wide here, so cbSize is sizeof(FONTDLG).
struct FONTDLG {
  ULONG cbSize;
  HPS hpsScreen;
  HPS hpsPrinter;
  PSZ pszTitle;
  PSZ pszPreview;
  PSZ pszPtSizeList;
  PFNWP pfnDlgProc;
  PSZ pszFamilyname;
  FIXED fxPointSize;
  ULONG fl;
  ULONG flFlags;
  ULONG flType;
  ULONG flTypeMask;
  ULONG flStyle;
  ULONG flStyleMask;
  LONG clrFore;
  LONG clrBack;
  ULONG ulUser;
  LONG lReturn;
  LONG lSRC;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lExternalLeading;
  HMODULE hMod;
  FATTRS fAttrs;
  SHORT sNominalPointSize;
  USHORT usWeight;
  USHORT usWidth;
  SHORT x;
  SHORT y;
  USHORT usDlgId;
  USHORT usFamilyBufLen;
  USHORT usReserved;
};

// Runs the font dialog modally, titled pszTitle, opened on the family in
// pszFamilyname (or, with FNTS_INITFROMFATTRS, the face of fAttrs when it
// names one) at fxPointSize; FNTS_VECTORONLY offers scalable fonts only.
// On OK: lReturn DID_OK, the family in pszFamilyname (usFamilyBufLen bounds
// it), fxPointSize and sNominalPointSize (decipoints) to a tenth of a point,
// usWeight, and fAttrs with the face name (the family, followed by the style
// when the emphasis bits alone do not select it and the name fits), the
// bold, italic, underscore and strike-out selection bits, fsFontUse
// FATTR_FONTUSE_OUTLINE and the extents at the screen's font resolution.
// Otherwise lReturn DID_CANCEL and the record is unchanged.
// Returns TRUE once the dialog has run, 0 when the record is bad (too short
// or without a family buffer). A family that is not installed (or not
// scalable under FNTS_VECTORONLY) keeps the one shown before. Custom dialog
// procedures, previews, printer fonts and the position fields are not used.
HWND WinFontDlg(HWND hwndParent, HWND hwndOwner, FONTDLG* pfntd);

// What the dialog would store on OK for the choice written as one text,
// "FAMILY [STYLE...] SIZE" ("DejaVu Sans Bold 10"): the family an installed
// one (scalable with FNTS_VECTORONLY), the style words as DID_STYLE takes
// them, the size in points as DID_SIZE does. Fills fAttrs, fxPointSize and
// the family buffer as WinFontDlg does on OK, without a dialog. FALSE, with
// nothing filled, when the text does not name such a font.
BOOL PmChooseFontByName(PCSZ text, FONTDLG* pfntd);
