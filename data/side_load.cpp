// The side load: the files read on a thread of their own, put into the graph
// table by the main thread once the thread has ended.
#include "data/side_load.h"

#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_stage.h"

namespace {

// The bytes of the files that can be looked at (not standard input).
uint64_t FilesLength(const char* const* fileNames, int fileCount) {
  uint64_t length = 0;
  for (int i = 0; i < fileCount; i++) {
    FILESTATUS3 status;
    if (DosQueryPathInfo(fileNames[i], FIL_STANDARD, &status, sizeof status) == NO_ERROR) length += status.cbFile;
  }
  return length;
}

// The thread: the files in order, up to the first that does not read.
void ReadFiles(SideLoad* load) {
  for (int i = 0; i < load->fileCount; i++) {
    if (DosIsStream(load->fileNames[i]) || !ReadDataFile(load->fileNames[i], 0, &load->reads[i])) return;
    load->readCount = i + 1;
  }
}

void ReleaseNames(SideLoad* load) {
  for (int i = 0; i < load->fileCount; i++) free(load->fileNames[i]);
  load->fileCount = 0;
}

}  // namespace

void BeginSideLoad(SideLoad* load, const char* const* fileNames, int fileCount) {
  if (load->thread.joinable()) return;
  int room = MAX_GRAPHS - graphTable.graphCount;
  if (fileCount > room) fileCount = room;
  load->fileCount = 0;
  load->readCount = 0;
  if (fileCount <= 0 || FilesLength(fileNames, fileCount) < LOAD_BESIDE_MIN) return;
  for (; load->fileCount < fileCount; load->fileCount++) {
    load->fileNames[load->fileCount] = strdup(fileNames[load->fileCount]);
    if (load->fileNames[load->fileCount] == nullptr) {
      ReleaseNames(load);
      return;
    }
  }
  try {
    load->thread = std::thread(ReadFiles, load);
  } catch (...) {  // no thread, or no memory for its start
    ReleaseNames(load);
  }
}

int SideLoadRunning(const SideLoad* load) { return load->thread.joinable() ? 1 : 0; }

int FinishSideLoad(SideLoad* load) {
  if (!load->thread.joinable()) return 0;
  load->thread.join();
  ReleaseNames(load);
  // Once the table is full no later graph goes in: those added are the first.
  int added = 0;
  for (int i = 0; i < load->readCount; i++) added += AddReadGraph(&load->reads[i].slot);
  load->readCount = 0;
  return added;
}
