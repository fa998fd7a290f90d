// The painter device: lines, markers and text through a QPainter,
// for the window and the printer.
#include "platform/gpi/internal/gpi_painter_device.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_draw.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_line_runs.h"
#include "platform/gpi/internal/gpi_marker.h"
#include "platform/gpi/internal/gpi_transform.h"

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
  EndMarkers();
  painter->fillRect(QRectF(0, 0, width, height), ColorOf(ps, CLR_BACKGROUND));
}

// A solid line goes through the shared column runs: the pels of each run
// and of each level or upright segment are filled as the memory bitmap sets
// them, and the sloped segments are stroked in one painter call. A patterned
// line is stroked whole, its dash offset carrying the pattern on from the
// previous call.
void PainterDevice::PolyLine(GpiPs& ps, const DevPoint* points, LONG count) {
  const std::vector<int>* runs = GpiLinePattern(ps.lineType);
  if (!runs || count < 2) return;
  EndMarkers();
  int penWidth = GpiPenWidth(ps);
  QColor color = ColorOf(ps, ps.color);
  QPen pen(color);
  pen.setWidth(penWidth);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  if (runs->empty()) {
    GpiFootprint side = GpiPenFootprint(penWidth);
    QVector<QLineF> sloped;
    GpiTraceSolidLine(
        points, count,
        [&](const GpiColumnRun& run) {
          GpiPelRect rects[2];
          int filled = GpiColumnRunPels(run, side, rects);
          for (int i = 0; i < filled; ++i) FillPels(rects[i], color);
        },
        [&](int x0, int y0, int x1, int y1) {
          if (y0 == y1) FillPels({std::min(x0, x1), y0 - side.low, std::max(x0, x1), y0 + side.high}, color);
          else sloped.push_back(QLineF(ToPainter({double(x0), double(y0)}), ToPainter({double(x1), double(y1)})));
        });
    painter->setPen(pen);
    if (!sloped.isEmpty()) painter->drawLines(sloped.constData(), static_cast<int>(sloped.size()));
    painter->restore();
    return;
  }
  QVector<QPointF> polygon;
  polygon.reserve(count);
  double length = 0;
  for (LONG i = 0; i < count; ++i) {
    polygon.push_back(ToPainter(points[i]));
    if (i > 0) length += Length(polygon[i - 1], polygon[i]);
  }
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
  painter->setPen(pen);
  painter->drawPolyline(polygon.constData(), static_cast<int>(polygon.size()));
  painter->restore();
}

// The pels of the rectangle (device rows from the bottom), cut to the
// surface.
void PainterDevice::FillPels(const GpiPelRect& pels, const QColor& color) {
  int x0 = std::max(pels.x0, 0), y0 = std::max(pels.y0, 0);
  int x1 = std::min(pels.x1, static_cast<int>(width) - 1), y1 = std::min(pels.y1, static_cast<int>(height) - 1);
  if (x0 > x1 || y0 > y1) return;
  painter->fillRect(QRect(x0, static_cast<int>(height) - 1 - y1, x1 - x0 + 1, y1 - y0 + 1), color);
}

namespace {

constexpr int tileSide = 64;

}  // namespace

uint64_t& PainterDevice::PelSet::Word(int x, int y, size_t tilesAcross, size_t tileCount, uint64_t* bit) {
  if (tiles.empty()) tiles.resize(tileCount);
  std::unique_ptr<uint64_t[]>& tile =
      tiles[static_cast<size_t>(y / tileSide) * tilesAcross + static_cast<size_t>(x / tileSide)];
  if (!tile) tile = std::make_unique<uint64_t[]>(tileSide);
  *bit = uint64_t(1) << (x % tileSide);
  return tile[y % tileSide];
}

// The crowded pels, filled a row's run at a time in the markers' colour.
void PainterDevice::EndMarkers() {
  if (!crowded_.tiles.empty()) {
    uint32_t rgb = markedLook_.rgb;
    QColor color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    size_t tilesAcross = static_cast<size_t>((width + tileSide - 1) / tileSide);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < height; ++y) {
      int runStart = -1;
      for (int x = 0; x <= width; ++x) {
        bool set = false;
        if (x < width) {
          const std::unique_ptr<uint64_t[]>& tile =
              crowded_.tiles[static_cast<size_t>(y / tileSide) * tilesAcross + static_cast<size_t>(x / tileSide)];
          if (!tile) {
            if (runStart < 0) {
              x += tileSide - 1 - x % tileSide;
              continue;
            }
          } else {
            set = (tile[y % tileSide] >> (x % tileSide)) & 1;
          }
        }
        if (set && runStart < 0) runStart = x;
        if (!set && runStart >= 0) {
          FillPels({runStart, y, x - 1, y}, color);
          runStart = -1;
        }
      }
    }
    painter->restore();
  }
  covered_.tiles.clear();
  crowded_.tiles.clear();
}

bool PainterDevice::DrawsMarkerPath(const MarkerLook& look, const std::vector<GpiPelOffset>& stamp, DevPoint point) {
  if (!crowdedMarkersAsPels) return true;
  if (!(look == markedLook_)) {
    EndMarkers();
    markedLook_ = look;
  }
  if (!(point.x > -1e9 && point.x < 1e9 && point.y > -1e9 && point.y < 1e9)) return true;
  size_t tilesAcross = static_cast<size_t>((width + tileSide - 1) / tileSide);
  size_t tileCount = tilesAcross * static_cast<size_t>((height + tileSide - 1) / tileSide);
  int x = static_cast<int>(std::floor(point.x)), y = static_cast<int>(std::floor(point.y));
  uint64_t bit;
  bool crowds = x >= 0 && y >= 0 && x < width && y < height && (covered_.Word(x, y, tilesAcross, tileCount, &bit) & bit);
  bool changes = false;
  for (const GpiPelOffset& offset : stamp) {
    int px = x + offset.dx, py = y + offset.dy;
    if (px < 0 || py < 0 || px >= width || py >= height) continue;
    uint64_t& word = covered_.Word(px, py, tilesAcross, tileCount, &bit);
    if (word & bit) continue;
    word |= bit;
    changes = true;
    if (crowds) crowded_.Word(px, py, tilesAcross, tileCount, &bit) |= bit;
  }
  return changes && !crowds;
}

namespace {

// The pels that the marker's paths cover, drawn as PolyMarker draws them,
// from the pel of its point (device rows upwards).
std::vector<GpiPelOffset> StampOf(const QPainterPath& outline, const QPainterPath& filled, const QPen& pen) {
  QRectF bounds = outline.boundingRect().united(filled.boundingRect());
  int reach = static_cast<int>(std::ceil(std::max({std::fabs(bounds.left()), std::fabs(bounds.right()),
                                                   std::fabs(bounds.top()), std::fabs(bounds.bottom())}))) +
              pen.width() + 2;
  int side = 2 * reach + 1;
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    painter.translate(reach + 0.5, reach + 0.5);
    if (!filled.isEmpty()) painter.fillPath(filled, pen.color());
    if (!outline.isEmpty()) painter.drawPath(outline);
  }
  std::vector<GpiPelOffset> stamp;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column)
      if (qAlpha(image.pixel(column, row)) != 0) stamp.push_back({column - reach, reach - row});
  return stamp;
}

}  // namespace

// Markers as small paths centred on each point; on a page of vectors as
// crowdedMarkersAsPels says.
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
  MarkerLook look{ps.marker, ps.markerBox.cx, ps.markerBox.cy, GpiColorRgb(ps, ps.color), GpiWorldScale(ps)};
  std::vector<GpiPelOffset> stamp;
  if (crowdedMarkersAsPels) stamp = StampOf(outline, filled, pen);
  for (LONG i = 0; i < count; ++i) {
    if (!DrawsMarkerPath(look, stamp, points[i])) continue;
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
  EndMarkers();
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
