// Scratch folder, checks and sanitizer settings of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// fontconfig keeps its pattern caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    // scripts/fuzz.sh gives a folder it removes afterwards (libFuzzer ends
    // without the process's exit handlers). Each process takes a folder of
    // its own in it: with -jobs several processes run side by side.
    const char* given = getenv("ZEKO_FUZZ_SCRATCH");
    std::string base = given ? given : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zeko-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      perror("mkdtemp");
      abort();
    }
    return pattern;
  }();
  return folder;
}

void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}
