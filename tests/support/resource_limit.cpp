// Resource limits for failure tests.
#include "tests/support/resource_limit.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

ResourceLimit::ResourceLimit(int resource, rlim_t limit) : resource_(resource) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousAction_);
  if (getrlimit(resource, &previous_) != 0) throw std::runtime_error("getrlimit failed");
  struct rlimit reduced = previous_;
  reduced.rlim_cur = limit;
  if (setrlimit(resource, &reduced) != 0) throw std::runtime_error("setrlimit failed");
}

ResourceLimit::~ResourceLimit() {
  setrlimit(resource_, &previous_);
  sigaction(SIGXFSZ, &previousAction_, nullptr);
}

int ResourceLimit::LowestFreeDescriptor() {
  int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd;
}
