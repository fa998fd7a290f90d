// Safe replacement of a file's content through a new file and one rename.
#include "platform/dos_replace.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr size_t bufferCapacity = 1 << 16;

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    length -= (size_t)written;
  }
  return true;
}

bool Flush(FileReplacement* replacement) {
  if (!replacement->failed && !WriteAll(replacement->fd, replacement->buffer, replacement->buffered))
    replacement->failed = 1;
  replacement->buffered = 0;
  return !replacement->failed;
}

// The most bytes of the replaced file's name that the new file's name
// repeats: with the dot before, the dot after and six letters it stays
// within the 255 bytes a folder entry may have.
constexpr size_t namePartMax = 200;

// Creates "<folder>/.<name>.<six random letters>" exclusively, the name cut
// to its first namePartMax bytes.
int CreateUniqueFile(const std::string& folder, const std::string& name, std::string* created) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; attempt++) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != (ssize_t)sizeof random) return -1;
    std::string candidate = folder + "/." + name.substr(0, namePartMax) + ".";
    for (unsigned char byte : random) candidate += letters[byte % (sizeof letters - 1)];
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *created = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The folder part of a file name: "." for a bare name.
std::string FolderOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
}

void Release(FileReplacement* replacement) {
  if (replacement->fd >= 0) close(replacement->fd);
  free(replacement->targetName);
  free(replacement->tempName);
  free(replacement->buffer);
  memset(replacement, 0, sizeof *replacement);
  replacement->fd = -1;
}

int BeginReplacement(FileReplacement* replacement, const char* fileName) {
  // A symbolic link stays a link: its target is replaced.
  std::string target = fileName;
  struct stat status;
  if (lstat(fileName, &status) == 0 && S_ISLNK(status.st_mode)) {
    char* resolved = realpath(fileName, nullptr);
    if (resolved == nullptr) return 0;
    target = resolved;
    free(resolved);
  }
  bool exists = stat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return 0;
  // The rename would replace a file whatever its permission bits say; a file
  // that this process may not write is left alone, as opening it would fail.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return 0;

  size_t slash = target.rfind('/');
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp;
  int fd = CreateUniqueFile(FolderOf(target), name, &temp);
  if (fd < 0) return 0;
  replacement->fd = fd;
  replacement->targetName = strdup(target.c_str());
  replacement->tempName = strdup(temp.c_str());
  replacement->buffer = static_cast<char*>(malloc(bufferCapacity));
  // The new file gets the old one's permission bits; a new file keeps the
  // default bits that creating it gave.
  if (replacement->targetName == nullptr || replacement->tempName == nullptr || replacement->buffer == nullptr ||
      (exists && fchmod(fd, status.st_mode & 0777) != 0)) {
    unlink(temp.c_str());
    Release(replacement);
    return 0;
  }
  return 1;
}

}  // namespace

int BeginFileReplacement(FileReplacement* replacement, const char* fileName) {
  memset(replacement, 0, sizeof *replacement);
  replacement->fd = -1;
  try {
    return BeginReplacement(replacement, fileName);
  } catch (const std::bad_alloc&) {
    AbandonFileReplacement(replacement);
    return 0;
  }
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

int CommitFileReplacement(FileReplacement* replacement) try {
  bool stored = Flush(replacement) && fsync(replacement->fd) == 0;
  int fd = replacement->fd;
  replacement->fd = -1;
  if (close(fd) != 0) stored = false;
  if (!stored || rename(replacement->tempName, replacement->targetName) != 0) {
    AbandonFileReplacement(replacement);
    return 0;
  }
  // The rename itself reaches the disk with the folder. The content is in
  // place already, so a failure here changes nothing for the caller.
  int folderFd = open(FolderOf(replacement->targetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  Release(replacement);
  return 1;
} catch (const std::bad_alloc&) {
  // Only the folder's name could not be had: the rename has been made.
  Release(replacement);
  return 1;
}

void AbandonFileReplacement(FileReplacement* replacement) {
  if (replacement->tempName != nullptr) unlink(replacement->tempName);
  Release(replacement);
}
