// The spooler's view of CUPS: a bounded connection to the scheduler on which
// the IPP requests go in plain HTTP, sent and read here so that each is sent
// once and ends by its deadline whatever the scheduler answers; its
// destinations and their paper, print jobs, and the escaping of CUPS names
// inside printer entries.
#include "platform/spl/internal/spl_cups.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/spl/dev_printer.h"
#include "platform/spl/internal/spl_cups_library.h"
#include "platform/pm/pm_error.h"

namespace {

// The calls of libcups. Only a connection loads the library (and fails when
// it cannot), so every call below is made once one exists.
const CupsCalls& Cups() { return *PmCupsCalls(); }

// Connecting to the scheduler and waiting for any one of its answers give up
// after this; a local scheduler answers in milliseconds.
int timeoutMs = 2000;

using Clock = std::chrono::steady_clock;

// The requests of one print share as many times the bound of one wait: 8 s,
// so that a print ends within 10 s whatever the scheduler does.
constexpr int limitWaits = 4;

// The time the requests of the print under way still have between them;
// none outside a print. Only the life of a connection uses it up: the
// drawing of the page between requests takes none of it.
std::optional<Clock::duration> printTimeLeft;

// The HTTP status with which the scheduler refused the last request, empty
// when it did not.
std::string refusal;

// The largest answer taken from a scheduler: attributes of some printers run
// to a few hundred kilobytes.
constexpr size_t largestAnswer = 16 * 1024 * 1024;

// The largest sheet taken from a scheduler: a PDF page can be no larger than
// 200 inches square.
constexpr int largestMedia = 508000;

// Sizes of one paper may differ by the rounding of a PPD's whole points (A4
// is 210 x 297 mm by name, 209.9 x 297.04 mm from a PPD): within a point
// they are the same paper.
constexpr int samePaperTolerance = 36;

// The paper of a destination that states none (a raw queue): ISO A4.
constexpr CupsMedia fallbackMedia{21000, 29700, 0, 0, 0, 0};

int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The value of a header field in a lower-cased header, empty when missing.
std::string HeaderValue(const std::string& header, const std::string& field) {
  size_t at = header.find("\r\n" + field + ":");
  if (at == std::string::npos) return "";
  at = header.find_first_not_of(" \t", at + field.size() + 3);
  return at == std::string::npos ? "" : header.substr(at, header.find("\r\n", at) - at);
}

// The code of an HTTP status line, 0 when it has none.
int StatusCode(const std::string& statusLine) {
  size_t space = statusLine.find(' ');
  return space == std::string::npos ? 0 : std::atoi(statusLine.c_str() + space + 1);
}

// The status of a status line as it stands: code and reason, cut short and
// in printable ASCII.
std::string StatusOf(const std::string& statusLine) {
  std::string status;
  for (size_t i = statusLine.find(' ') + 1; i < statusLine.size() && status.size() < 60; ++i)
    status += std::isprint(static_cast<unsigned char>(statusLine[i])) ? statusLine[i] : '?';
  return status;
}

// Every byte but the unreserved characters of a URI as %XX.
std::string PercentEncoded(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 15];
    }
  }
  return encoded;
}

// The "Default" destination an lpoptions file names, without its instance;
// empty when it names none.
std::string DefaultOfOptionsFile(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    if (words >> keyword >> name && Lower(keyword) == "default") return name.substr(0, name.find('/'));
  }
  return "";
}

// The default destination set for this user without the scheduler, as
// libcups finds it: LPDEST, else PRINTER (but "lp"), the user's lpoptions,
// the system's.
std::string LocalDefaultDestination() {
  const char* env = std::getenv("LPDEST");
  if (!env) {
    env = std::getenv("PRINTER");
    if (env && std::strcmp(env, "lp") == 0) env = nullptr;
  }
  std::string name = env ? env : "";
  if (!name.empty()) return name.substr(0, name.find('/'));
  if (const char* home = std::getenv("HOME")) name = DefaultOfOptionsFile(std::string(home) + "/.cups/lpoptions");
  const char* root = std::getenv("CUPS_SERVERROOT");
  if (name.empty()) name = DefaultOfOptionsFile(std::string(root && *root ? root : "/etc/cups") + "/lpoptions");
  return name;
}

// ippWriteIO's and ippReadIO's ends in memory.
ssize_t AppendTo(void* message, ipp_uchar_t* buffer, size_t bytes) {
  static_cast<std::string*>(message)->append(reinterpret_cast<const char*>(buffer), bytes);
  return static_cast<ssize_t>(bytes);
}

struct BodySource {
  const std::string* body;
  size_t at;
};

ssize_t ReadFrom(void* source, ipp_uchar_t* buffer, size_t bytes) {
  auto* from = static_cast<BodySource*>(source);
  size_t count = std::min(bytes, from->body->size() - from->at);
  std::memcpy(buffer, from->body->data() + from->at, count);
  from->at += count;
  return static_cast<ssize_t>(count);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int IntegerIn(ipp_t* collection, const char* name) {
  ipp_attribute_t* attribute = Cups().ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return attribute ? Cups().ippGetInteger(attribute, 0) : 0;
}

// The size and margins of a media collection; false when it has no size.
bool MediaOfCollection(ipp_t* collection, CupsMedia& media) {
  ipp_attribute_t* size = Cups().ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
  if (!size) return false;
  ipp_t* dimensions = Cups().ippGetCollection(size, 0);
  // A range of sizes (custom paper) has no integer dimensions and is no size.
  if (!Cups().ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER) ||
      !Cups().ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER))
    return false;
  media.width = IntegerIn(dimensions, "x-dimension");
  media.length = IntegerIn(dimensions, "y-dimension");
  media.left = IntegerIn(collection, "media-left-margin");
  media.bottom = IntegerIn(collection, "media-bottom-margin");
  media.right = IntegerIn(collection, "media-right-margin");
  media.top = IntegerIn(collection, "media-top-margin");
  return true;
}

bool SameSize(int a, int b) { return std::abs(static_cast<long>(a) - b) <= samePaperTolerance; }

// Takes the first value of `name` that has media's size: its size as the
// queue states it, and its margins.
bool TakeEntryOfSize(ipp_t* attributes, const char* name, CupsMedia& media) {
  ipp_attribute_t* values = Cups().ippFindAttribute(attributes, name, IPP_TAG_BEGIN_COLLECTION);
  for (int i = 0; i < Cups().ippGetCount(values); ++i) {
    CupsMedia entry;
    if (MediaOfCollection(Cups().ippGetCollection(values, i), entry) && SameSize(entry.width, media.width) &&
        SameSize(entry.length, media.length)) {
      media = entry;
      return true;
    }
  }
  return false;
}

// The size a media name stands for: a PWG name, a PPD name or a legacy name.
pwg_media_t* MediaOfName(const char* name) {
  pwg_media_t* media = Cups().pwgMediaForPWG(name);
  if (!media) media = Cups().pwgMediaForPPD(name);
  if (!media) media = Cups().pwgMediaForLegacy(name);
  return media;
}

// A sheet that a page can be made of; margins that leave no printable area,
// or are negative, are dropped.
bool UsableMedia(CupsMedia& media) {
  if (media.width <= 0 || media.length <= 0 || media.width > largestMedia || media.length > largestMedia)
    return false;
  bool marginsFit = std::min({media.left, media.bottom, media.right, media.top}) >= 0 &&
                    static_cast<long>(media.left) + media.right < media.width &&
                    static_cast<long>(media.top) + media.bottom < media.length;
  if (!marginsFit) media.left = media.bottom = media.right = media.top = 0;
  return true;
}

std::string TextOf(ipp_t* attributes, const char* name) {
  const char* text = Cups().ippGetString(Cups().ippFindAttribute(attributes, name, IPP_TAG_ZERO), 0, nullptr);
  return text ? text : "";
}

}  // namespace

bool DecodeChunkedBody(const std::string& input, size_t at, size_t largest, std::string& body, size_t& end) {
  body.clear();
  for (;;) {
    size_t lineEnd = input.find("\r\n", at);
    if (lineEnd == std::string::npos) return false;
    size_t size = std::strtoul(input.substr(at, lineEnd - at).c_str(), nullptr, 16);
    at = lineEnd + 2;
    if (size == 0) {
      size_t trailerEnd = input.find("\r\n", at);
      if (trailerEnd == std::string::npos) return false;
      end = trailerEnd + 2;
      return true;
    }
    if (size > largest || input.size() < at + size + 2) return false;
    body.append(input, at, size);
    at += size + 2;
  }
}

CupsMedia DefaultMediaOf(ipp_t* printerAttributes) {
  CupsMedia media;
  const char* name =
      Cups().ippGetString(Cups().ippFindAttribute(printerAttributes, "media-default", IPP_TAG_ZERO), 0, nullptr);
  if (pwg_media_t* named = name && *name ? MediaOfName(name) : nullptr) {
    media.width = named->width;
    media.length = named->length;
    if (!TakeEntryOfSize(printerAttributes, "media-col-default", media))
      TakeEntryOfSize(printerAttributes, "media-col-database", media);
  } else {
    ipp_attribute_t* col = Cups().ippFindAttribute(printerAttributes, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    if (!col || !MediaOfCollection(Cups().ippGetCollection(col, 0), media)) return fallbackMedia;
  }
  return UsableMedia(media) ? media : fallbackMedia;
}

void SetCupsTimeout(int milliseconds) { timeoutMs = milliseconds; }

void BeginPrintServiceLimit() {
  printTimeLeft = std::chrono::milliseconds(limitWaits * timeoutMs);
  refusal.clear();
}

void EndPrintServiceLimit() { printTimeLeft.reset(); }

ULONG QueryPrintServiceRefusal(PSZ text, ULONG size) {
  if (text && size > 0) std::snprintf(text, size, "%s", refusal.c_str());
  return static_cast<ULONG>(std::atoi(refusal.c_str()));
}

CupsConnection::CupsConnection()
    : made_(Clock::now()),
      deadline_(made_ + (printTimeLeft ? *printTimeLeft : std::chrono::milliseconds(limitWaits * timeoutMs))) {
  if (!PmCupsCalls()) {
    PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
    return;
  }
  int left = MillisecondsLeft(deadline_);
  if (left > 0)
    http_ = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                std::min(timeoutMs, left), nullptr);
  if (!http_) PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
}

CupsConnection::~CupsConnection() {
  if (http_) Cups().httpClose(http_);
  if (printTimeLeft) *printTimeLeft = std::max(Clock::duration::zero(), *printTimeLeft - (Clock::now() - made_));
}

void CupsConnection::GiveUp() {
  PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
  if (http_) Cups().httpClose(http_);
  http_ = nullptr;
}

bool CupsConnection::Wait(short events) {
  for (;;) {
    int wait = std::min(timeoutMs, MillisecondsLeft(deadline_));
    if (wait <= 0) return false;
    pollfd socket{Cups().httpGetFd(http_), events, 0};
    int ready = poll(&socket, 1, wait);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool CupsConnection::Send(const char* data, size_t size) {
  while (size > 0) {
    if (!Wait(POLLOUT)) return false;
    ssize_t sent = send(Cups().httpGetFd(http_), data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    if (sent > 0) {
      data += sent;
      size -= static_cast<size_t>(sent);
    }
  }
  return true;
}

bool CupsConnection::Receive(std::string& statusLine, std::string& body) {
  std::string input;
  bool closed = false;
  // Reads what the scheduler sent so far; false once it sends nothing more.
  auto readMore = [&]() {
    if (closed || input.size() > largestAnswer || !Wait(POLLIN)) return false;
    char buffer[16384];
    ssize_t got = recv(Cups().httpGetFd(http_), buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0) closed = true;
    input.append(buffer, static_cast<size_t>(got));
    return true;
  };
  size_t headerEnd;
  for (;;) {
    // Interim answers (100 Continue) come before the real one.
    while ((headerEnd = input.find("\r\n\r\n")) == std::string::npos)
      if (!readMore()) return false;
    statusLine = input.substr(0, input.find("\r\n"));
    if (statusLine.compare(0, 5, "HTTP/") != 0) return false;
    if (StatusCode(statusLine) / 100 != 1) break;
    input.erase(0, headerEnd + 4);
  }
  std::string header = Lower(input.substr(0, headerEnd + 2));
  input.erase(0, headerEnd + 4);
  std::string encoding = HeaderValue(header, "transfer-encoding");
  std::string length = HeaderValue(header, "content-length");
  if (encoding.find("chunked") != std::string::npos) {
    size_t end;
    while (!DecodeChunkedBody(input, 0, largestAnswer, body, end))
      if (!readMore()) return false;
  } else if (!length.empty()) {
    size_t size = std::strtoul(length.c_str(), nullptr, 10);
    if (size > largestAnswer) return false;
    while (input.size() < size)
      if (!readMore()) return false;
    body = input.substr(0, size);
  } else {
    // Without a length the body runs to the end of the connection.
    while (!closed)
      if (!readMore()) return false;
    body = input;
  }
  return true;
}

ipp_t* CupsConnection::Ask(ipp_t* request, const std::string& resource, const char* document, size_t size) {
  refusal.clear();
  if (!request) return nullptr;
  std::string message;
  if (http_) Cups().ippWriteIO(&message, AppendTo, 1, nullptr, request);
  Cups().ippDelete(request);
  if (!http_) return nullptr;
  std::string host = Cups().cupsServer();
  if (host.empty() || host[0] == '/') host = "localhost";
  std::string head = "POST " + resource + " HTTP/1.1\r\nHost: " + host + ":" + std::to_string(Cups().ippPort()) +
                     "\r\nContent-Type: application/ipp\r\nContent-Length: " +
                     std::to_string(message.size() + size) + "\r\n\r\n";
  std::string statusLine, body;
  if (!Send(head.data(), head.size()) || !Send(message.data(), message.size()) || !Send(document, size) ||
      !Receive(statusLine, body)) {
    GiveUp();
    return nullptr;
  }
  if (StatusCode(statusLine) != 200) {
    refusal = StatusOf(statusLine);
    return nullptr;
  }
  BodySource source{&body, 0};
  ipp_t* response = Cups().ippNew();
  if (Cups().ippReadIO(&source, ReadFrom, 1, nullptr, response) != IPP_STATE_DATA) {
    Cups().ippDelete(response);
    GiveUp();  // no answer that IPP can read
    return nullptr;
  }
  if (Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE) return response;
  Cups().ippDelete(response);
  return nullptr;
}

ipp_t* CupsConnection::NewPrinterRequest(ipp_op_t operation, const std::string& name, std::string* resource) {
  if (!http_) return nullptr;
  *resource = "/printers/" + PercentEncoded(name);
  std::string uri = "ipp://localhost:" + std::to_string(Cups().ippPort()) + *resource;
  ipp_t* request = Cups().ippNewRequest(operation);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups().cupsUser());
  return request;
}

bool CupsConnection::QueryDefaultDestinationName(std::string& name) {
  name = LocalDefaultDestination();
  if (!name.empty()) return true;
  if (!http_) return false;
  ipp_t* request = Cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* response = Ask(request, "/");
  if (!response) return false;
  name = TextOf(response, "printer-name");
  Cups().ippDelete(response);
  return !name.empty();
}

bool CupsConnection::QueryDestination(const std::string& name, CupsDestinationInfo& info) {
  std::string resource;
  ipp_t* request = NewPrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name, &resource);
  static const char* const wanted[] = {"printer-name", "device-uri", "printer-uri-supported",
                                       "printer-make-and-model"};
  if (request)
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         sizeof wanted / sizeof wanted[0], nullptr, wanted);
  ipp_t* response = Ask(request, resource);
  if (!response) return false;
  info.name = TextOf(response, "printer-name");
  std::string deviceUri = TextOf(response, "device-uri");
  std::string printerUri = TextOf(response, "printer-uri-supported");
  info.makeAndModel = TextOf(response, "printer-make-and-model");
  Cups().ippDelete(response);
  if (info.name.empty()) return false;
  info.deviceUri = !deviceUri.empty() ? deviceUri : !printerUri.empty() ? printerUri : info.name;
  return true;
}

bool CupsConnection::QueryDefaultMedia(const std::string& name, CupsMedia& media) {
  std::string resource;
  ipp_t* request = NewPrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, name, &resource);
  static const char* const wanted[] = {"media-default", "media-col-default", "media-col-database"};
  if (request)
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         sizeof wanted / sizeof wanted[0], nullptr, wanted);
  ipp_t* response = Ask(request, resource);
  if (!response) return false;
  media = DefaultMediaOf(response);
  Cups().ippDelete(response);
  return true;
}

int CupsConnection::PrintPdf(const std::string& name, const std::string& title, const char* data, size_t size) {
  std::string resource;
  ipp_t* request = NewPrinterRequest(IPP_OP_PRINT_JOB, name, &resource);
  if (!request) return 0;
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
  ipp_t* response = Ask(request, resource, data, size);
  if (!response) return 0;
  int job = Cups().ippGetInteger(Cups().ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
  Cups().ippDelete(response);
  return std::max(job, 0);
}

std::string SpoolerPrinterEntry(const CupsDestinationInfo& dest) {
  return EscapeEntryField(dest.deviceUri) + ";" + cupsDriverName + "." + EscapeEntryField(dest.makeAndModel) + ";" +
         EscapeEntryField(dest.name) + ";";
}

std::string EscapeEntryField(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '%') escaped += "%25";
    else if (c == ';') escaped += "%3B";
    else if (c == ',') escaped += "%2C";
    else escaped += c;
  }
  return escaped;
}

std::string UnescapeEntryField(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    int high = -1, low = -1;
    if (text[i] == '%' && i + 2 < text.size()) {
      high = HexValue(text[i + 1]);
      low = HexValue(text[i + 2]);
    }
    if (high >= 0 && low >= 0) {
      plain += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}
