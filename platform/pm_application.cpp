// The process's Qt application object, created on first use, and the time of
// the latest input it has seen.
#include "platform/pm_application.h"

#include <QApplication>
#include <QInputEvent>

namespace {

ULONG lastInputTime;

// The application notes the time stamp of every key and mouse button event
// before anything else sees it.
class Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        if (ULONG time = static_cast<ULONG>(static_cast<QInputEvent*>(event)->timestamp())) lastInputTime = time;
        break;
      default:
        break;
    }
    return QApplication::notify(receiver, event);
  }
};

}  // namespace

QApplication* PmApplication() {
  if (QApplication* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  // Qt keeps references to argc and argv for the application's lifetime.
  static int argc = 1;
  static char name[] = "zeko";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new Application(argc, argv);
  return application;
}

ULONG PmLastInputTime() { return lastInputTime; }
