// The spooler's view of CUPS: its destinations, asked for within bounded time, and
// the escaping of CUPS names inside printer entries.
#include "platform/spl_cups.h"

#include <cups/cups.h>

namespace {

// Connecting to the scheduler and waiting for one of its replies give up
// after these; a local scheduler answers in milliseconds.
constexpr int connectTimeoutMs = 2000;
constexpr double replyTimeoutSeconds = 2.0;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool QueryCupsDestination(const char* name, CupsDestinationInfo& info) {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              connectTimeoutMs, nullptr);
  if (!http) return false;
  // Without a callback a reply that takes longer than this ends the request.
  httpSetTimeout(http, replyTimeoutSeconds, nullptr, nullptr);
  cups_dest_t* dest = cupsGetNamedDest(http, name, nullptr);
  bool found = false;
  if (dest && dest->name && *dest->name) {
    const char* deviceUri = cupsGetOption("device-uri", dest->num_options, dest->options);
    if (!deviceUri || !*deviceUri) deviceUri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    const char* makeAndModel = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    info.name = dest->name;
    info.deviceUri = deviceUri && *deviceUri ? deviceUri : dest->name;
    info.makeAndModel = makeAndModel ? makeAndModel : "";
    found = true;
  }
  if (dest) cupsFreeDests(1, dest);
  httpClose(http);
  return found;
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
