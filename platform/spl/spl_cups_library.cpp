// libcups loaded on first use: its calls looked up once by name.
#include "platform/spl/internal/spl_cups_library.h"

#include <dlfcn.h>

namespace {

// The library's name with its ABI version, as the package of libcups
// installs it (the plain name comes only with the development files).
constexpr char cupsLibraryName[] = "libcups.so.2";

bool LoadCupsCalls(CupsCalls* calls) {
  void* library = dlopen(cupsLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
#define PM_CUPS_CALL_LOOKUP(name)                                                   \
  calls->name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));        \
  if (!calls->name) return false;
  PM_CUPS_CALLS(PM_CUPS_CALL_LOOKUP)
#undef PM_CUPS_CALL_LOOKUP
  return true;
}

}  // namespace

const CupsCalls* PmCupsCalls() {
  static CupsCalls calls;
  static const bool loaded = LoadCupsCalls(&calls);
  return loaded ? &calls : nullptr;
}
