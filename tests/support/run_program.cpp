// Running the built zeko as its own process.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

Outcome RunProgram(const std::string &folder, const std::vector<std::string> &words) {
  std::string program = std::string(getenv("ZEKO_BINARY_DIR")) + "/zeko";
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), words.begin(), words.end());
  std::vector<char *> argv;
  for (std::string &text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  // A sanitizer build's program reports leaks only beyond those of the
  // libraries it uses, as the test binaries do.
  std::string leakOptions =
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(getenv("ZEKO_SOURCE_DIR")) + "/tests/lsan.supp";
  std::vector<char *> environment{leakOptions.data()};
  for (char **variable = environ; *variable; variable++)
    if (strncmp(*variable, "DISPLAY=", 8) != 0 && strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0 &&
        strncmp(*variable, "WAYLAND_DISPLAY=", 16) != 0 && strncmp(*variable, "LSAN_OPTIONS=", 13) != 0)
      environment.push_back(*variable);
  environment.push_back(nullptr);
  std::string outName = folder + "/.stdout", errName = folder + "/.stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, "", "cannot start " + program};
  int waitStatus = 0;
  waitpid(pid, &waitStatus, 0);
  auto read = [](const std::string &name) {
    std::ifstream file(name);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(name.c_str());
    return text;
  };
  return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus), read(outName), read(errName)};
}
