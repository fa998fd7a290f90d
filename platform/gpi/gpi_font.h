// Fonts: the machine's scalable fonts listed as font metrics, logical fonts
// made from font attributes.
#pragma once

#include "platform/gpi/gpi_fattrs.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/os2def.h"

struct PANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
  BYTE fbPassedISO;
  BYTE fbFailedISO;
};

// The description of one font. Sizes are given for an em of 1000 units
// (the fonts are scalable); device resolution fields are 0.
struct FONTMETRICS {
  CHAR szFamilyname[FACESIZE];
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lMaxAscender;
  LONG lMaxDescender;
  LONG lLowerCaseAscent;
  LONG lLowerCaseDescent;
  LONG lInternalLeading;
  LONG lExternalLeading;
  LONG lAveCharWidth;
  LONG lMaxCharInc;
  LONG lEmInc;
  LONG lMaxBaselineExt;
  SHORT sCharSlope;
  SHORT sInlineDir;
  SHORT sCharRot;
  USHORT usWeightClass;
  USHORT usWidthClass;
  SHORT sXDeviceRes;
  SHORT sYDeviceRes;
  SHORT sFirstChar;
  SHORT sLastChar;
  SHORT sDefaultChar;
  SHORT sBreakChar;
  SHORT sNominalPointSize;
  SHORT sMinimumPointSize;
  SHORT sMaximumPointSize;
  USHORT fsType;
  USHORT fsDefn;
  USHORT fsSelection;
  USHORT fsCapabilities;
  LONG lSubscriptXSize;
  LONG lSubscriptYSize;
  LONG lSubscriptXOffset;
  LONG lSubscriptYOffset;
  LONG lSuperscriptXSize;
  LONG lSuperscriptYSize;
  LONG lSuperscriptXOffset;
  LONG lSuperscriptYOffset;
  LONG lUnderscoreSize;
  LONG lUnderscorePosition;
  LONG lStrikeoutSize;
  LONG lStrikeoutPosition;
  SHORT sKerningPairs;
  SHORT sFamilyClass;
  LONG lMatch;
  LONG FamilyNameAtom;
  LONG FaceNameAtom;
  PANOSE panose;
};
static_assert(sizeof(FONTMETRICS) == 228, "the platform's 228-byte record");

// GpiQueryFonts options.
#define QF_PUBLIC 0x0001
#define QF_PRIVATE 0x0002
#define QF_NO_GENERIC 0x0004
#define QF_NO_DEVICE 0x0008

// FONTMETRICS fsDefn bit: an outline (scalable) font.
#define FM_DEFN_OUTLINE 0x0001
// fsSelection bits of FONTMETRICS.
#define FM_SEL_ITALIC 0x0001
#define FM_SEL_BOLD 0x0020

// GpiCreateLogFont results.
#define FONT_DEFAULT 1
#define FONT_MATCH 2

// An 8-character logical font name, not terminated.
struct STR8 {
  CHAR str[8];
};

// Font files are found by fontconfig; this loads nothing and succeeds.
BOOL GpiLoadFonts(HAB hab, PCSZ pszFilename);

// Lists the machine's scalable fonts (the desktop's default sans-serif face
// is second, then the others by name) whose face matches pszFacename (all
// when it is null or empty). Fills up to *plReqFonts records of
// lMetricsLength bytes each, sets *plReqFonts to the number filled and
// returns the number of matching fonts not returned; GPI_ALTERROR on error.
// Each record's lMatch identifies its font for GpiCreateLogFont.
LONG GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, LONG* plReqFonts, LONG lMetricsLength,
                   FONTMETRICS* afmMetrics);

// Defines logical font llcid (1 to 254) of the space from the attributes: a
// non-zero lMatch of GpiQueryFonts picks that font, else the face name
// (empty: the default sans-serif face); the italic, bold, underscore and
// strikeout selection bits apply. FONT_MATCH when the font was found,
// FONT_DEFAULT when the default face stands in, GPI_ERROR on error.
LONG GpiCreateLogFont(HPS hps, const STR8* pName, LONG llcid, const FATTRS* pfat);

// Deletes logical font llcid of the space.
BOOL GpiDeleteSetId(HPS hps, LONG llcid);
