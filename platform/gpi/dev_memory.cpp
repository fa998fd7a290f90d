// The memory bitmap device: draws into the one-bit bitmap selected into its
// space with a rasteriser of its own (lines with dash patterns and widths,
// markers) and takes text outlines from Qt. The background
// and white draw 1 bits, every other colour 0 bits.
//
// Sections: pixels and spans; lines; markers; text; the device.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_memory.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_draw.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_line_runs.h"
#include "platform/gpi/internal/gpi_marker.h"
#include "platform/pm/internal/pm_application.h"

namespace {

// ---- pixels and spans -------------------------------------------------------

struct Canvas {
  GpiBitmap* bitmap;
  bool white;

  void Plot(int x, int y) const {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(bitmap->width) ||
        static_cast<unsigned>(y) >= static_cast<unsigned>(bitmap->height))
      return;
    uint8_t& byte = bitmap->bits[static_cast<size_t>(y) * static_cast<size_t>(bitmap->stride) + (x >> 3)];
    SetBits(byte, static_cast<uint8_t>(0x80u >> (x & 7)));
  }

  // Pixels x0..x1 of row y, both included: the partial bytes at either end
  // by mask, the whole bytes between at once.
  void Span(int y, int x0, int x1) const {
    if (y < 0 || y >= bitmap->height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, bitmap->width - 1);
    if (x0 > x1) return;
    uint8_t* row = &bitmap->bits[static_cast<size_t>(y) * static_cast<size_t>(bitmap->stride)];
    int first = x0 >> 3, last = x1 >> 3;
    uint8_t head = static_cast<uint8_t>(0xFFu >> (x0 & 7));
    uint8_t tail = static_cast<uint8_t>(0xFFu << (7 - (x1 & 7)));
    if (first == last) {
      SetBits(row[first], static_cast<uint8_t>(head & tail));
      return;
    }
    SetBits(row[first], head);
    std::fill(row + first + 1, row + last, white ? uint8_t{0xFF} : uint8_t{0x00});
    SetBits(row[last], tail);
  }

  void SetBits(uint8_t& byte, uint8_t mask) const { byte = white ? (byte | mask) : (byte & ~mask); }

  // Pixels y0..y1 of column x, both included: one bit of one byte in each
  // row, a row's stride apart.
  void Column(int x, int y0, int y1) const {
    if (x < 0 || x >= bitmap->width) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, bitmap->height - 1);
    if (y0 > y1) return;
    size_t stride = static_cast<size_t>(bitmap->stride);
    uint8_t* byte = &bitmap->bits[static_cast<size_t>(y0) * stride + (x >> 3)];
    uint8_t mask = static_cast<uint8_t>(0x80u >> (x & 7));
    for (int y = y0; y <= y1; ++y, byte += stride) SetBits(*byte, mask);
  }
};

// ---- lines ------------------------------------------------------------------

// A dash pattern unrolled into one flag per pel.
struct Pattern {
  std::vector<uint8_t> on;  // empty: solid
};

const Pattern solidPattern;

Pattern MakePattern(const std::vector<int>& runs, int unit) {
  Pattern pattern;
  bool draw = true;
  for (int run : runs) {
    for (int i = 0; i < run * unit; ++i) pattern.on.push_back(draw);
    draw = !draw;
  }
  return pattern;
}

// One segment, both ends included, `width` pels wide; the pattern runs on from
// `phase` pels and the phase moves on by the segment's length in steps.
void Segment(const Canvas& canvas, int x0, int y0, int x1, int y1, int width, const Pattern& pattern, long* phase) {
  int dx = x1 - x0, dy = y1 - y0;
  long steps = std::max(std::abs(dx), std::abs(dy));
  long start = *phase;
  *phase += steps;
  GpiFootprint side = GpiPenFootprint(width);
  int w = canvas.bitmap->width, h = canvas.bitmap->height;
  // Nothing to do when the whole segment lies beyond one edge.
  if ((x0 < -width && x1 < -width) || (y0 < -width && y1 < -width) || (x0 >= w + width && x1 >= w + width) ||
      (y0 >= h + width && y1 >= h + width))
    return;
  bool xMajor = std::abs(dx) >= std::abs(dy);
  // Clip the range of steps to those whose pixel can lie on the surface.
  double first = 0, last = static_cast<double>(steps);
  auto clip = [&](double from, double delta, double low, double high) {
    if (steps == 0) return;
    double per = delta / static_cast<double>(steps);
    if (per == 0) {
      if (from < low || from > high) last = -1;
      return;
    }
    double a = (low - from) / per, b = (high - from) / per;
    if (a > b) std::swap(a, b);
    first = std::max(first, std::floor(a) - 1);
    last = std::min(last, std::ceil(b) + 1);
  };
  clip(x0, dx, -width, w + width);
  clip(y0, dy, -width, h + width);
  if (first > last) return;
  long iFirst = static_cast<long>(first), iLast = static_cast<long>(last);
  long period = static_cast<long>(pattern.on.size());
  // Fixed point 32.32 for the minor axis, rounded to the nearest pel.
  int64_t minorStart = (static_cast<int64_t>(xMajor ? y0 : x0) << 32) + (int64_t{1} << 31);
  int64_t slope = steps == 0 ? 0 : (static_cast<int64_t>(xMajor ? dy : dx) << 32) / steps;
  int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  int majorStart = xMajor ? x0 : y0;
  for (long i = iFirst; i <= iLast; ++i) {
    if (period && !pattern.on[static_cast<size_t>((start + i) % period)]) continue;
    int major = majorStart + static_cast<int>(i) * majorStep;
    int minor = static_cast<int>((minorStart + slope * i) >> 32);
    if (width == 1) {
      if (xMajor) canvas.Plot(major, minor);
      else canvas.Plot(minor, major);
    } else if (xMajor) {
      canvas.Column(major, minor - side.low, minor + side.high);
    } else {
      canvas.Span(major, minor - side.low, minor + side.high);
    }
  }
}

// The pels of a column run of a solid line, a column at a time.
void DrawColumnRun(const Canvas& canvas, const GpiColumnRun& run, int width) {
  GpiPelRect rects[2];
  int count = GpiColumnRunPels(run, GpiPenFootprint(width), rects);
  for (int i = 0; i < count; ++i)
    for (int x = rects[i].x0; x <= rects[i].x1; ++x) canvas.Column(x, rects[i].y0, rects[i].y1);
}

// ---- markers ----------------------------------------------------------------

// A marker's shape centred on (cx, cy): its strokes, then its filled area.
void Marker(const Canvas& canvas, const GpiMarkerShape& shape, int cx, int cy) {
  for (const GpiMarkerStroke& stroke : shape.strokes) {
    long phase = 0;
    Segment(canvas, cx + GpiPel(stroke.ax), cy + GpiPel(stroke.ay), cx + GpiPel(stroke.bx), cy + GpiPel(stroke.by),
            shape.pen, solidPattern, &phase);
  }
  int fx = shape.fillX, fy = shape.fillY;
  for (int y = -fy; shape.fill != GPI_MARKER_FILL_NONE && y <= fy; ++y) {
    int half = fx;
    if (shape.fill == GPI_MARKER_FILL_DIAMOND && fy != 0) {
      half = GpiPel(fx * (1.0 - std::abs(y) / static_cast<double>(fy)));
    } else if (shape.fill == GPI_MARKER_FILL_ELLIPSE) {
      double t = static_cast<double>(y) / fy;
      half = GpiPel(fx * std::sqrt(std::max(0.0, 1.0 - t * t)));
    }
    canvas.Span(cy + y, cx - half, cx + half);
  }
}

// ---- the device -------------------------------------------------------------

class MemoryDevice : public GpiDevice {
 public:
  explicit MemoryDevice(LONG dotsPerInch) : resolution(dotsPerInch) {}

  LONG Width() const override { return bitmap ? bitmap->width : 0; }
  LONG Height() const override { return bitmap ? bitmap->height : 0; }
  LONG Resolution() const override { return resolution; }

  bool SelectBitmap(GpiBitmap* selected) override {
    bitmap = selected;
    return true;
  }

  void Erase(const GpiPs&) override {
    if (bitmap) std::fill(bitmap->bits.begin(), bitmap->bits.end(), 0xFF);
  }

  // Solid lines go through the shared column runs (a dense graph has
  // hundreds of segments per column, each column is drawn once); patterned
  // lines segment by segment, the pattern running on across them.
  void PolyLine(GpiPs& ps, const DevPoint* points, LONG count) override {
    if (!bitmap) return;
    const std::vector<int>* runs = GpiLinePattern(ps.lineType);
    if (!runs) return;
    Canvas canvas{bitmap, GpiColorIsWhite(ps.color)};
    int width = GpiPenWidth(ps);
    if (runs->empty()) {
      long phase = 0;
      GpiTraceSolidLine(
          points, count, [&](const GpiColumnRun& run) { DrawColumnRun(canvas, run, width); },
          [&](int x0, int y0, int x1, int y1) { Segment(canvas, x0, y0, x1, y1, width, solidPattern, &phase); });
      ps.linePhase = 0;
      return;
    }
    Pattern pattern = MakePattern(*runs, GpiPatternUnit(resolution));
    long phase = static_cast<long>(ps.linePhase);
    for (LONG i = 1; i < count; ++i)
      Segment(canvas, GpiPel(points[i - 1].x), GpiPel(points[i - 1].y), GpiPel(points[i].x), GpiPel(points[i].y), width,
              pattern, &phase);
    ps.linePhase = static_cast<double>(phase % static_cast<long>(pattern.on.size()));
  }

  void PolyMarker(const GpiPs& ps, const DevPoint* points, LONG count) override {
    if (!bitmap) return;
    Canvas canvas{bitmap, GpiColorIsWhite(ps.color)};
    GpiMarkerShape shape = GpiMarkerShapeOf(ps);
    for (LONG i = 0; i < count; ++i) Marker(canvas, shape, GpiPel(points[i].x), GpiPel(points[i].y));
  }

  // Text: the outline is filled without antialiasing into a scratch mask of
  // one byte a pel over the part of the surface it covers, and the mask's
  // covered runs set row by row; empty stretches are skipped eight pels at once.
  void Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) override {
    if (!bitmap || !GpiTextMayShow(ps, at, length, bitmap->width, bitmap->height)) return;
    QPainterPath path = GpiTextPath(ps, at, text, length, bitmap->height);
    QRect area = path.boundingRect().toAlignedRect().intersected(QRect(0, 0, bitmap->width, bitmap->height));
    if (area.isEmpty()) return;
    QImage mask(area.size(), QImage::Format_Alpha8);
    if (mask.isNull()) return;
    mask.fill(0);
    {
      QPainter painter(&mask);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.translate(-area.left(), -area.top());
      painter.fillPath(path, Qt::black);
    }
    Canvas canvas{bitmap, GpiColorIsWhite(ps.color)};
    const int width = area.width();
    for (int row = 0; row < area.height(); ++row) {
      const uchar* line = mask.constScanLine(row);
      int y = bitmap->height - 1 - (area.top() + row);
      int column = 0;
      while (column < width) {
        uint64_t eight = 0;
        if (column + 8 <= width && (memcpy(&eight, line + column, 8), eight == 0)) {
          column += 8;
          continue;
        }
        if (line[column] < 128) {
          ++column;
          continue;
        }
        int start = column;
        while (column < width && line[column] >= 128) ++column;
        canvas.Span(y, area.left() + start, area.left() + column - 1);
      }
    }
  }

 private:
  LONG resolution;
  GpiBitmap* bitmap = nullptr;
};

}  // namespace

LONG ScreenResolution() {
  PmApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<LONG>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

GpiDevice* NewMemoryDevice(const GpiDc* compatible) {
  return new MemoryDevice(compatible ? compatible->device->Resolution() : ScreenResolution());
}
