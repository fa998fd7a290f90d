// Internal to the stand-in platform: the font records GpiQueryFonts hands
// out, kept on disk between runs, so that a run need not load every font
// file to describe it. A record is taken from the file only while nothing it
// was described from has changed: the same Qt, the same platform, the same
// fontconfig configuration files and the same font files of its family
// (path, size, times, inode). An unreadable, corrupt or foreign file counts
// as empty: the families are described afresh and the file written anew.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gpi/gpi_font.h"

struct GpiFontCacheEntry {
  std::string files;  // the state of the family's font files when described
  FONTMETRICS record;
};

// A font file fontconfig lists, with the family names of its faces, their
// blanks taken out.
struct GpiFontFace {
  std::string file;
  std::vector<std::string> families;
};

struct GpiFontCache {
  std::string path;    // the cache file; empty when this run keeps no cache
  std::string header;  // the state every record depends on
  std::map<std::string, GpiFontCacheEntry> entries;  // by GpiFontCacheName
  std::vector<GpiFontFace> faces;                    // by file
};

// The cache of this run with the entries of its file: $XDG_CACHE_HOME/zeko/
// fonts (~/.cache/zeko/fonts without an absolute XDG_CACHE_HOME). No path on
// platforms whose window system adds font settings of its own to
// fontconfig's (only the offscreen platform takes fontconfig's alone), and
// without a home folder. Needs the font database loaded.
GpiFontCache GpiOpenFontCache();

// The name of a family's entry: its family name (UTF-8) and match number.
std::string GpiFontCacheName(const std::string& family, LONG match);

// The state of the font files a family's record is described from: those
// of the faces fontconfig lists under the family's name (compared as
// fontconfig does, or more loosely), or for a family of no face of its own
// (an alias such as Monospace) those of every face with the locale settings
// of the environment. Empty when fontconfig lists no font at all (the record
// is then not kept).
std::string GpiFontFilesState(const GpiFontCache& cache, const std::string& family);

// Each path with its size, times and inode, or as missing, one a line.
std::string GpiFileStates(const std::vector<std::string>& paths);

// The file's bytes: the header, the entries and a checksum.
std::string GpiFormatFontCache(const std::string& header, const std::map<std::string, GpiFontCacheEntry>& entries);

// The entries of a cache file's bytes; false, with no entries, when the
// bytes are not a whole cache file of the same header.
bool GpiParseFontCache(const std::string& bytes, const std::string& header,
                       std::map<std::string, GpiFontCacheEntry>* entries);

// Writes the entries whose names are in `names` to the cache file, replacing
// it in one rename. Returns 1, or 0 when it could not be written.
int GpiSaveFontCache(const GpiFontCache& cache, const std::vector<std::string>& names);
