// The font records kept between runs: what the cache file holds is what
// describing the families gives, byte for byte, and a file that is not a
// whole cache of the same state is ignored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gpi/gpi_font.h"
#include "platform/gpi/internal/gpi_fontcache.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_window.h"
#include "tests/support/temp_dir.h"

namespace {

GpiFontCacheEntry Entry(const char* family, LONG match, const std::string& files) {
  GpiFontCacheEntry entry{files, FONTMETRICS{}};
  strcpy(entry.record.szFamilyname, family);
  entry.record.lMatch = match;
  entry.record.lMaxBaselineExt = 1164;
  return entry;
}

}  // namespace

// The query describes every family afresh into an empty cache; the file it
// writes gives back each record, the aliases Qt adds (Monospace and the
// like) among them.
TEST(FontCache, TheFileHoldsTheRecordsTheQueryDescribed) {
  TempDir folder;
  setenv("XDG_CACHE_HOME", folder.path().c_str(), 1);
  HPS hps = WinGetScreenPS(HWND_DESKTOP);
  LONG none = 0;
  LONG total = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &none, sizeof(FONTMETRICS), nullptr);
  ASSERT_GE(total, 3) << "the test needs a few fonts installed";
  std::vector<FONTMETRICS> described(static_cast<size_t>(total));
  LONG count = total;
  ASSERT_EQ(GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &count, sizeof(FONTMETRICS), described.data()), 0);
  WinReleasePS(hps);

  struct stat status;
  ASSERT_EQ(stat(folder.File("zeko/fonts").c_str(), &status), 0);
  GpiFontCache cache = GpiOpenFontCache();
  EXPECT_EQ(cache.path, folder.File("zeko/fonts"));
  for (const FONTMETRICS& record : described) {
    std::string family = record.szFamilyname;
    std::string files = GpiFontFilesState(cache, family);
    auto found = cache.entries.find(GpiFontCacheName(family, record.lMatch));
    ASSERT_FALSE(files.empty()) << record.szFamilyname;
    ASSERT_NE(found, cache.entries.end()) << record.szFamilyname;
    EXPECT_EQ(found->second.files, files);
    EXPECT_EQ(memcmp(&found->second.record, &record, sizeof record), 0) << record.szFamilyname;
  }
  EXPECT_EQ(cache.entries.size(), static_cast<size_t>(total));
}

TEST(FontCache, AFileThatIsNotAWholeCacheOfTheSameStateIsIgnored) {
  std::string header = "zeko font records 1\nheader\n";
  std::map<std::string, GpiFontCacheEntry> entries{{"DejaVu Sans\n2", Entry("DejaVu Sans", 2, "#0 /a.ttf 1\n")},
                                                   {"Liberation Serif\n9", Entry("Liberation Serif", 9, "#0 /b.ttf 2\n")}};
  std::string bytes = GpiFormatFontCache(header, entries);
  std::map<std::string, GpiFontCacheEntry> read;
  ASSERT_TRUE(GpiParseFontCache(bytes, header, &read));
  ASSERT_EQ(read.size(), 2u);
  for (const auto& [name, entry] : entries) {
    EXPECT_EQ(read[name].files, entry.files);
    EXPECT_EQ(memcmp(&read[name].record, &entry.record, sizeof entry.record), 0);
  }

  std::string flipped = bytes;
  flipped[bytes.size() / 2] ^= 0x40;
  std::string countRaised = bytes;
  countRaised[4 + header.size()] = 3;
  struct Case {
    const char* what;
    std::string bytes;
    std::string header;
  } cases[] = {
      {"empty", "", header},
      {"cut short", bytes.substr(0, bytes.size() - 1), header},
      {"one more byte", bytes + '\0', header},
      {"a changed byte", flipped, header},
      {"a count beyond the entries", countRaised, header},
      {"another state", bytes, "zeko font records 1\nanother\n"},
      {"not ours", std::string(300, 'x'), header},
  };
  for (const Case& c : cases) {
    read = entries;
    EXPECT_FALSE(GpiParseFontCache(c.bytes, c.header, &read)) << c.what;
    EXPECT_TRUE(read.empty()) << c.what;
  }
}

// A font file that is changed, touched or removed changes its state, so
// that the record described from it is no longer taken.
TEST(FontCache, AFileStateFollowsTheFile) {
  TempDir folder;
  std::string font = folder.Write("a.ttf", "outline");
  std::string state = GpiFileStates({font});
  EXPECT_EQ(state.rfind(font + ' ', 0), 0u) << state;
  EXPECT_EQ(GpiFileStates({font}), state);
  EXPECT_EQ(GpiFileStates({folder.File("none.ttf")}), folder.File("none.ttf") + " missing\n");

  struct utimbuf earlier{1000000000, 1000000000};
  ASSERT_EQ(utime(font.c_str(), &earlier), 0);
  std::string touched = GpiFileStates({font});
  EXPECT_NE(touched, state);
  folder.Write("a.ttf", "outlines");
  ASSERT_EQ(utime(font.c_str(), &earlier), 0);
  EXPECT_NE(GpiFileStates({font}), touched) << "a new size with the old time";
}
