// Staging streams and outputs in temporary files, over the table of file calls.
#include "platform/dos/dos_stage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>

#include "platform/dos/dos_filecalls.h"

namespace {

// Writes all `length` bytes to `to`; false on a failure, with errno set.
bool WriteAll(int to, const char* bytes, size_t length) {
  for (size_t done = 0; done < length;) {
    ssize_t put = pmFileCalls.write(to, bytes + done, length - done);
    if (put < 0 && errno == EINTR) continue;
    if (put == 0) errno = EIO;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// What a copy may find in what it copies.
enum class Copied { all, failed, notText };

// Copies everything from `from` to `to`. With `head`, a text: a zero byte
// ends the copy, and so does a head (the first CBSTAGEHEAD bytes, collected
// in `head`) that it does not take. Copied::failed with errno set when a
// read or a write fails.
Copied CopyAll(int from, int to, PFNSTAGEHEAD takesHead, char* head) {
  char buffer[65536];
  size_t headLength = 0;
  bool headTaken = takesHead == nullptr;
  for (;;) {
    ssize_t got = pmFileCalls.read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Copied::failed;
    size_t length = static_cast<size_t>(got);
    if (takesHead && std::memchr(buffer, '\0', length)) return Copied::notText;
    if (!headTaken) {
      size_t taken = std::min(length, static_cast<size_t>(CBSTAGEHEAD) - headLength);
      std::memcpy(head + headLength, buffer, taken);
      headLength += taken;
      if (headLength == CBSTAGEHEAD || got == 0) {
        if (!takesHead(head, static_cast<ULONG>(headLength))) return Copied::notText;
        headTaken = true;
      }
    }
    if (got == 0) return Copied::all;
    if (!WriteAll(to, buffer, length)) return Copied::failed;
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

APIRET DosStageStream(PCSZ pszStream, PSZ pszStaged, ULONG cbStaged, PFNSTAGEHEAD pfnHead) {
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
  std::unique_ptr<char[]> head(new (std::nothrow) char[CBSTAGEHEAD]);
  Copied copied = head ? CopyAll(stream, file, pfnHead, head.get()) : Copied::failed;
  int error = head ? errno : ENOMEM;
  if (!standardInput) pmFileCalls.close(stream);
  if (pmFileCalls.close(file) != 0 && copied == Copied::all) {
    copied = Copied::failed;
    error = errno;
  }
  if (copied == Copied::all) return NO_ERROR;
  pmFileCalls.unlink(pszStaged);
  errno = error;
  return copied == Copied::notText ? ERROR_INVALID_DATA : ERROR_READ_FAULT;
}

APIRET DosCopyFileTo(PCSZ pszName, HFILE hfTo) {
  int file = pmFileCalls.open(pszName, O_RDONLY | O_CLOEXEC, 0);
  if (file < 0) return ERROR_OPEN_FAILED;
  bool copied = CopyAll(file, static_cast<int>(hfTo), nullptr, nullptr) == Copied::all;
  if (copied) {
    pmFileCalls.close(file);
    return NO_ERROR;
  }
  CloseKeepingError(file);
  return ERROR_READ_FAULT;
}

APIRET DosDelete(PCSZ pszName) { return pmFileCalls.unlink(pszName) == 0 ? NO_ERROR : ERROR_FILE_NOT_FOUND; }
