// Resource limits that make file operations fail on purpose, even for root:
// a file size limit (writes beyond it fail instead of raising SIGXFSZ) and a
// limit on open files. Both are put back when the object goes.
#pragma once

#include <sys/resource.h>

#include <csignal>

class ResourceLimit {
 public:
  // `resource` is RLIMIT_FSIZE or RLIMIT_NOFILE; the soft limit becomes `limit`.
  ResourceLimit(int resource, rlim_t limit);
  ~ResourceLimit();
  ResourceLimit(const ResourceLimit&) = delete;
  ResourceLimit& operator=(const ResourceLimit&) = delete;

  // The lowest file descriptor not in use now.
  static int LowestFreeDescriptor();

 private:
  int resource_;
  struct rlimit previous_;
  struct sigaction previousAction_;
};
