// Safe replacement of a file's content through a new file and one rename.
// Sections: names; the new file; stale new files; the replacement calls.
#include "platform/dos/dos_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/dos/dos_filecalls.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

constexpr size_t bufferCapacity = 1 << 16;

// Links followed from the name given to the file that is replaced, as many
// as the system itself follows.
constexpr int linkHopsMax = 40;

// Remembers the first failure's error number.
void Fail(FileReplacement* replacement, int error) {
  if (replacement->error == 0) replacement->error = error != 0 ? error : EIO;
}

// ---- names --------------------------------------------------------------------

// The folder part of a file name: "." for a bare name.
std::string FolderOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
}

std::string BaseOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

// The most bytes of the replaced file's name that the new file's name
// repeats: with the hidden name's other parts it stays within the 255 bytes
// a folder entry may have. A longer name is cut and marked with a hash of
// the whole, so the new files of two long names never share their names.
constexpr size_t namePartMax = 200;
const char tempMarker[] = ".zeko-save-";
constexpr size_t randomLength = 8;
const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string NamePart(const std::string& name) {
  if (name.size() <= namePartMax) return name;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char byte : name) hash = (hash ^ byte) * 1099511628211ull;
  char hex[17];
  snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return name.substr(0, namePartMax - 17) + "#" + hex;
}

// Everything of a new file's name but its random letters: ".<name>.zeko-save-".
std::string TempPrefix(const std::string& target) {
  std::string prefix = ".";
  prefix += NamePart(BaseOf(target));
  return prefix += tempMarker;
}

bool RandomName(const std::string& folder, const std::string& prefix, std::string* name) {
  unsigned char random[randomLength];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
  *name = folder + "/" + prefix;
  for (unsigned char byte : random) *name += letters[byte % (sizeof letters - 1)];
  return true;
}

// The file that `fileName` stands for: itself, or at the end of its chain of
// symbolic links. A link to a name that does not exist yet stands for that
// name, as a plain name would. 0 with errno set when the chain is too long
// or cannot be read.
int ResolveTarget(const char* fileName, std::string* target) {
  std::string name = fileName;
  for (int hop = 0;; hop++) {
    struct stat status;
    if (lstat(name.c_str(), &status) != 0) {
      if (errno != ENOENT) return 0;
      break;
    }
    if (!S_ISLNK(status.st_mode)) break;
    if (hop == linkHopsMax) {
      errno = ELOOP;
      return 0;
    }
    char link[PATH_MAX];
    ssize_t length = readlink(name.c_str(), link, sizeof link);
    if (length < 0) return 0;
    if (static_cast<size_t>(length) == sizeof link || length == 0) {
      errno = ENAMETOOLONG;
      return 0;
    }
    std::string next(link, static_cast<size_t>(length));
    name = next[0] == '/' ? next : FolderOf(name) + "/" + next;
  }
  *target = name;
  return 1;
}

// ---- the new file --------------------------------------------------------------

bool WriteAll(FileReplacement* replacement, const char* data, size_t length) {
  while (length > 0) {
    ssize_t written = pmFileCalls.write(replacement->fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(replacement, written < 0 ? errno : ENOSPC);
      return false;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

bool Flush(FileReplacement* replacement) {
  if (!replacement->failed && !WriteAll(replacement, replacement->buffer, replacement->buffered))
    replacement->failed = 1;
  replacement->buffered = 0;
  return !replacement->failed;
}

// Creates the new file: without a name where the file system allows it,
// otherwise exclusively under a new hidden name. Locked as long as it is
// open, so that no other save takes it for a stale one. The unnamed file's
// EPERM tells nothing (a folder that has been removed answers it): the named
// file is tried, and its failure tells why.
int CreateNewFile(FileReplacement* replacement, const std::string& folder, const std::string& prefix) {
  int fd = pmFileCalls.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != EPERM) return -1;
  for (int attempt = 0; fd < 0 && attempt < 100; attempt++) {
    std::string name;
    if (!RandomName(folder, prefix, &name)) return -1;
    fd = pmFileCalls.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      replacement->named = 1;
      replacement->tempName = strdup(name.c_str());
      if (replacement->tempName == nullptr) {
        pmFileCalls.unlink(name.c_str());
        pmFileCalls.close(fd);
        errno = ENOMEM;
        return -1;
      }
    } else if (errno != EEXIST) {
      return -1;
    }
  }
  if (fd >= 0) flock(fd, LOCK_EX);
  return fd;
}

// Gives the unnamed new file its hidden name in the folder.
bool LinkNewFile(FileReplacement* replacement) {
  std::string folder = FolderOf(replacement->targetName);
  std::string prefix = TempPrefix(replacement->targetName);
  char self[64];
  snprintf(self, sizeof self, "/proc/self/fd/%d", replacement->fd);
  for (int attempt = 0; attempt < 100; attempt++) {
    std::string name;
    if (!RandomName(folder, prefix, &name)) return false;
    int linked = pmFileCalls.linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    // Without /proc the descriptor itself is linked, which needs privileges.
    if (linked != 0 && errno == ENOENT) linked = pmFileCalls.linkat(replacement->fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    if (linked == 0) {
      replacement->named = 1;
      replacement->tempName = strdup(name.c_str());
      if (replacement->tempName != nullptr) return true;
      pmFileCalls.unlink(name.c_str());
      replacement->named = 0;
      errno = ENOMEM;
      return false;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// ---- stale new files -------------------------------------------------------------

bool IsRandomPart(const char* text) {
  if (strlen(text) != randomLength) return false;
  for (const char* c = text; *c != 0; c++)
    if (strchr(letters, *c) == nullptr) return false;
  return true;
}

// Removes the new files that saves of the same target left when they were
// killed: names of exactly this program's pattern, regular files of this
// user that no save holds open. Nothing else is ever removed, and a file
// that cannot be checked stays.
void RemoveStaleNewFiles(const std::string& folder, const std::string& prefix) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  while (const struct dirent* entry = readdir(dir.get())) {
    if (strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0 || !IsRandomPart(entry->d_name + prefix.size()))
      continue;
    std::string name = folder + "/" + entry->d_name;
    int fd = pmFileCalls.open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) continue;
    struct stat opened, named;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(name.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
      pmFileCalls.unlink(name.c_str());
    pmFileCalls.close(fd);
  }
}

// ---- the replacement calls --------------------------------------------------------

void Release(FileReplacement* replacement) {
  if (replacement->fd >= 0) pmFileCalls.close(replacement->fd);
  free(replacement->targetName);
  free(replacement->tempName);
  free(replacement->buffer);
  int error = replacement->error;
  memset(replacement, 0, sizeof *replacement);
  replacement->fd = -1;
  replacement->error = error;
}

// Removes the new file (by its name, when it has one) and releases the rest.
void Discard(FileReplacement* replacement) {
  if (replacement->named && replacement->tempName != nullptr) pmFileCalls.unlink(replacement->tempName);
  Release(replacement);
}

int BeginReplacement(FileReplacement* replacement, const char* fileName) {
  std::string target;
  if (!ResolveTarget(fileName, &target)) return 0;
  struct stat status;
  bool exists = stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return 0;
  // A rename would put a file in place of a folder, a device or a pipe; only
  // a regular file is replaced.
  if (exists && !S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return 0;
  }
  // The rename would replace a file whatever its permission bits say; a file
  // that this process may not write is left alone, as opening it would fail.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return 0;

  std::string folder = FolderOf(target);
  std::string prefix = TempPrefix(target);
  RemoveStaleNewFiles(folder, prefix);
  replacement->targetName = strdup(target.c_str());
  replacement->buffer = static_cast<char*>(malloc(bufferCapacity));
  if (replacement->targetName == nullptr || replacement->buffer == nullptr) {
    errno = ENOMEM;
    return 0;
  }
  replacement->fd = CreateNewFile(replacement, folder, prefix);
  if (replacement->fd < 0) return 0;
  if (!exists) return 1;
  // The new file takes the old one's owner and group where this process may
  // give them (root may; an ordinary user keeps a group of their own), and
  // its permission bits.
  struct stat created;
  if (fstat(replacement->fd, &created) == 0 && (created.st_uid != status.st_uid || created.st_gid != status.st_gid) &&
      pmFileCalls.fchown(replacement->fd, status.st_uid, status.st_gid) != 0)
    pmFileCalls.fchown(replacement->fd, static_cast<uid_t>(-1), status.st_gid);
  return pmFileCalls.fchmod(replacement->fd, status.st_mode & 0777) == 0;
}

// Flushes the new file to the disk and renames it over the target; false,
// with the error kept, when any step fails.
bool PlaceNewFile(FileReplacement* replacement) {
  if (replacement->fd < 0) {
    Fail(replacement, EBADF);
    return false;
  }
  if (!Flush(replacement)) return false;
  if (pmFileCalls.fsync(replacement->fd) != 0 || (!replacement->named && !LinkNewFile(replacement)) ||
      pmFileCalls.rename(replacement->tempName, replacement->targetName) != 0) {
    Fail(replacement, errno);
    return false;
  }
  return true;
}

// True when the folder reached the disk.
bool SyncFolder(const char* fileName) {
  int folderFd = pmFileCalls.open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folderFd < 0) return false;
  bool synced = pmFileCalls.fsync(folderFd) == 0;
  pmFileCalls.close(folderFd);
  return synced;
}

}  // namespace

int BeginFileReplacement(FileReplacement* replacement, const char* fileName) {
  memset(replacement, 0, sizeof *replacement);
  replacement->fd = -1;
  if (PmGuard(0, [&] { return BeginReplacement(replacement, fileName); })) return 1;
  Fail(replacement, errno);
  Discard(replacement);
  return 0;
}

int WriteFileReplacement(FileReplacement* replacement, const void* data, size_t length) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0 && !replacement->failed) {
    if (replacement->buffered == bufferCapacity && !Flush(replacement)) break;
    size_t room = bufferCapacity - replacement->buffered;
    size_t part = length < room ? length : room;
    memcpy(replacement->buffer + replacement->buffered, bytes, part);
    replacement->buffered += part;
    bytes += part;
    length -= part;
  }
  return !replacement->failed;
}

int FlushFileReplacement(FileReplacement* replacement) { return Flush(replacement); }

int CommitFileReplacement(FileReplacement* replacement) {
  if (!PmGuard(false, [&] { return PlaceNewFile(replacement); })) {
    // A failure to allocate is kept here; any other is kept already.
    Fail(replacement, errno);
    Discard(replacement);
    return 0;
  }
  // The content reached the disk before the rename, so closing the file
  // cannot lose it, and the new name reaches the disk with the folder. The
  // target holds the new content whatever these calls say.
  replacement->named = 0;
  pmFileCalls.close(replacement->fd);
  replacement->fd = -1;
  // Without memory for the folder's name the folder is not flushed; the
  // rename stands.
  PmGuard(false, [&] { return SyncFolder(replacement->targetName); });
  Release(replacement);
  return 1;
}

void AbandonFileReplacement(FileReplacement* replacement) { Discard(replacement); }

// A write that falls short fails the commit, which then removes the new file.
int ReplaceFileContent(const char* fileName, const FilePiece* pieces, size_t count) {
  FileReplacement replacement;
  int replaced = BeginFileReplacement(&replacement, fileName);
  for (size_t i = 0; replaced && i < count; i++) WriteFileReplacement(&replacement, pieces[i].data, pieces[i].length);
  replaced = replaced && CommitFileReplacement(&replacement);
  if (!replaced) errno = replacement.error != 0 ? replacement.error : EIO;
  return replaced;
}
