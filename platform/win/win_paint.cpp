// Window painting on the painter device of the graphics stand-in: the
// painter on a client window's backing store during its paint, a scratch
// surface otherwise.
#include "platform/win/win_paint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/dev_memory.h"
#include "platform/gpi/internal/gpi_painter_device.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_client.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/win_window.h"

namespace {

// A scratch surface of white pels that takes its memory only when
// something is drawn on it: the screen's space mostly serves for its size
// and resolution, and a full-screen image would cost megabytes.
class ScratchDevice : public PainterDevice {
 public:
  ScratchDevice(LONG widthPels, LONG heightPels, LONG dotsPerInch)
      : PainterDevice(nullptr, widthPels, heightPels, dotsPerInch, 16) {}

  void Erase(const GpiPs& ps) override {
    MakeSurface();
    PainterDevice::Erase(ps);
  }
  void PolyLine(GpiPs& ps, const DevPoint* points, LONG count) override {
    MakeSurface();
    PainterDevice::PolyLine(ps, points, count);
  }
  void PolyMarker(const GpiPs& ps, const DevPoint* points, LONG count) override {
    MakeSurface();
    PainterDevice::PolyMarker(ps, points, count);
  }
  void Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) override {
    MakeSurface();
    PainterDevice::Text(ps, at, text, length);
  }

  // The pel at x, y, rows counted from the bottom; -1 outside the surface.
  LONG Pel(LONG x, LONG y) const {
    LONG columns = std::max<LONG>(width, 1), rows = std::max<LONG>(height, 1);
    if (x < 0 || y < 0 || x >= columns || y >= rows) return -1;
    return image ? static_cast<LONG>(image->pixel(x, rows - 1 - y) & 0xFFFFFF) : 0xFFFFFF;
  }

 private:
  void MakeSurface() {
    if (image) return;
    image = std::make_unique<QImage>(std::max<LONG>(width, 1), std::max<LONG>(height, 1), QImage::Format_RGB32);
    image->fill(Qt::white);
    surfacePainter = std::make_unique<QPainter>(image.get());
    painter = surfacePainter.get();
  }

  std::unique_ptr<QImage> image;
  std::unique_ptr<QPainter> surfacePainter;  // ends before the image goes
};

// What a space handed out here holds besides its device context.
struct WindowSpace {
  HDC hdc = 0;
  const ScratchDevice* scratch = nullptr;  // outside a paint; the context owns it
};

std::map<HPS, WindowSpace>& Spaces() {
  static std::map<HPS, WindowSpace> spaces;
  return spaces;
}

// The space's entry is made first, under no handle, so that keeping the
// space cannot fail once it exists; a space that cannot be had closes its
// context again.
HPS OpenSpace(std::unique_ptr<GpiDevice> device, WindowSpace space) {
  std::map<HPS, WindowSpace> made;
  auto entry = made.extract(made.try_emplace(NULLHANDLE).first);
  space.hdc = GpiRegisterDC(OD_SCREEN, device.release());
  if (!space.hdc) return 0;
  SIZEL size{0, 0};
  HPS hps = GpiCreatePS(0, space.hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  if (!hps) {
    DevCloseDC(space.hdc);
    return 0;
  }
  entry.key() = hps;
  entry.mapped() = std::move(space);
  Spaces().insert(std::move(entry));
  return hps;
}

HPS ScratchSpace(LONG width, LONG height, LONG dotsPerInch) {
  auto device = std::make_unique<ScratchDevice>(width, height, dotsPerInch);
  WindowSpace space;
  space.scratch = device.get();
  return OpenSpace(std::move(device), space);
}

BOOL CloseSpace(HPS hps) {
  auto found = Spaces().find(hps);
  if (found == Spaces().end()) return FALSE;
  DevCloseDC(found->second.hdc);
  Spaces().erase(found);
  return TRUE;
}

}  // namespace

// A space over the painter of the paint under way; an own space is refused.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint) {
  return PmGuard<HPS>(0, [&]() -> HPS {
    PmPaint* paint = PmCurrentPaint();
    if (hps || !paint || paint->hwnd != hwnd) return 0;
    if (prclPaint)
      *prclPaint = RECTL{paint->rect.left(), paint->height - 1 - paint->rect.bottom(), paint->rect.right() + 1,
                         paint->height - paint->rect.top()};
    auto device = std::make_unique<PainterDevice>(paint->painter, paint->width, paint->height, paint->dotsPerInch, 16);
    return OpenSpace(std::move(device), WindowSpace{});
  });
}

// Closes the space; Qt ends the paint when the paint event returns.
BOOL WinEndPaint(HPS hps) { return CloseSpace(hps); }

// A scratch image of the window's size stands in for the window: a client
// window's in device pixels at its resolution, as it paints.
HPS WinGetPS(HWND hwnd) {
  return PmGuard<HPS>(0, [&]() -> HPS {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || !record->widget) return 0;
    LONG width = record->widget->width(), height = record->widget->height(), dpi = ScreenResolution();
    PmClientSurface(record, &width, &height, &dpi);
    return ScratchSpace(width, height, dpi);
  });
}

// A scratch image of the primary screen's size stands in for the screen.
HPS WinGetScreenPS(HWND) {
  return PmGuard<HPS>(0, [&]() -> HPS {
    PmApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    return ScratchSpace(screen->geometry().width(), screen->geometry().height(), ScreenResolution());
  });
}

// Releases a scratch space; FALSE for a space not handed out here.
BOOL WinReleasePS(HPS hps) { return CloseSpace(hps); }

// The scratch surface's pel, rows counted from the bottom.
LONG PmQuerySpacePel(HPS hps, LONG x, LONG y) {
  auto found = Spaces().find(hps);
  if (found == Spaces().end() || !found->second.scratch) return -1;
  return found->second.scratch->Pel(x, y);
}
