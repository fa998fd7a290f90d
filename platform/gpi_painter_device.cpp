// The painter device: lines, markers and text through a QPainter,
// for the window and the printer.
#include "platform/gpi_painter_device.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/gpi_color.h"
#include "platform/gpi_marker.h"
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
  GpiMarkerShape shape = GpiMarkerShapeOf(ps);
  QPainterPath outline, filled;
  for (const GpiMarkerStroke& stroke : shape.strokes) {
    outline.moveTo(stroke.ax, -stroke.ay);
    outline.lineTo(stroke.bx, -stroke.by);
  }
  double fx = shape.fillX, fy = shape.fillY;
  switch (shape.fill) {
    case GPI_MARKER_FILL_DIAMOND:
      filled.moveTo(0, -fy);
      filled.lineTo(fx, 0);
      filled.lineTo(0, fy);
      filled.lineTo(-fx, 0);
      filled.closeSubpath();
      break;
    case GPI_MARKER_FILL_SQUARE: filled.addRect(-fx, -fy, 2 * fx, 2 * fy); break;
    case GPI_MARKER_FILL_ELLIPSE: filled.addEllipse(QPointF(0, 0), fx, fy); break;
    case GPI_MARKER_FILL_NONE: break;
  }
  QColor color = ColorOf(ps, ps.color);
  QPen pen(color);
  pen.setWidth(shape.pen);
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

void PainterDevice::Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) {
  if (!GpiTextMayShow(ps, at, length, width, height)) return;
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
