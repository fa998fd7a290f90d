// What tells a followed file's changes apart: the file a name stands for
// (its device and its number there) and its length. A rewrite in place
// keeps the file and changes its length; a replacement by a rename gives
// the name another file.
#pragma once

#include <cstdint>

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

struct FILEIDENTITY {
  uint64_t device;
  uint64_t number;
  uint64_t cbFile;
};

// The identity of the regular file the name stands for. NO_ERROR;
// ERROR_FILE_NOT_FOUND when the name stands for nothing, ERROR_ACCESS_DENIED
// when for no regular file.
APIRET DosQueryFileIdentity(PCSZ pszFileName, FILEIDENTITY* identity);
