// The spooler's view of CUPS, shared by the profile and the printer driver:
// a connection to the scheduler on which every request is bounded in time
// and sent once, the destinations, their default paper, print jobs, and the escaping that
// lets CUPS names stand in the ";"- and ","-separated fields of a printer
// entry.
#pragma once

#include <cups/cups.h>

#include <chrono>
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
// connections made from now on: 2000 ms unless the tests shorten it. The
// requests of one print share four times as much (BeginPrintServiceLimit).
void SetCupsTimeout(int milliseconds);

// One connection of its own to the CUPS scheduler, in plain HTTP, on which
// each request is sent once: a redirection, a request for a password or for
// encryption, or any other HTTP status but 200 refuses it
// (QueryPrintServiceRefusal). Connecting and every wait for the scheduler
// give up after 2 s, and the whole connection ends by its deadline: when
// the print's shared time (BeginPrintServiceLimit) left at its making has
// passed, else 8 s after it was made. A request
// that gets no whole answer by then, or after a request got none, records
// PMERR_SPL_SPOOLER_NOT_INSTALLED (WinGetLastError) and the connection is
// given up, so that every later request fails at once.
class CupsConnection {
 public:
  CupsConnection();
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The default destination's name: LPDEST, PRINTER (but "lp"), the
  // "Default" of the user's lpoptions or the system's, without asking; else
  // the scheduler's. False when there is none or the scheduler does not answer.
  bool QueryDefaultDestinationName(std::string& name);

  // The destination of that name. False when there is none or the scheduler
  // does not answer.
  bool QueryDestination(const std::string& name, CupsDestinationInfo& info);

  // The default paper of the destination (DefaultMediaOf). False when the
  // destination is unknown, states no paper, or the scheduler does not answer.
  bool QueryDefaultMedia(const std::string& name, CupsMedia& media);

  // Prints a PDF document on the destination as one job named title. The
  // job's id when the scheduler took the job, 0 when it refused it (a queue
  // that rejects jobs) or did not answer.
  int PrintPdf(const std::string& name, const std::string& title, const char* data, size_t size);

 private:
  // A request on the destination's printer URI, with the requesting user;
  // *resource is the URI's path, the name percent-encoded.
  ipp_t* NewPrinterRequest(ipp_op_t operation, const std::string& name, std::string* resource);
  // Sends a request (which it deletes) and the document after it, and reads
  // the answer; the answer (the caller deletes it) when it came whole with
  // HTTP status 200 and a successful IPP status, null otherwise.
  ipp_t* Ask(ipp_t* request, const std::string& resource, const char* document = nullptr, size_t size = 0);
  // Sends the bytes; false when they could not all go by the deadline.
  bool Send(const char* data, size_t size);
  // Reads the HTTP answer: its status line and its body. False when it did
  // not come whole by the deadline.
  bool Receive(std::string& statusLine, std::string& body);
  // Waits until the socket is ready for events, at most one wait and not
  // past the deadline; false when it is not.
  bool Wait(short events);
  // Records that the scheduler does not answer and closes the connection.
  void GiveUp();

  http_t* http_ = nullptr;
  std::chrono::steady_clock::time_point made_;
  std::chrono::steady_clock::time_point deadline_;
};

// The printer entry of a destination: "<device URI>;CUPS.<make and model>;<queue>;",
// each field escaped.
std::string SpoolerPrinterEntry(const CupsDestinationInfo& dest);

// Decodes a chunked HTTP body that starts at `at` of `input`, taking no
// chunk of more than `largest` bytes: true, with the body and the end of the
// message, once the body is whole.
bool DecodeChunkedBody(const std::string& input, size_t at, size_t largest, std::string& body, size_t& end);

// Escapes "%", ";" and "," as %25, %3B and %2C, and back again.
std::string EscapeEntryField(const std::string& text);
std::string UnescapeEntryField(const std::string& text);
