// The recording printer driver "RECORDER": every queued context opened with
// it keeps its calls after it is closed, so that tests can read what a print
// drew and how it released its handles, and tests can make it refuse a step.
#pragma once

#include <string>
#include <vector>

#include "platform/gpi/dev_metafile.h"
#include "platform/os2def.h"

#define RECORDER_DRIVER_NAME "RECORDER"

// One job, from DevOpenDC to DevCloseDC.
struct RecordedPrintJob {
  std::string queueName;      // pszLogAddress of the open record; empty when none
  std::string dataType;       // pszDataType
  std::string comment;        // pszComment
  std::string queueProcParams;  // pszQueueProcParams
  std::string documentName;   // from DEVESC_STARTDOC; empty until then
  bool started = false;       // DEVESC_STARTDOC accepted
  bool ended = false;         // DEVESC_ENDDOC accepted: the job reached its queue
  bool closed = false;        // the context was closed
  std::vector<GpiCall> calls;  // every call on the context and its space, in order
};

// Steps the recorder refuses while set (bits may be combined).
#define RECORDER_REFUSE_OPEN 0x1      // DevOpenDC gives 0
#define RECORDER_REFUSE_STARTDOC 0x2  // DEVESC_STARTDOC gives DEVESC_ERROR
#define RECORDER_REFUSE_ENDDOC 0x4    // DEVESC_ENDDOC gives DEVESC_ERROR
// Memory runs out for the drawing on a started page: each call that draws
// (a line, a marker, a box, a text) fails as for want of memory.
#define RECORDER_NO_MEMORY_ON_PAGE 0x8

// The jobs opened since the last clear, oldest first.
const std::vector<RecordedPrintJob>& RecordedPrintJobs();

// Forgets every job and the refusals.
void ResetPrintRecorder();

void SetPrintRecorderRefusals(ULONG refusals);
