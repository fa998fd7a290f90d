// The marker symbols as strokes and filled areas.
#include "platform/gpi/internal/gpi_marker.h"

#include <algorithm>
#include <cmath>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/gpi_transform.h"

namespace {

int WholePels(double value) { return static_cast<int>(std::floor(std::clamp(value, -1e9, 1e9) + 0.5)); }

}  // namespace

GpiMarkerShape GpiMarkerShapeOf(const GpiPs& ps) {
  double scale = GpiWorldScale(ps);
  int hx = std::max(0, WholePels(ps.markerBox.cx / 65536.0 * scale) / 2);
  int hy = std::max(0, WholePels(ps.markerBox.cy / 65536.0 * scale) / 2);
  GpiMarkerShape shape;
  shape.pen = std::max(1, static_cast<int>(std::lround(ps.dc->device->Resolution() / 150.0)));
  auto stroke = [&shape](double ax, double ay, double bx, double by) { shape.strokes.push_back({ax, ay, bx, by}); };
  auto fill = [&shape](GpiMarkerFill kind, int x, int y) {
    shape.fill = kind;
    shape.fillX = x;
    shape.fillY = y;
  };
  switch (ps.marker) {
    case MARKSYM_PLUS:
      stroke(-hx, 0, hx, 0);
      stroke(0, -hy, 0, hy);
      break;
    case MARKSYM_DIAMOND:
      stroke(0, hy, hx, 0);
      stroke(hx, 0, 0, -hy);
      stroke(0, -hy, -hx, 0);
      stroke(-hx, 0, 0, hy);
      break;
    case MARKSYM_SQUARE:
      stroke(-hx, -hy, hx, -hy);
      stroke(hx, -hy, hx, hy);
      stroke(hx, hy, -hx, hy);
      stroke(-hx, hy, -hx, -hy);
      break;
    case MARKSYM_SIXPOINTSTAR:
      stroke(0, -hy, 0, hy);
      stroke(-0.866 * hx, -0.5 * hy, 0.866 * hx, 0.5 * hy);
      stroke(-0.866 * hx, 0.5 * hy, 0.866 * hx, -0.5 * hy);
      break;
    case MARKSYM_EIGHTPOINTSTAR:
      stroke(-hx, 0, hx, 0);
      stroke(0, -hy, 0, hy);
      stroke(-0.707 * hx, -0.707 * hy, 0.707 * hx, 0.707 * hy);
      stroke(-0.707 * hx, 0.707 * hy, 0.707 * hx, -0.707 * hy);
      break;
    case MARKSYM_SOLIDDIAMOND:
      fill(GPI_MARKER_FILL_DIAMOND, hx, hy);
      break;
    case MARKSYM_SOLIDSQUARE:
      fill(GPI_MARKER_FILL_SQUARE, hx, hy);
      break;
    case MARKSYM_DOT:
      fill(GPI_MARKER_FILL_ELLIPSE, std::max(1, hx / 3), std::max(1, hy / 3));
      break;
    case MARKSYM_SMALLCIRCLE: {
      // A polygon of 24 sides at 0.6 of the box.
      double rx = std::max(1.0, hx * 0.6), ry = std::max(1.0, hy * 0.6);
      const int sides = 24;
      for (int i = 0; i < sides; ++i) {
        double a = 2 * M_PI * i / sides, b = 2 * M_PI * (i + 1) / sides;
        stroke(rx * std::cos(a), ry * std::sin(a), rx * std::cos(b), ry * std::sin(b));
      }
      break;
    }
    default:  // MARKSYM_CROSS and the default
      stroke(-hx, -hy, hx, hy);
      stroke(-hx, hy, hx, -hy);
      break;
  }
  return shape;
}
