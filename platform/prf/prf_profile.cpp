// Profile services over an in-memory profile, with the spooler's two entries
// taken from the CUPS default destination until a program writes them.
#include "platform/prf/prf_profile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/pm/internal/pm_guard.h"
#include "platform/spl/internal/spl_cups.h"

namespace {

constexpr char spoolerApp[] = "PM_SPOOLER";
constexpr char spoolerPrinterKey[] = "PRINTER";
constexpr char printerApp[] = "PM_SPOOLER_PRINTER";

// A written entry: a value, or nullopt for one that was removed.
using Entry = std::optional<std::string>;

// Written entries by application and key, and the applications that were
// removed as a whole (their keys then read as absent unless written again).
struct Profile {
  std::map<std::pair<std::string, std::string>, Entry> entries;
  std::set<std::string> removedApps;
};

Profile& TheProfile() {
  static Profile profile;
  return profile;
}

// The value CUPS gives for one of the spooler's entries, if any: the default
// printer's name, or the entry of the CUPS destination a key names.
std::optional<std::string> SpoolerEntryFromCups(const std::string& app, const std::string& key) {
  bool defaultPrinter = app == spoolerApp && key == spoolerPrinterKey;
  if (!defaultPrinter && app != printerApp) return std::nullopt;
  CupsConnection cups;
  CupsDestinationInfo dest;
  if (defaultPrinter) {
    std::string name;
    if (!cups.QueryDefaultDestinationName(name)) return std::nullopt;
    return EscapeEntryField(name) + ";";
  }
  if (!cups.QueryDestination(UnescapeEntryField(key), dest)) return std::nullopt;
  return SpoolerPrinterEntry(dest);
}

// The value of app / key: written, else from CUPS; nullopt when absent.
std::optional<std::string> LookUp(PCSZ app, PCSZ key) {
  Profile& profile = TheProfile();
  auto written = profile.entries.find({app, key});
  if (written != profile.entries.end()) return written->second;
  if (profile.removedApps.count(app)) return std::nullopt;
  return SpoolerEntryFromCups(app, key);
}

bool ValidRequest(HINI hini, PCSZ app, PCSZ key) {
  return hini == HINI_PROFILE && app && *app && key && *key;
}

}  // namespace

// The entry's length with its terminator; applications and keys cannot be listed here.
BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, ULONG* pulReqLen) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!pulReqLen) return FALSE;
    *pulReqLen = 0;
    if (!ValidRequest(hini, pszApp, pszKey)) return FALSE;
    std::optional<std::string> value = LookUp(pszApp, pszKey);
    if (!value) return FALSE;
    *pulReqLen = static_cast<ULONG>(value->size() + 1);
    return TRUE;
  });
}

// The entry's text, or the default, cut to the buffer; no listing of keys.
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax) {
  return PmGuard<ULONG>(0, [&]() -> ULONG {
    if (!pBuffer || cchBufferMax == 0 || !ValidRequest(hini, pszApp, pszKey)) return 0;
    std::optional<std::string> value = LookUp(pszApp, pszKey);
    if (!value && !pszDefault) return 0;
    const char* text = value ? value->c_str() : pszDefault;
    size_t length = std::min<size_t>(std::strlen(text), cchBufferMax - 1);
    std::memcpy(pBuffer, text, length);
    static_cast<char*>(pBuffer)[length] = '\0';
    return static_cast<ULONG>(length + 1);
  });
}

// Writes, removes a key or removes an application, in memory for this run.
BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (hini != HINI_PROFILE || !pszApp || !*pszApp) return FALSE;
    Profile& profile = TheProfile();
    if (!pszKey) {
      // Marked first: the erasing that follows cannot fail.
      profile.removedApps.insert(pszApp);
      for (auto it = profile.entries.begin(); it != profile.entries.end();) {
        it = it->first.first == pszApp ? profile.entries.erase(it) : std::next(it);
      }
      return TRUE;
    }
    if (!*pszKey) return FALSE;
    profile.entries[{pszApp, pszKey}] = pszData ? Entry(pszData) : Entry();
    return TRUE;
  });
}
