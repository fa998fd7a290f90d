// The painter device: lines, markers, rectangles and text through a QPainter,
// for the window and the printer.
#include "platform/gpi_painter_device.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/gpi_color.h"
#include "platform/gpi_ps.h"
#include "platform/gpi_text.h"

namespace {

QColor ColorOf(const GpiPs& ps, LONG index) {
  uint32_t rgb = GpiColorRgb(ps, index);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

double Length(const QPointF& a, const QPointF& b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

}  // namespace

PainterDevice::PainterDevice(QPainter* painter, LONG widthPels, LONG heightPels, LONG dotsPerInch, LONG colors)
    : painter(painter), width(widthPels), height(heightPels), resolution(dotsPerInch), colors(colors) {}

void PainterDevice::Erase(const GpiPs& ps) {
  painter->fillRect(QRectF(0, 0, width, height), ColorOf(ps, CLR_BACKGROUND));
}

// The whole run in one painter call; the dash offset carries the pattern on
// from the previous call.
void PainterDevice::PolyLine(GpiPs& ps, const DevPoint* points, LONG count) {
  const std::vector<int>* runs = GpiLinePattern(ps.lineType);
  if (!runs || count < 2) return;
  int penWidth = GpiPenWidth(ps);
  QPen pen(ColorOf(ps, ps.color));
  pen.setWidth(penWidth);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  QVector<QPointF> polygon;
  polygon.reserve(count);
  double length = 0;
  for (LONG i = 0; i < count; ++i) {
    polygon.push_back(ToPainter(points[i]));
    if (i > 0) length += Length(polygon[i - 1], polygon[i]);
  }
  if (!runs->empty()) {
    // Qt's dash lengths count in pen widths.
    int unit = GpiPatternUnit(resolution);
    QVector<qreal> dashes;
    double period = 0;
    for (int run : *runs) {
      dashes.push_back(static_cast<qreal>(run) * unit / penWidth);
      period += run * unit;
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern(dashes);
    pen.setDashOffset(ps.linePhase / penWidth);
    ps.linePhase = std::fmod(ps.linePhase + length, period);
  }
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(pen);
  painter->drawPolyline(polygon.constData(), static_cast<int>(polygon.size()));
  painter->restore();
}

// Markers as small paths centred on each point.
void PainterDevice::PolyMarker(const GpiPs& ps, const DevPoint* points, LONG count) {
  double scale = GpiWorldScale(ps);
  double hx = std::floor(ps.markerBox.cx / 65536.0 * scale / 2), hy = std::floor(ps.markerBox.cy / 65536.0 * scale / 2);
  QPainterPath outline, filled;
  auto line = [&](double ax, double ay, double bx, double by) {
    outline.moveTo(ax, -ay);
    outline.lineTo(bx, -by);
  };
  switch (ps.marker) {
    case MARKSYM_PLUS: line(-hx, 0, hx, 0); line(0, -hy, 0, hy); break;
    case MARKSYM_DIAMOND:
      outline.moveTo(0, -hy); outline.lineTo(hx, 0); outline.lineTo(0, hy); outline.lineTo(-hx, 0); outline.closeSubpath();
      break;
    case MARKSYM_SQUARE: outline.addRect(-hx, -hy, 2 * hx, 2 * hy); break;
    case MARKSYM_SIXPOINTSTAR:
      line(0, -hy, 0, hy); line(-0.866 * hx, -0.5 * hy, 0.866 * hx, 0.5 * hy);
      line(-0.866 * hx, 0.5 * hy, 0.866 * hx, -0.5 * hy);
      break;
    case MARKSYM_EIGHTPOINTSTAR:
      line(-hx, 0, hx, 0); line(0, -hy, 0, hy); line(-0.707 * hx, -0.707 * hy, 0.707 * hx, 0.707 * hy);
      line(-0.707 * hx, 0.707 * hy, 0.707 * hx, -0.707 * hy);
      break;
    case MARKSYM_SOLIDDIAMOND:
      filled.moveTo(0, -hy); filled.lineTo(hx, 0); filled.lineTo(0, hy); filled.lineTo(-hx, 0); filled.closeSubpath();
      break;
    case MARKSYM_SOLIDSQUARE: filled.addRect(-hx, -hy, 2 * hx, 2 * hy); break;
    case MARKSYM_DOT: filled.addEllipse(QPointF(0, 0), std::max(1.0, hx / 3), std::max(1.0, hy / 3)); break;
    case MARKSYM_SMALLCIRCLE: outline.addEllipse(QPointF(0, 0), std::max(1.0, hx * 0.6), std::max(1.0, hy * 0.6)); break;
    default: line(-hx, -hy, hx, hy); line(-hx, hy, hx, -hy); break;
  }
  QColor color = ColorOf(ps, ps.color);
  QPen pen(color);
  pen.setWidth(std::max(1, static_cast<int>(std::lround(resolution / 150.0))));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(pen);
  for (LONG i = 0; i < count; ++i) {
    QPointF at = ToPainter(points[i]);
    painter->save();
    painter->translate(at);
    if (!filled.isEmpty()) painter->fillPath(filled, color);
    if (!outline.isEmpty()) painter->drawPath(outline);
    painter->restore();
  }
  painter->restore();
}

void PainterDevice::FillRect(const GpiPs& ps, DevPoint a, DevPoint b) {
  QPointF p = ToPainter(a), q = ToPainter(b);
  QRectF area = QRectF(p, q).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
  painter->fillRect(area, ColorOf(ps, ps.color));
}

void PainterDevice::Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) {
  QPainterPath path = GpiTextPath(ps, at, text, length, height);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->fillPath(path, ColorOf(ps, ps.color));
  painter->restore();
}

HDC OpenPainterDC(LONG type, QPainter* painter, LONG widthPels, LONG heightPels, LONG dotsPerInch) {
  if (!painter || widthPels < 0 || heightPels < 0 || dotsPerInch <= 0) return 0;
  return GpiRegisterDC(type, new PainterDevice(painter, widthPels, heightPels, dotsPerInch, 16));
}
