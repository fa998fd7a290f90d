// The system calls behind the platform's file services (the safe replace and
// the reading of files), gathered in one table that every one of them
// calls through. Tests put a failing call in place of any one entry to prove
// that each failure leaves the files as they were.
#pragma once

#include <sys/types.h>

struct PmFileCalls {
  int (*open)(const char* name, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* data, size_t length);
  ssize_t (*pread)(int fd, void* data, size_t length, off_t offset);
  ssize_t (*write)(int fd, const void* data, size_t length);
  off_t (*lseek)(int fd, off_t offset, int whence);
  int (*fsync)(int fd);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* name);
  int (*close)(int fd);
};

// The table in use; it starts out as the system's own calls.
extern PmFileCalls pmFileCalls;

// The system's own calls, for putting the table back.
extern const PmFileCalls pmSystemFileCalls;
