// Internal to the stand-in platform: a device that draws through a QPainter
// on any paint device (a widget during its paint, a PDF writer, an image). It
// serves the window and the printer alike.
//
// Use:
//   HDC hdc = OpenPainterDC(OD_SCREEN, &painter, widthPels, heightPels, dpi);
//   HPS hps = GpiCreatePS(hab, hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
//   ... Gpi calls ...
//   DevCloseDC(hdc);      // destroys the space too; the painter stays open
//
// widthPels and heightPels are the size of the drawing surface in the
// painter's device pixels (the painter's coordinates, untransformed); device
// row y (from the bottom) is painter row heightPels - 1 - y. dpi is the
// device's resolution: it sets CAPS_VERTICAL_FONT_RES, the size of
// PU_LOMETRIC units (dpi / 254 pels each) and the look of lines. A printer
// space uses PU_LOMETRIC with the painter's origin moved to the lower left of
// the printable area by the caller, or by a model transform.
//
// A device that owns its painter (a queued printer job) derives from
// PainterDevice, and registers with GpiRegisterDC.
#pragma once

#include <QPainter>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_line_runs.h"

// A pel a marker covers, from the pel of its point.
struct GpiPelOffset {
  int dx, dy;
};

class PainterDevice : public GpiDevice {
 public:
  PainterDevice(QPainter* painter, LONG widthPels, LONG heightPels, LONG dotsPerInch, LONG colors);

  LONG Width() const override { return width; }
  LONG Height() const override { return height; }
  LONG Resolution() const override { return resolution; }
  LONG Colors() const override { return colors; }

  void Erase(const GpiPs& ps) override;
  void PolyLine(GpiPs& ps, const DevPoint* points, LONG count) override;
  void PolyMarker(const GpiPs& ps, const DevPoint* points, LONG count) override;
  void Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) override;

 protected:
  // The painter's point for a device point (pixel centres).
  QPointF ToPainter(DevPoint point) const { return {point.x + 0.5, height - point.y - 0.5}; }
  // Fills a rectangle of device pels, both corners included.
  void FillPels(const GpiPelRect& pels, const QColor& color);
  // Draws the pels of the crowded markers kept back (crowdedMarkersAsPels)
  // and forgets where markers stand: for anything else drawn, which may lie
  // over them, and at the end of a page.
  void EndMarkers();

  QPainter* painter;
  LONG width;
  LONG height;
  LONG resolution;
  LONG colors;
  // For a page of vectors: markers are drawn as fine as the device's pels
  // and no finer. A marker that would change no pel (every pel of it under
  // markers of its look drawn since the last other drawing, or off the
  // surface) is left out, and a crowded one (its centre pel under such a
  // marker) is not drawn as a path of its own but kept as its pels, which
  // EndMarkers fills together. Markers that do not crowd are drawn as on
  // any other device.
  bool crowdedMarkersAsPels = false;

 private:
  // What a marker looks like on the page: its symbol, box, colour and
  // scale.
  struct MarkerLook {
    LONG marker;
    FIXED cx, cy;
    uint32_t rgb;
    double scale;
    bool operator==(const MarkerLook&) const = default;
  };
  // A set of pels of the surface, in tiles of 64 x 64 made as pels fall
  // into them.
  struct PelSet {
    std::vector<std::unique_ptr<uint64_t[]>> tiles;
    // The word of the pel's row in its tile (of `tileCount`, `tilesAcross`
    // a row), made when need be; *bit is the pel's bit in it.
    uint64_t& Word(int x, int y, size_t tilesAcross, size_t tileCount, uint64_t* bit);
  };
  // Draws the marker of `look` at `point`, whose pels from the pel of the
  // point are `stamp`, as crowdedMarkersAsPels says: false when it is left
  // to the pels or not drawn at all, true when it is to be drawn as a path.
  bool DrawsMarkerPath(const MarkerLook& look, const std::vector<GpiPelOffset>& stamp, DevPoint point);

  MarkerLook markedLook_{};
  PelSet covered_;  // the pels under the markers of markedLook_
  PelSet crowded_;  // the pels of the crowded markers, still to be filled
};

// Opens a device context of type `type` (OD_SCREEN for a window) over a
// painter that the caller keeps open until DevCloseDC.
HDC OpenPainterDC(LONG type, QPainter* painter, LONG widthPels, LONG heightPels, LONG dotsPerInch);
