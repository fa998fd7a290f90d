// Reading files: DosOpenRead opens a regular file for reading and gives its
// size; DosRead, DosSetFilePtr and DosClose read it, take it back to its
// start and close it; DosReadAt reads from any place without moving the
// read position, so that several threads can read one open file. Every reader of the program opens its files here, and
// every call goes through the table of file calls (dos_filecalls.h), where
// tests can make any of them fail.
#pragma once

#include <cstdint>

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

typedef ULONG HFILE;

#define FILE_BEGIN 0

// Opens a file for reading, without creating it, and gives its size in bytes
// in *pcbFile. Only a regular file is kept open: a folder, a pipe or a
// device is refused, and opening never waits for a pipe's writer, so no
// reader blocks on one. NO_ERROR with the open file in *phf;
// ERROR_ACCESS_DENIED when the file is no regular file; ERROR_OPEN_FAILED
// when the system cannot open it or tell what it is, with errno telling
// why. Nothing stays open after a failure.
APIRET DosOpenRead(PCSZ pszFileName, HFILE* phf, uint64_t* pcbFile);

// Reads cbRead bytes into pBuffer, or as many as the file still holds: the
// count in *pcbActual falls short of cbRead only at the end of the file or
// when a read fails, and an interrupted read is made again. NO_ERROR, or
// ERROR_READ_FAULT when a read failed (*pcbActual counts the bytes before).
APIRET DosRead(HFILE hf, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual);

// Reads cbRead bytes from byte ib of the file on, as DosRead does, but
// leaves the read position where it was.
APIRET DosReadAt(HFILE hf, uint64_t ib, PVOID pBuffer, ULONG cbRead, ULONG* pcbActual);

// Moves the read position to byte ib of the file; *pibActual is the new
// position. Leaves out: moving from the current position or from the end
// (any method but FILE_BEGIN is ERROR_INVALID_FUNCTION). ERROR_SEEK when the
// system cannot move it.
APIRET DosSetFilePtr(HFILE hf, LONG ib, ULONG method, ULONG* pibActual);

// Closes a file. NO_ERROR, or ERROR_INVALID_HANDLE when the system reports
// a failure (the file is closed all the same).
APIRET DosClose(HFILE hf);
