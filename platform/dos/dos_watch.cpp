// DosQueryFileIdentity over stat.
#include "platform/dos/dos_watch.h"

#include <sys/stat.h>

APIRET DosQueryFileIdentity(PCSZ pszFileName, FILEIDENTITY* identity) {
  if (pszFileName == nullptr || identity == nullptr) return ERROR_INVALID_PARAMETER;
  struct stat status;
  if (stat(pszFileName, &status) != 0) return ERROR_FILE_NOT_FOUND;
  if (!S_ISREG(status.st_mode)) return ERROR_ACCESS_DENIED;
  *identity = FILEIDENTITY{(uint64_t)status.st_dev, (uint64_t)status.st_ino, (uint64_t)status.st_size};
  return NO_ERROR;
}
