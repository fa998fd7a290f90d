// The client window of a frame: the paints of its procedure (WM_PAINT) into
// the window's backing store, invalidation and the update rectangle, and the
// pel query of tests. See win_client.h.
#include "platform/win/internal/win_client.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_drag.h"
#include "platform/win/internal/win_mouse.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_window.h"

namespace {

PmPaint* currentPaint;

const QEvent::Type paintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());

// The full names of the local files of a drag, in its order; none when it
// holds anything else.
std::vector<QByteArray> LocalFiles(const QMimeData* data) {
  std::vector<QByteArray> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    files.push_back(QFile::encodeName(url.toLocalFile()));
  }
  return files;
}

MRESULT SendFileDrag(HWND hwnd, ULONG message, const std::vector<QByteArray>& files) {
  std::vector<const char*> names;
  for (const QByteArray& file : files) names.push_back(file.constData());
  return PmSendFileDrag(hwnd, message, names.data(), static_cast<int>(names.size()));
}

class ClientWidget : public QWidget {
 public:
  ClientWidget(bool sizeRedraw, QWidget* parent) : QWidget(parent) {
    // The procedure paints every pel, so Qt need not paint the frame beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without CS_SIZEREDRAW a change of size repaints only what it uncovered.
    setAttribute(Qt::WA_StaticContents, !sizeRedraw);
    // The procedure hears of the pointer's moves without a button held too.
    setMouseTracking(true);
    // The procedure says with DM_DRAGOVER whether it takes files.
    setAcceptDrops(true);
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

  // Has the procedure paint what waits, now. Qt paints only a window that
  // is on the screen; one not shown yet paints at its first expose.
  void PaintPending() {
    if (!PmWindowFromWidget(this) || !isVisible() || pending_.isEmpty()) return;
    repaint(LogicalArea(pending_));
  }

  // The pel the window shows (device pixels, rows from the top), from the
  // backing store, after what waits has been painted; -1 outside the window.
  LONG Pel(int x, int y) {
    PaintPending();
    if (x < 0 || y < 0 || x >= DeviceSize().width() || y >= DeviceSize().height()) return -1;
    if (shown_.isNull()) {
      // Qt's image of the window once it has been painted: the platform's
      // own, or at a scaled screen one over the same pels.
      QBackingStore* store = window()->backingStore();
      QPaintDevice* device = store ? store->paintDevice() : nullptr;
      if (device && device->devType() == QInternal::Image) shown_ = static_cast<QImage*>(device)->copy();
    }
    QPoint place = mapTo(window(), QPoint(0, 0)) * devicePixelRatioF() + QPoint(x, y);
    if (!shown_.valid(place)) return -1;
    return static_cast<LONG>(shown_.pixel(place) & 0xFFFFFF);
  }

 protected:
  // Whatever Qt asks to be shown is painted by the procedure, into the
  // window's backing store; what a window that went away uncovered Qt puts
  // back from that store without asking. The first time, before the
  // procedure has painted at all, the area shows the window's background at
  // once and the procedure paints it right after.
  void paintEvent(QPaintEvent* event) override {
    shown_ = QImage();
    QPainter painter(this);
    QRect area = DeviceArea(event->rect());
    if (!painted_) {
      painter.fillRect(event->rect(), palette().color(QPalette::Window));
      painted_ = true;
      Invalidate(area);
      return;
    }
    // The procedure paints at device pixels.
    qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setClipRect(area);
    if (area.contains(pending_)) pending_ = QRect();
    HWND hwnd = PmWindowFromWidget(this);
    if (!hwnd) return;
    PmPaint paint{hwnd, &painter, area, DeviceSize().width(), DeviceSize().height(), Resolution()};
    PmPaint* outer = currentPaint;
    currentPaint = &paint;
    WinSendMsg(hwnd, WM_PAINT, MPVOID, MPVOID);
    currentPaint = outer;
  }

  void resizeEvent(QResizeEvent* event) override {
    shown_ = QImage();
    // Qt repaints what the change needs (all of it, or with static
    // contents what it uncovered) once the procedure knows the new size.
    if (HWND hwnd = PmWindowFromWidget(this))
      WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(event->oldSize().width(), event->oldSize().height()),
                 MPFROM2SHORT(event->size().width(), event->size().height()));
  }

  // The pointer's buttons, moves, wheel and leaving as their messages; the
  // second button and the menu key ask for the context menu besides.
  void mousePressEvent(QMouseEvent* event) override { Button(event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { Button(event, false); }
  void mouseMoveEvent(QMouseEvent* event) override {
    PmSendPointerMessage(this, WM_MOUSEMOVE, event->position(), event->modifiers(), HT_NORMAL);
  }
  void wheelEvent(QWheelEvent* event) override {
    QPoint turn = event->angleDelta();
    int notches = turn.y() != 0 ? turn.y() : turn.x();
    PmSendPointerMessage(this, WM_MOUSEWHEEL, event->position(), event->modifiers(),
                         static_cast<SHORT>(std::clamp(notches, -32768, 32767)));
  }
  void leaveEvent(QEvent*) override {
    if (HWND hwnd = PmWindowFromWidget(this)) WinSendMsg(hwnd, WM_MOUSELEAVE, MPVOID, MPVOID);
  }
  // The second button's press asks for it itself (Button), the menu key
  // here.
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (event->reason() == QContextMenuEvent::Mouse) return;
    if (HWND hwnd = PmWindowFromWidget(this)) WinSendMsg(hwnd, WM_CONTEXTMENU, MPVOID, MPFROM2SHORT(FALSE, 0));
  }

  // Local files dragged over the window are offered to the procedure, which
  // takes them (DOR_DROP) or not; those it takes are dropped with DM_DROP.
  void dragEnterEvent(QDragEnterEvent* event) override {
    std::vector<QByteArray> files = LocalFiles(event->mimeData());
    HWND hwnd = PmWindowFromWidget(this);
    if (hwnd && !files.empty() && (reinterpret_cast<uintptr_t>(SendFileDrag(hwnd, DM_DRAGOVER, files)) & 0xFFFF) == DOR_DROP)
      event->acceptProposedAction();
  }
  void dropEvent(QDropEvent* event) override {
    std::vector<QByteArray> files = LocalFiles(event->mimeData());
    HWND hwnd = PmWindowFromWidget(this);
    if (!hwnd || files.empty()) return;
    event->acceptProposedAction();
    SendFileDrag(hwnd, DM_DROP, files);
  }

  // The client's look changes neither with the focus nor with the window's
  // activation, whatever the style does; Qt would repaint it for both.
  void focusInEvent(QFocusEvent*) override {}
  void focusOutEvent(QFocusEvent*) override {}

  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) return true;
    if (event->type() != paintRequest) return QWidget::event(event);
    scheduled_ = false;
    PaintPending();
    return true;
  }

 private:
  void Button(QMouseEvent* event, bool down) {
    ULONG msg = 0;
    if (event->button() == Qt::LeftButton) msg = down ? WM_BUTTON1DOWN : WM_BUTTON1UP;
    if (event->button() == Qt::RightButton) msg = down ? WM_BUTTON2DOWN : WM_BUTTON2UP;
    if (event->button() == Qt::MiddleButton) msg = down ? WM_BUTTON3DOWN : WM_BUTTON3UP;
    if (msg) PmSendPointerMessage(this, msg, event->position(), event->modifiers(), HT_NORMAL);
    if (msg == WM_BUTTON2DOWN) PmSendPointerMessage(this, WM_CONTEXTMENU, event->position(), event->modifiers(), TRUE);
  }

  // The paint request goes behind the events already waiting, so that what
  // a closed window uncovered is put back first.
  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QCoreApplication::postEvent(this, new QEvent(paintRequest), Qt::LowEventPriority);
  }

  // An area of device pixels as the logical pixels that cover it, and back.
  QRect LogicalArea(const QRect& device) const {
    qreal ratio = devicePixelRatioF();
    QPoint from(static_cast<int>(std::floor(device.left() / ratio)),
                static_cast<int>(std::floor(device.top() / ratio)));
    QPoint to(static_cast<int>(std::ceil((device.right() + 1) / ratio)) - 1,
              static_cast<int>(std::ceil((device.bottom() + 1) / ratio)) - 1);
    return QRect(from, to);
  }
  QRect DeviceArea(const QRect& logical) const {
    qreal ratio = devicePixelRatioF();
    QPoint from(qRound(logical.left() * ratio), qRound(logical.top() * ratio));
    QPoint to(qRound((logical.right() + 1) * ratio) - 1, qRound((logical.bottom() + 1) * ratio) - 1);
    return QRect(from, to).intersected(QRect(QPoint(0, 0), DeviceSize()));
  }

  QRect pending_;           // device pixels, rows from the top
  bool scheduled_ = false;  // a paint request is on its way
  bool painted_ = false;    // the window has been painted at least once
  QImage shown_;            // the backing store as last painted, for Pel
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

QWidget* PmCreateClientWidget(bool sizeRedraw, QWidget* parent) { return new ClientWidget(sizeRedraw, parent); }

bool PmClientSurface(const WindowRecord* record, LONG* width, LONG* height, LONG* dotsPerInch) {
  ClientWidget* client = ClientOf(record);
  if (!client) return false;
  QSize size = client->DeviceSize();
  if (width) *width = size.width();
  if (height) *height = size.height();
  if (dotsPerInch) *dotsPerInch = client->Resolution();
  return true;
}


PmPaint* PmCurrentPaint() { return currentPaint; }

int PmDropOnClient(HWND hwnd, const char* const* urls, int count) {
  ClientWidget* client = ClientOf(PmWindowRecord(hwnd));
  if (!client) return 0;
  QMimeData data;
  QList<QUrl> list;
  for (int i = 0; i < count; i++) list << QUrl(QString::fromLocal8Bit(urls[i]));
  data.setUrls(list);
  QPoint middle(client->width() / 2, client->height() / 2);
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QCoreApplication::sendEvent(client, &enter);
  if (!enter.isAccepted()) return 0;
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QCoreApplication::sendEvent(client, &drop);
  return drop.isAccepted() ? 1 : 0;
}

// A client window keeps the area until its procedure paints; any other
// window is repainted by Qt as it sees fit. Children are never left out,
// whatever fIncludeChildren says.
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || !record->widget) return FALSE;
    if (ClientWidget* client = ClientOf(record)) {
      QSize size = client->DeviceSize();
      client->Invalidate(prcl ? FromRectl(*prcl, size.height()) : QRect(QPoint(0, 0), size));
    } else {
      record->widget->update();
    }
    return TRUE;
  });
}

// What WinInvalidateRect marked on a client window and its procedure has
// not painted yet.
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prclUpdate) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    ClientWidget* client = ClientOf(PmWindowRecord(hwnd));
    QRect area = client ? client->Pending() : QRect();
    if (prclUpdate) *prclUpdate = ToRectl(area, client ? client->DeviceSize().height() : 0);
    return area.isEmpty() ? FALSE : TRUE;
  });
}

// A client window answers from the screen, after painting what waits; any
// other window is rendered as it paints now.
LONG PmQueryWindowPel(HWND hwnd, LONG x, LONG y) {
  return PmGuard<LONG>(-1, [&]() -> LONG {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || !record->widget) return -1;
    if (ClientWidget* client = ClientOf(record)) return client->Pel(x, client->DeviceSize().height() - 1 - y);
    QWidget* widget = record->widget;
    if (x < 0 || y < 0 || x >= widget->width() || y >= widget->height()) return -1;
    QImage image = widget->grab().toImage();
    LONG row = widget->height() - 1 - y;
    QPoint pel(x * image.width() / widget->width(), row * image.height() / widget->height());
    return static_cast<LONG>(image.pixel(pel) & 0xFFFFFF);
  });
}
