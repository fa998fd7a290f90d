// One-bit bitmaps: the handle table, creation, selection into a memory space,
// reading the bits and deletion.
#include "platform/gpi/gpi_bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_bitmap.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

std::unordered_map<HBITMAP, std::unique_ptr<GpiBitmap>>& BitmapTable() {
  static std::unordered_map<HBITMAP, std::unique_ptr<GpiBitmap>> table;
  return table;
}

HBITMAP nextBitmap = 0x3000;

}  // namespace

GpiBitmap* GpiBitmapFromHandle(HBITMAP hbm) {
  auto found = BitmapTable().find(hbm);
  return found == BitmapTable().end() ? nullptr : found->second.get();
}

// Creates a white one-bit bitmap; 0 when it cannot be had.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE*,
                        const BITMAPINFO2*) {
  return PmGuard<HBITMAP>(GPI_ERROR, [&]() -> HBITMAP {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pbmpNew || pbmpNew->cbFix < 16 || (flOptions & CBM_INIT)) return GPI_ERROR;
    GpiRecord(ps->dc, "GpiCreateBitmap", {static_cast<LONG>(pbmpNew->cx), static_cast<LONG>(pbmpNew->cy),
                                          pbmpNew->cPlanes, pbmpNew->cBitCount});
    if (pbmpNew->cPlanes != 1 || pbmpNew->cBitCount != 1) return GPI_ERROR;
    if (pbmpNew->cx == 0 || pbmpNew->cy == 0 || pbmpNew->cx > 0x7FFFFFE0u || pbmpNew->cy > 0x7FFFFFFFu)
      return GPI_ERROR;
    uint64_t stride = (static_cast<uint64_t>(pbmpNew->cx) + 31) / 32 * 4;
    uint64_t size = stride * pbmpNew->cy;
    if (size > 0x7FFFFFFFu) return GPI_ERROR;
    auto bitmap = std::make_unique<GpiBitmap>();
    bitmap->width = static_cast<LONG>(pbmpNew->cx);
    bitmap->height = static_cast<LONG>(pbmpNew->cy);
    bitmap->stride = static_cast<LONG>(stride);
    bitmap->bits.assign(size, 0xFF);
    HBITMAP handle = nextBitmap++;
    BitmapTable()[handle] = std::move(bitmap);
    return handle;
  });
}

// Selects a bitmap into a memory space, or deselects with 0.
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm) {
  return PmGuard<HBITMAP>(HBM_ERROR, [&]() -> HBITMAP {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps) return HBM_ERROR;
    GpiRecord(ps->dc, "GpiSetBitmap", {});
    GpiBitmap* bitmap = nullptr;
    if (hbm) {
      bitmap = GpiBitmapFromHandle(hbm);
      if (!bitmap || (bitmap->selectedIn && bitmap->selectedIn != ps)) return HBM_ERROR;
    }
    if (!ps->dc->device->SelectBitmap(bitmap)) return HBM_ERROR;
    HBITMAP previous = 0;
    if (ps->bitmap) {
      for (auto& entry : BitmapTable())
        if (entry.second.get() == ps->bitmap) previous = entry.first;
      ps->bitmap->selectedIn = nullptr;
    }
    ps->bitmap = bitmap;
    if (bitmap) bitmap->selectedIn = ps;
    return previous;
  });
}

// Deletes a bitmap that no space holds.
BOOL GpiDeleteBitmap(HBITMAP hbm) {
  GpiBitmap* bitmap = GpiBitmapFromHandle(hbm);
  if (!bitmap || bitmap->selectedIn) return FALSE;
  BitmapTable().erase(hbm);
  return TRUE;
}

// Copies rows of the selected bitmap, bottom row first.
LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, BYTE* pbBuffer, BITMAPINFO2* pbmiInfoTable) {
  return PmGuard<LONG>(GPI_ALTERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !ps->bitmap || lScanStart < 0 || lScans < 0 || !pbBuffer || !pbmiInfoTable) return GPI_ALTERROR;
    GpiRecord(ps->dc, "GpiQueryBitmapBits", {lScanStart, lScans});
    const GpiBitmap& bitmap = *ps->bitmap;
    if (lScanStart > bitmap.height) return GPI_ALTERROR;
    LONG rows = std::min(lScans, bitmap.height - lScanStart);
    memcpy(pbBuffer, bitmap.bits.data() + static_cast<size_t>(lScanStart) * static_cast<size_t>(bitmap.stride),
           static_cast<size_t>(rows) * static_cast<size_t>(bitmap.stride));
    // The colour table follows the header as long as the caller says it is.
    ULONG headerLength = pbmiInfoTable->cbFix < 16 ? 16 : pbmiInfoTable->cbFix;
    if (headerLength > sizeof(BITMAPINFOHEADER2)) headerLength = sizeof(BITMAPINFOHEADER2);
    const RGB2 colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    memcpy(reinterpret_cast<BYTE*>(pbmiInfoTable) + headerLength, colors, sizeof colors);
    return rows;
  });
}
