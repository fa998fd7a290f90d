// The process's Qt application object, created on first use, the time of
// the latest input it has seen, the process-wide settings every run of the
// program needs, and the choice of the offscreen platform for headless runs.
#include "platform/pm/internal/pm_application.h"

#include <QApplication>
#include <QInputEvent>
#include <csignal>
#include <cstdio>

#include "platform/pm/pm_headless.h"

namespace {

bool headless = false;

// A headless run's standard error carries the program's own messages, which
// scripts read: Qt's notes about the environment (a missing runtime folder
// and the like) stay out of it; its critical and fatal errors do not.
void KeepQtNotesOut(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

// The platform is named on the application's own command line rather than
// in QT_QPA_PLATFORM, so that an editor started later still finds the
// display.
void PmUseHeadlessPlatform() {
  headless = true;
  qInstallMessageHandler(KeepQtNotesOut);
}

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
  static int argc = headless ? 3 : 1;
  if (!headless) argv[1] = nullptr;
  static QApplication* application = new Application(argc, argv);
  return application;
}

ULONG PmLastInputTime() { return lastInputTime; }
