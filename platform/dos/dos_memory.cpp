// DosAllocMem and DosFreeMem over anonymous mappings.
#include "platform/dos/dos_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>

namespace {

// The object's size stands in front of it, in a header that keeps the
// object's own alignment at 64 bytes.
constexpr size_t HEADER_BYTES = 64;

// The heap gives a thread that allocates while another holds it an arena
// of its own, each taking 64 MiB or more of address space: a load on many
// processors would need as much more address space as it has threads. The
// whole program's threads share one arena, set before main runs and so
// before any thread starts.
[[maybe_unused]] const int oneArena = mallopt(M_ARENA_MAX, 1);

}  // namespace

// Maps private anonymous pages, which the system fills with zeros when
// they are first touched.
APIRET DosAllocMem(PVOID* ppb, ULONG cb, ULONG flag) {
  if (ppb == nullptr || cb == 0 || flag != (PAG_READ | PAG_WRITE | PAG_COMMIT)) return ERROR_INVALID_PARAMETER;
  size_t length = HEADER_BYTES + cb;
  void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return ERROR_NOT_ENOUGH_MEMORY;
  *static_cast<size_t*>(mapped) = length;
  *ppb = static_cast<char*>(mapped) + HEADER_BYTES;
  return NO_ERROR;
}

// Unmaps the whole object.
APIRET DosFreeMem(PVOID pb) {
  if (pb == nullptr) return ERROR_INVALID_ADDRESS;
  char* mapped = static_cast<char*>(pb) - HEADER_BYTES;
  munmap(mapped, *reinterpret_cast<size_t*>(mapped));
  return NO_ERROR;
}
