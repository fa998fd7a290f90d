// The modal run of a window: shown application-modal, handed to the test
// hook, and a nested loop over Qt's events and the posted messages until it
// is ended; what it covered is put back before its caller goes on.
#include "platform/win/win_modal.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QPointer>
#include <malloc.h>

#include <vector>

#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/win_window.h"

namespace {

PFNMODALHOOK modalHook;
std::vector<HWND> modalStack;

}  // namespace

PFNMODALHOOK PmSetModalHook(PFNMODALHOOK pfnHook) {
  PFNMODALHOOK previous = modalHook;
  modalHook = pfnHook;
  return previous;
}

ULONG PmRunModal(HWND hwnd, ULONG kind) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget) return 0;
  record->modalRunning = true;
  record->modalEnded = false;
  QWidget* widget = record->widget;
  widget->setWindowModality(Qt::ApplicationModal);
  widget->show();
  widget->raise();
  widget->activateWindow();
  // The focus shows from the start, in the style's way (a focus rectangle
  // or frame), not only once a key has moved it.
  widget->setAttribute(Qt::WA_KeyboardFocusChange);
  modalStack.push_back(hwnd);
  if (modalHook) modalHook(hwnd, kind);
  while ((record = PmWindowRecord(hwnd)) && !record->modalEnded) {
    if (!PmDispatchOnePosted()) PmWaitForEvents();
  }
  std::erase(modalStack, hwnd);
  if (!record) return 0;
  record->modalRunning = false;
  // A popup the window left open (the file dialog's completion list) would
  // make Qt ignore the activation that the window manager gives back to the
  // owner, and every later key would be lost.
  for (QWidget* popup : QApplication::topLevelWidgets())
    if (popup->windowType() == Qt::Popup && popup->isVisible()) popup->hide();
  if (record->widget) {
    record->widget->hide();
    // What the window covered is put back at once, from the backing stores
    // of the windows beneath, and reaches the screen before the command that
    // ran it goes on (a file is loaded, a chart drawn).
    for (QWidget* window : QApplication::topLevelWidgets())
      if (QBackingStore* store = window->isVisible() ? window->backingStore() : nullptr)
        store->flush(QRect(QPoint(0, 0), window->size()), window->windowHandle());
    QGuiApplication::sync();
  }
  if (WindowRecord* owner = PmWindowRecord(record->owner); owner && owner->widget) PmActivate(owner->widget);
  return record->modalResult;
}

bool PmEndModal(HWND hwnd, ULONG result) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->modalRunning) return false;
  record->modalEnded = true;
  record->modalResult = result;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
  return true;
}

void PmDestroyDialogWindow(HWND hwnd) {
  WindowRecord* record = PmWindowRecord(hwnd);
  QPointer<QWidget> dialog(record && record->ownsWidget ? record->widget : nullptr);
  WinDestroyWindow(hwnd);
  delete dialog.data();
  malloc_trim(0);
}

HWND PmTopModalWindow() { return modalStack.empty() ? 0 : modalStack.back(); }
