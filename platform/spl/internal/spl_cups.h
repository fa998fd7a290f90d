// The spooler's view of CUPS, shared by the profile and the printer driver:
// a connection to the scheduler on which every request is bounded in time,
// the destinations, their default paper, print jobs, and the escaping that
// lets CUPS names stand in the ";"- and ","-separated fields of a printer
// entry.
#pragma once

#include <cups/cups.h>

#include <cstddef>
#include <string>

// The printer driver of the stand-in that prints on CUPS queues; printer
// entries made from CUPS name it.
inline constexpr char cupsDriverName[] = "CUPS";

// What the profile needs to know of a CUPS destination.
struct CupsDestinationInfo {
  std::string name;          // the queue name
  std::string deviceUri;     // its device URI (or its printer URI for a remote queue)
  std::string makeAndModel;  // its make and model; may be empty
};

// A sheet of paper and the margins around its printable area, in hundredths
// of a millimetre (IPP's unit for media).
struct CupsMedia {
  int width = 0, length = 0;
  int left = 0, bottom = 0, right = 0, top = 0;
};

// The paper a destination prints on by default, from its attributes: the
// size that the first "media-default" names (a PWG, PPD or legacy name; the
// scheduler lists a default set with lpadmin first), taken with its margins
// from the first "media-col-default" or "media-col-database" entry of that
// size within a point (no margins when no entry has it); without a known
// name the size and margins of "media-col-default". Margins that are negative or leave no printable area
// are dropped. A destination that states no usable size (a raw queue) gets
// ISO A4 without margins.
CupsMedia DefaultMediaOf(ipp_t* printerAttributes);

// The bound of connecting to the scheduler and of every wait for it, for the
// connections made from now on: 2000 ms unless the tests shorten it.
void SetCupsTimeout(int milliseconds);

// One connection of its own to the CUPS scheduler. Connecting and every wait
// for the scheduler (within libcups' own calls as well) give up after 2 s;
// once a request got no answer the connection is given up and every later
// request fails at once, so a missing or hung scheduler costs one bounded
// wait. A request that gets no answer records PMERR_SPL_SPOOLER_NOT_INSTALLED
// (WinGetLastError). libcups never asks for a password on the terminal here:
// a scheduler that wants one refuses the request.
class CupsConnection {
 public:
  CupsConnection();
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The destination of that name, or the default destination (LPDEST or
  // PRINTER, lpoptions, else the scheduler's) when name is null. False when
  // there is none or the scheduler does not answer.
  bool QueryDestination(const char* name, CupsDestinationInfo& info);

  // The default paper of the destination (DefaultMediaOf). False when the
  // destination is unknown, states no paper, or the scheduler does not answer.
  bool QueryDefaultMedia(const std::string& name, CupsMedia& media);

  // Prints a PDF document on the destination as one job named title. The
  // job's id when the scheduler took the job, 0 when it refused it (a queue
  // that rejects jobs) or did not answer.
  int PrintPdf(const std::string& name, const std::string& title, const char* data, size_t size);

 private:
  // A request on the destination's printer URI, with the requesting user.
  ipp_t* NewPrinterRequest(ipp_op_t operation, const std::string& name, std::string* resource);
  // Sends a request without a document; the answer (the caller deletes it)
  // when its status is a success, null otherwise.
  ipp_t* Ask(ipp_t* request, const std::string& resource);
  // Reads the scheduler's answer to a request sent with cupsSendRequest.
  ipp_t* Answer(const std::string& resource);
  // Whether an answer (null when none came) is a success; a request that
  // got no answer gives the connection up.
  bool Succeeded(ipp_t* response);
  // Records that the scheduler does not answer and closes the connection.
  void GiveUp();

  http_t* http_ = nullptr;
};

// The printer entry of a destination: "<device URI>;CUPS.<make and model>;<queue>;",
// each field escaped.
std::string SpoolerPrinterEntry(const CupsDestinationInfo& dest);

// Escapes "%", ";" and "," as %25, %3B and %2C, and back again.
std::string EscapeEntryField(const std::string& text);
std::string UnescapeEntryField(const std::string& text);
