// File-system queries of the control program: DosQueryPathInfo and
// DosSetCurrentDir.
#pragma once

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

// Packed date and time, as the file system keeps them.
struct FDATE {
  USHORT value;  // day (bits 0-4), month (5-8), years since 1980 (9-15)
};
struct FTIME {
  USHORT value;  // two-second units (bits 0-4), minutes (5-10), hours (11-15)
};

// The standard information of a file or folder (information level 1).
struct FILESTATUS3 {
  FDATE fdateCreation;
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;
  ULONG cbFileAlloc;
  ULONG attrFile;
};
static_assert(sizeof(FILESTATUS3) == 24, "FILESTATUS3 is 24 bytes");

#define FIL_STANDARD 1
#define FIL_QUERYFULLNAME 5

// attrFile bits.
#define FILE_NORMAL 0x0000
#define FILE_READONLY 0x0001
#define FILE_DIRECTORY 0x0010

// FIL_STANDARD: fills the standard information of a file or folder; NO_ERROR
// exactly when it exists. Sizes beyond 4 GB read as 0xFFFFFFFF.
// FIL_QUERYFULLNAME: the fully qualified name of pszPathName as text: the
// folder it names (the current directory for a name without a slash), with
// links, "." and ".." resolved, and behind it the last part as written (a
// link stays a link, and the file need not exist). So the name still means
// the same place after the current directory moves or goes. An error of
// FIL_STANDARD's kind when the folder cannot be resolved;
// ERROR_BUFFER_OVERFLOW when the name and its terminator do not fit.
APIRET DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf);

// Whether two names reach one and the same file that exists (through links,
// other names of the folder and hard links alike).
BOOL DosIsSameFile(PCSZ pszFirst, PCSZ pszSecond);

// Makes `pszDir` the process's current directory.
APIRET DosSetCurrentDir(PCSZ pszDir);
