// Colours: the default table of the sixteen indexes, loading a logical colour
// table, and how an index shows on a device.
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// Index 0 (background) is white and 7 (neutral) black by default.
const uint32_t defaultTable[16] = {
    0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
    0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
};

}  // namespace

void GpiResetColorTable(GpiPs& ps) {
  for (int i = 0; i < 16; ++i) ps.colorTable[i] = static_cast<LONG>(defaultTable[i]);
}

uint32_t GpiColorRgb(const GpiPs& ps, LONG index) {
  if (index == CLR_WHITE) return 0xFFFFFF;
  if (index == CLR_BLACK) return 0x000000;
  if (index == CLR_DEFAULT) index = CLR_NEUTRAL;
  if (index < 0 || index > 15) return 0x000000;
  return static_cast<uint32_t>(ps.colorTable[index]) & 0xFFFFFF;
}

bool GpiColorIsWhite(LONG index) { return index == CLR_BACKGROUND || index == CLR_WHITE; }

// Loads index/RGB pairs; realizable and pure colour options are accepted and
// make no difference here.
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount, const LONG* alTable) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !alTable)) return FALSE;
    if (lFormat == LCOLF_INDRGB && lCount % 2 != 0) return FALSE;
    if (lFormat != LCOLF_DEFAULT && lFormat != LCOLF_INDRGB) return FALSE;
    std::vector<LONG> args{static_cast<LONG>(flOptions), lFormat, lStart, lCount};
    for (LONG i = 0; i < lCount; ++i) args.push_back(alTable[i]);
    GpiRecord(ps->dc, "GpiCreateLogColorTable", std::move(args));
    if (flOptions & LCOL_RESET) GpiResetColorTable(*ps);
    if (lFormat == LCOLF_INDRGB) {
      for (LONG i = 0; i + 1 < lCount; i += 2) {
        LONG index = alTable[i];
        if (index >= 0 && index < 16) ps->colorTable[index] = alTable[i + 1] & 0xFFFFFF;
      }
    }
    return TRUE;
  });
}

// The RGB value of an index on the space.
LONG GpiQueryRGBColor(HPS hps, ULONG, LONG lColor) {
  GpiPs* ps = GpiPsFromHandle(hps);
  if (!ps || lColor < CLR_DEFAULT || lColor > 15) return -1;
  return static_cast<LONG>(GpiColorRgb(*ps, lColor));
}
