// Printer drivers and the spooler: DevPostDeviceModes, the open record of a
// queued printer context (DevOpenDC with OD_QUEUED) and DevEscape for the
// start and end of a document.
//
// Two drivers are built in. "CUPS" prints on a CUPS queue: the page is a PDF
// document of the queue's default paper, its printable area inside the
// paper's margins as CUPS states them, and the document goes to the queue
// when it ends; its device name is the queue's make and model and is not
// used further.
// "RECORDER" draws nothing and keeps every call of each job for tests to
// read (dev_printer_recorder.h); its device name gives the printable area as
// "<width>x<height>@<dpi>", in device pixels at that resolution.
#pragma once

#include "platform/os2def.h"

// Job properties: the driver's own block, of the length the driver states.
struct DRIVDATA {
  LONG cb;                // length of the whole block in bytes
  LONG lVersion;          // the driver's layout version
  CHAR szDeviceName[32];  // device name, cut to 31 characters
  CHAR abGeneralData[1];  // driver data; here the whole device name, terminated
};
typedef DRIVDATA* PDRIVDATA;

// The open record of a queued printer context: nine pointers, passed to
// DevOpenDC as its open data with a count of up to 9.
struct DEVOPENSTRUC {
  PSZ pszLogAddress;       // queue name
  PSZ pszDriverName;       // printer driver
  PDRIVDATA pdriv;         // job properties
  PSZ pszDataType;         // "PM_Q_STD" or "PM_Q_RAW"
  PSZ pszComment;          // job comment
  PSZ pszQueueProcName;    // queue processor; not used here
  PSZ pszQueueProcParams;  // queue processor parameters; not used here
  PSZ pszSpoolerParams;    // spooler parameters; not used here
  PSZ pszNetworkParams;    // network parameters; not used here
};

// The option of DevPostDeviceModes that the program passes.
#define DPDM_CHANGEPROP 1

// The error result of DevPostDeviceModes.
#define DPDM_ERROR (-1)

// Escape codes of DevEscape and its results.
#define DEVESC_STARTDOC 8150
#define DEVESC_ENDDOC 8151
#define DEVESC_ERROR (-1)
#define DEVESC_NOTIMPLEMENTED 0

// Without a block: the length of the driver's job properties for the device
// (DPDM_ERROR for an unknown driver or device). With a block: fills it and
// returns DEV_OK, or DPDM_ERROR. Nothing is shown to the user; pszName (the
// printer) and flOptions are accepted and not used.
LONG DevPostDeviceModes(HAB hab, PDRIVDATA pdrivDriverData, PCSZ pszDriverName, PCSZ pszDeviceName, PCSZ pszName,
                        ULONG flOptions);

// On a queued printer context: DEVESC_STARTDOC starts the job, its input the
// document name (the job's name in the queue); DEVESC_ENDDOC ends the page
// and hands the job to the queue, writing the job number into the output
// buffer when there is room for 2 bytes: DEV_OK only when the queue took the
// job. DEVESC_ERROR when the printer refuses (a CUPS scheduler that does not
// answer records PMERR_SPL_SPOOLER_NOT_INSTALLED), DEVESC_NOTIMPLEMENTED for
// other codes.
LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, const BYTE* pbInData, LONG* plOutCount, BYTE* pbOutData);

// The print service's part in a print. Between BeginPrintServiceLimit and
// EndPrintServiceLimit the requests that the spooler sends to the print
// service (for the printer entries of the profile, DevOpenDC and DevEscape of
// a CUPS printer) share one time limit of 8 s, which only the time spent on
// requests uses up (drawing the page between them takes none of it): a
// request under way when it is used up gives up, and later ones fail at
// once, as when the service does not answer. Outside them each connection to the service has that
// limit of its own. The beginning also forgets the last refusal.
void BeginPrintServiceLimit();
void EndPrintServiceLimit();

// When the print service answered the last request with an HTTP status other
// than success (a redirection, which is not followed, or a refusal such as
// 403 or 426): its code, and in text (cut to size) the status as the service
// gave it ("403 Forbidden"). 0 and an empty text otherwise.
ULONG QueryPrintServiceRefusal(PSZ text, ULONG size);
