// DosQueryPathInfo, DosIsSameFile and DosSetCurrentDir over stat, getcwd and chdir.
#include "platform/dos/dos_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

APIRET PathError(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ERROR_PATH_NOT_FOUND;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

// A time in local time, packed; times before 1980 read as 1 January 1980.
void PackTime(time_t when, FDATE* date, FTIME* clock) {
  struct tm local;
  if (localtime_r(&when, &local) == nullptr || local.tm_year < 80) {
    date->value = (1 << 5) | 1;
    clock->value = 0;
    return;
  }
  date->value = (USHORT)(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  clock->value = (USHORT)((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

ULONG Clamp32(unsigned long long value) { return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : (ULONG)value; }

// The real path of the name's folder (the current directory for a name
// without a slash), then a slash and the name's last part as written.
APIRET QueryFullName(const char* name, char* buffer, ULONG size) {
  if (name[0] == '\0') return ERROR_INVALID_PARAMETER;
  const char* slash = strrchr(name, '/');
  const char* last = slash != nullptr ? slash + 1 : name;
  char* folderName = slash == nullptr ? strdup(".") : slash == name ? strdup("/") : strndup(name, (size_t)(slash - name));
  if (folderName == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  char* folder = realpath(folderName, nullptr);
  int error = errno;
  free(folderName);
  if (folder == nullptr) return PathError(error);
  size_t folderLength = strlen(folder);
  size_t lastLength = strlen(last);
  bool joint = folder[folderLength - 1] != '/';
  size_t length = folderLength + (joint ? 1 : 0) + lastLength;
  if (length >= size) {
    free(folder);
    return ERROR_BUFFER_OVERFLOW;
  }
  memcpy(buffer, folder, folderLength);
  if (joint) buffer[folderLength] = '/';
  memcpy(buffer + length - lastLength, last, lastLength + 1);
  free(folder);
  return NO_ERROR;
}

}  // namespace

// Standard information of a path. Leaves out: extended attributes and
// information levels other than FIL_STANDARD.
APIRET DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf) {
  if (pszPathName == nullptr || pInfoBuf == nullptr) return ERROR_INVALID_PARAMETER;
  if (ulInfoLevel == FIL_QUERYFULLNAME) return QueryFullName(pszPathName, static_cast<char*>(pInfoBuf), cbInfoBuf);
  if (ulInfoLevel != FIL_STANDARD) return ERROR_INVALID_LEVEL;
  if (cbInfoBuf < sizeof(FILESTATUS3)) return ERROR_BUFFER_OVERFLOW;
  struct stat status;
  if (stat(pszPathName, &status) != 0) return PathError(errno);
  FILESTATUS3 info{};
  // The file system keeps no creation time here: the status change time
  // stands in for it.
  PackTime(status.st_ctime, &info.fdateCreation, &info.ftimeCreation);
  PackTime(status.st_atime, &info.fdateLastAccess, &info.ftimeLastAccess);
  PackTime(status.st_mtime, &info.fdateLastWrite, &info.ftimeLastWrite);
  bool folder = S_ISDIR(status.st_mode);
  info.cbFile = folder ? 0 : Clamp32((unsigned long long)status.st_size);
  info.cbFileAlloc = Clamp32((unsigned long long)status.st_blocks * 512);
  info.attrFile = (folder ? FILE_DIRECTORY : FILE_NORMAL) | ((status.st_mode & 0222) == 0 ? FILE_READONLY : 0);
  memcpy(pInfoBuf, &info, sizeof info);
  return NO_ERROR;
}

// Changes the current directory. Leaves out: drive letters.
BOOL DosIsSameFile(PCSZ pszFirst, PCSZ pszSecond) {
  struct stat first, second;
  return pszFirst && pszSecond && stat(pszFirst, &first) == 0 && stat(pszSecond, &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

APIRET DosSetCurrentDir(PCSZ pszDir) {
  if (pszDir == nullptr) return ERROR_INVALID_PARAMETER;
  if (chdir(pszDir) != 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : PathError(errno);
  return NO_ERROR;
}
