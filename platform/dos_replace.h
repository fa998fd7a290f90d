// Replacing a file's content safely: the new content goes to a new file
// beside the old one, which takes the old file's name in one rename only
// once all of it has reached the disk. Until then, and after any failure,
// the old file stays exactly as it was.
#pragma once

#include <cstddef>

struct FileReplacement {
  int fd;            // the new file, open for writing; -1 when closed
  int failed;        // a write fell short
  char* targetName;  // the file that gets the new content (a symbolic link's target)
  char* tempName;    // the new file beside it
  char* buffer;      // pending output
  size_t buffered;
};

// Creates the new file, with a unique name and exclusively, in the folder
// of `fileName` (of its target, when `fileName` is a symbolic link), with
// the permission bits of the file it replaces (or the default bits for a
// new file). Returns 1, or 0 when it cannot be created or when the file it
// replaces may not be written by this process.
int BeginFileReplacement(FileReplacement* replacement, const char* fileName);

// Appends bytes to the new content. Returns 0 once any write has failed.
int WriteFileReplacement(FileReplacement* replacement, const void* data, size_t length);

// Flushes the new file to the disk and renames it over the target, then
// flushes the folder. Returns 1 when the target holds the new content; on
// any failure the new file is removed, the target is untouched and the
// result is 0.
int CommitFileReplacement(FileReplacement* replacement);

// Removes the new file; the target is untouched.
void AbandonFileReplacement(FileReplacement* replacement);
