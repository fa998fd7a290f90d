// Why the last output failed: the Export command's bitmap file, a chart file
// of the command line, or a print. Every output operation clears the record
// when it starts and sets it when it fails; the window's message boxes and
// the command line read it through QueryOutputFailure. It is the one place
// where an output's failure is kept.
#pragma once

#include "platform/os2def.h"

#define OUTPUT_FAILURE_NONE 0   // the last output succeeded, the user declined it, or none was made
#define OUTPUT_FAILURE_DRAW 1   // the chart could not be drawn: no memory for its bitmap
#define OUTPUT_FAILURE_FILE 2   // the output file could not be written
#define OUTPUT_FAILURE_PRINT 3  // the print was not made
#define OUTPUT_FAILURE_STOPPED 4  // a stop signal came while the page was drawn; error is the signal

struct OutputFailure {
  int kind;               // OUTPUT_FAILURE_*
  int error;              // the system's error number of a drawing or a file, 0 for a print
  ULONG messageId;        // the message that tells the failure, 0 for a drawing (which has none)
  char printerName[128];  // a print's default printer, empty when none was found
  char serviceStatus[64];  // the HTTP status with which the print service refused a print, else empty
};

// Forgets the last failure, as an output starts.
void ClearOutputFailure();

// Records a drawing or a file that failed (OUTPUT_FAILURE_DRAW or
// OUTPUT_FAILURE_FILE) with the system's error number. A file's message
// follows from the error: no permission, no room, or the system's reason.
void SetOutputFailure(int kind, int error);

// Records a print that failed: its message (MSG_PRINT_* of resources/ids.h), the
// default printer's name, empty when none was found, and the print service's
// refusal (QueryPrintServiceRefusal), empty when there was none.
void SetPrintFailure(ULONG messageId, PCSZ printerName, PCSZ serviceStatus);

// A copy of the record in *failure (when not null) and the text of its
// message, cut to size, in text (when not null): a file's with the system's
// reason, a print's with the printer's name, or with the print service's
// status when it refused the print. Returns the message id; 0 and
// an empty text when there is no message to tell.
ULONG QueryOutputFailure(OutputFailure* failure, PSZ text, ULONG size);
