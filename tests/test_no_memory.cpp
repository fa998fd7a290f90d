// Allocation failure at the platform's boundary. This test program replaces
// operator new by one that refuses every allocation from the nth on, for
// n = 0, 1, 2, ... in turn: each platform call that makes something returns
// its failure result instead of throwing, frees what it made (as many
// allocations are live afterwards as before, and no new file is left), and
// succeeds again once memory is there. A metafile records every call it is
// given, a failed one too, so the recordings are emptied before and after
// each call.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "output/chart_file.h"
#include "platform/dos/dos_filecalls.h"
#include "platform/dos/dos_replace.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_document.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_bitmap.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/prf/prf_profile.h"
#include "platform/win/win_window.h"
#include "tests/support/last_failure.h"
#include "tests/support/chart_state.h"
#include "tests/support/temp_dir.h"

namespace {

// Allocations left before every further one is refused (-1 refuses none),
// and the number refused: in memory shared with child processes, so that a
// child's allocations count in the same run as its parent's. While a child
// is being killed only a child's allocations count, and the one at zero
// aborts it instead of being refused.
struct AllocationCount {
  long left;
  long refused;
  bool killingChild;
  pid_t parent;
};
AllocationCount* SharedCount() {
  static AllocationCount* count = [] {
    void* page = mmap(nullptr, sizeof(AllocationCount), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    return new (page) AllocationCount{-1, 0, false, getpid()};
  }();
  return count;
}
long& allocationsLeft = SharedCount()->left;
long& refusedAllocations = SharedCount()->refused;
bool& killingChild = SharedCount()->killingChild;
long liveAllocations = 0;

// Kept out of line, so that the compiler does not pair operator new with
// free across them.
[[gnu::noinline]] void* Allocate(size_t size) {
  AllocationCount* count = SharedCount();
  bool counted = !count->killingChild || getpid() != count->parent;
  if (counted && count->left == 0) {
    count->refused++;
    if (count->killingChild) std::abort();
    return nullptr;
  }
  if (counted && count->left > 0) count->left--;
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
  // A document context writes into a file replacement begun before it.
  FileReplacement file;
  auto beginFile = [&] { ASSERT_EQ(BeginFileReplacement(&file, chart.c_str()), 1); };
  auto closeDocument = [&](LHANDLE hdc) {
    DevCloseDC(hdc);
    AbandonFileReplacement(&file);
  };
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
      {"a PDF document context", beginFile, [&] { return PmOpenDocumentDC(PMDOC_PDF, &file, 1000, 800); },
       DEV_ERROR, closeDocument},
      {"a PNG image context", beginFile, [&] { return PmOpenPngDC(&file, 100, 80, 96, 3780); }, DEV_ERROR,
       closeDocument},
  };
  for (const Making& making : makings) EXPECT_GT(FailEachAllocationInTurn(making, folder), 0) << making.what;
}

// A call that tells its failures through errno tells this one as no memory.
TEST_F(NoMemory, ADocumentContextWithoutMemoryTellsWhy) {
  TempDir folder;
  const std::string chart = folder.File("chart.svg");
  FileReplacement file;
  ASSERT_EQ(BeginFileReplacement(&file, chart.c_str()), 1);
  errno = 0;
  allocationsLeft = 0;
  HDC hdc = PmOpenDocumentDC(PMDOC_SVG, &file, 1000, 800);
  int error = errno;
  allocationsLeft = -1;
  AbandonFileReplacement(&file);
  EXPECT_EQ(hdc, DEV_ERROR);
  EXPECT_EQ(error, ENOMEM);
  EXPECT_TRUE(FolderEntries(folder.path()).empty());
}

// The document exports draw in a child process, through libraries that
// cannot all take a failed allocation. Each run with the nth allocation on
// refused either writes the whole file, as a run with memory writes it, or
// fails as out of memory; a run whose child is aborted at its nth
// allocation, drawing or writing, fails as an input/output error. A failed
// run leaves the old file as it was and nothing else in its folder, and this
// process goes on.
class NoMemoryExport : public ChartStateTest {
 protected:
  void SetUp() override {
    ChartStateTest::SetUp();
    hab = WinInitialize(0);
    AddGraph({0.0, 1.0, 2.0, 3.0}, {1.0, 3.0, 2.0, 2.5}, 7, 1);
    SetAxisTitle(&options.xAxisTitle, "Time");
    // The fonts are loaded once here, as a bitmap export draws in this
    // process, and not again in each export's child.
    TempDir folder;
    ASSERT_EQ(WriteChartFile(hab, folder.File("chart.bmp").c_str(), CHART_FILE_BMP, 64, 40, 96), 1);
  }
  void TearDown() override {
    allocationsLeft = -1;
    killingChild = false;
    pmFileCalls = pmSystemFileCalls;
    ChartStateTest::TearDown();
  }
};

// Opens files as a file system without unnamed files does.
int OpenWithoutUnnamedFiles(const char* name, int flags, mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return pmSystemFileCalls.open(name, flags, mode);
}

// A PDF without the time it was made, which differs from run to run.
std::string Undated(std::string text) {
  size_t at = text.find("/CreationDate (");
  if (at != std::string::npos) text.erase(at, text.find(')', at) - at);
  return text;
}

TEST_F(NoMemoryExport, AnExportThatRunsOutOfMemoryOrWhoseChildDiesFailsWithItsMessage) {
  struct Format {
    const char* name;
    int format;
    LONG width, height;
  };
  const Format formats[] = {{"chart.png", CHART_FILE_PNG, 64, 40},
                            {"chart.pdf", CHART_FILE_PDF, 600, 400},
                            {"chart.svg", CHART_FILE_SVG, 600, 400}};
  // Every allocation is refused in turn; the child is aborted at every
  // 25th, which reaches its drawing and its writing alike.
  struct Fault {
    const char* what;
    bool killing;
    bool named;  // the new file has a name from the start
    int error;   // the failure's errno value
    long step;   // between the allocations tried
  };
  const Fault faults[] = {{"allocation refused", false, false, ENOMEM, 1},
                          {"child aborted at allocation", true, false, EIO, 25},
                          {"child aborted, new file named, at allocation", true, true, EIO, 25}};
  for (const Fault& fault : faults) {
    pmFileCalls.open = fault.named ? OpenWithoutUnnamedFiles : pmSystemFileCalls.open;
    for (const Format& format : formats) {
      TempDir folder;
      const std::string name = folder.File(format.name);
      ASSERT_EQ(WriteChartFile(hab, name.c_str(), format.format, format.width, format.height, 96), 1) << format.name;
      const std::string whole = Undated(folder.Read(format.name));
      const std::string old = "the old file";
      int failures = 0;
      for (long n = 0;; n += fault.step) {
        folder.Write(format.name, old);
        const std::string where = std::string(format.name) + ", " + fault.what + " " + std::to_string(n);
        refusedAllocations = 0;
        killingChild = fault.killing;
        allocationsLeft = n;
        int written = WriteChartFile(hab, name.c_str(), format.format, format.width, format.height, 96);
        allocationsLeft = -1;
        killingChild = false;
        FAILURE failure;
        QueryFailure(&failure);
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{format.name}) << where;
        if (written) {
          EXPECT_EQ(failure.reason, FAILURE_NONE) << where;
          EXPECT_TRUE(Undated(folder.Read(format.name)) == whole) << where << ": the file is not the whole chart";
        } else {
          failures++;
          EXPECT_EQ(failure.reason, FAILURE_FILE) << where;
          EXPECT_EQ(failure.systemError, fault.error) << where;
          EXPECT_EQ(folder.Read(format.name), old) << where;
        }
        if (refusedAllocations == 0) {
          EXPECT_EQ(written, 1) << format.name << " with every allocation it asked for";
          break;
        }
        if (fault.killing) {
          EXPECT_EQ(written, 0) << where;
        }
      }
      EXPECT_GT(failures, 0) << format.name;
      std::printf("%s, %s: %d runs failed\n", format.name, fault.what, failures);
    }
  }
}

}  // namespace
