// The clipboard on Qt's: the formats gathered while it is open become one
// QMimeData at the close.
#include "platform/win/win_clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// What was put on the open clipboard; null while it is closed.
std::unique_ptr<QMimeData>& Gathered() {
  static std::unique_ptr<QMimeData> gathered;
  return gathered;
}
bool clipboardOpen = false;

}  // namespace

BOOL WinOpenClipbrd(HAB) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (clipboardOpen) return FALSE;
    PmApplication();
    Gathered() = std::make_unique<QMimeData>();
    clipboardOpen = true;
    return TRUE;
  });
}

BOOL WinEmptyClipbrd(HAB) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!clipboardOpen) return FALSE;
    Gathered() = std::make_unique<QMimeData>();
    return TRUE;
  });
}

BOOL PmSetClipbrdBytes(HAB, PCSZ pszFormat, const void* pData, ULONG cbData) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!clipboardOpen || !pszFormat || (!pData && cbData)) return FALSE;
    QByteArray bytes(static_cast<const char*>(pData), static_cast<qsizetype>(cbData));
    QString format = QString::fromUtf8(pszFormat);
    if (format == QStringLiteral("image/png")) {
      QImage image;
      if (image.loadFromData(bytes, "PNG")) Gathered()->setImageData(image);
    }
    Gathered()->setData(format, bytes);
    return TRUE;
  });
}

// The desktop takes the data over; the gathered record is its from then on.
BOOL WinCloseClipbrd(HAB) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!clipboardOpen) return FALSE;
    clipboardOpen = false;
    QGuiApplication::clipboard()->setMimeData(Gathered().release());
    return TRUE;
  });
}

ULONG PmQueryClipbrdBytes(HAB, PCSZ pszFormat, void* pBuffer, ULONG cbBuffer) {
  return PmGuard<ULONG>(0, [&]() -> ULONG {
    PmApplication();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !pszFormat) return 0;
    QByteArray bytes = data->data(QString::fromUtf8(pszFormat));
    if (pBuffer) memcpy(pBuffer, bytes.constData(), std::min<size_t>(cbBuffer, static_cast<size_t>(bytes.size())));
    return static_cast<ULONG>(bytes.size());
  });
}
