// Staging in temporary files: a stream (standard input, a pipe, a character
// device) kept in a regular file for a reader that reads its file twice,
// and an output made in a temporary file before it is copied to an open
// stream. Every call on the files goes through the table of file calls
// (dos_filecalls.h). The temporary folder is $TMPDIR, else /tmp.
#pragma once

#include "platform/dos/dos_error.h"
#include "platform/dos/dos_read.h"
#include "platform/os2def.h"

// The room a staged file's name needs, with its terminator.
#define CCHMAXSTAGENAME 4096

// Whether `pszName` is a stream: "-" (standard input), or a pipe or
// character device such as /dev/stdin on a pipe.
BOOL DosIsStream(PCSZ pszName);

// Creates a new empty file, readable and writable by this user only, in the
// temporary folder, and puts its name in pszName. NO_ERROR, or
// ERROR_OPEN_FAILED with errno telling why, or ERROR_BUFFER_OVERFLOW when
// the name does not fit.
APIRET DosCreateTempFile(PSZ pszName, ULONG cbName);

// Copies the stream `pszStream` ("-" is standard input) to its end into a
// new temporary file, named in pszStaged. NO_ERROR; ERROR_OPEN_FAILED when
// the stream or the file cannot be opened, ERROR_READ_FAULT when reading or
// writing fails, errno telling why; the temporary file is removed then.
APIRET DosStageStream(PCSZ pszStream, PSZ pszStaged, ULONG cbStaged);

// Copies the whole of the file `pszName` to the open descriptor hfTo (such
// as standard output). NO_ERROR; ERROR_OPEN_FAILED or ERROR_READ_FAULT with
// errno telling why.
APIRET DosCopyFileTo(PCSZ pszName, HFILE hfTo);

// Removes a file. NO_ERROR, or ERROR_FILE_NOT_FOUND with errno telling why.
APIRET DosDelete(PCSZ pszName);
