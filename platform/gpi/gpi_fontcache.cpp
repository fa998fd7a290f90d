// The font records kept on disk between runs, keyed by everything a record
// is described from.
#include "platform/gpi/internal/gpi_fontcache.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_replace.h"

namespace {

// A cache file larger than this is no cache file of ours.
constexpr size_t CACHE_FILE_MAX = 1 << 20;

std::string CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zeko";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/zeko";
  return std::string();
}

// Makes the folder and its missing parents, private to the user.
bool MakeFolders(const std::string& folder) {
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

std::string ByteOrder() {
  uint16_t probe = 1;
  return memcmp(&probe, "\1", 1) == 0 ? "little-endian" : "big-endian";
}

// 64-bit FNV-1a.
uint64_t Checksum(const char* bytes, size_t length) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
  return hash;
}

void PutNumber(std::string* to, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) to->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void PutString(std::string* to, const std::string& text) {
  PutNumber(to, text.size(), 4);
  to->append(text);
}

// Reads the bytes of a cache file from the front; every read fails once one
// has run past the end.
struct Reader {
  const std::string& bytes;
  size_t at;
  bool failed;

  uint64_t Number(int count) {
    if (failed || bytes.size() - at < static_cast<size_t>(count)) {
      failed = true;
      return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    at += static_cast<size_t>(count);
    return value;
  }

  std::string Take(size_t length) {
    if (failed || bytes.size() - at < length) {
      failed = true;
      return std::string();
    }
    at += length;
    return bytes.substr(at - length, length);
  }

  std::string String() { return Take(Number(4)); }
};

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[16384];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0 && bytes->size() <= CACHE_FILE_MAX)
    bytes->append(buffer, got);
  bool whole = !ferror(file) && bytes->size() <= CACHE_FILE_MAX;
  fclose(file);
  return whole;
}

// The family name fontconfig knows: Qt names one of several foundries'
// families of one name "Family [Foundry]".
std::string FontconfigFamily(const std::string& family) {
  size_t open = family.rfind(" [");
  if (open != std::string::npos && open > 0 && family.back() == ']') return family.substr(0, open);
  return family;
}

// fontconfig lists a family by its name compared without case and blanks.
std::string WithoutBlanks(const std::string& name) {
  std::string kept;
  for (char c : name)
    if (c != ' ') kept.push_back(c);
  return kept;
}

// Every face fontconfig lists, by its file, with its family names.
std::vector<GpiFontFace> ListedFaces() {
  std::vector<GpiFontFace> faces;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    GpiFontFace face;
    face.file = reinterpret_cast<const char*>(file);
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
      face.families.push_back(WithoutBlanks(reinterpret_cast<const char*>(family)));
    faces.push_back(face);
  }
  if (set) FcFontSetDestroy(set);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  // The faces of one file share its state: a file is listed once, with the
  // families of all its faces.
  std::sort(faces.begin(), faces.end(), [](const GpiFontFace& a, const GpiFontFace& b) { return a.file < b.file; });
  std::vector<GpiFontFace> files;
  for (GpiFontFace& face : faces) {
    if (files.empty() || files.back().file != face.file) files.push_back(GpiFontFace{face.file, {}});
    files.back().families.insert(files.back().families.end(), face.families.begin(), face.families.end());
  }
  return files;
}

}  // namespace

std::string GpiFileStates(const std::vector<std::string>& paths) {
  std::string states;
  for (const std::string& path : paths) {
    struct stat status;
    char line[160];
    if (stat(path.c_str(), &status) != 0) {
      snprintf(line, sizeof line, " missing\n");
    } else {
      snprintf(line, sizeof line, " %lld %lld.%09ld %lld.%09ld %llu %llu\n", static_cast<long long>(status.st_size),
               static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec,
               static_cast<long long>(status.st_ctim.tv_sec), status.st_ctim.tv_nsec,
               static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino));
    }
    states += path + line;
  }
  return states;
}

std::string GpiFontCacheName(const std::string& family, LONG match) {
  return family + '\n' + std::to_string(match);
}

std::string GpiFontFilesState(const GpiFontCache& cache, const std::string& family) {
  std::string wanted = WithoutBlanks(FontconfigFamily(family));
  std::vector<const std::string*> faces;
  for (const GpiFontFace& face : cache.faces) {
    for (const std::string& name : face.families) {
      if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(name.c_str()),
                             reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) {
        faces.push_back(&face.file);
        break;
      }
    }
  }
  std::string states;
  if (faces.empty()) {
    // A family of no font of its own is one Qt resolves through
    // fontconfig's matching, which may take any font and reads the locale.
    for (const GpiFontFace& face : cache.faces) faces.push_back(&face.file);
    if (faces.empty()) return std::string();
    for (char** variable = environ; *variable; ++variable) {
      std::string setting = *variable;
      if (setting.rfind("LC_", 0) == 0 || setting.rfind("LANG", 0) == 0 || setting.rfind("FC_", 0) == 0)
        states += "environment " + setting + '\n';
    }
  }
  for (const std::string* file : faces) states += GpiFileStates({*file});
  return states;
}

GpiFontCache GpiOpenFontCache() {
  GpiFontCache cache;
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) return cache;
  std::string folder = CacheFolder();
  if (folder.empty()) return cache;
  cache.path = folder + "/fonts";
  cache.header = "zeko font records 1\n" + ByteOrder() + ' ' + std::to_string(sizeof(FONTMETRICS)) + "\nqt " +
                 qVersion() + "\nplatform " + QGuiApplication::platformName().toStdString() + '\n';
  std::vector<std::string> configFiles;
  if (FcStrList* list = FcConfigGetConfigFiles(nullptr)) {
    while (FcChar8* file = FcStrListNext(list)) configFiles.push_back(reinterpret_cast<const char*>(file));
    FcStrListDone(list);
  }
  std::sort(configFiles.begin(), configFiles.end());
  cache.header += GpiFileStates(configFiles);
  cache.faces = ListedFaces();
  std::string bytes;
  if (ReadWholeFile(cache.path, &bytes)) GpiParseFontCache(bytes, cache.header, &cache.entries);
  return cache;
}

std::string GpiFormatFontCache(const std::string& header, const std::map<std::string, GpiFontCacheEntry>& entries) {
  std::string bytes;
  PutString(&bytes, header);
  PutNumber(&bytes, entries.size(), 4);
  for (const auto& [name, entry] : entries) {
    PutString(&bytes, name);
    PutString(&bytes, entry.files);
    bytes.append(reinterpret_cast<const char*>(&entry.record), sizeof entry.record);
  }
  PutNumber(&bytes, Checksum(bytes.data(), bytes.size()), 8);
  return bytes;
}

bool GpiParseFontCache(const std::string& bytes, const std::string& header,
                       std::map<std::string, GpiFontCacheEntry>* entries) {
  entries->clear();
  if (bytes.size() < 8 || bytes.size() > CACHE_FILE_MAX) return false;
  Reader checksum{bytes, bytes.size() - 8, false};
  if (checksum.Number(8) != Checksum(bytes.data(), bytes.size() - 8)) return false;
  std::string body = bytes.substr(0, bytes.size() - 8);
  Reader reader{body, 0, false};
  if (reader.String() != header || reader.failed) return false;
  uint64_t count = reader.Number(4);
  std::map<std::string, GpiFontCacheEntry> read;
  for (uint64_t i = 0; i < count && !reader.failed; ++i) {
    std::string name = reader.String();
    GpiFontCacheEntry entry;
    entry.files = reader.String();
    std::string record = reader.Take(sizeof entry.record);
    if (reader.failed) break;
    memcpy(&entry.record, record.data(), sizeof entry.record);
    read[name] = entry;
  }
  if (reader.failed || reader.at != body.size() || read.size() != count) return false;
  *entries = std::move(read);
  return true;
}

int GpiSaveFontCache(const GpiFontCache& cache, const std::vector<std::string>& names) {
  if (cache.path.empty() || !MakeFolders(cache.path.substr(0, cache.path.rfind('/')))) return 0;
  std::map<std::string, GpiFontCacheEntry> kept;
  for (const std::string& name : names) {
    auto found = cache.entries.find(name);
    if (found != cache.entries.end()) kept.insert(*found);
  }
  std::string bytes = GpiFormatFontCache(cache.header, kept);
  FileReplacement replacement;
  if (!BeginFileReplacement(&replacement, cache.path.c_str())) return 0;
  if (!WriteFileReplacement(&replacement, bytes.data(), bytes.size())) {
    AbandonFileReplacement(&replacement);
    return 0;
  }
  return CommitFileReplacement(&replacement);
}
