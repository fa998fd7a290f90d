// The process's Qt application object, created on first use.
#include "platform/pm_application.h"

#include <QApplication>

QApplication* PmApplication() {
  if (QApplication* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
  // Qt keeps references to argc and argv for the application's lifetime.
  static int argc = 1;
  static char name[] = "zeko";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return application;
}
