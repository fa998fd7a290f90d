// The process's Qt application object, created on first use on the
// platform the run asks for, the time of the latest input it has seen, and
// the process-wide settings every run of the program needs.
#include "platform/pm/internal/pm_application.h"

#include <QApplication>
#include <QInputEvent>
#include <clocale>
#include <csignal>

#include "platform/pm/internal/pm_headless.h"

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

void PmSetUpProcess() {
  // A write beyond the file-size limit (ulimit -f) is one more failed write,
  // reported as such, instead of a signal that ends the program in the
  // middle of a save.
  signal(SIGXFSZ, SIG_IGN);
}

QApplication* PmApplication() {
  if (QApplication* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  PmSetUpProcess();
  // Qt keeps references to argc and argv for the application's lifetime.
  static char name[] = "zeko";
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* argv[] = {name, platformOption, offscreen, nullptr};
  static int argc = PmHeadless() ? 3 : 1;
  if (!PmHeadless()) argv[1] = nullptr;
  static QApplication* application = [] {
    QApplication* created = new Application(argc, argv);
    // Qt has just set the process locale from the environment. Numbers are
    // written and read one way in every locale, with a decimal point, as the
    // data files write them: the C library's number formatting and reading
    // (printf, strtod and the like) stay in the "C" locale. Qt's own
    // QString::number and the C++ streams do not follow this setting; they
    // use the C locale already.
    setlocale(LC_NUMERIC, "C");
    return created;
  }();
  return application;
}

ULONG PmLastInputTime() { return lastInputTime; }
