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

#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_line_runs.h"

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

  QPainter* painter;
  LONG width;
  LONG height;
  LONG resolution;
  LONG colors;
};

// Opens a device context of type `type` (OD_SCREEN for a window) over a
// painter that the caller keeps open until DevCloseDC.
HDC OpenPainterDC(LONG type, QPainter* painter, LONG widthPels, LONG heightPels, LONG dotsPerInch);
