// The font attributes record (FATTRS). Its 56-byte image is stored raw in the
// options file, so the layout is fixed and checked at compile time.
#pragma once

#include <cstddef>

#include "platform/os2def.h"

struct FATTRS {
  USHORT usRecordLength;
  USHORT fsSelection;
  LONG lMatch;
  CHAR szFacename[FACESIZE];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lMaxBaselineExt;
  LONG lAveCharWidth;
  USHORT fsType;
  USHORT fsFontUse;
};

static_assert(sizeof(FATTRS) == 56, "FATTRS image is 56 bytes");
static_assert(offsetof(FATTRS, lMatch) == 4);
static_assert(offsetof(FATTRS, szFacename) == 8);
static_assert(offsetof(FATTRS, idRegistry) == 40);
static_assert(offsetof(FATTRS, usCodePage) == 42);
static_assert(offsetof(FATTRS, lMaxBaselineExt) == 44);
static_assert(offsetof(FATTRS, lAveCharWidth) == 48);
static_assert(offsetof(FATTRS, fsType) == 52);
static_assert(offsetof(FATTRS, fsFontUse) == 54);

// fsSelection bits.
#define FATTR_SEL_ITALIC 0x0001
#define FATTR_SEL_UNDERSCORE 0x0002
#define FATTR_SEL_OUTLINE 0x0008
#define FATTR_SEL_STRIKEOUT 0x0010
#define FATTR_SEL_BOLD 0x0020

// fsFontUse bits.
#define FATTR_FONTUSE_NOMIX 0x0002
#define FATTR_FONTUSE_OUTLINE 0x0004
#define FATTR_FONTUSE_TRANSFORMABLE 0x0008
