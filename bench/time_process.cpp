// Runs one program on the given processors and writes how long it ran and
// its peak memory, so that a whole-process figure counts that program alone
// (no shell, no affinity tool in between):
//   time_process <cores> <figures> <program> [arguments...]
// cores is a list such as 0, 0-3 or 0,2,4-7; figures the file that gets one
// line "<seconds> <kilobytes>": the time from the start of the program to
// its end, on the monotonic clock, and its maximum resident set. The exit
// status is the program's, 128 plus the signal that ended it, or 127 when
// it could not be started.
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {

// Reads the list of processors into `cores`; false when it is not one.
bool ParseCores(const char* text, cpu_set_t* cores) {
  CPU_ZERO(cores);
  const char* at = text;
  while (*at) {
    char* end;
    long first = strtol(at, &end, 10), last = first;
    if (end == at || first < 0) return false;
    if (*end == '-') {
      at = end + 1;
      last = strtol(at, &end, 10);
      if (end == at || last < first) return false;
    }
    if (last >= CPU_SETSIZE) return false;
    for (long core = first; core <= last; core++) CPU_SET(core, cores);
    if (*end == ',') end++;
    else if (*end) return false;
    at = end;
  }
  return CPU_COUNT(cores) > 0;
}

double Now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  cpu_set_t cores;
  if (argc < 4 || !ParseCores(argv[1], &cores)) {
    fprintf(stderr, "usage: time_process <cores> <figures> <program> [arguments...]\n");
    return 2;
  }
  if (sched_setaffinity(0, sizeof cores, &cores) != 0) {
    perror("time_process: sched_setaffinity");
    return 2;
  }
  FILE* figures = fopen(argv[2], "w");
  if (!figures) {
    perror(argv[2]);
    return 2;
  }
  double start = Now();
  pid_t child;
  if (posix_spawnp(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
    perror(argv[3]);
    fclose(figures);
    return 127;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    perror("time_process: wait4");
    fclose(figures);
    return 2;
  }
  double seconds = Now() - start;
  fprintf(figures, "%.4f %ld\n", seconds, usage.ru_maxrss);
  if (fclose(figures) != 0) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
