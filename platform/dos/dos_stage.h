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

// The first bytes of a stream that show whether it is what its reader
// takes; a stream without them is not copied further.
#define CBSTAGEHEAD 65536

// Whether the head of a stream (its first CBSTAGEHEAD bytes, or all of a
// shorter stream) is what the reader takes.
typedef BOOL (*PFNSTAGEHEAD)(const char* head, ULONG length);

// Copies the stream `pszStream` ("-" is standard input) to its end into a
// new temporary file, named in pszStaged, as long as it is text its reader
// may take: a stream that holds a zero byte (such as /dev/zero or
// /dev/urandom), or whose head pfnHead does not take, ends the copy as soon
// as that shows, so that no endless device fills the disk. NO_ERROR;
// ERROR_INVALID_DATA for a stream that is no such text; ERROR_OPEN_FAILED
// when the stream or the file cannot be opened, ERROR_READ_FAULT when
// reading or writing fails, errno telling why. The temporary file is
// removed after every failure.
APIRET DosStageStream(PCSZ pszStream, PSZ pszStaged, ULONG cbStaged, PFNSTAGEHEAD pfnHead);

// Copies the whole of the file `pszName` to the open descriptor hfTo (such
// as standard output). NO_ERROR; ERROR_OPEN_FAILED or ERROR_READ_FAULT with
// errno telling why.
APIRET DosCopyFileTo(PCSZ pszName, HFILE hfTo);

// Removes a file. NO_ERROR, or ERROR_FILE_NOT_FOUND with errno telling why.
APIRET DosDelete(PCSZ pszName);
