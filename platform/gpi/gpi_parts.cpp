// Parts of one drawing on several processors at once. Every pel that a
// memory bitmap's space draws in its one colour takes that colour, whichever
// part draws it and in whatever order: the pels the parts draw are the same
// set however they are shared out. So each thread draws its run of parts on
// a bitmap of its own that starts in the value the colour does not draw
// (the first thread on the space's own bitmap), and the pels each of the
// others drew are put onto the space's bitmap afterwards: one AND or OR of
// the bitmaps, byte by byte.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/dos/dos_parallel.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_draw.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_draw.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// The bitmaps of the threads beside the first take at most this much
// together; a larger surface is shared among fewer threads.
constexpr size_t SIDE_BITMAPS_MAX = size_t{64} << 20;

// A space of a thread's own, on a memory bitmap of its own.
struct SideSpace {
  HDC dc = 0;
  HPS ps = 0;
  HBITMAP bitmap = 0;
};

void CloseSideSpace(const SideSpace& side) {
  if (side.ps) GpiDestroyPS(side.ps);
  if (side.dc) DevCloseDC(side.dc);
  if (side.bitmap) GpiDeleteBitmap(side.bitmap);
}

// Opens a space that draws as `like` does, on a bitmap of the same size
// whose every byte is `background`; false when it cannot be had.
bool OpenSideSpace(const GpiPs& like, uint8_t background, SideSpace* side) {
  side->dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, like.dc->handle);
  SIZEL size{0, 0};
  if (side->dc) side->ps = GpiCreatePS(0, side->dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  BITMAPINFOHEADER2 header{};
  header.cbFix = 16;
  header.cx = static_cast<ULONG>(like.bitmap->width);
  header.cy = static_cast<ULONG>(like.bitmap->height);
  header.cPlanes = 1;
  header.cBitCount = 1;
  if (side->ps) side->bitmap = GpiCreateBitmap(side->ps, &header, 0, nullptr, nullptr);
  if (!side->bitmap || GpiSetBitmap(side->ps, side->bitmap) == HBM_ERROR) return false;
  GpiPs* record = GpiPsFromHandle(side->ps);
  HPS handle = record->handle;
  GpiDc* dc = record->dc;
  GpiBitmap* bitmap = record->bitmap;
  *record = like;
  record->handle = handle;
  record->dc = dc;
  record->bitmap = bitmap;
  std::fill(bitmap->bits.begin(), bitmap->bits.end(), background);
  return true;
}

// How many threads share the parts out on the space.
int ThreadsFor(const GpiPs& ps, LONG parts) {
  const std::vector<int>* pattern = GpiLinePattern(ps.lineType);
  if (!ps.bitmap || GpiRecording(ps.dc) || (pattern && !pattern->empty())) return 1;
  size_t bytes = std::max<size_t>(ps.bitmap->bits.size(), 1);
  size_t fit = 1 + SIDE_BITMAPS_MAX / bytes;
  return static_cast<int>(std::min({static_cast<size_t>(parts), static_cast<size_t>(UsableThreadCount()), fit}));
}

}  // namespace

LONG GpiDrawParts(HPS hps, LONG lParts, PFNDRAWPART pfnDrawPart, PVOID pContext) {
  std::vector<SideSpace> sides;
  LONG result = PmGuard<LONG>(GPI_ERROR, [&]() -> LONG {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lParts < 0 || !pfnDrawPart) return GPI_ERROR;
    int threads = lParts > 0 ? ThreadsFor(*ps, lParts) : 1;
    bool white = GpiColorIsWhite(ps->color);
    sides.reserve(static_cast<size_t>(threads - 1));
    // A space that cannot be had leaves its parts to the threads before it.
    for (int i = 1; i < threads; i++) {
      sides.emplace_back();
      if (!OpenSideSpace(*ps, white ? 0x00 : 0xFF, &sides.back())) {
        CloseSideSpace(sides.back());
        sides.pop_back();
        break;
      }
    }
    int used = 1 + static_cast<int>(sides.size());
    RunInParallel(used, [&](int thread) {
      HPS space = thread == 0 ? hps : sides[static_cast<size_t>(thread - 1)].ps;
      LONG first = static_cast<LONG>(int64_t{lParts} * thread / used);
      LONG end = static_cast<LONG>(int64_t{lParts} * (thread + 1) / used);
      for (LONG part = first; part < end; part++) pfnDrawPart(space, part, thread > 0 && part == first, pContext);
    });
    for (const SideSpace& side : sides) {
      const std::vector<uint8_t>& drawn = GpiPsFromHandle(side.ps)->bitmap->bits;
      std::vector<uint8_t>& bits = ps->bitmap->bits;
      if (white)
        for (size_t i = 0; i < bits.size(); i++) bits[i] |= drawn[i];
      else
        for (size_t i = 0; i < bits.size(); i++) bits[i] &= drawn[i];
    }
    if (!sides.empty()) {
      const GpiPs* last = GpiPsFromHandle(sides.back().ps);
      ps->current = last->current;
      ps->linePhase = last->linePhase;
    }
    return GPI_OK;
  });
  for (const SideSpace& side : sides) CloseSideSpace(side);
  return result;
}
