// The table of file-system calls, filled with the system's own.
#include "platform/dos/dos_filecalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// open is variadic; the table takes the mode always.
int SystemOpen(const char* name, int flags, mode_t mode) { return open(name, flags, mode); }

}  // namespace

const PmFileCalls pmSystemFileCalls = {SystemOpen, read, pread, write, lseek, fsync, fchmod, fchown, linkat, rename, unlink, close};

PmFileCalls pmFileCalls = pmSystemFileCalls;
