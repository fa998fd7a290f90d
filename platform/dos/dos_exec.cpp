// The control program's program start, DosExecPgm, over posix_spawn. The
// program runs directly, never through a shell; a synchronous start keeps
// the Qt event loop turning, without user input, until the program ends.
#include "platform/dos/dos_exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/pm/internal/pm_guard.h"

extern char** environ;

namespace {

// The platform's own stand-in for the system editor.
const char editorName[] = "E.EXE";
const char ownEditorProgram[] = "zeko-edit";

// A regular file that may be run.
bool IsProgram(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program `name` in one of PATH's folders. Relative folders (and empty
// entries, which mean the current one) are passed over, so that a data
// folder cannot slip a program of its own into the start.
bool FindOnPath(const char* name, std::string* found) {
  const char* path = getenv("PATH");
  if (path == nullptr) return false;
  for (const char* entry = path;;) {
    const char* end = strchrnul(entry, ':');
    if (end > entry && entry[0] == '/') {
      std::string candidate(entry, end);
      candidate += '/';
      candidate += name;
      if (IsProgram(candidate)) {
        *found = candidate;
        return true;
      }
    }
    if (*end == '\0') return false;
    entry = end + 1;
  }
}

// The platform's editor beside the running program, else in the program's
// installed helper folder (the same relative to the program wherever it is
// installed), else on PATH.
bool FindOwnEditor(std::string* found) {
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    if (char* slash = strrchr(self, '/')) {
      std::string folder(self, slash + 1);
      for (const std::string& candidate : {folder + ownEditorProgram,
                                           folder + ZEKO_HELPERS_FROM_PROGRAM "/" + ownEditorProgram}) {
        if (IsProgram(candidate)) {
          *found = candidate;
          return true;
        }
      }
    }
  }
  return FindOnPath(ownEditorProgram, found);
}

APIRET ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_BAD_EXE_FORMAT;
  }
}

// Waits for the child's end. With an application running, the wait is a
// nested event loop that keeps painting and timers going but holds user
// input back, checking every few milliseconds whether the child has ended.
int WaitForChild(pid_t pid) {
  int status = 0;
  if (QCoreApplication::instance() != nullptr) {
    QEventLoop loop;
    QTimer poll;
    bool ended = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid || (done < 0 && errno != EINTR)) {
        ended = true;
        loop.quit();
      }
    });
    poll.start(20);
    while (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return status;
  }
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Finds and starts the program; the caller has checked the arguments.
APIRET StartProgram(ULONG execFlag, PCSZ pArg, RESULTCODES* pRes, PCSZ pName) {
  std::string program;
  APIRET failure = NO_ERROR;
  if (!FindOnPath(pName, &program) && !(strcmp(pName, editorName) == 0 && FindOwnEditor(&program)))
    failure = ERROR_FILE_NOT_FOUND;

  if (failure == NO_ERROR) {
    // The block's first string is the program's own name, its second the
    // one argument.
    const char* ownName = pArg != nullptr ? pArg : pName;
    const char* argument = pArg != nullptr ? pArg + strlen(pArg) + 1 : "";
    char* argv[3] = {const_cast<char*>(ownName), const_cast<char*>(argument), nullptr};
    if (argument[0] == '\0') argv[1] = nullptr;

    // The program starts with default signal handling and nothing blocked,
    // whatever this process has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid;
    int error = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      failure = ErrorFromErrno(error);
    } else if (execFlag == EXEC_ASYNC) {
      pRes->codeTerminate = (ULONG)pid;
      pRes->codeResult = 0;
      // Nobody waits for an asynchronous program; a thread of its own
      // collects its end so that it leaves no zombie behind. Should no
      // thread be had, the program still runs; only its end stays
      // uncollected until this process ends.
      try {
        std::thread([pid] {
          while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
          }
        }).detach();
      } catch (const std::system_error&) {
      }
    } else {
      int status = WaitForChild(pid);
      bool signalled = WIFSIGNALED(status);
      pRes->codeTerminate = signalled ? TC_KILLPROCESS : TC_EXIT;
      pRes->codeResult = signalled ? (ULONG)WTERMSIG(status) : (ULONG)WEXITSTATUS(status);
    }
  }

  return failure;
}

}  // namespace

// Starts a program, synchronously or not. Leaves out: an environment block
// of its own, sessions, and results kept for a later wait.
APIRET DosExecPgm(PSZ pObjname, LONG cbObjname, ULONG execFlag, PCSZ pArg, PCSZ pEnv, RESULTCODES* pRes,
                  PCSZ pName) {
  if (pObjname != nullptr && cbObjname > 0) pObjname[0] = '\0';
  if (pName == nullptr || pRes == nullptr || pEnv != nullptr || (execFlag != EXEC_SYNC && execFlag != EXEC_ASYNC))
    return ERROR_INVALID_PARAMETER;
  APIRET failure =
      PmGuard<APIRET>(ERROR_NOT_ENOUGH_MEMORY, [&] { return StartProgram(execFlag, pArg, pRes, pName); });
  if (failure != NO_ERROR && pObjname != nullptr && cbObjname > 0) {
    strncpy(pObjname, pName, (size_t)cbObjname - 1);
    pObjname[cbObjname - 1] = '\0';
  }
  return failure;
}
