// Scratch folder, checks and sanitizer settings of the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// fontconfig keeps its pattern caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

const std::string& FuzzFolder() {
  // Kept to the very end, for the removal at exit.
  static const std::string& folder = *new std::string([] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zeko-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      perror("mkdtemp");
      abort();
    }
    atexit([] { std::filesystem::remove_all(FuzzFolder()); });
    return pattern;
  }());
  return folder;
}

void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}
