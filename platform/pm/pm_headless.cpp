// Running without a display: the choice of Qt's offscreen platform for the
// command-line mode, and standard error kept for the program's own messages.
#include "platform/pm/pm_headless.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "platform/pm/internal/pm_headless.h"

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

bool PmHeadless() { return headless; }
