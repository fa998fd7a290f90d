// Replacing a file's content safely: the new content goes to a new file in
// the old one's folder, which takes the old file's name in one rename only
// once all of it has reached the disk. Until then, and after any failure,
// the old file stays exactly as it was.
//
// The new file is made without a name (O_TMPFILE) where the file system
// allows it, and gets a hidden name ".<name>.zeko-save-XXXXXXXX" only for
// the moment between linking it into the folder and the rename; elsewhere it
// has that name from the start. A save that is killed may leave such a file
// behind: the next save of the same file removes it.
#pragma once

#include <cstddef>

struct FileReplacement {
  int fd;            // the new file, open for writing; -1 when closed
  int failed;        // a write fell short
  int error;         // the system's error number of the first failure, 0 while none
  int named;         // the new file has tempName in the folder
  char* targetName;  // the file that gets the new content (a symbolic link's target)
  char* tempName;    // the new file's name beside the target, once it has one
  char* buffer;      // pending output
  size_t buffered;
};

// Creates the new file in the folder of `fileName` (of the file it links to,
// when `fileName` is a symbolic link: a link to a file that does not exist
// creates that file), with the permission bits, owner and group of the file
// it replaces where this process may give them (or the defaults for a new
// file). Removes this program's stale new files of the same target first.
// Returns 1, or 0 when it cannot be created, when the file it replaces may
// not be written by this process, or when that is no regular file.
int BeginFileReplacement(FileReplacement* replacement, const char* fileName);

// Appends bytes to the new content. Returns 0 once any write has failed.
int WriteFileReplacement(FileReplacement* replacement, const void* data, size_t length);

// Writes the pending content into the new file, so that another process
// sharing it (one forked after the replacement began) leaves all of it
// there. Returns 0 once any write has failed.
int FlushFileReplacement(FileReplacement* replacement);

// Flushes the new file to the disk and renames it over the target, then
// flushes the folder. Returns 1 when the target holds the new content; on
// any failure the new file is removed, the target is untouched and the
// result is 0.
int CommitFileReplacement(FileReplacement* replacement);

// Removes the new file; the target is untouched.
void AbandonFileReplacement(FileReplacement* replacement);

// One piece of a new content.
struct FilePiece {
  const void* data;
  size_t length;
};

// A whole replacement in one call: begins it, appends the pieces in order
// and commits it. Returns 1 when the target holds the new content; 0, with
// the target untouched and errno the system's error number of the first
// failure, otherwise.
int ReplaceFileContent(const char* fileName, const FilePiece* pieces, size_t count);
