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
#include <vector>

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

// The signals that stop a run: while children run they are caught, and the
// first one that came is kept here.
const int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile sig_atomic_t stoppedBy = 0;

void NoteStop(int signal) {
  if (!stoppedBy) stoppedBy = signal;
}

// The stop signals as a run catches them: blocked but while it waits, with
// the handlers and the mask they had before.
struct StopSignals {
  struct sigaction saved[3];
  sigset_t mask;  // the mask before, which lets them through
};

void CatchStopSignals(StopSignals* stops) {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : stopSignals) sigaddset(&blocked, signal);
  sigprocmask(SIG_BLOCK, &blocked, &stops->mask);
  stoppedBy = 0;
  struct sigaction caught {};
  caught.sa_handler = NoteStop;
  sigemptyset(&caught.sa_mask);
  for (int i = 0; i < 3; i++) sigaction(stopSignals[i], &caught, &stops->saved[i]);
}

void ReleaseStopSignals(const StopSignals& stops) {
  for (int i = 0; i < 3; i++) sigaction(stopSignals[i], &stops.saved[i], nullptr);
  sigprocmask(SIG_SETMASK, &stops.mask, nullptr);
}

// In the child: the stop signals as the system has them, and an end with
// the parent, however the parent ends.
void FollowParent(pid_t parent, const StopSignals& stops) {
  for (int signal : stopSignals) std::signal(signal, SIG_DFL);
  sigprocmask(SIG_SETMASK, &stops.mask, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the request took effect.
  if (getppid() != parent) _exit(EXIT_FAILURE);
}

// Reads the child's record until it is whole or the pipe ends, waiting with
// the stop signals let through; true when it is whole. A stop signal ends
// the wait at once.
bool ReceiveRecord(int fd, CHILDRECORD* record, const StopSignals& stops) {
  char* into = reinterpret_cast<char*>(record);
  size_t received = 0;
  while (received < sizeof *record) {
    if (stoppedBy) return false;
    pollfd pipeEnd{fd, POLLIN, 0};
    int ready = ppoll(&pipeEnd, 1, nullptr, &stops.mask);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return false;
    ssize_t length = read(fd, into + received, sizeof *record - received);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) return false;
    received += static_cast<size_t>(length);
  }
  return true;
}

// Output still in a buffer goes out once, from here: the child never
// flushes its copy. Qt's pool threads wait between tasks; a child's copy of
// the pool would hand work to threads it does not have. They are joined
// first, and the pool starts new ones when it has work again.
void PrepareFork() {
  std::fflush(nullptr);
  PmGuard(false, [] { return QThreadPool::globalInstance()->waitForDone(); });
}

// A child that runs: its process and the parent's end of its record's pipe.
struct RunningChild {
  pid_t pid = -1;
  int fd = -1;
};

// Starts procedure(argument) in a child; false, with the record telling
// why, when none could be started.
bool StartChild(PFNCHILD procedure, PVOID argument, const StopSignals& stops, RunningChild* running,
                CHILDRECORD* record) {
  *record = CHILDRECORD{CHILD_FAILED, 0, 0, 0, 0};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    record->error = errno;
    return false;
  }
  pid_t parent = getpid();
  pid_t child = fork();
  if (child == 0) {
    FollowParent(parent, stops);
    close(ends[0]);
    recordFd = ends[1];
    RunChild(procedure, argument);
  }
  int forkError = errno;
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    record->error = forkError;
    return false;
  }
  running->pid = child;
  running->fd = ends[0];
  return true;
}

// Reads the record of a started child and waits for its end, as
// DosRunInChild tells it; after a stop signal the child is killed first.
int FinishChild(const RunningChild& running, const StopSignals& stops, CHILDRECORD* record) {
  pid_t child = running.pid;
  CHILDRECORD received{};
  bool whole = ReceiveRecord(running.fd, &received, stops);
  close(running.fd);
  if (stoppedBy) kill(child, SIGKILL);
  int status = 0;
  pid_t waited;
  while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (stoppedBy) {
    *record = CHILDRECORD{CHILD_STOPPED, 0, 0, 0, stoppedBy};
    return 0;
  }
  if (waited != child) {
    record->error = errno;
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

}  // namespace

int DosRunInChild(PFNCHILD procedure, PVOID argument, CHILDRECORD* record) {
  PrepareFork();
  StopSignals stops;
  CatchStopSignals(&stops);
  RunningChild running;
  int result = StartChild(procedure, argument, stops, &running, record) ? FinishChild(running, stops, record) : 0;
  ReleaseStopSignals(stops);
  return result;
}

// A child is finished as soon as its pipe has its record or ends, so that
// a slow one does not hold back the start of the next. A stop signal kills
// the children that run and starts no more.
int DosRunInChildren(PFNCHILD procedure, PVOID* arguments, ULONG count, ULONG concurrent, CHILDRECORD* records) {
  if (concurrent < 1) concurrent = 1;
  PrepareFork();
  StopSignals stops;
  CatchStopSignals(&stops);
  std::vector<RunningChild> running(count);
  std::vector<pollfd> waiting;
  std::vector<ULONG> waitingIndex;
  int all = 1;
  ULONG started = 0, finished = 0;
  while (finished < count && !stoppedBy) {
    while (started < count && started - finished < concurrent) {
      if (!StartChild(procedure, arguments[started], stops, &running[started], &records[started])) {
        all = 0;
        finished++;
      }
      started++;
    }
    waiting.clear();
    waitingIndex.clear();
    for (ULONG i = 0; i < started; i++)
      if (running[i].fd >= 0) {
        waiting.push_back(pollfd{running[i].fd, POLLIN, 0});
        waitingIndex.push_back(i);
      }
    if (waiting.empty()) continue;
    if (ppoll(waiting.data(), waiting.size(), nullptr, &stops.mask) < 0) {
      if (errno == EINTR) continue;
      // Without poll, the oldest child is waited for.
      waiting.resize(1);
      waiting[0].revents = POLLIN;
    }
    for (size_t w = 0; w < waiting.size(); w++) {
      if (!waiting[w].revents) continue;
      ULONG i = waitingIndex[w];
      if (!FinishChild(running[i], stops, &records[i])) all = 0;
      running[i].fd = -1;
      finished++;
    }
  }
  if (stoppedBy) {
    for (ULONG i = 0; i < count; i++)
      if (i >= started) records[i] = CHILDRECORD{CHILD_STOPPED, 0, 0, 0, stoppedBy};
      else if (running[i].fd >= 0) FinishChild(running[i], stops, &records[i]);
    all = 0;
  }
  ReleaseStopSignals(stops);
  return all;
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
