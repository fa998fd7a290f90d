// Saving and loading the options file.
#include "persist/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "persist/message.h"
#include "platform/dos/dos_read.h"
#include "platform/dos/dos_replace.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

const char magic[] = "ZEKO.INI";
constexpr size_t MAGIC_LENGTH = 8;
constexpr LONG OPTIONS_FILE_NAME_SIZE = 60;

// The magic, the record's image and the font attributes go to a new file
// beside "zeko.ini", which replaces it only when all three were stored in
// full; a full disk or a failed write leaves the old file as it was. Every
// failure is recorded with the system's reason.
int WriteOptionsFile() {
  char fileName[OPTIONS_FILE_NAME_SIZE];
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, sizeof fileName, fileName);
  BYTE image[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&options, image);
  const FilePiece pieces[] = {{magic, MAGIC_LENGTH}, {image, sizeof image}, {&fontAttrs, sizeof fontAttrs}};
  if (ReplaceFileContent(fileName, pieces, 3)) return 1;
  SetFailure(FAILURE_FILE, errno);
  return 0;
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

static_assert(MAGIC_LENGTH + OPTIONS_IMAGE_SIZE + sizeof(FATTRS) == OPTIONS_FILE_SIZE);

int SaveOptions() {
  CaptureWindowPlacement();
  return WriteOptionsFile();
}

void RunSaveOptionsCommand(HWND hwndOwner) {
  if (SaveOptions()) return;
  char fileName[OPTIONS_FILE_NAME_SIZE];
  WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, sizeof fileName, fileName);
  ShowSaveFailure(hwndOwner, MSG_OPTIONS_NOT_SAVED, fileName);
}

// The file's values are checked as the command line checks them; a file
// that it would refuse (a text size of -0.999 points, switches of 2, which
// draw slowly and make no chart of use) gives the options back as they were.
int LoadOptions() {
  BYTE before[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(&options, before);
  FATTRS fontBefore = fontAttrs;
  int read = ReadOptionsFile(nullptr);
  char problem[200];
  if (!FindOptionsProblem(0, problem, sizeof problem)) return read;
  LoadOptionsImage(&options, before, OPTIONS_IMAGE_SIZE);
  fontAttrs = fontBefore;
  return 0;
}

int FindOptionsProblem(ULONG checks, PSZ what, ULONG size) {
  const OptionsRecord& o = options;
  struct Flag {
    const char* name;
    LONG value;
  };
  const Flag flags[] = {{"Use new axes values", o.useNewAxesValues}, {"Draw axes", o.drawAxes},
                        {"Box instead of axes", o.boxInsteadOfAxes}, {"Draw frame", o.drawFrame},
                        {"Line width thick", o.thickLines},          {"Document axes", o.documentAxes},
                        {"Center Horizontally", o.centerHorizontally}, {"Center Vertically", o.centerVertically},
                        {"font chosen", o.fontChosen}};
  for (const Flag& flag : flags)
    if (flag.value != 0 && flag.value != 1) {
      FormatTableMessage(MSG_OPTION_FLAG, what, size, flag.name, static_cast<long>(flag.value));
      return 1;
    }
  if (o.xAxisPosition != ID_X_AXIS_DOWN && o.xAxisPosition != ID_X_AXIS_ORIGIN)
    FormatTableMessage(MSG_OPTION_X_AXIS, what, size, o.xAxisPosition);
  else if (o.yAxisPosition != ID_Y_AXIS_LEFT && o.yAxisPosition != ID_Y_AXIS_ORIGIN)
    FormatTableMessage(MSG_OPTION_Y_AXIS, what, size, o.yAxisPosition);
  else if (!(checks & OPTIONS_GIVEN_MARKER_SIZE) && (o.markerSize < 0 || o.markerSize > (MARKER_SIZE_MAX << 16)))
    FormatTableMessage(MSG_OPTION_MARKER_SIZE, what, size, o.markerSize / 65536.0);
  else if (!(checks & OPTIONS_GIVEN_FONT) && (o.textPointSize <= 0 || o.textPointSize > (TEXT_POINTS_MAX << 16)))
    FormatTableMessage(MSG_OPTION_TEXT_SIZE, what, size, o.textPointSize / 65536.0);
  else if (!(checks & OPTIONS_GIVEN_FONT) &&
           strnlen(fontAttrs.szFacename, sizeof fontAttrs.szFacename) == sizeof fontAttrs.szFacename)
    FormatTableMessage(MSG_OPTION_FONT_NAME, what, size);
  else if (!(checks & OPTIONS_GIVEN_RANGE) && o.useNewAxesValues &&
           !(std::isfinite(o.xFrom) && std::isfinite(o.xTo) && std::isfinite(o.yFrom) && std::isfinite(o.yTo)))
    FormatTableMessage(MSG_OPTION_AXES_VALUES, what, size, o.xFrom, o.xTo, o.yFrom, o.yTo);
  else if ((checks & OPTIONS_FOR_PRINT) &&
           !(o.printWidthCm > 0 && o.printHeightCm > 0 && std::isfinite(o.printWidthCm) &&
             std::isfinite(o.printHeightCm) && std::isfinite(o.printMarginLeftCm) &&
             std::isfinite(o.printMarginTopCm)))
    FormatTableMessage(MSG_OPTION_PRINT_SIZE, what, size, static_cast<double>(o.printWidthCm),
                       static_cast<double>(o.printHeightCm), static_cast<double>(o.printMarginLeftCm),
                       static_cast<double>(o.printMarginTopCm));
  else
    return 0;
  return 1;
}

int ReadOptionsFile(PCSZ name) {
  char fileName[OPTIONS_FILE_NAME_SIZE];
  if (!name) {
    WinLoadString(hab, NULLHANDLE, IDS_OPTIONS_FILE, sizeof fileName, fileName);
    name = fileName;
  }
  // A folder, a pipe or a device of that name is no options file, and
  // cannot stall the start.
  HFILE file;
  uint64_t size;
  APIRET opened = DosOpenRead(name, &file, &size);
  if (opened != NO_ERROR) {
    SetFailure(opened == ERROR_OPEN_FAILED ? FAILURE_FILE : FAILURE_NOT_REGULAR, opened == ERROR_OPEN_FAILED ? errno : 0);
    return 0;
  }
  // The file as far as the three blocks go; a failed read ends it there.
  BYTE content[OPTIONS_FILE_SIZE];
  ULONG got = 0;
  DosRead(file, content, sizeof content, &got);
  DosClose(file);
  // Bytes of the magic that a short file does not deliver keep the magic's
  // own characters, so an empty file or a leading part of the magic passes.
  char found[MAGIC_LENGTH + 1];
  memcpy(found, magic, sizeof found);
  memcpy(found, content, got < MAGIC_LENGTH ? got : MAGIC_LENGTH);
  if (strcmp(found, magic) != 0) {
    SetFailure(FAILURE_NOT_OPTIONS, 0);
    return 0;
  }
  constexpr ULONG imageAt = MAGIC_LENGTH, fontAt = MAGIC_LENGTH + OPTIONS_IMAGE_SIZE;
  LoadOptionsImage(&options, content + imageAt, got > imageAt ? got - imageAt : 0);
  if (got > fontAt) memcpy(&fontAttrs, content + fontAt, got - fontAt);
  if (got == OPTIONS_FILE_SIZE) return 1;
  SetFailure(FAILURE_NOT_OPTIONS, 0);
  return 0;
}

namespace {

constexpr LONG TITLE_SIZE = 254;

// A fresh heap copy of string `id` (empty when the string is missing).
char* LoadOwnedString(ULONG id) {
  char buffer[TITLE_SIZE];
  WinLoadString(hab, NULLHANDLE, id, sizeof buffer, buffer);
  return strdup(buffer);
}

}  // namespace

int StartsAsOptionsFile(PCSZ fileName) {
  HFILE file;
  uint64_t size;
  if (DosOpenRead(fileName, &file, &size) != NO_ERROR) return 1;
  char start[MAGIC_LENGTH];
  ULONG got = 0;
  DosRead(file, start, sizeof start, &got);
  DosClose(file);
  return got == MAGIC_LENGTH && memcmp(start, magic, MAGIC_LENGTH) == 0;
}

void LoadDefaultTitles() {
  free(options.xAxisTitle);
  options.xAxisTitle = LoadOwnedString(IDS_X_TITLE);
  free(options.yAxisTitle);
  options.yAxisTitle = LoadOwnedString(IDS_Y_TITLE);
}

void LoadChartOptions() {
  LoadOptions();
  LoadDefaultTitles();
}

int LoadChartOptionsFrom(PCSZ fileName) {
  int outcome = ReadOptionsFile(fileName);
  LoadDefaultTitles();
  return outcome;
}
