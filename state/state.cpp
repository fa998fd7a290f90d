// The process-wide records with their program-start values, and the stored
// image of the options record.
#include "state/state.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/ids.h"

OptionsRecord options = DefaultOptions();
FATTRS fontAttrs;
ReportSettings reportSettings;
GraphTable graphTable;
DataRange dataRange;

char currentFileName[CCHMAXPATH];
BYTE fileOnCommandLine;
const char* overlongFileName;
SHORT editedGraphIndex;
char windowTitle[20];
// Title bar, system menu, menu, sizing border, minimise and maximise buttons,
// task list entry, icon and accelerator table.
const ULONG frameCreateFlags = 0xC83F;
// Index 7 (neutral) to black, index 0 (background) to light grey.
const ColorPair paintColorTable[2] = {{7, 0x000000}, {0, 0xCCCCCC}};

HAB hab;
HMQ hmq;
HWND hwndFrame;
HWND hwndClient;
HWND hwndHelpInstance;
LONG helpAvailable;

OptionsRecord DefaultOptions() {
  OptionsRecord record{};
  record.printWidthCm = 19.0f;
  record.printHeightCm = 14.0f;
  record.bitmapWidthCm = 14.0f;
  record.bitmapHeightCm = 10.0f;
  record.bitmapDpi = 300.0f;
  record.textPointSize = MAKEFIXED(8, 0);
  record.markerSize = MAKEFIXED(10, 0);
  record.drawAxes = 1;
  record.documentAxes = 1;
  record.boxInsteadOfAxes = 1;
  record.xAxisPosition = ID_X_AXIS_DOWN;
  record.yAxisPosition = ID_Y_AXIS_LEFT;
  return record;
}

void DiscardGraphs() {
  for (int i = 0; i < graphTable.graphCount; i++) {
    GraphSlot* slot = &graphTable.slots[i];
    free(slot->xValues);
    free(slot->yValues);
    free(slot->fileName);
    free(slot->filePath);
    slot->xValues = nullptr;
    slot->yValues = nullptr;
    slot->fileName = nullptr;
    slot->filePath = nullptr;
    slot->rangeNoted = 0;
    slot->xAscending = 0;
    slot->tableSeparator = 0;
  }
  graphTable.graphCount = 0;
  graphTable.dataLoaded = 0;
}

const char* GraphName(const GraphSlot* slot, char buffer[GRAPH_NAME_MAX]) {
  const char* name = slot->fileName ? slot->fileName : "";
  // A table's graph is named "FILE (HEADER)", FILE as given: the file of
  // its path ends it.
  const char* path = slot->filePath ? slot->filePath : "";
  const char* pathSlash = strrchr(path, '/');
  std::string file = std::string(pathSlash ? pathSlash + 1 : path) + " (";
  size_t length = strlen(name);
  for (const char* at = strstr(name, file.c_str()); slot->tableSeparator != 0 && at; at = strstr(at + 1, file.c_str())) {
    const char* header = at + file.size();
    bool fileStarts = at == name || at[-1] == '/';
    if (fileStarts && length > 0 && name[length - 1] == ')' && name + length - 1 >= header) {
      snprintf(buffer, GRAPH_NAME_MAX, "%.*s", static_cast<int>(name + length - 1 - header), header);
      return buffer;
    }
  }
  const char* slash = strrchr(name, '/');
  return slash ? slash + 1 : name;
}

void ResetApplicationState() {
  DiscardGraphs();
  graphTable = GraphTable{};
  free(options.xAxisTitle);
  free(options.yAxisTitle);
  options = DefaultOptions();
  fontAttrs = FATTRS{};
  free(reportSettings.chartTitle);
  reportSettings = ReportSettings{};
  dataRange = DataRange{};
  memset(currentFileName, 0, sizeof currentFileName);
  fileOnCommandLine = 0;
  overlongFileName = nullptr;
  editedGraphIndex = 0;
  memset(windowTitle, 0, sizeof windowTitle);
}

// The stored image is little-endian; on a little-endian host each field's
// bytes are its memory bytes.
static_assert(std::endian::native == std::endian::little, "stored images assume a little-endian host");

namespace {

struct ImageField {
  ULONG imageOffset;
  ULONG size;
  size_t memberOffset;
};

#define FIELD(at, member) {at, sizeof(OptionsRecord::member), offsetof(OptionsRecord, member)}
// Every stored field at its image offset; reserved and the two title slots
// (offsets 120 to 131) are written as 0 and never read back.
const ImageField imageFields[] = {
    FIELD(0, placementValid),     FIELD(4, windowX),          FIELD(6, windowY),
    FIELD(8, windowCx),           FIELD(10, windowCy),        FIELD(12, printWidthCm),
    FIELD(16, printHeightCm),     FIELD(20, printMarginLeftCm), FIELD(24, printMarginTopCm),
    FIELD(28, bitmapWidthCm),     FIELD(32, bitmapHeightCm),  FIELD(36, bitmapDpi),
    FIELD(40, textPointSize),     FIELD(44, markerSize),      FIELD(48, useNewAxesValues),
    FIELD(52, drawAxes),          FIELD(56, drawFrame),       FIELD(60, thickLines),
    FIELD(64, documentAxes),      FIELD(68, fontChosen),      FIELD(72, boxInsteadOfAxes),
    FIELD(76, centerHorizontally), FIELD(80, centerVertically), FIELD(84, xFrom),
    FIELD(92, xTo),               FIELD(100, yFrom),          FIELD(108, yTo),
    FIELD(116, xAxisPosition),    FIELD(118, yAxisPosition),
};
#undef FIELD

}  // namespace

void StoreOptionsImage(const OptionsRecord* record, BYTE image[OPTIONS_IMAGE_SIZE]) {
  memset(image, 0, OPTIONS_IMAGE_SIZE);
  const BYTE* base = reinterpret_cast<const BYTE*>(record);
  for (const ImageField& field : imageFields) memcpy(image + field.imageOffset, base + field.memberOffset, field.size);
}

void LoadOptionsImage(OptionsRecord* record, const BYTE* image, ULONG length) {
  BYTE merged[OPTIONS_IMAGE_SIZE];
  StoreOptionsImage(record, merged);
  memcpy(merged, image, length < OPTIONS_IMAGE_SIZE ? length : OPTIONS_IMAGE_SIZE);
  BYTE* base = reinterpret_cast<BYTE*>(record);
  for (const ImageField& field : imageFields) memcpy(base + field.memberOffset, merged + field.imageOffset, field.size);
}
