// Unprivileged runs of test bodies in a child process.
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The child's exit codes besides 0 (the body passed).
constexpr int bodyFailed = 1;
constexpr int cannotDrop = 2;

bool GiveAway(const std::string& folder, uid_t uid, gid_t gid) {
  std::error_code error;
  if (chown(folder.c_str(), uid, gid) != 0) return false;
  for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (lchown(entry.path().c_str(), uid, gid) != 0) return false;
  return !error;
}

}  // namespace

void RunUnprivileged(const std::string& folder, const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  const struct passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to run as";
  uid_t uid = nobody->pw_uid;
  gid_t gid = nobody->pw_gid;
  ASSERT_TRUE(GiveAway(folder, uid, gid)) << "cannot give " << folder << " to nobody";
  fflush(stdout);
  fflush(stderr);
  pid_t child = fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0) _exit(cannotDrop);
    body();
    fflush(stdout);
    _exit(::testing::Test::HasFailure() ? bodyFailed : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended by signal " << WTERMSIG(status);
  EXPECT_NE(WEXITSTATUS(status), cannotDrop) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its failures are printed above)";
}
