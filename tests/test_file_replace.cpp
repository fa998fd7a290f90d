// The safe replace under faults, kills and odd targets, through the three
// saves that use it: the directive rewrite, the options save and the bitmap
// file; and the two loads under the same faults. Sections: the fault table;
// the saves; failed calls; failed reads; kills; stale new files; owner, links
// and other targets; the file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/datafile.h"
#include "data/rewrite.h"
#include "output/bitmap.h"
#include "persist/options.h"
#include "platform/dos/dos_filecalls.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "state/state.h"
#include "tests/support/last_failure.h"
#include "tests/support/modal_script.h"
#include "tests/support/resource_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// ---- the fault table ------------------------------------------------------------

// One file call as the fault table saw it. A harmless call is one whose
// failure cannot touch any content: closing a file that was only read.
struct CallSeen {
  std::string name;
  bool harmless;
};

// What the fault table does: answers O_TMPFILE as a file system without it
// does, fails call number failAt (counted from 0; -1 fails none) with the
// error a real failure of that call gives, and records every call.
struct FaultPlan {
  bool refuseUnnamed = false;
  long failAt = -1;
  std::vector<CallSeen> calls;
  std::set<int> readOnly;
};
FaultPlan plan;

bool Failing(const char* name, bool harmless = false) {
  plan.calls.push_back({name, harmless});
  return static_cast<long>(plan.calls.size()) - 1 == plan.failAt;
}

int FaultOpen(const char* name, int flags, mode_t mode) {
  if (plan.refuseUnnamed && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (Failing("open")) {
    errno = EIO;
    return -1;
  }
  int fd = pmSystemFileCalls.open(name, flags, mode);
  if (fd >= 0 && (flags & O_ACCMODE) == O_RDONLY) plan.readOnly.insert(fd);
  return fd;
}
ssize_t FaultRead(int fd, void* data, size_t length) {
  if (Failing("read")) return errno = EIO, -1;
  return pmSystemFileCalls.read(fd, data, length);
}
ssize_t FaultPread(int fd, void* data, size_t length, off_t offset) {
  if (Failing("pread")) return errno = EIO, -1;
  return pmSystemFileCalls.pread(fd, data, length, offset);
}
ssize_t FaultWrite(int fd, const void* data, size_t length) {
  if (Failing("write")) return errno = ENOSPC, -1;
  return pmSystemFileCalls.write(fd, data, length);
}
off_t FaultLseek(int fd, off_t offset, int whence) {
  return Failing("lseek") ? (errno = EIO, -1) : pmSystemFileCalls.lseek(fd, offset, whence);
}
int FaultFsync(int fd) { return Failing("fsync") ? (errno = EIO, -1) : pmSystemFileCalls.fsync(fd); }
int FaultFchmod(int fd, mode_t mode) { return Failing("fchmod") ? (errno = EPERM, -1) : pmSystemFileCalls.fchmod(fd, mode); }
int FaultFchown(int fd, uid_t owner, gid_t group) {
  return Failing("fchown") ? (errno = EPERM, -1) : pmSystemFileCalls.fchown(fd, owner, group);
}
int FaultLinkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return Failing("linkat") ? (errno = EIO, -1) : pmSystemFileCalls.linkat(fromFolder, from, toFolder, to, flags);
}
int FaultRename(const char* from, const char* to) { return Failing("rename") ? (errno = EIO, -1) : pmSystemFileCalls.rename(from, to); }
int FaultUnlink(const char* name) { return Failing("unlink") ? (errno = EIO, -1) : pmSystemFileCalls.unlink(name); }
// A failed close still gives the descriptor back, as the system's does.
int FaultClose(int fd) {
  bool readOnly = plan.readOnly.erase(fd) > 0;
  bool failing = Failing("close", readOnly);
  int result = pmSystemFileCalls.close(fd);
  return failing ? (errno = EIO, -1) : result;
}

// Puts the fault table in place for the lifetime of the object.
class FaultTable {
 public:
  explicit FaultTable(bool refuseUnnamed) {
    plan = FaultPlan{};
    plan.refuseUnnamed = refuseUnnamed;
    pmFileCalls = {FaultOpen,   FaultRead,   FaultPread,  FaultWrite,  FaultLseek, FaultFsync,
                   FaultFchmod, FaultFchown, FaultLinkat, FaultRename, FaultUnlink, FaultClose};
  }
  ~FaultTable() { pmFileCalls = pmSystemFileCalls; }
  FaultTable(const FaultTable&) = delete;
  FaultTable& operator=(const FaultTable&) = delete;
  // Fails call number `call` of the next run (-1: none) and forgets the calls seen.
  void FailAt(long call) {
    plan.failAt = call;
    plan.calls.clear();
  }
};

// ---- the saves ------------------------------------------------------------------

// One of the three saves, on a file `name` in a folder of its own: Prepare
// puts the old content in place and the state that the save writes; Save
// with variant 0 or 1 writes one of two different new contents.
class SaveKind {
 public:
  virtual ~SaveKind() = default;
  virtual const char* What() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string OldContent() const = 0;
  virtual void Prepare(const TempDir& folder) = 0;
  virtual int Save(const TempDir& folder, int variant) = 0;
};

class RewriteSave : public SaveKind {
 public:
  const char* What() const override { return "directive rewrite"; }
  std::string Name() const override { return "data.zko"; }
  // Large enough for several reads and writes of the file calls' buffers.
  std::string OldContent() const override {
    std::string content = "; measured\n#COLOR RED\n";
    for (int i = 0; i < 30000; i++) content += std::to_string(i) + " " + std::to_string(i % 17) + "\n";
    return content + "#MARKER CROSS\n";
  }
  void Prepare(const TempDir& folder) override {
    ResetApplicationState();
    std::string file = folder.Write(Name(), OldContent());
    ASSERT_EQ(LoadDataFile(file.c_str()), 1);
  }
  int Save(const TempDir&, int variant) override {
    graphTable.slots[0].color = variant ? 4 : 9;
    graphTable.slots[0].markerSymbol = variant ? 3 : 0;
    return RewriteDirectives(0);
  }
};

class OptionsSave : public SaveKind {
 public:
  const char* What() const override { return "options save"; }
  std::string Name() const override { return "zeko.ini"; }
  std::string OldContent() const override { return std::string("ZEKO.INI") + std::string(188, '\x7f'); }
  void Prepare(const TempDir& folder) override {
    ResetApplicationState();
    folder.Write(Name(), OldContent());
  }
  int Save(const TempDir& folder, int variant) override {
    CurrentDirGuard inFolder(folder.path());
    options.drawFrame = variant;
    options.xTo = variant ? 1e6 : -7.5;
    return SaveOptions();
  }
};

class BitmapSave : public SaveKind {
 public:
  BitmapSave() : pixels_(2048 / 8 * 512) {}
  const char* What() const override { return "bitmap file"; }
  std::string Name() const override { return "chart.bmp"; }
  std::string OldContent() const override { return "BM an old bitmap"; }
  void Prepare(const TempDir& folder) override {
    ResetApplicationState();
    folder.Write(Name(), OldContent());
    strcpy(currentFileName, folder.File(Name()).c_str());
  }
  // The file exists, so the question comes first; the answer is Yes.
  int Save(const TempDir& folder, int variant) override {
    for (size_t i = 0; i < pixels_.size(); i++) pixels_[i] = static_cast<BYTE>(i * (variant ? 7 : 13));
    bool exists = access(folder.File(Name()).c_str(), F_OK) == 0;
    ModalScript script(exists ? std::vector<ScriptedAnswer>{{PMMODAL_MESSAGEBOX, {}, MBID_YES}}
                              : std::vector<ScriptedAnswer>{});
    return WriteBitmapFile(pixels_.data(), 2048, 512, 0);
  }

 private:
  std::vector<BYTE> pixels_;
};

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    WinInitialize(0);
    ResetApplicationState();
  }
  void TearDown() override { ResetApplicationState(); }

  static std::vector<SaveKind*> Saves() {
    static RewriteSave rewrite;
    static OptionsSave optionsSave;
    static BitmapSave bitmap;
    return {&rewrite, &optionsSave, &bitmap};
  }
};

// The hidden name of a save's new file, ".<name>.zeko-save-" and 8 letters.
bool IsNewFileName(const std::string& entry, const std::string& target) {
  std::string prefix = "." + target + ".zeko-save-";
  return entry.size() == prefix.size() + 8 && entry.compare(0, prefix.size(), prefix) == 0;
}

// ---- failed calls ---------------------------------------------------------------

// Every file call of every save fails in turn, with and without unnamed new
// files. A failure before the rename must fail the save and leave the old
// file byte for byte, with nothing beside it and no descriptor open; after
// the rename (and for a harmless call) the save stands, with the new content.
TEST_F(FileReplace, EveryFailedCallLeavesTheOldFileOrTheWholeNewOne) {
  long cases = 0;
  for (bool refuseUnnamed : {false, true}) {
    for (SaveKind* save : Saves()) {
      TempDir folder;
      const std::string what = std::string(save->What()) + (refuseUnnamed ? ", named new file" : ", unnamed new file");
      FaultTable table(refuseUnnamed);
      save->Prepare(folder);
      table.FailAt(-1);
      ASSERT_EQ(save->Save(folder, 1), 1) << what;
      const std::string newContent = folder.Read(save->Name());
      ASSERT_NE(newContent, save->OldContent());
      const std::vector<CallSeen> calls = plan.calls;
      long renameAt = -1;
      for (size_t i = 0; i < calls.size(); i++)
        if (calls[i].name == "rename") renameAt = static_cast<long>(i);
      ASSERT_GE(renameAt, 0) << what;
      for (long call = 0; call < static_cast<long>(calls.size()); call++) {
        save->Prepare(folder);
        int lowestFree = ResourceLimit::LowestFreeDescriptor();
        table.FailAt(call);
        int result = save->Save(folder, 1);
        plan.failAt = -1;
        const std::string where = what + ": " + calls[call].name + " (call " + std::to_string(call) + ")";
        // The same calls as the run without a fault, up to the failed one.
        ASSERT_GT(plan.calls.size(), static_cast<size_t>(call)) << where;
        EXPECT_EQ(plan.calls[call].name, calls[call].name) << where;
        bool stands = call > renameAt || calls[call].harmless;
        EXPECT_EQ(result, stands ? 1 : 0) << where;
        EXPECT_TRUE(folder.Read(save->Name()) == (stands ? newContent : save->OldContent())) << where;
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{save->Name()}) << where;
        EXPECT_EQ(ResourceLimit::LowestFreeDescriptor(), lowestFree) << where;
        if (save == Saves()[2] && !stands) {
          FAILURE failure;
          QueryFailure(&failure);
          EXPECT_EQ(failure.reason, FAILURE_FILE) << where;
          EXPECT_NE(failure.systemError, 0) << where;
        }
        cases++;
      }
    }
  }
  RecordProperty("faultCases", static_cast<int>(cases));
  printf("fault cases: %ld\n", cases);
}

// ---- failed reads ---------------------------------------------------------------

// One of the two loads, of a file in a folder of its own: Prepare puts the
// file in place and the state as it is before any load; Load reads it.
// Untouched tells that the state is still as Prepare left it, Whole that it
// holds everything the file gives.
class LoadKind {
 public:
  virtual ~LoadKind() = default;
  virtual const char* What() const = 0;
  virtual void Prepare(const TempDir& folder) = 0;
  virtual int Load(const TempDir& folder) = 0;
  virtual bool Untouched() const = 0;
  virtual bool Whole() const = 0;
};

// A data file of several read buffers; a failed load is told as message 1.
class DataFileLoad : public LoadKind {
 public:
  const char* What() const override { return "data file load"; }
  void Prepare(const TempDir& folder) override {
    ResetApplicationState();
    std::string content = "#COLOR RED\n";
    for (int i = 0; i < pointCount; i++) content += std::to_string(i) + " " + std::to_string(i % 17) + "\n";
    folder.Write("data.zko", content);
    empty_ = graphTable;
  }
  int Load(const TempDir& folder) override { return LoadDataFile(folder.File("data.zko").c_str()); }
  bool Untouched() const override { return memcmp(&graphTable, &empty_, sizeof empty_) == 0; }
  bool Whole() const override {
    const GraphSlot& slot = graphTable.slots[0];
    return graphTable.graphCount == 1 && slot.pointCount == pointCount && slot.color == 2 &&
           slot.xValues[pointCount - 1] == pointCount - 1 && slot.yValues[pointCount - 1] == (pointCount - 1) % 17;
  }

 private:
  static constexpr int pointCount = 40000;
  GraphTable empty_;
};

// The options file; a failed load keeps the defaults.
class OptionsLoad : public LoadKind {
 public:
  const char* What() const override { return "options load"; }
  void Prepare(const TempDir& folder) override {
    CurrentDirGuard inFolder(folder.path());
    ResetApplicationState();
    options.drawFrame = 1;
    options.xTo = 1e6;
    fontAttrs.lMatch = 77;
    ASSERT_EQ(SaveOptions(), 1);
    ResetApplicationState();
    defaults_ = options;
    defaultFont_ = fontAttrs;
  }
  int Load(const TempDir& folder) override {
    CurrentDirGuard inFolder(folder.path());
    return LoadOptions();
  }
  bool Untouched() const override {
    return memcmp(&options, &defaults_, sizeof defaults_) == 0 && memcmp(&fontAttrs, &defaultFont_, sizeof defaultFont_) == 0;
  }
  bool Whole() const override { return options.drawFrame == 1 && options.xTo == 1e6 && fontAttrs.lMatch == 77; }

 private:
  OptionsRecord defaults_;
  FATTRS defaultFont_;
};

// Every file call of both loads fails in turn: the load fails and leaves the
// state as it was, with no descriptor open; only a failed close of the read
// file lets the load stand.
TEST_F(FileReplace, EveryFailedCallOfALoadLeavesTheStateAsItWas) {
  DataFileLoad dataFile;
  OptionsLoad optionsFile;
  long cases = 0;
  for (LoadKind* load : std::vector<LoadKind*>{&dataFile, &optionsFile}) {
    TempDir folder;
    FaultTable table(false);
    load->Prepare(folder);
    table.FailAt(-1);
    ASSERT_EQ(load->Load(folder), 1) << load->What();
    ASSERT_TRUE(load->Whole()) << load->What();
    const std::vector<CallSeen> calls = plan.calls;
    auto reads = [](const CallSeen& call) { return call.name == "read" || call.name == "pread"; };
    ASSERT_GE(std::count_if(calls.begin(), calls.end(), reads), 1) << load->What();
    for (long call = 0; call < static_cast<long>(calls.size()); call++) {
      load->Prepare(folder);
      int lowestFree = ResourceLimit::LowestFreeDescriptor();
      table.FailAt(call);
      int result = load->Load(folder);
      plan.failAt = -1;
      const std::string where = std::string(load->What()) + ": " + calls[call].name + " (call " + std::to_string(call) + ")";
      ASSERT_GT(plan.calls.size(), static_cast<size_t>(call)) << where;
      EXPECT_EQ(plan.calls[call].name, calls[call].name) << where;
      bool stands = calls[call].harmless;
      EXPECT_EQ(result, stands ? 1 : 0) << where;
      EXPECT_TRUE(stands ? load->Whole() : load->Untouched()) << where;
      EXPECT_EQ(ResourceLimit::LowestFreeDescriptor(), lowestFree) << where;
      cases++;
    }
  }
  RecordProperty("faultCases", static_cast<int>(cases));
  printf("fault cases: %ld\n", cases);
}

// ---- kills ----------------------------------------------------------------------

// Saves in a loop in a child process, killed at random moments: the file is
// always the old or the new content, whole. A new file left by a kill has
// the hidden name and goes with the next save.
TEST_F(FileReplace, AKilledSaveLeavesTheOldOrTheNewContentWhole) {
  constexpr int killsPerSave = 50;
  std::mt19937 random(20240611);
  int kills = 0;
  int leftDirectly[2] = {0, 0};  // by unnamed, named new files
  for (bool refuseUnnamed : {false, true}) {
    for (SaveKind* save : {Saves()[0], Saves()[1]}) {
      TempDir folder;
      const std::string what = std::string(save->What()) + (refuseUnnamed ? ", named new file" : ", unnamed new file");
      FaultTable table(refuseUnnamed);
      save->Prepare(folder);
      ASSERT_EQ(save->Save(folder, 0), 1);
      const std::string content0 = folder.Read(save->Name());
      ASSERT_EQ(save->Save(folder, 1), 1);
      const std::string content1 = folder.Read(save->Name());
      for (int kill = 0; kill < killsPerSave; kill++) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          close(ready[0]);
          for (int i = 0; i < 100000; i++) {
            if (save->Save(folder, i % 2) && i == 1) (void)!write(ready[1], "x", 1);
          }
          _exit(0);
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << what << ": the saves in the child did not run";
        close(ready[0]);
        usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        int status;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        kills++;
        const std::string content = folder.Read(save->Name());
        EXPECT_TRUE(content == content0 || content == content1) << what << ", kill " << kill;
        for (const std::string& entry : FolderEntries(folder.path())) {
          if (entry == save->Name()) continue;
          EXPECT_TRUE(IsNewFileName(entry, save->Name())) << what << ": " << entry;
          leftDirectly[refuseUnnamed]++;
        }
        ASSERT_EQ(save->Save(folder, kill % 2), 1) << what;
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{save->Name()}) << what << ", kill " << kill;
      }
    }
  }
  RecordProperty("kills", kills);
  printf("kills: %d; new files left directly after a kill, each removed by the next save: %d with unnamed new "
         "files, %d with named ones\n",
         kills, leftDirectly[0], leftDirectly[1]);
}

// ---- stale new files ------------------------------------------------------------

// Makes the rewrite of graph `graph` leave its new file behind, as a kill
// between the link and the rename would: the rename fails, and so does the
// removal of the new file. Returns the name it left in `folder`.
std::string LeaveStaleNewFile(const TempDir& folder, SHORT graph) {
  std::vector<std::string> before = FolderEntries(folder.path());
  FaultTable table(false);
  table.FailAt(-1);
  EXPECT_EQ(RewriteDirectives(graph), 1);
  long renameAt = 0;
  while (plan.calls[renameAt].name != "rename") renameAt++;
  table.FailAt(renameAt);
  pmFileCalls.unlink = [](const char*) { return errno = EIO, -1; };
  EXPECT_EQ(RewriteDirectives(graph), 0);
  for (const std::string& entry : FolderEntries(folder.path()))
    if (std::find(before.begin(), before.end(), entry) == before.end()) return entry;
  ADD_FAILURE() << "no new file was left";
  return "";
}

// The next save removes exactly this program's stale new files of the same
// file: its hidden name pattern, a regular file of this user that no save
// holds. Everything else in the folder stays, the stale new files of a file
// whose name begins with the same 200 bytes included.
TEST_F(FileReplace, TheNextSaveRemovesOnlyStaleNewFilesOfTheSameFile) {
  const std::string longName = std::string(230, 'L') + ".zko";
  for (const std::string& target : {std::string("data.zko"), longName}) {
    const std::string twin = target.substr(0, target.size() - 1) + "x";
    TempDir folder;
    ResetApplicationState();
    std::string file = folder.Write(target, "1 2\n3 4\n");
    ASSERT_EQ(LoadDataFile(folder.Write(twin, "5 6\n7 8\n").c_str()), 1);
    ASSERT_EQ(LoadDataFile(file.c_str()), 1);
    const std::string twinStale = LeaveStaleNewFile(folder, 0);
    const std::string stale = LeaveStaleNewFile(folder, 1);
    ASSERT_FALSE(stale.empty());
    const std::string prefix = stale.substr(0, stale.size() - 8);
    const std::vector<std::string> kept = {
        twinStale,                       // the other file's
        prefix + "AbCdEf1",              // one letter short
        prefix + "AbCdEf12x",            // one letter more
        prefix + "Ab-dEf12",             // not a letter
        prefix.substr(1) + "AbCdEf12",   // not hidden
        "." + target + ".backup01",      // another hidden name
        prefix + "FOLDER00",             // a folder
        prefix + "SYMLINK0",             // a link
        prefix + "LOCKED00",             // held by a save in progress
    };
    for (const std::string& name : kept)
      if (name != twinStale) folder.Write(name, "keep");
    const std::string removed = prefix + "ZyXwVu98";
    folder.Write(removed, "stale");
    ASSERT_EQ(unlink(folder.File(prefix + "FOLDER00").c_str()), 0);
    ASSERT_EQ(mkdir(folder.File(prefix + "FOLDER00").c_str(), 0755), 0);
    ASSERT_EQ(unlink(folder.File(prefix + "SYMLINK0").c_str()), 0);
    ASSERT_EQ(symlink(folder.File(prefix + "AbCdEf1").c_str(), folder.File(prefix + "SYMLINK0").c_str()), 0);
    int locked = open(folder.File(prefix + "LOCKED00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);
    std::vector<std::string> expected = kept;
    expected.push_back(target);
    expected.push_back(twin);
    if (geteuid() == 0) {
      // Another user's file of the pattern is not this program's.
      const std::string foreign = prefix + "NOBODY00";
      folder.Write(foreign, "keep");
      const struct passwd* nobody = getpwnam("nobody");
      ASSERT_NE(nobody, nullptr);
      ASSERT_EQ(chown(folder.File(foreign).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
      expected.push_back(foreign);
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(RewriteDirectives(1), 1);
    close(locked);
    EXPECT_EQ(FolderEntries(folder.path()), expected) << target.size() << " bytes of name";
    EXPECT_EQ(folder.Read(target), "#COLOR  BLACK\n#LINE   SOLID\n#MARKER NONE\n1 2\n3 4\n");
    for (const std::string& name : kept)
      if (name != twinStale && name != prefix + "FOLDER00") {
        EXPECT_EQ(folder.Read(name), "keep") << name;
      }
  }
}

// ---- owner, links and other targets -----------------------------------------------

// Root saving over another user's file keeps its owner, group and bits.
TEST_F(FileReplace, RootKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root saves over a file of another user";
  const struct passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  for (SaveKind* save : Saves()) {
    TempDir folder;
    save->Prepare(folder);
    ASSERT_EQ(chown(folder.File(save->Name()).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(chmod(folder.File(save->Name()).c_str(), 0640), 0);
    ASSERT_EQ(save->Save(folder, 1), 1) << save->What();
    struct stat status;
    ASSERT_EQ(stat(folder.File(save->Name()).c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody->pw_uid) << save->What();
    EXPECT_EQ(status.st_gid, nobody->pw_gid) << save->What();
    EXPECT_EQ(status.st_mode & 07777, 0640u) << save->What();
    EXPECT_NE(folder.Read(save->Name()), save->OldContent()) << save->What();
  }
}

// A file with a second hard link: the saved name gets the new content as a
// file of its own, the other name keeps the old content (as the README says).
TEST_F(FileReplace, AHardLinkKeepsTheOldContent) {
  for (SaveKind* save : Saves()) {
    TempDir folder;
    save->Prepare(folder);
    ASSERT_EQ(link(folder.File(save->Name()).c_str(), folder.File("other").c_str()), 0);
    ASSERT_EQ(save->Save(folder, 1), 1) << save->What();
    EXPECT_NE(folder.Read(save->Name()), save->OldContent()) << save->What();
    EXPECT_EQ(folder.Read("other"), save->OldContent()) << save->What();
    struct stat status;
    ASSERT_EQ(stat(folder.File(save->Name()).c_str(), &status), 0);
    EXPECT_EQ(status.st_nlink, 1u) << save->What();
  }
}

// Only a regular file is replaced: a pipe, a device or a folder of the
// file's name stays what it is, and the save fails.
TEST_F(FileReplace, APipeOrAFolderOfTheNameIsNotReplaced) {
  struct Case {
    const char* what;
    std::function<int(const std::string&)> make;
    mode_t type;
  };
  const Case cases[] = {
      {"a pipe", [](const std::string& name) { return mkfifo(name.c_str(), 0644); }, S_IFIFO},
      {"a folder", [](const std::string& name) { return mkdir(name.c_str(), 0755); }, S_IFDIR},
      {"a link to a pipe", [](const std::string& name) {
         return mkfifo((name + ".fifo").c_str(), 0644) || symlink((name + ".fifo").c_str(), name.c_str());
       }, S_IFIFO},
  };
  for (const Case& c : cases) {
    for (SaveKind* save : Saves()) {
      TempDir folder;
      save->Prepare(folder);
      ASSERT_EQ(unlink(folder.File(save->Name()).c_str()), 0);
      ASSERT_EQ(c.make(folder.File(save->Name())), 0) << c.what;
      std::vector<std::string> before = FolderEntries(folder.path());
      EXPECT_EQ(save->Save(folder, 1), 0) << save->What() << " over " << c.what;
      struct stat status;
      ASSERT_EQ(stat(folder.File(save->Name()).c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & S_IFMT, c.type) << save->What() << " over " << c.what;
      EXPECT_EQ(FolderEntries(folder.path()), before) << save->What() << " over " << c.what;
    }
  }
}

// ---- the file-size limit --------------------------------------------------------

// Under a file-size limit a save fails and leaves the old file alone; the
// program does not die of the signal, which its set-up ignores. Each save
// runs in a child process with the signal at its default.
TEST_F(FileReplace, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  for (SaveKind* save : {Saves()[0], Saves()[1]}) {
    TempDir folder;
    save->Prepare(folder);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, SIG_DFL);
      WinInitialize(0);
      struct rlimit limit;
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = 100;
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(save->Save(folder, 1) == 0 ? 0 : 1);
    }
    int status;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << save->What() << ": ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << save->What() << " reported success";
    EXPECT_EQ(folder.Read(save->Name()), save->OldContent()) << save->What();
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{save->Name()}) << save->What();
  }
}

}  // namespace
