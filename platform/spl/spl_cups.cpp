// The spooler's view of CUPS: a bounded connection to the scheduler, its
// destinations and their paper, print jobs, and the escaping of CUPS names
// inside printer entries.
#include "platform/spl/internal/spl_cups.h"

#include <algorithm>
#include <cstdlib>

#include "platform/spl/internal/spl_cups_library.h"
#include "platform/win/win_error.h"

namespace {

// The calls of libcups. Only a connection loads the library (and fails when
// it cannot), so every call below is made once one exists.
const CupsCalls& Cups() { return *PmCupsCalls(); }

// Connecting to the scheduler and waiting for any one of its answers give up
// after this; a local scheduler answers in milliseconds.
int timeoutMs = 2000;

// A document goes to the scheduler in pieces of this size.
constexpr size_t writeChunk = 64 * 1024;

// The largest sheet taken from a scheduler: a PDF page can be no larger than
// 200 inches square.
constexpr int largestMedia = 508000;

// Sizes of one paper may differ by the rounding of a PPD's whole points (A4
// is 210 x 297 mm by name, 209.9 x 297.04 mm from a PPD): within a point
// they are the same paper.
constexpr int samePaperTolerance = 36;

// The paper of a destination that states none (a raw queue): ISO A4.
constexpr CupsMedia fallbackMedia{21000, 29700, 0, 0, 0, 0};

// libcups would ask for a password on the terminal, which a window program
// may not have (and must not block on); without one the request is refused.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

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

CupsConnection::CupsConnection() {
  if (!PmCupsCalls()) {
    PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
    return;
  }
  Cups().cupsSetPasswordCB2(NoPassword, nullptr);
  http_ = Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC, Cups().cupsEncryption(), 1,
                              timeoutMs, nullptr);
  if (!http_) {
    PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
    return;
  }
  // Without a callback, a wait that lasts longer than this ends the request.
  Cups().httpSetTimeout(http_, timeoutMs / 1000.0, nullptr, nullptr);
}

CupsConnection::~CupsConnection() {
  if (http_) Cups().httpClose(http_);
}

bool CupsConnection::Succeeded(ipp_t* response) {
  if (response) return Cups().ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  // No answer at all: the connection broke or timed out, or the scheduler
  // could not serve.
  http_status_t status = http_ ? Cups().httpGetStatus(http_) : HTTP_STATUS_OK;
  if (status == HTTP_STATUS_ERROR || status >= HTTP_STATUS_SERVER_ERROR) GiveUp();
  return false;
}

void CupsConnection::GiveUp() {
  PmSetLastError(PMERR_SPL_SPOOLER_NOT_INSTALLED);
  Cups().httpClose(http_);
  http_ = nullptr;
}

ipp_t* CupsConnection::NewPrinterRequest(ipp_op_t operation, const std::string& name, std::string* resource) {
  if (!http_) return nullptr;
  char uri[HTTP_MAX_URI], scheme[32], user[256], host[256], path[HTTP_MAX_URI];
  int port = 0;
  if (Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", Cups().ippPort(),
                              "/printers/%s", name.c_str()) < HTTP_URI_STATUS_OK ||
      Cups().httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host, sizeof host,
                             &port, path, sizeof path) < HTTP_URI_STATUS_OK)
    return nullptr;
  *resource = path;
  ipp_t* request = Cups().ippNewRequest(operation);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups().cupsUser());
  return request;
}

ipp_t* CupsConnection::Ask(ipp_t* request, const std::string& resource) {
  if (!request) return nullptr;
  if (!http_) {
    Cups().ippDelete(request);
    return nullptr;
  }
  ipp_t* response = Cups().cupsDoRequest(http_, request, resource.c_str());
  if (Succeeded(response)) return response;
  Cups().ippDelete(response);
  return nullptr;
}

bool CupsConnection::QueryDestination(const char* name, CupsDestinationInfo& info) {
  if (!http_) return false;
  std::string deviceUri, printerUri, makeAndModel;
  if (!name) {
    // Without a name libcups asks for the default on this connection only.
    cups_dest_t* dest = Cups().cupsGetNamedDest(http_, nullptr, nullptr);
    if (!dest) return Succeeded(nullptr);
    info.name = dest->name ? dest->name : "";
    const char* value = Cups().cupsGetOption("device-uri", dest->num_options, dest->options);
    deviceUri = value ? value : "";
    value = Cups().cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    printerUri = value ? value : "";
    value = Cups().cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    makeAndModel = value ? value : "";
    Cups().cupsFreeDests(1, dest);
  } else {
    // Asked directly: libcups' named lookup would search the network on a
    // connection of its own when the scheduler does not know the name.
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
    deviceUri = TextOf(response, "device-uri");
    printerUri = TextOf(response, "printer-uri-supported");
    makeAndModel = TextOf(response, "printer-make-and-model");
    Cups().ippDelete(response);
  }
  if (info.name.empty()) return false;
  info.deviceUri = !deviceUri.empty() ? deviceUri : !printerUri.empty() ? printerUri : info.name;
  info.makeAndModel = makeAndModel;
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
  if (!http_) return 0;
  std::string resource;
  ipp_t* request = NewPrinterRequest(IPP_OP_PRINT_JOB, name, &resource);
  if (!request) return 0;
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
  http_status_t status = Cups().cupsSendRequest(http_, request, resource.c_str(), Cups().ippLength(request) + size);
  for (size_t done = 0; status == HTTP_STATUS_CONTINUE && done < size; done += writeChunk)
    status = Cups().cupsWriteRequestData(http_, data + done, std::min(writeChunk, size - done));
  Cups().ippDelete(request);
  ipp_t* response = nullptr;
  if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) {
    response = Cups().cupsGetResponse(http_, resource.c_str());
  } else if (status == HTTP_STATUS_ERROR) {
    GiveUp();  // the request or the document could not be sent
    return 0;
  }
  int job = 0;
  if (Succeeded(response)) job = Cups().ippGetInteger(Cups().ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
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
