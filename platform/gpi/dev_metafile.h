// The metafile device: a device context that draws nothing and records every
// call made on it, with its arguments, so that a drawing can be compared call
// by call. Open it with DevOpenDC(hab, OD_METAFILE, "*", 0, 0, 0).
#pragma once

#include <string>
#include <vector>

#include "platform/os2def.h"

// One recorded call: its name, its scalar arguments in the order of the
// call's parameters (sizes and angles as their two fields, FIXED values raw),
// the points it was given and the text it was given.
struct GpiCall {
  std::string name;
  std::vector<LONG> args;
  std::vector<POINTL> points;
  std::string text;
};

// The calls recorded on a metafile device context since it was opened or
// last cleared; null when hdc is not an open metafile context.
const std::vector<GpiCall>* MetafileCalls(HDC hdc);

// Forgets the calls recorded so far.
void MetafileClear(HDC hdc);

// The font resolution (dots per inch) the context reports through
// DevQueryCaps, and its size in pels (CAPS_WIDTH, CAPS_HEIGHT). A new
// metafile context reports 96 dpi and 0 by 0 pels.
void MetafileSetResolution(HDC hdc, LONG dotsPerInch);
void MetafileSetSize(HDC hdc, LONG widthPels, LONG heightPels);
