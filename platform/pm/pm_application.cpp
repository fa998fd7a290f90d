// The process's Qt application object, created on first use on the
// platform the run asks for, the time of the latest input it has seen, and
// the process-wide settings every run of the program needs.
#include "platform/pm/internal/pm_application.h"

#include <QApplication>
#include <QInputEvent>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/pm/internal/pm_headless.h"
#include "platform/pm/pm_error.h"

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

// The descriptors a window run needs free at its start: the display
// connection, the event loop's wake-ups, the plugins and fonts Qt opens, and
// the files, dialogs and editor of the run.
constexpr int windowDescriptors = 16;

// Whether that many descriptors can be opened now; errno tells why not.
bool WindowDescriptorsFree() {
  int opened[windowDescriptors];
  int made = 0;
  while (made < windowDescriptors && (opened[made] = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0) made++;
  int error = errno;
  for (int i = 0; i < made; i++) close(opened[i]);
  errno = error;
  return made == windowDescriptors;
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// Qt ends the process when its window platform does not start (no display
// it can open, a plugin that does not load for want of memory or
// descriptors). While the application object is made, such an end is told
// in one line of the program's own, without Qt's notes, and the program
// exits with status 1.
void TellStartFailure(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  const char* display = std::getenv("DISPLAY");
  xcb_connection_t* connection = display ? xcb_connect(display, nullptr) : nullptr;
  bool reached = connection && !xcb_connection_has_error(connection);
  if (connection) xcb_disconnect(connection);
  if (display && !reached)
    std::fprintf(stderr, "zeko: cannot open the window: the display %s cannot be reached\n", display);
  else
    std::fprintf(stderr, "zeko: cannot open the window: the window system cannot be set up\n");
  std::_Exit(1);
}

}  // namespace

BOOL PmCheckWindowSystem() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((!platform || !*platform || std::strcmp(platform, "xcb") == 0) && !Named("DISPLAY") &&
      !Named("WAYLAND_DISPLAY")) {
    PmSetLastError(PMERR_NO_DISPLAY);
    return FALSE;
  }
  if (!WindowDescriptorsFree()) {
    PmSetLastError(errno == ENOMEM ? PMERR_NO_MEMORY : PMERR_NO_FILE_HANDLES);
    return FALSE;
  }
  return TRUE;
}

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
  QtMessageHandler previous = PmHeadless() ? nullptr : qInstallMessageHandler(TellStartFailure);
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
  if (!PmHeadless()) qInstallMessageHandler(previous);
  return application;
}

ULONG PmLastInputTime() { return lastInputTime; }
