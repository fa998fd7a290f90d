// The process's Qt application object, created on first use, and the
// process-wide settings every run of the program needs.
#include "platform/pm_application.h"

#include <QApplication>

#include <csignal>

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
  static int argc = 1;
  static char name[] = "zeko";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return application;
}
