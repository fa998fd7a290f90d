// The profile stand-in: written entries, removal, cut reads, and the spooler
// entries that come from CUPS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/prf/prf_profile.h"
#include "platform/spl/internal/spl_cups.h"
#include "tests/support/no_scheduler.h"

namespace {

// Every test here sees no CUPS scheduler, so only written entries exist.
const auto* const noScheduler = ::testing::AddGlobalTestEnvironment(new NoScheduler);

std::string Read(PCSZ app, PCSZ key, ULONG bufferSize = 64, PCSZ fallback = "") {
  char buffer[64];
  ULONG stored = PrfQueryProfileString(HINI_PROFILE, app, key, fallback, buffer, bufferSize);
  if (stored == 0) return "<nothing>";
  EXPECT_EQ(stored, std::string(buffer).size() + 1);
  return buffer;
}

TEST(Profile, WrittenEntryReadsBackWithItsSize) {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoTest", "Key", "value one"));
  ULONG size = 0;
  ASSERT_TRUE(PrfQueryProfileSize(HINI_PROFILE, "ZekoTest", "Key", &size));
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(Read("ZekoTest", "Key"), "value one");

  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoTest", "Key", ""));
  ASSERT_TRUE(PrfQueryProfileSize(HINI_PROFILE, "ZekoTest", "Key", &size));
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(Read("ZekoTest", "Key"), "");
}

TEST(Profile, ReadIsCutToTheBuffer) {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoTest", "Long", "abcdefgh"));
  EXPECT_EQ(Read("ZekoTest", "Long", 4), "abc");
  EXPECT_EQ(Read("ZekoTest", "Long", 1), "");
}

TEST(Profile, MissingEntryGivesTheDefaultAndNoSize) {
  ULONG size = 99;
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "ZekoTest", "Missing", &size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Read("ZekoTest", "Missing", 64, "fallback"), "fallback");
  EXPECT_EQ(Read("ZekoTest", "Missing", 64, nullptr), "<nothing>");
}

TEST(Profile, RemovedKeysAndApplicationsAreAbsent) {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoGone", "A", "1"));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoGone", "B", "2"));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoGone", "A", nullptr));
  ULONG size = 0;
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "ZekoGone", "A", &size));
  EXPECT_TRUE(PrfQueryProfileSize(HINI_PROFILE, "ZekoGone", "B", &size));

  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoGone", nullptr, nullptr));
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "ZekoGone", "B", &size));
  // Writing again after the removal brings the key back.
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "ZekoGone", "B", "3"));
  EXPECT_EQ(Read("ZekoGone", "B"), "3");
}

TEST(Profile, OnlyTheProcessProfileAndNamedEntries) {
  ULONG size = 0;
  EXPECT_FALSE(PrfWriteProfileString(static_cast<HINI>(5), "ZekoTest", "Key", "x"));
  EXPECT_FALSE(PrfQueryProfileSize(static_cast<HINI>(5), "ZekoTest", "Key", &size));
  EXPECT_FALSE(PrfWriteProfileString(HINI_PROFILE, nullptr, "Key", "x"));
  EXPECT_FALSE(PrfWriteProfileString(HINI_PROFILE, "", "Key", "x"));
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "ZekoTest", nullptr, &size));
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "ZekoTest", "Key", nullptr));
  char buffer[8];
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "ZekoTest", "Key", "", buffer, 0), 0u);
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "ZekoTest", "Key", "", nullptr, 8), 0u);
}

TEST(SpoolerEntries, WithoutASchedulerThereIsNoDefaultPrinter) {
  ULONG size = 99;
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "PM_SPOOLER", "PRINTER", &size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(Read("PM_SPOOLER", "PRINTER"), "");
}

TEST(SpoolerEntries, WrittenEntriesStandInsteadOfCups) {
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", "Mine;"));
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER_PRINTER", "Mine", "dev;DRV.Model;Q;"));
  EXPECT_EQ(Read("PM_SPOOLER", "PRINTER"), "Mine;");
  EXPECT_EQ(Read("PM_SPOOLER_PRINTER", "Mine"), "dev;DRV.Model;Q;");
  ASSERT_TRUE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "PRINTER", nullptr));
  ULONG size = 0;
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "PM_SPOOLER", "PRINTER", &size));
}

TEST(SpoolerEntries, EntryOfACupsDestinationEscapesItsSeparators) {
  struct Case {
    CupsDestinationInfo dest;
    const char* entry;
  };
  const Case cases[] = {
      {{"ZekoPDF", "cups-pdf:/zeko", "Generic CUPS-PDF Printer (w/ options)"},
       "cups-pdf:/zeko;CUPS.Generic CUPS-PDF Printer (w/ options);ZekoPDF;"},
      {{"Office", "ipp://host/printers/office", ""}, "ipp://host/printers/office;CUPS.;Office;"},
      {{"a,b", "socket://h;x", "Make, Model 50%"}, "socket://h%3Bx;CUPS.Make%2C Model 50%25;a%2Cb;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpoolerPrinterEntry(c.dest), c.entry) << c.dest.name;
    EXPECT_EQ(UnescapeEntryField(EscapeEntryField(c.dest.makeAndModel)), c.dest.makeAndModel);
  }
  // Text that is not a whole escape passes unchanged.
  EXPECT_EQ(UnescapeEntryField("100%"), "100%");
  EXPECT_EQ(UnescapeEntryField("%zz%4"), "%zz%4");
  EXPECT_EQ(UnescapeEntryField("%3b%3B"), ";;");
}

}  // namespace
