// Presentation spaces: the handle table, creation over a device context, the
// drawing attributes and erasing.
#include "platform/gpi/gpi_ps.h"

#include <memory>
#include <unordered_map>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

std::unordered_map<HPS, std::unique_ptr<GpiPs>>& PsTable() {
  static std::unordered_map<HPS, std::unique_ptr<GpiPs>> table;
  return table;
}

HPS nextPs = 0x2000;

const MATRIXLF identity{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 1};

}  // namespace

GpiPs* GpiPsFromHandle(HPS hps) {
  auto found = PsTable().find(hps);
  return found == PsTable().end() ? nullptr : found->second.get();
}

// Creates an associated space; the type bits are not used, and the size only
// by a device that spreads a page over its pels.
HPS GpiCreatePS(HAB, HDC hdc, const SIZEL* psizlSize, ULONG flOptions) {
  return PmGuard<HPS>(GPI_ERROR, [&]() -> HPS {
    GpiDc* dc = GpiDcFromHandle(hdc);
    if (!dc || dc->ps) return GPI_ERROR;
    auto ps = std::make_unique<GpiPs>();
    ps->handle = nextPs++;
    ps->dc = dc;
    ps->units = (flOptions & 0x00FC) == PU_LOMETRIC ? PU_LOMETRIC : PU_PELS;
    const GpiDevice& device = *dc->device;
    if (ps->units == PU_LOMETRIC && device.SpreadsPage() && psizlSize && psizlSize->cx > 1 && psizlSize->cy > 1) {
      ps->pelsPerUnitX = (device.Width() - 1) / static_cast<double>(psizlSize->cx - 1);
      ps->pelsPerUnitY = (device.Height() - 1) / static_cast<double>(psizlSize->cy - 1);
    } else if (ps->units == PU_LOMETRIC) {
      ps->pelsPerUnitX = ps->pelsPerUnitY = device.Resolution() / 254.0;
    }
    ps->model = identity;
    ps->color = CLR_NEUTRAL;
    ps->lineWidth = LINEWIDTH_NORMAL;
    ps->markerBox = SIZEF{MAKEFIXED(10, 0), MAKEFIXED(10, 0)};
    GpiResetColorTable(*ps);
    // Recorded first, so that nothing can fail once the space is in its table.
    GpiRecord(dc, "GpiCreatePS", {static_cast<LONG>(flOptions)});
    HPS handle = ps->handle;
    std::unique_ptr<GpiPs>& entry = PsTable()[handle];
    dc->ps = ps.get();
    entry = std::move(ps);
    return handle;
  });
}

// Destroys a space; a bitmap selected into it is deselected, not deleted.
BOOL GpiDestroyPS(HPS hps) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps) return FALSE;
    GpiRecord(ps->dc, "GpiDestroyPS", {});
    if (ps->bitmap) {
      ps->dc->device->SelectBitmap(nullptr);
      ps->bitmap->selectedIn = nullptr;
    }
    ps->dc->ps = nullptr;
    PsTable().erase(hps);
    return TRUE;
  });
}

// The space's device context.
HDC GpiQueryDevice(HPS hps) {
  return PmGuard<HDC>(HDC_ERROR, [&]() -> HDC {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps) return HDC_ERROR;
    GpiRecord(ps->dc, "GpiQueryDevice", {});
    return ps->dc->handle;
  });
}

// Sets the colour index of later lines, markers and text.
BOOL GpiSetColor(HPS hps, LONG lColor) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lColor < CLR_DEFAULT || lColor > CLR_PALEGRAY) return FALSE;
    GpiRecord(ps->dc, "GpiSetColor", {lColor});
    ps->color = lColor == CLR_DEFAULT ? CLR_NEUTRAL : lColor;
    return TRUE;
  });
}

// The current colour index (CLR_DEFAULT reads as CLR_NEUTRAL).
LONG GpiQueryColor(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->color : GPI_ERROR;
}

// Sets the line type of later lines (0 is solid).
BOOL GpiSetLineType(HPS hps, LONG lLineType) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lLineType < LINETYPE_DEFAULT || lLineType > LINETYPE_ALTERNATE) return FALSE;
    GpiRecord(ps->dc, "GpiSetLineType", {lLineType});
    ps->lineType = lLineType;
    return TRUE;
  });
}

// The current line type.
LONG GpiQueryLineType(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->lineType : GPI_ERROR;
}

// Sets the cosmetic width of later lines: normal or thick (anything above
// normal draws thick).
BOOL GpiSetLineWidth(HPS hps, FIXED fxLineWidth) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || fxLineWidth < 0) return FALSE;
    GpiRecord(ps->dc, "GpiSetLineWidth", {fxLineWidth});
    ps->lineWidth = fxLineWidth;
    return TRUE;
  });
}

// The current line width.
FIXED GpiQueryLineWidth(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->lineWidth : 0;
}

// Sets the symbol of later markers.
BOOL GpiSetMarker(HPS hps, LONG lSymbol) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lSymbol < MARKSYM_DEFAULT || lSymbol > MARKSYM_SMALLCIRCLE) return FALSE;
    GpiRecord(ps->dc, "GpiSetMarker", {lSymbol});
    ps->marker = lSymbol;
    return TRUE;
  });
}

// The current marker symbol.
LONG GpiQueryMarker(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->marker : GPI_ERROR;
}

// Sets the width and height of later markers in world units.
BOOL GpiSetMarkerBox(HPS hps, const SIZEF* psizfxBox) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !psizfxBox) return FALSE;
    GpiRecord(ps->dc, "GpiSetMarkerBox", {psizfxBox->cx, psizfxBox->cy});
    ps->markerBox = *psizfxBox;
    return TRUE;
  });
}

// Sets the character mode; modes 2 and 3 follow the character box and
// angle, the others draw upright text at the default size.
BOOL GpiSetCharMode(HPS hps, LONG lMode) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lMode < CM_DEFAULT || lMode > CM_MODE3) return FALSE;
    GpiRecord(ps->dc, "GpiSetCharMode", {lMode});
    ps->charMode = lMode;
    return TRUE;
  });
}

// The current character mode.
LONG GpiQueryCharMode(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->charMode : GPI_ERROR;
}

// Sets the direction of the text baseline; (0, 0) means the default (1, 0).
BOOL GpiSetCharAngle(HPS hps, const GRADIENTL* pgradlAngle) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pgradlAngle) return FALSE;
    GpiRecord(ps->dc, "GpiSetCharAngle", {pgradlAngle->x, pgradlAngle->y});
    ps->charAngle = (pgradlAngle->x == 0 && pgradlAngle->y == 0) ? GRADIENTL{1, 0} : *pgradlAngle;
    return TRUE;
  });
}

// Selects logical font llcid (0: the default font) for later text.
BOOL GpiSetCharSet(HPS hps, LONG llcid) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || (llcid != 0 && ps->logFonts.find(llcid) == ps->logFonts.end())) return FALSE;
    GpiRecord(ps->dc, "GpiSetCharSet", {llcid});
    ps->charSet = llcid;
    return TRUE;
  });
}

// The current logical font id (0: the default font).
LONG GpiQueryCharSet(HPS hps) {
  GpiPs* ps = GpiPsFromHandle(hps);
  return ps ? ps->charSet : GPI_ERROR;
}

// Sets the character box (width and height of an em) in world units.
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !psizfxBox) return FALSE;
    GpiRecord(ps->dc, "GpiSetCharBox", {psizfxBox->cx, psizfxBox->cy});
    ps->charBox = *psizfxBox;
    return TRUE;
  });
}

// The current character box, in world units.
BOOL GpiQueryCharBox(HPS hps, SIZEF* psizfxSize) {
  GpiPs* ps = GpiPsFromHandle(hps);
  if (!ps || !psizfxSize) return FALSE;
  *psizfxSize = ps->charBox;
  return TRUE;
}

// The current position, in world coordinates.
BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint) {
  GpiPs* ps = GpiPsFromHandle(hps);
  if (!ps || !pptlPoint) return FALSE;
  *pptlPoint = ps->current;
  return TRUE;
}

// Fills the surface with the background colour.
BOOL GpiErase(HPS hps) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps) return FALSE;
    GpiRecord(ps->dc, "GpiErase", {});
    ps->dc->device->Erase(*ps);
    return TRUE;
  });
}
