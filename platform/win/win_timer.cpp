// Window timers over QTimer, each a child of the window's widget (or of the
// application for a window without one), so that it ends with the window.
#include "platform/win/win_timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <map>
#include <utility>

#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/win_window.h"

namespace {

std::map<std::pair<HWND, ULONG>, QPointer<QTimer>> timers;

}  // namespace

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  return PmGuard<ULONG>(0, [&]() -> ULONG {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || idTimer == 0) return 0;
    QPointer<QTimer>& timer = timers[{hwnd, idTimer}];
    if (!timer) {
      QObject* parent = record->widget ? static_cast<QObject*>(record->widget.data()) : QCoreApplication::instance();
      timer = new QTimer(parent);
      QObject::connect(timer, &QTimer::timeout, [hwnd, idTimer] {
        if (PmWindowRecord(hwnd)) WinSendMsg(hwnd, WM_TIMER, MPFROMSHORT(idTimer), MPVOID);
      });
    }
    timer->start(static_cast<int>(dtTimeout));
    return idTimer;
  });
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
  auto found = timers.find({hwnd, idTimer});
  if (found == timers.end()) return FALSE;
  bool had = !found->second.isNull() && found->second->isActive();
  if (found->second) found->second->deleteLater();
  timers.erase(found);
  return had ? TRUE : FALSE;
}
