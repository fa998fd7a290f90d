// Memory objects: DosAllocMem and DosFreeMem. An object's pages take memory
// only once they are first written, and all of it goes back to the system
// when the object is freed, whatever the heap has kept from earlier work.
#pragma once

#include "platform/dos/dos_error.h"
#include "platform/os2def.h"

#define PAG_READ 0x0001
#define PAG_WRITE 0x0002
#define PAG_COMMIT 0x0010

// Allocates a memory object of cb bytes, zero filled, and gives its address
// in *ppb. Leaves out: every flag combination but PAG_READ | PAG_WRITE |
// PAG_COMMIT (ERROR_INVALID_PARAMETER). ERROR_NOT_ENOUGH_MEMORY when the
// system gives no room for it.
APIRET DosAllocMem(PVOID* ppb, ULONG cb, ULONG flag);

// Frees an object of DosAllocMem. ERROR_INVALID_ADDRESS for a null address.
APIRET DosFreeMem(PVOID pb);
