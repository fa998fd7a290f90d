// Staging streams and outputs in temporary files: what a pipe holds reaches
// the staged file whole, a failing call leaves no temporary file behind and
// tells its reason, and the temporary folder is $TMPDIR.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/dos_filecalls.h"
#include "platform/dos/dos_stage.h"
#include "tests/support/temp_dir.h"

namespace {

// Points $TMPDIR at a folder for the lifetime of the object.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& folder) {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolder() {
    if (had_) setenv("TMPDIR", old_.c_str(), 1);
    else unsetenv("TMPDIR");
  }

 private:
  bool had_ = false;
  std::string old_;
};

// The write end of a pipe that holds `content`, closed; the read end's name.
std::string PipeHolding(const std::string& content, int* readEnd) {
  int ends[2];
  if (pipe(ends) != 0) return "";
  if (write(ends[1], content.data(), content.size()) != static_cast<ssize_t>(content.size())) return "";
  close(ends[1]);
  *readEnd = ends[0];
  return "/dev/fd/" + std::to_string(ends[0]);
}

// The head taker of these tests: a head that holds a digit.
BOOL HoldsDigit(const char* head, ULONG length) {
  return std::find_if(head, head + length, [](char c) { return c >= '0' && c <= '9'; }) != head + length;
}

}  // namespace

TEST(Stage, StreamsAreToldFromFiles) {
  TempDir dir;
  std::string file = dir.Write("data.zko", "1 2\n");
  int readEnd = -1;
  std::string pipeName = PipeHolding("x", &readEnd);
  ASSERT_FALSE(pipeName.empty());
  struct Case {
    std::string name;
    bool stream;
  } cases[] = {{"-", true}, {pipeName, true}, {"/dev/null", true}, {file, false}, {dir.path(), false},
               {dir.File("missing"), false}};
  for (const Case& c : cases) EXPECT_EQ(DosIsStream(c.name.c_str()) != 0, c.stream) << c.name;
  close(readEnd);
}

TEST(Stage, APipeIsKeptWholeInATemporaryFile) {
  TempDir dir;
  TemporaryFolder folder(dir.path());
  std::string content(200000, '1');
  for (size_t i = 0; i < content.size(); i += 7) content[i] = '\n';
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // More than a pipe holds: a writer child feeds it while it is read.
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(ends[0]);
    size_t done = 0;
    while (done < content.size()) {
      ssize_t put = write(ends[1], content.data() + done, content.size() - done);
      if (put <= 0) _exit(1);
      done += static_cast<size_t>(put);
    }
    _exit(0);
  }
  close(ends[1]);
  char staged[CCHMAXSTAGENAME];
  std::string pipeName = "/dev/fd/" + std::to_string(ends[0]);
  EXPECT_EQ(DosStageStream(pipeName.c_str(), staged, sizeof staged, HoldsDigit), NO_ERROR);
  close(ends[0]);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(std::string(staged).rfind(dir.path() + "/zeko-", 0), 0u) << staged;
  EXPECT_EQ(dir.Read(std::string(staged).substr(dir.path().size() + 1)), content);

  // And copied back out to a descriptor.
  int out = open(dir.File("copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  EXPECT_EQ(DosCopyFileTo(staged, static_cast<HFILE>(out)), NO_ERROR);
  close(out);
  EXPECT_EQ(dir.Read("copy"), content);
  EXPECT_EQ(DosDelete(staged), NO_ERROR);
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"copy"}));
}

// Each failing call of the table fails the staging with the system's
// reason in errno, and leaves no temporary file behind.
TEST(Stage, AFailingCallLeavesNothingBehind) {
  struct Case {
    const char* call;
    APIRET result;
    int error;
  } cases[] = {{"open", ERROR_OPEN_FAILED, EACCES}, {"read", ERROR_READ_FAULT, EIO},
               {"write", ERROR_READ_FAULT, ENOSPC}, {"close", ERROR_READ_FAULT, EIO}};
  for (const Case& c : cases) {
    TempDir dir;
    TemporaryFolder folder(dir.path());
    int readEnd = -1;
    std::string pipeName = PipeHolding("1 2\n3 4\n", &readEnd);
    ASSERT_FALSE(pipeName.empty());
    static const Case* failing;
    static int opens;
    failing = &c;
    opens = 0;
    std::string call = c.call;
    // The stream's open is the first; the temporary file's are the others.
    if (call == "open")
      pmFileCalls.open = [](const char* name, int flags, mode_t mode) {
        return ++opens == 3 ? (errno = failing->error, -1) : pmSystemFileCalls.open(name, flags, mode);
      };
    if (call == "read")
      pmFileCalls.read = [](int, void*, size_t) -> ssize_t { return errno = failing->error, -1; };
    if (call == "write")
      pmFileCalls.write = [](int, const void*, size_t) -> ssize_t { return errno = failing->error, -1; };
    if (call == "close")
      pmFileCalls.close = [](int fd) {
        int result = pmSystemFileCalls.close(fd);
        // The staged file's close after the copy: its descriptor is not the stream's.
        return ++opens == 3 ? (errno = failing->error, -1) : result;
      };
    char staged[CCHMAXSTAGENAME];
    errno = 0;
    EXPECT_EQ(DosStageStream(pipeName.c_str(), staged, sizeof staged, HoldsDigit), c.result) << c.call;
    EXPECT_EQ(errno, c.error) << c.call;
    pmFileCalls = pmSystemFileCalls;
    close(readEnd);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{}) << c.call;
  }
}

// A stream that is no text, or whose head is not taken, ends as soon as
// that shows (endless devices included) and leaves no temporary file.
TEST(Stage, AStreamThatIsNoTextEndsAtOnce) {
  std::string noDigitHead(CBSTAGEHEAD, 'a');
  std::string digitAfterTheHead = noDigitHead + "1 2\n";
  std::string zeroAfterADigit = "1 2\n" + std::string(100000, 'a') + '\0' + "3 4\n";
  const std::string* pipes[] = {&digitAfterTheHead, &zeroAfterADigit};
  for (const std::string* content : pipes) {
    TempDir dir;
    TemporaryFolder folder(dir.path());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(ends[0]);
      _exit(write(ends[1], content->data(), content->size()) == static_cast<ssize_t>(content->size()) ? 0 : 1);
    }
    close(ends[1]);
    char staged[CCHMAXSTAGENAME];
    std::string pipeName = "/dev/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(DosStageStream(pipeName.c_str(), staged, sizeof staged, HoldsDigit), ERROR_INVALID_DATA)
        << content->size();
    close(ends[0]);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{}) << content->size();
  }
  for (const char* device : {"/dev/zero", "/dev/urandom"}) {
    TempDir dir;
    TemporaryFolder folder(dir.path());
    char staged[CCHMAXSTAGENAME];
    EXPECT_EQ(DosStageStream(device, staged, sizeof staged, HoldsDigit), ERROR_INVALID_DATA) << device;
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{}) << device;
  }
}

TEST(Stage, AMissingTemporaryFolderIsToldAsSuch) {
  TempDir dir;
  TemporaryFolder folder(dir.File("gone"));
  char name[CCHMAXSTAGENAME];
  errno = 0;
  EXPECT_EQ(DosCreateTempFile(name, sizeof name), ERROR_OPEN_FAILED);
  EXPECT_EQ(errno, ENOENT);
  char small[8];
  EXPECT_EQ(DosCreateTempFile(small, sizeof small), ERROR_BUFFER_OVERFLOW);
}
