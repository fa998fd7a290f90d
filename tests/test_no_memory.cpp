// Allocation failure at the platform's boundary. This test program replaces
// operator new by one that refuses every allocation from the nth on, for
// n = 0, 1, 2, ... in turn: each platform call that makes something returns
// its failure result instead of throwing, frees what it made (as many
// allocations are live afterwards as before, and no new file is left), and
// succeeds again once memory is there. A metafile records every call it is
// given, a failed one too, so the recordings are emptied before and after
// each call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_document.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/prf/prf_profile.h"
#include "tests/support/temp_dir.h"

namespace {

// Allocations left before every further one is refused; -1 refuses none.
long allocationsLeft = -1;
long refusedAllocations = 0;
long liveAllocations = 0;

// Kept out of line, so that the compiler does not pair operator new with
// free across them.
[[gnu::noinline]] void* Allocate(size_t size) {
  if (allocationsLeft == 0) {
    refusedAllocations++;
    return nullptr;
  }
  if (allocationsLeft > 0) allocationsLeft--;
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) liveAllocations++;
  return block;
}

[[gnu::noinline]] void Release(void* block) {
  if (!block) return;
  liveAllocations--;
  std::free(block);
}

}  // namespace

void* operator new(size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace {

// One call that makes something: what it needs made first, its failure
// result, and how to give back what it made and what was made for it.
struct Making {
  std::string what;
  std::function<void()> prepare;
  std::function<LHANDLE()> make;
  LHANDLE failure;
  std::function<void(LHANDLE)> release;
};

class NoMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The contexts the calls work on; a metafile records every call.
    memoryDc_ = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    metafileDc_ = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, NULLHANDLE);
    ASSERT_NE(memoryDc_, DEV_ERROR);
    ASSERT_NE(metafileDc_, DEV_ERROR);
    SIZEL size{0, 0};
    memoryPs_ = GpiCreatePS(0, memoryDc_, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    metafilePs_ = GpiCreatePS(0, metafileDc_, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    ASSERT_NE(memoryPs_, GPI_ERROR);
    ASSERT_NE(metafilePs_, GPI_ERROR);
  }
  void TearDown() override {
    allocationsLeft = -1;
    GpiDestroyPS(memoryPs_);
    GpiDestroyPS(metafilePs_);
    DevCloseDC(memoryDc_);
    DevCloseDC(metafileDc_);
  }

  // Runs the call with the nth allocation and all later ones refused, for
  // every n up to the first run that needs no more; every refused run must
  // fail as the call says and leave nothing behind, and the same call then
  // succeeds on what it was given. Returns the number of refused runs.
  int FailEachAllocationInTurn(const Making& making, const TempDir& folder) {
    // A first run makes the tables the call fills grow to their size.
    making.prepare();
    making.release(making.make());
    int failures = 0;
    for (long n = 0;; n++) {
      making.prepare();
      ForgetRecordings();
      long live = liveAllocations;
      std::vector<std::string> files = FolderEntries(folder.path());
      refusedAllocations = 0;
      allocationsLeft = n;
      LHANDLE result = making.failure;
      bool threw = false;
      try {
        result = making.make();
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      allocationsLeft = -1;
      ForgetRecordings();
      long left = liveAllocations;
      const std::string where = making.what + ", allocation " + std::to_string(n) + " refused";
      EXPECT_FALSE(threw) << where;
      if (refusedAllocations == 0) {
        EXPECT_NE(result, making.failure) << making.what << " with every allocation it asked for";
        making.release(result);
        return failures;
      }
      failures++;
      EXPECT_EQ(result, making.failure) << where;
      EXPECT_EQ(left, live) << where << ": memory of the failed call is left";
      EXPECT_EQ(FolderEntries(folder.path()), files) << where;
      LHANDLE again = making.make();
      EXPECT_NE(again, making.failure) << where << ", then with memory";
      making.release(again);
    }
  }

  void ForgetRecordings() {
    MetafileClear(metafileDc_);
    MetafileClear(freshDc_);
  }

  HDC memoryDc_ = 0, metafileDc_ = 0;
  HPS memoryPs_ = 0, metafilePs_ = 0;
  HDC freshDc_ = 0;  // a context without a space, for GpiCreatePS
};

TEST_F(NoMemory, CallsThatMakeSomethingFailInsteadOfThrowing) {
  TempDir folder;
  BITMAPINFOHEADER2 header{};
  header.cbFix = 16;
  header.cx = 64;
  header.cy = 48;
  header.cPlanes = 1;
  header.cBitCount = 1;
  const std::string chart = folder.File("chart.pdf");
  auto nothing = [] {};
  auto closeDc = [](LHANDLE hdc) { DevCloseDC(hdc); };
  // A new context; a recording one has held a call, so that it has room for
  // the next.
  auto freshDc = [this](LONG type) {
    return [this, type] {
      freshDc_ = DevOpenDC(0, type, "*", 0, nullptr, NULLHANDLE);
      LONG width;
      DevQueryCaps(freshDc_, CAPS_WIDTH, 1, &width);
    };
  };
  auto createPs = [this] {
    SIZEL size{0, 0};
    return GpiCreatePS(0, freshDc_, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  };
  auto destroyPs = [this](LHANDLE hps) {
    GpiDestroyPS(hps);
    DevCloseDC(freshDc_);
  };
  const Making makings[] = {
      {"a memory device context", nothing, [&] { return DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, memoryDc_); },
       DEV_ERROR, closeDc},
      {"a metafile device context", nothing, [] { return DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, NULLHANDLE); },
       DEV_ERROR, closeDc},
      {"a presentation space", freshDc(OD_MEMORY), createPs, GPI_ERROR, destroyPs},
      {"a presentation space on a recording context", freshDc(OD_METAFILE), createPs, GPI_ERROR, destroyPs},
      {"a bitmap", nothing, [&] { return GpiCreateBitmap(memoryPs_, &header, 0, nullptr, nullptr); }, GPI_ERROR,
       [](LHANDLE hbm) { GpiDeleteBitmap(hbm); }},
      {"a bitmap on a recording space", nothing,
       [&] { return GpiCreateBitmap(metafilePs_, &header, 0, nullptr, nullptr); }, GPI_ERROR,
       [](LHANDLE hbm) { GpiDeleteBitmap(hbm); }},
      {"a recorded colour", nothing, [&] { return static_cast<LHANDLE>(GpiSetColor(metafilePs_, CLR_RED)); }, FALSE,
       [](LHANDLE) {}},
      {"a profile entry", nothing,
       [] {
         return static_cast<LHANDLE>(PrfWriteProfileString(HINI_PROFILE, "NoMemoryApplication", "NoMemoryKeyOfTheEntry",
                                                           "a value longer than a short text"));
       },
       FALSE, [](LHANDLE) { PrfWriteProfileString(HINI_PROFILE, "NoMemoryApplication", nullptr, nullptr); }},
      {"a PDF document context", nothing, [&] { return PmOpenDocumentDC(PMDOC_PDF, chart.c_str(), 1000, 800); },
       DEV_ERROR, closeDc},
      {"a PNG image context", nothing, [&] { return PmOpenPngDC(chart.c_str(), 100, 80, 96, 3780); }, DEV_ERROR,
       closeDc},
  };
  for (const Making& making : makings) EXPECT_GT(FailEachAllocationInTurn(making, folder), 0) << making.what;
}

// A call that tells its failures through errno tells this one as no memory.
TEST_F(NoMemory, ADocumentContextWithoutMemoryTellsWhy) {
  TempDir folder;
  const std::string chart = folder.File("chart.svg");
  errno = 0;
  allocationsLeft = 0;
  HDC hdc = PmOpenDocumentDC(PMDOC_SVG, chart.c_str(), 1000, 800);
  allocationsLeft = -1;
  EXPECT_EQ(hdc, DEV_ERROR);
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

}  // namespace
