// Saving and loading the options file.
#include "persist/options.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "state/state.h"
#include "platform/dos/dos_replace.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"
#include "platform/win/win_string.h"
#include "resources/ids.h"

namespace {

const char magic[] = "ZEKO.INI";
constexpr size_t magicLength = 8;
constexpr LONG optionsFileNameLength = 60;

// Reads up to `length` bytes, as many as the file still holds.
size_t ReadUpTo(int fd, void* buffer, size_t length) {
  size_t got = 0;
  while (got < length) {
    ssize_t part = read(fd, static_cast<char*>(buffer) + got, length - got);
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) break;
    got += (size_t)part;
  }
  return got;
}

// The magic, the record's image and the font attributes go to a new file
// beside "zeko.ini", which replaces it only when all three were stored in
// full; a full disk or a failed write leaves the old file as it was.
int WriteOptionsFile() {
  char fileName[optionsFileNameLength];
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, sizeof fileName, fileName);
  FileReplacement replacement;
  if (!BeginFileReplacement(&replacement, fileName)) return 0;
  BYTE image[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&options, image);
  // All three writes are made even when one falls short.
  bool stored = WriteFileReplacement(&replacement, magic, magicLength);
  stored = WriteFileReplacement(&replacement, image, sizeof image) && stored;
  stored = WriteFileReplacement(&replacement, &fontAttrs, sizeof fontAttrs) && stored;
  if (!stored) {
    AbandonFileReplacement(&replacement);
    return 0;
  }
  return CommitFileReplacement(&replacement);
}

// Records the frame's place and size: its rectangle, and its lower left
// corner mapped to the screen, each kept in the record's 16 bits (the size
// as a difference that wraps in 16 bits). Without a frame there is nothing
// to record, and the placement stays as it is.
void CaptureWindowPlacement() {
  RECTL rect;
  if (!WinQueryWindowRect(hwndFrame, &rect)) return;
  POINTL corner{rect.xLeft, rect.yBottom};
  if (!WinMapWindowPoints(hwndFrame, HWND_DESKTOP, &corner, 1)) return;
  options.placementValid = 1;
  options.windowX = static_cast<SHORT>(corner.x);
  options.windowY = static_cast<SHORT>(corner.y);
  options.windowCx = static_cast<SHORT>(static_cast<USHORT>(rect.xRight) - static_cast<USHORT>(rect.xLeft));
  options.windowCy = static_cast<SHORT>(static_cast<USHORT>(rect.yTop) - static_cast<USHORT>(rect.yBottom));
}

}  // namespace

static_assert(magicLength + OPTIONS_IMAGE_SIZE + sizeof(FATTRS) == OPTIONS_FILE_SIZE);

int SaveOptions() {
  CaptureWindowPlacement();
  return WriteOptionsFile();
}

int LoadOptions() {
  // Bytes of the magic that a short file does not deliver keep the magic's
  // own characters, so an empty file or a leading part of the magic passes.
  char found[magicLength + 1];
  memcpy(found, magic, sizeof found);
  char fileName[optionsFileNameLength];
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, sizeof fileName, fileName);
  // Non-blocking, so that a pipe of that name cannot stall the start.
  int fd = open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  size_t magicRead = ReadUpTo(fd, found, magicLength);
  int complete = 0;
  if (strcmp(found, magic) == 0) {
    BYTE image[OPTIONS_IMAGE_SIZE];
    size_t imageRead = ReadUpTo(fd, image, sizeof image);
    LoadOptionsImage(&options, image, (ULONG)imageRead);
    BYTE font[sizeof(FATTRS)];
    size_t fontRead = ReadUpTo(fd, font, sizeof font);
    memcpy(&fontAttrs, font, fontRead);
    complete = magicRead == magicLength && imageRead == sizeof image && fontRead == sizeof font;
  }
  close(fd);
  return complete;
}

namespace {

constexpr LONG titleLength = 254;

// A fresh heap copy of string `id` (empty when the string is missing).
char* LoadOwnedString(ULONG id) {
  char buffer[titleLength];
  WinLoadString(hab, NULLHANDLE, id, sizeof buffer, buffer);
  return strdup(buffer);
}

}  // namespace

void LoadChartOptions() {
  LoadOptions();
  free(options.xAxisTitle);
  options.xAxisTitle = LoadOwnedString(IDS_X_TITLE);
  free(options.yAxisTitle);
  options.yAxisTitle = LoadOwnedString(IDS_Y_TITLE);
}
