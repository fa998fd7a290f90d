// Reading files over the table of file calls.
#include "platform/dos/dos_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/dos/dos_filecalls.h"

// Opens read-only, non-blocking (so that a pipe cannot wait for a writer),
// and keeps the file only when it is a regular file. Leaves out: sharing
// modes and the other open actions.
APIRET DosOpenRead(PCSZ pszFileName, HFILE* phf, uint64_t* pcbFile) {
  if (pszFileName == nullptr || phf == nullptr || pcbFile == nullptr) return ERROR_INVALID_PARAMETER;
  int fd = pmFileCalls.open(pszFileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) return ERROR_OPEN_FAILED;
  struct stat status;
  APIRET result = NO_ERROR;
  if (fstat(fd, &status) != 0) result = ERROR_OPEN_FAILED;
  else if (!S_ISREG(status.st_mode)) result = ERROR_ACCESS_DENIED;
  if (result != NO_ERROR) {
    int error = errno;
    pmFileCalls.close(fd);
    errno = error;
    return result;
  }
  *phf = (HFILE)fd;
  *pcbFile = (uint64_t)status.st_size;
  return NO_ERROR;
}

// Reads until the count is reached, the file ends or a read fails.
APIRET DosRead(HFILE hf, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual) {
  if (pcbActual == nullptr || (pBuffer == nullptr && cbRead > 0)) return ERROR_INVALID_PARAMETER;
  ULONG got = 0;
  APIRET result = NO_ERROR;
  while (got < cbRead) {
    ssize_t part = pmFileCalls.read((int)hf, static_cast<char*>(pBuffer) + got, cbRead - got);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) result = ERROR_READ_FAULT;
    if (part <= 0) break;
    got += (ULONG)part;
  }
  *pcbActual = got;
  return result;
}

// Reads until the count is reached, the file ends or a read fails.
APIRET DosReadAt(HFILE hf, uint64_t ib, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual) {
  if (pcbActual == nullptr || (pBuffer == nullptr && cbRead > 0) || ib > (uint64_t)INT64_MAX - cbRead)
    return ERROR_INVALID_PARAMETER;
  ULONG got = 0;
  APIRET result = NO_ERROR;
  while (got < cbRead) {
    ssize_t part = pmFileCalls.pread((int)hf, static_cast<char*>(pBuffer) + got, cbRead - got, (off_t)(ib + got));
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) result = ERROR_READ_FAULT;
    if (part <= 0) break;
    got += (ULONG)part;
  }
  *pcbActual = got;
  return result;
}

// Sets the position from the start of the file.
APIRET DosSetFilePtr(HFILE hf, LONG ib, ULONG method, ULONG* pibActual) {
  if (pibActual == nullptr || ib < 0) return ERROR_INVALID_PARAMETER;
  if (method != FILE_BEGIN) return ERROR_INVALID_FUNCTION;
  off_t position = pmFileCalls.lseek((int)hf, ib, SEEK_SET);
  if (position < 0) return ERROR_SEEK;
  *pibActual = (ULONG)position;
  return NO_ERROR;
}

// Closes the descriptor.
APIRET DosClose(HFILE hf) { return pmFileCalls.close((int)hf) == 0 ? NO_ERROR : ERROR_INVALID_HANDLE; }
