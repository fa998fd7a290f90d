// The client window of a frame: its picture at device pixels, the paints of
// its procedure (WM_PAINT) into that picture, invalidation and the update
// rectangle, and the pel query of tests. See win_client.h.
#include "platform/win_client.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "platform/win_core.h"
#include "platform/win_frame.h"
#include "platform/win_window.h"

namespace {

PmPaint* currentPaint;

const QEvent::Type paintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

class ClientWidget : public QWidget {
 public:
  explicit ClientWidget(bool sizeRedraw) : sizeRedraw_(sizeRedraw) {
    // The picture covers every pel, so Qt need not paint the frame beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_ = palette().color(QPalette::Window);
  }

  QSize DeviceSize() const {
    qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
  }
  LONG Resolution() const {
    QScreen* shown = screen();
    double dpi = shown ? shown->logicalDotsPerInchY() : 96.0;
    return static_cast<LONG>(std::lround(dpi * devicePixelRatioF()));
  }

  // Marks an area (device pixels, rows from the top) for the procedure to
  // paint.
  void Invalidate(const QRect& area) {
    pending_ |= area.intersected(QRect(QPoint(0, 0), DeviceSize()));
    if (!pending_.isEmpty()) Schedule();
  }
  const QRect& Pending() const { return pending_; }

  // Runs what waits to be painted now, while the window is on the screen:
  // a window not exposed yet would show nothing of what its paint shows
  // first (its background) until the whole paint is done, so it waits for
  // its first expose, unless asked to paint whether or not it is exposed.
  void PaintPending(bool unexposedToo = false) {
    HWND hwnd = PmWindowFromWidget(this);
    if (!hwnd || !isVisible() || pending_.isEmpty()) return;
    QWindow* shown = window()->windowHandle();
    if (!unexposedToo && !(shown && shown->isExposed())) return;
    FitPicture();
    QPainter painter(&picture_);
    painter.setClipRect(pending_);
    PmPaint paint{hwnd, &painter, pending_, picture_.width(), picture_.height(), Resolution()};
    pending_ = QRect();
    PmPaint* outer = currentPaint;
    currentPaint = &paint;
    painting_ = true;
    WinSendMsg(hwnd, WM_PAINT, MPVOID, MPVOID);
    painting_ = false;
    currentPaint = outer;
    painter.end();
    painted_ = true;
    update();
  }

  // The picture's pel (device pixels, rows from the top); -1 outside it.
  LONG Pel(int x, int y) {
    PaintPending(true);
    FitPicture();
    if (!picture_.valid(x, y)) return -1;
    return static_cast<LONG>(picture_.pixel(x, y) & 0xFFFFFF);
  }

  void Erased(QColor background) {
    background_ = background;
    if (painting_ && !painted_) repaint();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    FitPicture();
    QPainter painter(this);
    QRectF area = event->rect();
    qreal ratio = devicePixelRatioF();
    painter.drawImage(area, picture_,
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    if (!pending_.isEmpty()) Schedule();
  }

  void resizeEvent(QResizeEvent* event) override {
    QSize old = picture_.size();
    FitPicture();
    QRect whole(QPoint(0, 0), picture_.size());
    if (sizeRedraw_ || old.isEmpty()) {
      pending_ = whole;
    } else {
      // Only what the larger size uncovered: the strips right of and below
      // the old picture.
      pending_ |= QRect(old.width(), 0, whole.width() - old.width(), whole.height()).intersected(whole);
      pending_ |= QRect(0, old.height(), whole.width(), whole.height() - old.height()).intersected(whole);
    }
    if (!pending_.isEmpty()) Schedule();
    if (HWND hwnd = PmWindowFromWidget(this))
      WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(event->oldSize().width(), event->oldSize().height()),
                 MPFROM2SHORT(event->size().width(), event->size().height()));
  }

  bool event(QEvent* event) override {
    if (event->type() != paintRequest) return QWidget::event(event);
    scheduled_ = false;
    PaintPending();
    return true;
  }

 private:
  // The paint request goes behind the events already waiting, so that what
  // a closed window uncovered is shown from the old picture first.
  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QCoreApplication::postEvent(this, new QEvent(paintRequest), Qt::LowEventPriority);
  }

  // A picture of the window's size in device pixels; what an old one held
  // stays at the top left, the rest shows the background.
  void FitPicture() {
    QSize size = DeviceSize();
    if (picture_.size() == size) return;
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(background_);
    if (!picture_.isNull()) {
      QPainter painter(&fitted);
      painter.drawImage(0, 0, picture_);
    }
    picture_ = std::move(fitted);
  }

  bool sizeRedraw_;
  QImage picture_;
  QRect pending_;          // device pixels, rows from the top
  QColor background_;      // what the picture shows where nothing was painted
  bool scheduled_ = false;  // a paint request is on its way
  bool painting_ = false;   // the procedure is painting
  bool painted_ = false;    // the procedure has painted the picture at least once
};

ClientWidget* ClientOf(const WindowRecord* record) {
  return record ? dynamic_cast<ClientWidget*>(record->widget.data()) : nullptr;
}

// A rectangle of the platform (device pixels, origin lower left) as Qt's
// (rows from the top) on a surface `height` rows high, and back.
QRect FromRectl(const RECTL& rect, int height) {
  return QRect(QPoint(rect.xLeft, height - rect.yTop), QPoint(rect.xRight - 1, height - rect.yBottom - 1));
}
RECTL ToRectl(const QRect& rect, int height) {
  if (rect.isEmpty()) return RECTL{0, 0, 0, 0};
  return RECTL{rect.left(), height - 1 - rect.bottom(), rect.right() + 1, height - rect.top()};
}

}  // namespace

QWidget* PmCreateClientWidget(bool sizeRedraw) { return new ClientWidget(sizeRedraw); }

bool PmClientSurface(const WindowRecord* record, LONG* width, LONG* height, LONG* dotsPerInch) {
  ClientWidget* client = ClientOf(record);
  if (!client) return false;
  QSize size = client->DeviceSize();
  if (width) *width = size.width();
  if (height) *height = size.height();
  if (dotsPerInch) *dotsPerInch = client->Resolution();
  return true;
}

void PmClientErased(HWND hwnd, QColor background) {
  if (ClientWidget* client = ClientOf(PmWindowRecord(hwnd))) client->Erased(background);
}

PmPaint* PmCurrentPaint() { return currentPaint; }

// A client window keeps the area until its procedure paints; any other
// window is repainted by Qt as it sees fit. Children are never left out,
// whatever fIncludeChildren says.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget) return FALSE;
  if (ClientWidget* client = ClientOf(record)) {
    QSize size = client->DeviceSize();
    client->Invalidate(prcl ? FromRectl(*prcl, size.height()) : QRect(QPoint(0, 0), size));
  } else {
    record->widget->update();
  }
  return TRUE;
}

// What WinInvalidateRect marked on a client window and its procedure has
// not painted yet.
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prclUpdate) {
  ClientWidget* client = ClientOf(PmWindowRecord(hwnd));
  QRect area = client ? client->Pending() : QRect();
  if (prclUpdate) *prclUpdate = ToRectl(area, client ? client->DeviceSize().height() : 0);
  return area.isEmpty() ? FALSE : TRUE;
}

// A client window answers from its picture, after painting what waits;
// any other window is rendered as it paints now.
LONG PmQueryWindowPel(HWND hwnd, LONG x, LONG y) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget) return -1;
  if (ClientWidget* client = ClientOf(record)) return client->Pel(x, client->DeviceSize().height() - 1 - y);
  QWidget* widget = record->widget;
  if (x < 0 || y < 0 || x >= widget->width() || y >= widget->height()) return -1;
  QImage image = widget->grab().toImage();
  LONG row = widget->height() - 1 - y;
  QPoint pel(x * image.width() / widget->width(), row * image.height() / widget->height());
  return static_cast<LONG>(image.pixel(pel) & 0xFFFFFF);
}
