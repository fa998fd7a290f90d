// Staging streams and outputs in temporary files, over the table of file calls.
#include "platform/dos/dos_stage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/dos/dos_filecalls.h"

namespace {

// Copies everything from `from` to `to`; false on a failure, with errno set.
bool CopyAll(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t got = pmFileCalls.read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      ssize_t put = pmFileCalls.write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put == 0) errno = EIO;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Closes `fd` and keeps errno as it was.
void CloseKeepingError(int fd) {
  int error = errno;
  pmFileCalls.close(fd);
  errno = error;
}

}  // namespace

BOOL DosIsStream(PCSZ pszName) {
  struct stat status;
  return std::strcmp(pszName, "-") == 0 ||
         (stat(pszName, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)));
}

// A name of eight random letters and digits, made again while one exists.
APIRET DosCreateTempFile(PSZ pszName, ULONG cbName) {
  const char* folder = std::getenv("TMPDIR");
  if (!folder || !*folder) folder = "/tmp";
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; attempt++) {
    char suffix[9];
    for (int i = 0; i < 8; i++) suffix[i] = letters[random() % (sizeof letters - 1)];
    suffix[8] = '\0';
    int length = std::snprintf(pszName, cbName, "%s/zeko-%s", folder, suffix);
    if (length < 0 || static_cast<ULONG>(length) >= cbName) return ERROR_BUFFER_OVERFLOW;
    int fd = pmFileCalls.open(pszName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (pmFileCalls.close(fd) == 0) return NO_ERROR;
      int error = errno;
      pmFileCalls.unlink(pszName);
      errno = error;
      return ERROR_OPEN_FAILED;
    }
    if (errno != EEXIST) return ERROR_OPEN_FAILED;
  }
  return ERROR_OPEN_FAILED;
}

APIRET DosStageStream(PCSZ pszStream, PSZ pszStaged, ULONG cbStaged) {
  bool standardInput = std::strcmp(pszStream, "-") == 0;
  int stream = standardInput ? STDIN_FILENO : pmFileCalls.open(pszStream, O_RDONLY | O_CLOEXEC, 0);
  if (stream < 0) return ERROR_OPEN_FAILED;
  APIRET created = DosCreateTempFile(pszStaged, cbStaged);
  int file = created == NO_ERROR ? pmFileCalls.open(pszStaged, O_WRONLY | O_CLOEXEC, 0) : -1;
  if (file < 0) {
    if (created == NO_ERROR) {
      int error = errno;
      pmFileCalls.unlink(pszStaged);
      errno = error;
    }
    if (!standardInput) CloseKeepingError(stream);
    return created == NO_ERROR ? ERROR_OPEN_FAILED : created;
  }
  bool copied = CopyAll(stream, file);
  int error = errno;
  if (!standardInput) pmFileCalls.close(stream);
  if (pmFileCalls.close(file) != 0 && copied) {
    copied = false;
    error = errno;
  }
  if (copied) return NO_ERROR;
  pmFileCalls.unlink(pszStaged);
  errno = error;
  return ERROR_READ_FAULT;
}

APIRET DosCopyFileTo(PCSZ pszName, HFILE hfTo) {
  int file = pmFileCalls.open(pszName, O_RDONLY | O_CLOEXEC, 0);
  if (file < 0) return ERROR_OPEN_FAILED;
  bool copied = CopyAll(file, static_cast<int>(hfTo));
  if (copied) {
    pmFileCalls.close(file);
    return NO_ERROR;
  }
  CloseKeepingError(file);
  return ERROR_READ_FAULT;
}

APIRET DosDelete(PCSZ pszName) { return pmFileCalls.unlink(pszName) == 0 ? NO_ERROR : ERROR_FILE_NOT_FOUND; }
