// Why the last operation of this thread that failed did so. An operation
// that can fail for a reason the user is told returns 0 and records the
// reason here, as the platform's calls record theirs for WinGetLastError;
// the caller asks for it with QueryFailure, and persist/message.h turns it
// into the text that tells it. Each thread has its own record, so an
// operation on one thread never sees another's failure.
#pragma once

#include <cstdint>

#include "platform/os2def.h"

#define FAILURE_NONE 0            // nothing failed since the record was cleared
#define FAILURE_FILE 1            // a file could not be opened, read or written: systemError says why
#define FAILURE_NOT_REGULAR 2     // the file is a folder, a pipe or a device
#define FAILURE_NOT_OPTIONS 3     // the options file has another magic, or is cut short
#define FAILURE_EMPTY_FILE 4      // the data file is empty
#define FAILURE_FILE_FORMAT 5     // the data file is not recognised, or the graph table is full
#define FAILURE_NO_MEMORY_FOR_FILE 6  // memory could not be had for the data file
#define FAILURE_DRAW 7            // the chart could not be drawn: no memory for its bitmap
#define FAILURE_PRINT 8           // the print was not made: messageId, printerName, serviceStatus
#define FAILURE_STOPPED 9         // a stop signal came while the page was drawn: systemError is the signal
#define FAILURE_TABLE_SHORT_ROW 10  // a table's row at `line` holds `fields` fields, too few for `column`
#define FAILURE_TABLE_NO_COLUMN 11  // the column `name` is not in the table's header (at `line`)
#define FAILURE_TABLE_FEW_ROWS 12   // fewer than two rows up to `line` give the column `name` points
#define FAILURE_TABLE_TOO_MANY 13   // the table's `fields` graphs do not fit beside those loaded
#define FAILURE_SETTING_LINE 14   // a line of a settings file does not read: its reader's text tells which and why
#define FAILURE_NO_MEMORY_FOR_PAGE 15  // memory ran out while the printed page was drawn: nothing was sent
#define FAILURE_IS_TABLE(reason) ((reason) >= FAILURE_TABLE_SHORT_ROW && (reason) <= FAILURE_TABLE_TOO_MANY)

struct FAILURE {
  ULONG reason;           // FAILURE_*
  int systemError;        // the system's error number behind it, 0 when none
  ULONG messageId;        // a print's message (MSG_PRINT_* of resources/ids.h), else 0
  char printerName[128];  // a print's default printer, empty when none was found
  char serviceStatus[64];  // the HTTP status with which the print service refused a print, else empty
  uint64_t line;          // a table's line, from 1
  long fields;            // a table's count of fields or of graphs
  long column;            // a table's column, from 1
  char name[64];          // a table's column name
};

// Forgets the thread's last failure, as an operation starts.
void ClearFailure();

// Records a failure of `reason` with the system's error number behind it.
void SetFailure(ULONG reason, int systemError);

// Records a print that failed: its message, the default printer's name,
// empty when none was found, and the print service's refusal
// (QueryPrintServiceRefusal), empty when there was none.
void SetPrintFailure(ULONG messageId, PCSZ printerName, PCSZ serviceStatus);

// Records a table's failure of `reason` (FAILURE_TABLE_*) with its line,
// count, column and name, as the reason uses them.
void SetTableFailure(ULONG reason, uint64_t line, long fields, long column, PCSZ name);

// The thread's last failure, copied into *failure when not null; returns its
// reason, FAILURE_NONE when nothing failed since the record was cleared.
ULONG QueryFailure(FAILURE* failure);
