// The main function of every test executable. It gives a test binary the
// environment it needs whether CTest runs it or a person does: Qt without a
// display, the program's resources, the source and build folders, a cache folder of its own, and the
// sanitizers' settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/win_resource.h"
#include "resources/resources.h"

// Read by the sanitizer runtimes of the sanitizer build before main; unused
// otherwise.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// fontconfig keeps its pattern caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
  // What the caller set wins; a bare run gets the test set-up.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("ZEKO_SOURCE_DIR", ZEKO_SOURCE_DIR, 0);
  setenv("ZEKO_BINARY_DIR", ZEKO_BINARY_DIR, 0);
  // The font records a test run keeps stay in the build folder.
  setenv("XDG_CACHE_HOME", ZEKO_BINARY_DIR "/test-cache", 0);
  PmSetModuleResources(&programResources);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
