// DosRunInChild over fork, a pipe for the record and waitpid.
#include "platform/dos/dos_child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThreadPool>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/pm/internal/pm_guard.h"

namespace {

// The child's end of the pipe, and the terminate handler before its own.
int recordFd = -1;
std::terminate_handler previousTerminate = nullptr;

// The record is smaller than PIPE_BUF, so the pipe takes it in one write.
void SendRecord(const CHILDRECORD& record) {
  while (write(recordFd, &record, sizeof record) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void EndWithoutMemory() {
  SendRecord(CHILDRECORD{CHILD_NO_MEMORY, 0, 0, ENOMEM, 0});
  _exit(EXIT_FAILURE);
}

// A std::bad_alloc in flight ends the child as out of memory; anything else
// goes to the handler before, which tells it and aborts. Rethrowing the
// exception being handled allocates nothing.
void Terminate() {
  if (std::current_exception()) {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      EndWithoutMemory();
    } catch (...) {
    }
  }
  if (previousTerminate) previousTerminate();
  std::abort();
}

// An exception that leaves the procedure ends the child here.
[[noreturn]] void RunChild(PFNCHILD procedure, PVOID argument) noexcept {
  previousTerminate = std::set_terminate(Terminate);
  CHILDRECORD record{CHILD_RETURNED, 0, 0, 0, 0};
  record.result = procedure(argument, &record);
  record.ended = CHILD_RETURNED;
  SendRecord(record);
  _exit(EXIT_SUCCESS);
}

// The signals that stop a run: while a child runs they are caught, and the
// first one that came is kept here.
const int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t stoppedBy = 0;

void NoteStop(int signal) {
  if (!stoppedBy) stoppedBy = signal;
}

// The stop signals caught and blocked for the run (their old handlers and
// mask kept in `saved`, `mask`), and given back.
void CatchStopSignals(struct sigaction saved[3], sigset_t* mask) {
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal : stopSignals) sigaddset(&stops, signal);
  sigprocmask(SIG_BLOCK, &stops, mask);
  stoppedBy = 0;
  struct sigaction caught {};
  caught.sa_handler = NoteStop;
  sigemptyset(&caught.sa_mask);
  for (int i = 0; i < 3; i++) sigaction(stopSignals[i], &caught, &saved[i]);
}

void ReleaseStopSignals(const struct sigaction saved[3], const sigset_t* mask) {
  for (int i = 0; i < 3; i++) sigaction(stopSignals[i], &saved[i], nullptr);
  sigprocmask(SIG_SETMASK, mask, nullptr);
}

// In the child: the stop signals as the system has them, and an end with
// the parent, however the parent ends.
void FollowParent(pid_t parent, const sigset_t* mask) {
  for (int signal : stopSignals) std::signal(signal, SIG_DFL);
  sigprocmask(SIG_SETMASK, mask, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the request took effect.
  if (getppid() != parent) _exit(EXIT_FAILURE);
}

// Reads the child's record until it is whole or the pipe ends, waiting with
// the stop signals let through; true when it is whole. A stop signal ends
// the wait at once.
bool ReceiveRecord(int fd, CHILDRECORD* record, const sigset_t* mask) {
  char* into = reinterpret_cast<char*>(record);
  size_t received = 0;
  while (received < sizeof *record) {
    pollfd pipeEnd{fd, POLLIN, 0};
    int ready = ppoll(&pipeEnd, 1, nullptr, mask);
    if (stoppedBy) return false;
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    ssize_t length = read(fd, into + received, sizeof *record - received);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) return false;
    received += static_cast<size_t>(length);
  }
  return true;
}

}  // namespace

int DosRunInChild(PFNCHILD procedure, PVOID argument, CHILDRECORD* record) {
  *record = CHILDRECORD{CHILD_FAILED, 0, 0, 0, 0};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    record->error = errno;
    return 0;
  }
  // Output still in a buffer goes out once, from here: the child never
  // flushes its copy.
  std::fflush(nullptr);
  // Qt's pool threads wait between tasks; a child's copy of the pool would
  // hand work to threads it does not have. They are joined first, and the
  // pool starts new ones when it has work again.
  PmGuard(false, [] { return QThreadPool::globalInstance()->waitForDone(); });
  struct sigaction saved[3];
  sigset_t mask;
  CatchStopSignals(saved, &mask);
  pid_t parent = getpid();
  pid_t child = fork();
  if (child == 0) {
    FollowParent(parent, &mask);
    close(ends[0]);
    recordFd = ends[1];
    RunChild(procedure, argument);
  }
  int forkError = errno;
  close(ends[1]);
  CHILDRECORD received{};
  bool whole = child > 0 && ReceiveRecord(ends[0], &received, &mask);
  close(ends[0]);
  if (child > 0 && stoppedBy) kill(child, SIGKILL);
  int status = 0;
  pid_t waited = child;
  while (child > 0 && (waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  int waitError = errno;
  int stop = stoppedBy;
  ReleaseStopSignals(saved, &mask);
  if (stop) {
    *record = CHILDRECORD{CHILD_STOPPED, 0, 0, 0, stop};
    return 0;
  }
  if (child < 0) {
    record->error = forkError;
    return 0;
  }
  if (waited != child) {
    record->error = waitError;
    return 0;
  }
  if (WIFSIGNALED(status)) {
    record->signal = WTERMSIG(status);
    return 0;
  }
  // A record counts only as the child sent it: a whole one, of an end it
  // tells, and a returned procedure's only with the child's own exit.
  bool returned = received.ended == CHILD_RETURNED && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
  if (!whole || !(returned || received.ended == CHILD_NO_MEMORY)) return 0;
  *record = received;
  return returned && received.result != 0;
}

void DosExitBySignal(LONG signal) {
  std::signal(static_cast<int>(signal), SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, static_cast<int>(signal));
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(static_cast<int>(signal));
  _exit(128 + static_cast<int>(signal));
}
