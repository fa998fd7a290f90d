// The control-program stand-in: starting programs (how the one argument
// arrives, where the programs are found, waiting or not), path queries, the
// current directory and reading files.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos_child.h"
#include "platform/dos/dos_exec.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_memory.h"
#include "platform/dos/dos_read.h"
#include "platform/dos/dos_sysinfo.h"
#include "platform/pm/internal/pm_application.h"
#include "tests/support/fake_program.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// The argument block "e", NUL, text, NUL, NUL.
std::string ArgumentBlock(const std::string& text) { return std::string("e\0", 2) + text + std::string("\0\0", 2); }

// A script that writes its argument count and each argument, bracketed, to
// the file "arguments" in `folder`.
const char* recordArguments = "out=\"$(dirname \"$0\")/arguments\"; echo $# > \"$out\"; for a; do printf '[%s]\\n' \"$a\" >> \"$out\"; done";

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TEST(DosExecPgm, TheArgumentArrivesAsOneArgumentExactlyAsItStands) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", recordArguments);
  const char* texts[] = {
      "plain.zko", "with two  blanks.zko", "quotes \"double\" and 'single'", "semi;colon && echo no",
      "-leading-dash", "$(touch injected) `touch injected`", "*.zko ?", "back\\slash\ttab", "newline\nin name",
  };
  for (const char* text : texts) {
    std::string block = ArgumentBlock(text);
    char failed[CCHMAXPATH] = "untouched";
    RESULTCODES result{99, 99};
    ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
    EXPECT_EQ(result.codeTerminate, (ULONG)TC_EXIT);
    EXPECT_EQ(result.codeResult, 0u);
    EXPECT_EQ(ReadFile(programs.folder().File("arguments")), "1\n[" + std::string(text) + "]\n") << text;
  }
  EXPECT_NE(access(programs.folder().File("injected").c_str(), F_OK), 0);
  EXPECT_NE(access("injected", F_OK), 0);
}

TEST(DosExecPgm, AnEmptyArgumentTextPassesNoArgument) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", recordArguments);
  RESULTCODES result;
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock("");
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
  EXPECT_EQ(ReadFile(programs.folder().File("arguments")), "0\n");
}

TEST(DosExecPgm, ReportsHowTheProgramEnded) {
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "exit 7");
  programs.AddScript("KILLED", "kill -TERM $$");
  RESULTCODES result;
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock("x");
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
  EXPECT_EQ(result.codeTerminate, (ULONG)TC_EXIT);
  EXPECT_EQ(result.codeResult, 7u);
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "KILLED"), (APIRET)NO_ERROR);
  EXPECT_EQ(result.codeTerminate, (ULONG)TC_KILLPROCESS);
  EXPECT_EQ(result.codeResult, 15u);
}

TEST(DosExecPgm, FailsWhenNoProgramIsFound) {
  TempDir current;
  FakeProgramFolder programs("relative:");  // relative and empty PATH entries do not count
  CurrentDirGuard inFolder(current.path());
  // An E.EXE in the current folder and under a relative PATH entry.
  std::filesystem::create_directory(current.File("relative"));
  for (const char* name : {"E.EXE", "relative/E.EXE"}) {
    current.Write(name, "#!/bin/sh\nexit 0\n");
    chmod(current.File(name).c_str(), 0755);
  }
  char failed[CCHMAXPATH] = "";
  RESULTCODES result;
  std::string block = ArgumentBlock("x");
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"),
            (APIRET)ERROR_FILE_NOT_FOUND);
  EXPECT_STREQ(failed, "E.EXE");
  // A folder of that name is no program, nor is a file that may not be run.
  std::filesystem::create_directory(programs.folder().File("E.EXE"));
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"),
            (APIRET)ERROR_FILE_NOT_FOUND);
  std::filesystem::remove(programs.folder().File("E.EXE"));
  programs.AddScript("E.EXE", "exit 0");
  chmod(programs.folder().File("E.EXE").c_str(), 0644);
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"),
            (APIRET)ERROR_FILE_NOT_FOUND);
}

TEST(DosExecPgm, TheSystemEditorFallsBackToThePlatformsOwnEditor) {
  FakeProgramFolder programs;
  programs.AddScript("zeko-edit", recordArguments);
  RESULTCODES result;
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock("data.zko");
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
  EXPECT_EQ(ReadFile(programs.folder().File("arguments")), "1\n[data.zko]\n");
  // Only the system editor has a fallback.
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "OTHER.EXE"),
            (APIRET)ERROR_FILE_NOT_FOUND);
}

// The asynchronous start returns while the program still runs: the program
// blocks on a pipe that only this test opens afterwards.
TEST(DosExecPgm, AnAsynchronousStartDoesNotWait) {
  FakeProgramFolder programs;
  std::string pipe = programs.folder().File("gate");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  programs.AddScript("E.EXE", "printf '%s' \"$1\" > \"$(dirname \"$0\")/started\"; cat \"$(dirname \"$0\")/gate\" > /dev/null");
  RESULTCODES result{0, 99};
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock("async.zko");
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_ASYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
  EXPECT_GT(result.codeTerminate, 1u);  // the process id
  EXPECT_EQ(result.codeResult, 0u);
  // Opening the pipe for writing waits until the program reads it, so the
  // program was still running; it wrote its argument before.
  int gate = open(pipe.c_str(), O_WRONLY);
  ASSERT_GE(gate, 0);
  close(gate);
  EXPECT_EQ(ReadFile(programs.folder().File("started")), "async.zko");
}

TEST(DosExecPgm, WaitsWithAnApplicationRunning) {
  ASSERT_NE(PmApplication(), nullptr);
  FakeProgramFolder programs;
  programs.AddScript("E.EXE", "printf '1 2\\n' > \"$1\"; exit 3");
  TempDir folder;
  std::string file = folder.Write("data.zko", "");
  RESULTCODES result;
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock(file);
  ASSERT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), nullptr, &result, "E.EXE"), (APIRET)NO_ERROR);
  EXPECT_EQ(result.codeResult, 3u);
  EXPECT_EQ(folder.Read("data.zko"), "1 2\n");
}

TEST(DosExecPgm, RefusesWhatItDoesNotSupport) {
  RESULTCODES result;
  char failed[CCHMAXPATH];
  std::string block = ArgumentBlock("x");
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, 2, block.data(), nullptr, &result, "E.EXE"), (APIRET)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosExecPgm(failed, sizeof failed, EXEC_SYNC, block.data(), "A=1\0", &result, "E.EXE"),
            (APIRET)ERROR_INVALID_PARAMETER);
}

TEST(DosQueryPathInfo, SucceedsExactlyForExistingFilesAndFolders) {
  TempDir folder;
  folder.Write("five.txt", "12345");
  FILESTATUS3 info;
  ASSERT_EQ(DosQueryPathInfo(folder.File("five.txt").c_str(), FIL_STANDARD, &info, sizeof info), (APIRET)NO_ERROR);
  EXPECT_EQ(info.cbFile, 5u);
  EXPECT_EQ(info.attrFile & FILE_DIRECTORY, 0u);
  ASSERT_EQ(DosQueryPathInfo(folder.path().c_str(), FIL_STANDARD, &info, sizeof info), (APIRET)NO_ERROR);
  EXPECT_EQ(info.attrFile & FILE_DIRECTORY, (ULONG)FILE_DIRECTORY);
  EXPECT_EQ(DosQueryPathInfo(folder.File("none.txt").c_str(), FIL_STANDARD, &info, sizeof info),
            (APIRET)ERROR_FILE_NOT_FOUND);
  EXPECT_NE(DosQueryPathInfo(folder.File("five.txt/below").c_str(), FIL_STANDARD, &info, sizeof info),
            (APIRET)NO_ERROR);
  EXPECT_EQ(DosQueryPathInfo(folder.File("five.txt").c_str(), FIL_STANDARD, &info, 23), (APIRET)ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQueryPathInfo(folder.File("five.txt").c_str(), 2, &info, sizeof info), (APIRET)ERROR_INVALID_LEVEL);
}

// The full name is the real folder and the last part as written: the file
// need not exist, and a link to it stays a link.
TEST(DosQueryPathInfo, TheFullNameOfAPath) {
  TempDir folder;
  std::string here = std::filesystem::canonical(folder.path()).string();
  CurrentDirGuard inFolder(here);
  std::filesystem::create_directory(here + "/sub");
  std::filesystem::create_directory_symlink(here + "/sub", here + "/folder-link");
  std::filesystem::create_symlink(here + "/sub/b.zko", here + "/file-link.zko");
  struct Case {
    std::string name;
    std::string full;
  };
  const Case cases[] = {
      {"a.zko", here + "/a.zko"},
      {"sub/../a.zko", here + "/a.zko"},
      {"./a.zko", here + "/a.zko"},
      {"../" + std::filesystem::path(here).filename().string() + "/sub/b.zko", here + "/sub/b.zko"},
      {"folder-link/b.zko", here + "/sub/b.zko"},
      {"file-link.zko", here + "/file-link.zko"},
      {here + "//sub/./b.zko", here + "/sub/b.zko"},
      {"sub/..", here + "/sub/.."},
      {"/", "/"},
      {"/etc", "/etc"},
  };
  for (const Case& c : cases) {
    char full[512];
    ASSERT_EQ(DosQueryPathInfo(c.name.c_str(), FIL_QUERYFULLNAME, full, sizeof full), (APIRET)NO_ERROR) << c.name;
    EXPECT_EQ(full, c.full) << c.name;
  }
  {
    CurrentDirGuard atRoot("/");
    char full[16];
    ASSERT_EQ(DosQueryPathInfo("a.zko", FIL_QUERYFULLNAME, full, sizeof full), (APIRET)NO_ERROR);
    EXPECT_STREQ(full, "/a.zko");
  }
  // Room for the name and its terminator, or an overflow.
  std::string name = here + "/a.zko";
  std::vector<char> exact(name.size() + 1);
  EXPECT_EQ(DosQueryPathInfo("a.zko", FIL_QUERYFULLNAME, exact.data(), (ULONG)exact.size()), (APIRET)NO_ERROR);
  EXPECT_EQ(DosQueryPathInfo("a.zko", FIL_QUERYFULLNAME, exact.data(), (ULONG)exact.size() - 1),
            (APIRET)ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQueryPathInfo("", FIL_QUERYFULLNAME, exact.data(), (ULONG)exact.size()), (APIRET)ERROR_INVALID_PARAMETER);
  // A folder that is not there has no full name.
  EXPECT_EQ(DosQueryPathInfo("none/a.zko", FIL_QUERYFULLNAME, exact.data(), (ULONG)exact.size()),
            (APIRET)ERROR_FILE_NOT_FOUND);
}

TEST(DosSetCurrentDir, MovesTheCurrentDirectoryOrFails) {
  TempDir folder;
  CurrentDirGuard restore(std::filesystem::current_path().string());
  ASSERT_EQ(DosSetCurrentDir(folder.path().c_str()), (APIRET)NO_ERROR);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
  EXPECT_EQ(DosSetCurrentDir(folder.File("missing").c_str()), (APIRET)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder.path()));
}

// Only a regular file opens, with its size; anything else is refused at
// once (a pipe without a writer included) and leaves no descriptor open.
TEST(DosOpenRead, OpensRegularFilesAndRefusesEverythingElse) {
  TempDir folder;
  std::string pipe = folder.File("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink("five.txt", folder.File("link").c_str()), 0);
  struct Case {
    std::string name;
    APIRET result;
    uint64_t size;  // of a file that opens
    int error;      // errno after ERROR_OPEN_FAILED
  };
  const Case cases[] = {
      {folder.Write("five.txt", "12345"), NO_ERROR, 5, 0},
      {folder.Write("empty.txt", ""), NO_ERROR, 0, 0},
      {folder.File("link"), NO_ERROR, 5, 0},
      {folder.File("missing.txt"), ERROR_OPEN_FAILED, 0, ENOENT},
      {folder.File("five.txt/below"), ERROR_OPEN_FAILED, 0, ENOTDIR},
      {folder.path(), ERROR_ACCESS_DENIED, 0, 0},
      {pipe, ERROR_ACCESS_DENIED, 0, 0},
      {"/dev/null", ERROR_ACCESS_DENIED, 0, 0},
  };
  for (const Case& c : cases) {
    int lowestFree = ResourceLimit::LowestFreeDescriptor();
    HFILE file = 0;
    uint64_t size = 99;
    errno = 0;
    APIRET result = DosOpenRead(c.name.c_str(), &file, &size);
    EXPECT_EQ(result, c.result) << c.name;
    if (result == ERROR_OPEN_FAILED) {
      EXPECT_EQ(errno, c.error) << c.name;
    }
    if (result == NO_ERROR) {
      EXPECT_EQ(size, c.size) << c.name;
      EXPECT_EQ(DosClose(file), (APIRET)NO_ERROR) << c.name;
    }
    EXPECT_EQ(ResourceLimit::LowestFreeDescriptor(), lowestFree) << c.name;
  }
}

// DosRead fills the buffer unless the file ends first; DosSetFilePtr takes
// the file back to its start.
TEST(DosRead, ReadsAsMuchAsTheFileHoldsAndRewinds) {
  TempDir folder;
  std::string content;
  for (int i = 0; i < 100000; i++) content += static_cast<char>('a' + i % 26);
  HFILE file;
  uint64_t size;
  ASSERT_EQ(DosOpenRead(folder.Write("letters.txt", content).c_str(), &file, &size), (APIRET)NO_ERROR);
  ASSERT_EQ(size, content.size());
  std::vector<char> buffer(70000);
  ULONG got = 0;
  EXPECT_EQ(DosRead(file, buffer.data(), 70000, &got), (APIRET)NO_ERROR);
  EXPECT_EQ(got, 70000u);
  EXPECT_EQ(std::string(buffer.data(), got), content.substr(0, 70000));
  EXPECT_EQ(DosRead(file, buffer.data(), 70000, &got), (APIRET)NO_ERROR);
  EXPECT_EQ(got, 30000u);
  EXPECT_EQ(std::string(buffer.data(), got), content.substr(70000));
  EXPECT_EQ(DosRead(file, buffer.data(), 70000, &got), (APIRET)NO_ERROR);
  EXPECT_EQ(got, 0u);
  ULONG position = 99;
  EXPECT_EQ(DosSetFilePtr(file, 0, FILE_BEGIN, &position), (APIRET)NO_ERROR);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(DosRead(file, buffer.data(), 3, &got), (APIRET)NO_ERROR);
  EXPECT_EQ(std::string(buffer.data(), got), "abc");
  EXPECT_EQ(DosSetFilePtr(file, 0, FILE_BEGIN + 2, &position), (APIRET)ERROR_INVALID_FUNCTION);
  EXPECT_EQ(DosClose(file), (APIRET)NO_ERROR);
}

// The processors counted are those the process may run on.
TEST(DosQuerySysInfo, CountsTheProcessorsOfTheAffinityMask) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  ULONG count = 0;
  ASSERT_EQ(DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &count, sizeof count), (APIRET)NO_ERROR);
  EXPECT_EQ(count, (ULONG)CPU_COUNT(&before));
  int first = 0;
  while (!CPU_ISSET(first, &before)) first++;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &count, sizeof count), (APIRET)NO_ERROR);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(DosQuerySysInfo(QSV_NUMPROCESSORS, QSV_NUMPROCESSORS, &count, 2), (APIRET)ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(DosQuerySysInfo(1, 1, &count, sizeof count), (APIRET)ERROR_INVALID_PARAMETER);
}

// A memory object is zero filled, writable to its last byte and freed
// whole.
TEST(DosAllocMem, GivesZeroedMemoryAndFreesIt) {
  const ULONG sizes[] = {1, 4096, 3 * 1024 * 1024 + 5};
  for (ULONG size : sizes) {
    PVOID memory = nullptr;
    ASSERT_EQ(DosAllocMem(&memory, size, PAG_READ | PAG_WRITE | PAG_COMMIT), (APIRET)NO_ERROR) << size;
    unsigned char* bytes = static_cast<unsigned char*>(memory);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[size - 1], 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % 64, 0u);
    memset(bytes, 0xAB, size);
    EXPECT_EQ(DosFreeMem(memory), (APIRET)NO_ERROR);
  }
  PVOID memory = nullptr;
  EXPECT_EQ(DosAllocMem(&memory, 0, PAG_READ | PAG_WRITE | PAG_COMMIT), (APIRET)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosAllocMem(&memory, 16, PAG_READ), (APIRET)ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosFreeMem(nullptr), (APIRET)ERROR_INVALID_ADDRESS);
}

// How a child's procedure ends, and what its parent is told.
LONG Succeed(PVOID, CHILDRECORD*) { return 7; }
LONG FailWithReason(PVOID, CHILDRECORD* record) {
  record->kind = 4;
  record->error = EACCES;
  return 0;
}
[[gnu::noinline]] void ThrowBadAllocOut() { throw std::bad_alloc(); }
void RunOutOfMemoryWithoutThrowing() noexcept { ThrowBadAllocOut(); }
LONG RunOutOfMemoryInNoexcept(PVOID, CHILDRECORD*) {
  RunOutOfMemoryWithoutThrowing();
  return 1;
}
LONG ThrowBadAlloc(PVOID, CHILDRECORD*) { throw std::bad_alloc(); }
LONG ThrowOther(PVOID, CHILDRECORD*) { throw std::runtime_error("not memory"); }
LONG Abort(PVOID, CHILDRECORD*) { std::abort(); }
LONG Kill(PVOID, CHILDRECORD*) {
  raise(SIGKILL);
  return 1;
}
LONG ExitWithoutRecord(PVOID, CHILDRECORD*) { _exit(0); }
// A child that signals its parent and then waits to be killed.
template <int signal>
LONG StopParent(PVOID, CHILDRECORD*) {
  kill(getppid(), signal);
  for (;;) pause();
}

TEST(DosRunInChild, TellsHowTheChildEnded) {
  struct Case {
    const char* what;
    PFNCHILD procedure;
    int result;
    CHILDRECORD record;
  };
  const Case cases[] = {
      {"a procedure that succeeds", Succeed, 1, {CHILD_RETURNED, 7, 0, 0, 0}},
      {"a procedure that fails", FailWithReason, 0, {CHILD_RETURNED, 0, 4, EACCES, 0}},
      {"std::bad_alloc out of a noexcept function", RunOutOfMemoryInNoexcept, 0, {CHILD_NO_MEMORY, 0, 0, ENOMEM, 0}},
      {"std::bad_alloc that nothing catches", ThrowBadAlloc, 0, {CHILD_NO_MEMORY, 0, 0, ENOMEM, 0}},
      {"another exception that nothing catches", ThrowOther, 0, {CHILD_FAILED, 0, 0, 0, SIGABRT}},
      {"an abort", Abort, 0, {CHILD_FAILED, 0, 0, 0, SIGABRT}},
      {"a kill", Kill, 0, {CHILD_FAILED, 0, 0, 0, SIGKILL}},
      {"an exit without a record", ExitWithoutRecord, 0, {CHILD_FAILED, 0, 0, 0, 0}},
      {"SIGTERM to the parent", StopParent<SIGTERM>, 0, {CHILD_STOPPED, 0, 0, 0, SIGTERM}},
      {"SIGINT to the parent", StopParent<SIGINT>, 0, {CHILD_STOPPED, 0, 0, 0, SIGINT}},
      {"SIGHUP to the parent", StopParent<SIGHUP>, 0, {CHILD_STOPPED, 0, 0, 0, SIGHUP}},
  };
  for (const Case& c : cases) {
    CHILDRECORD record;
    EXPECT_EQ(DosRunInChild(c.procedure, nullptr, &record), c.result) << c.what;
    EXPECT_EQ(record.ended, c.record.ended) << c.what;
    EXPECT_EQ(record.result, c.record.result) << c.what;
    EXPECT_EQ(record.kind, c.record.kind) << c.what;
    EXPECT_EQ(record.error, c.record.error) << c.what;
    EXPECT_EQ(record.signal, c.record.signal) << c.what;
  }
}

// Threads that allocate at once share the program's one heap arena: the
// heap's own report lists a single heap.
TEST(DosMemory, ThreadsShareOneHeapArena) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; t++)
    threads.emplace_back([] {
      for (int i = 0; i < 20000; i++) free(malloc(static_cast<size_t>(64 + i % 512)));
    });
  for (std::thread& thread : threads) thread.join();
  char* report = nullptr;
  size_t length = 0;
  FILE* stream = open_memstream(&report, &length);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(malloc_info(0, stream), 0);
  std::fclose(stream);
  std::string text(report, length);
  free(report);
  size_t heaps = 0;
  for (size_t at = text.find("<heap nr="); at != std::string::npos; at = text.find("<heap nr=", at + 1)) heaps++;
  EXPECT_EQ(heaps, 1u) << text.substr(0, 400);
}

// After a stop the parent's own handling of the stop signals is back, and
// the killed child has been waited for.
TEST(DosRunInChild, GivesBackTheStopSignalsAsTheyWere) {
  struct sigaction ignored {}, before {}, after {};
  ignored.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGINT, &ignored, &before), 0);
  CHILDRECORD record;
  EXPECT_EQ(DosRunInChild(StopParent<SIGINT>, nullptr, &record), 0);
  EXPECT_EQ(record.ended, CHILD_STOPPED);
  ASSERT_EQ(sigaction(SIGINT, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// A child whose parent is killed outright is killed with it: the helper
// process that runs the child is killed, and the child, handed to this
// process as the one that reaps orphans, ends by SIGKILL.
LONG TellPidAndWait(PVOID argument, CHILDRECORD*) {
  pid_t self = getpid();
  if (write(*static_cast<int*>(argument), &self, sizeof self) != sizeof self) return 0;
  for (;;) pause();
}

TEST(DosRunInChild, TheChildEndsWithItsParent) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  pid_t helper = fork();
  if (helper == 0) {
    CHILDRECORD record;
    DosRunInChild(TellPidAndWait, &ends[1], &record);
    _exit(0);
  }
  ASSERT_GT(helper, 0);
  pid_t child = 0;
  ASSERT_EQ(read(ends[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  kill(helper, SIGKILL);
  int status = 0;
  EXPECT_EQ(waitpid(helper, &status, 0), helper);
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  close(ends[0]);
  close(ends[1]);
}

// Children run side by side, each with its own argument, and each tells
// its end as a child of its own would; a slow one (a kill waits for its
// signal) does not hold up the others.
LONG RunNamed(PVOID argument, CHILDRECORD* record) { return (*static_cast<PFNCHILD*>(argument))(nullptr, record); }

TEST(DosRunInChildren, TellsHowEachChildEnded) {
  PFNCHILD procedures[] = {Succeed, FailWithReason, ThrowBadAlloc, Kill, ExitWithoutRecord, Succeed, Abort};
  const CHILDRECORD expected[] = {{CHILD_RETURNED, 7, 0, 0, 0}, {CHILD_RETURNED, 0, 4, EACCES, 0},
                                  {CHILD_NO_MEMORY, 0, 0, ENOMEM, 0}, {CHILD_FAILED, 0, 0, 0, SIGKILL},
                                  {CHILD_FAILED, 0, 0, 0, 0},       {CHILD_RETURNED, 7, 0, 0, 0},
                                  {CHILD_FAILED, 0, 0, 0, SIGABRT}};
  constexpr ULONG count = sizeof procedures / sizeof procedures[0];
  for (ULONG concurrent : {1u, 3u, 100u}) {
    PVOID arguments[count];
    for (ULONG i = 0; i < count; i++) arguments[i] = &procedures[i];
    CHILDRECORD records[count];
    EXPECT_EQ(DosRunInChildren(RunNamed, arguments, count, concurrent, records), 0);
    for (ULONG i = 0; i < count; i++) {
      EXPECT_EQ(records[i].ended, expected[i].ended) << i << " of " << concurrent;
      EXPECT_EQ(records[i].result, expected[i].result) << i << " of " << concurrent;
      EXPECT_EQ(records[i].kind, expected[i].kind) << i << " of " << concurrent;
      EXPECT_EQ(records[i].error, expected[i].error) << i << " of " << concurrent;
      EXPECT_EQ(records[i].signal, expected[i].signal) << i << " of " << concurrent;
    }
    PVOID successes[] = {&procedures[0], &procedures[5]};
    EXPECT_EQ(DosRunInChildren(RunNamed, successes, 2, concurrent, records), 1);
  }
}

// A stop signal while children run kills them all and starts no more:
// every record tells the stop, and no child is left.
LONG WaitForever(PVOID, CHILDRECORD*) {
  for (;;) pause();
}

TEST(DosRunInChildren, AStopEndsEveryChild) {
  PFNCHILD procedures[] = {WaitForever, StopParent<SIGTERM>, WaitForever, WaitForever, Succeed};
  constexpr ULONG count = sizeof procedures / sizeof procedures[0];
  PVOID arguments[count];
  for (ULONG i = 0; i < count; i++) arguments[i] = &procedures[i];
  CHILDRECORD records[count];
  EXPECT_EQ(DosRunInChildren(RunNamed, arguments, count, 3, records), 0);
  for (ULONG i = 0; i < count; i++) {
    EXPECT_EQ(records[i].ended, CHILD_STOPPED) << i;
    EXPECT_EQ(records[i].signal, SIGTERM) << i;
  }
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// What the child writes into a file stays, in order with what the parent
// had buffered for it before; what it changes in memory is lost with it, and
// it does not write the parent's buffers a second time.
int changedInChild = 0;
LONG WriteAndChange(PVOID argument, CHILDRECORD*) {
  changedInChild = 1;
  FILE* file = static_cast<FILE*>(argument);
  return write(fileno(file), "child ", 6) == 6;
}

TEST(DosRunInChild, KeepsTheChildsFileOutputButNotItsMemory) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("before ", file);
  CHILDRECORD record;
  EXPECT_EQ(DosRunInChild(WriteAndChange, file, &record), 1);
  std::fputs("after", file);
  std::fflush(file);
  std::rewind(file);
  char text[64] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text - 1, file), 18u);
  EXPECT_STREQ(text, "before child after");
  EXPECT_EQ(changedInChild, 0);
  std::fclose(file);
}

}  // namespace
