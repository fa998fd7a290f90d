// The x sort of a graph and of the loader's pairs. Its result is the order
// of an exchange sort that swaps neighbours only when the left x is strictly
// greater: a stable sort by x,
// in which a NaN x (which compares false with everything) never moves and
// no point crosses it. So every run of points between NaN x values is
// sorted on its own, stably. Runs already in order are left alone, short
// runs take an insertion sort and long runs a stable least significant digit
// radix sort over keys made from the x bits; several threads split a long
// run by its top digit first and then sort the buckets on. The same sorts serve the
// graph's x and y arrays (through an index permutation, applied in place
// afterwards) and the loader's pairs of numbers (moved directly).
#include "data/sort.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_parallel.h"

namespace {

// Runs at most this long are sorted by insertion.
constexpr size_t INSERTION_RUN_MAX = 32;
// Runs this long or longer share their radix passes among threads; below,
// starting the threads would cost more than the pass.
constexpr size_t PARALLEL_RUN_MIN = size_t(1) << 16;
// Radix digits of at most 8 bits: the 256 counters of a pass and the 256
// places that a pass writes to stay in the first-level cache.
constexpr int DIGIT_BITS_MAX = 8;
constexpr size_t DIGIT_COUNT_MAX = size_t(1) << DIGIT_BITS_MAX;
constexpr int PASSES_MAX = (64 + DIGIT_BITS_MAX - 1) / DIGIT_BITS_MAX;
using DigitCounts = uint32_t[PASSES_MAX][DIGIT_COUNT_MAX];
// The threads' first split takes a digit of up to 11 bits: a float key holds
// its sign and exponent in its top 9 bits, which alone would leave a few
// large buckets, and the 2048 places that the split writes to stay in the
// second-level cache.
constexpr int SPLIT_DIGIT_BITS_MAX = 11;
constexpr size_t SPLIT_DIGIT_COUNT_MAX = size_t(1) << SPLIT_DIGIT_BITS_MAX;

// Unsigned keys with the order of the non-NaN numbers; -0 and 0, which
// compare equal, get the same key.
inline uint64_t SortKey(double value) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  if (value == 0.0) bits = 0;
  return (bits >> 63) != 0 ? ~bits : bits | (uint64_t(1) << 63);
}
inline uint32_t SortKey(float value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  if (value == 0.0f) bits = 0;
  return (bits >> 31) != 0 ? ~bits : bits | (uint32_t(1) << 31);
}

// Where slice `slice` of `slices` equal slices of `length` things begins.
inline size_t SliceStart(size_t length, int slices, int slice) {
  return slice == slices ? length : length / (size_t)slices * (size_t)slice;
}

// Calls sortRun(start, length) for every run of points between NaN x values
// that is not in order; stops with false as soon as a call fails.
template <typename XAt, typename SortRun>
bool ForEachUnorderedRun(size_t count, XAt xAt, SortRun sortRun) {
  size_t start = 0;
  while (start < count) {
    size_t end = start + 1;
    bool ordered = true;
    if (std::isnan(xAt(start))) {
      start = end;
      continue;
    }
    for (; end < count && !std::isnan(xAt(end)); end++)
      if (xAt(end - 1) > xAt(end)) ordered = false;
    if (!ordered && !sortRun(start, end - start)) return false;
    start = end + 1;  // past the NaN that ends the run
  }
  return true;
}

template <typename Element, typename KeyOf>
void InsertionSortByKey(Element* items, size_t length, KeyOf keyOf) {
  for (size_t i = 1; i < length; i++) {
    Element held = items[i];
    auto key = keyOf(held);
    size_t j = i;
    for (; j > 0 && keyOf(items[j - 1]) > key; j--) items[j] = items[j - 1];
    items[j] = held;
  }
}

template <typename Element, typename KeyOf>
Element* RadixSortPlaced(Element* items, Element* spare, size_t length, KeyOf keyOf, int threadCount);

// RadixSortByKey shared among `threadCount` threads, most significant digit
// first: the threads count the top digit of the keys in their slices, give
// each slice its places (per digit, slice after slice, which keeps the sort
// stable) and move the slices into `spare` at once; then every bucket of
// one top digit is sorted on by the passes of the lower digits. A bucket
// fits the caches where the whole does not, so only one pass goes through
// the memory. Buckets longer than a thread's share are sorted by all
// threads one after another, the others by one thread each.
template <typename Element, typename KeyOf>
void ParallelBucketSort(Element* items, Element* spare, size_t length, KeyOf keyOf, int threadCount, int shift,
                        int digitBits) {
  uint32_t digitMask = (uint32_t(1) << digitBits) - 1;
  uint32_t counts[PARALLEL_THREADS_MAX][SPLIT_DIGIT_COUNT_MAX];
  // Each slice's end is worked out once: the counters' stores may, as far
  // as the compiler knows, change the length it comes from.
  RunInParallel(threadCount, [&](int slice) {
    uint32_t* count = counts[slice];
    memset(count, 0, sizeof counts[slice]);
    size_t end = SliceStart(length, threadCount, slice + 1);
    for (size_t i = SliceStart(length, threadCount, slice); i < end; i++)
      count[(keyOf(items[i]) >> shift) & digitMask]++;
  });
  size_t bucketStart[SPLIT_DIGIT_COUNT_MAX + 1];
  uint32_t position = 0;
  for (uint32_t digit = 0; digit <= digitMask; digit++) {
    bucketStart[digit] = position;
    for (int slice = 0; slice < threadCount; slice++) {
      uint32_t here = counts[slice][digit];
      counts[slice][digit] = position;
      position += here;
    }
  }
  bucketStart[digitMask + 1] = length;
  RunInParallel(threadCount, [&](int slice) {
    uint32_t* count = counts[slice];
    size_t end = SliceStart(length, threadCount, slice + 1);
    for (size_t i = SliceStart(length, threadCount, slice); i < end; i++) {
      Element element = items[i];
      spare[count[(keyOf(element) >> shift) & digitMask]++] = element;
    }
  });
  // Sorts bucket `digit` of `spare` (with its room in `items` as the spare
  // one) into `items`.
  auto sortBucket = [&](uint32_t digit, int threads) {
    size_t start = bucketStart[digit], bucketLength = bucketStart[digit + 1] - start;
    Element* sorted = spare + start;
    if (bucketLength <= INSERTION_RUN_MAX)
      InsertionSortByKey(sorted, bucketLength, keyOf);
    else
      sorted = RadixSortPlaced(spare + start, items + start, bucketLength, keyOf, threads);
    if (sorted != items + start) memcpy(items + start, sorted, bucketLength * sizeof(Element));
  };
  size_t share = length / (size_t)threadCount;
  for (uint32_t digit = 0; digit <= digitMask; digit++)
    if (bucketStart[digit + 1] - bucketStart[digit] > share) sortBucket(digit, threadCount);
  // The other buckets go to the threads longest first, so that no thread
  // is left with a long one when the rest are done.
  uint32_t byLength[SPLIT_DIGIT_COUNT_MAX];
  for (uint32_t digit = 0; digit <= digitMask; digit++) byLength[digit] = digit;
  auto bucketLength = [&](uint32_t digit) { return bucketStart[digit + 1] - bucketStart[digit]; };
  std::sort(byLength, byLength + digitMask + 1,
            [&](uint32_t a, uint32_t b) { return bucketLength(a) > bucketLength(b); });
  std::atomic<uint32_t> next{0};
  RunInParallel(threadCount, [&](int) {
    for (uint32_t k = next++; k <= digitMask; k = next++)
      if (bucketLength(byLength[k]) <= share) sortBucket(byLength[k], 1);
  });
}

// Sorts by the keys (32 or 64 bits wide) and returns where the sorted
// elements lie: in `items` or in `spare`, which has room for `length`
// elements and holds nothing wanted. Long runs share the passes among
// `threadCount` threads.
template <typename Element, typename KeyOf>
Element* RadixSortPlaced(Element* items, Element* spare, size_t length, KeyOf keyOf, int threadCount) {
  using Key = decltype(keyOf(items[0]));
  bool parallel = threadCount > 1 && length >= PARALLEL_RUN_MIN;
  // Only the bits in which some keys differ need sorting.
  Key first = keyOf(items[0]);
  Key differingIn[PARALLEL_THREADS_MAX] = {};
  int slices = parallel ? threadCount : 1;
  RunInParallel(slices, [&](int slice) {
    Key bits = 0;
    for (size_t i = SliceStart(length, slices, slice); i < SliceStart(length, slices, slice + 1); i++)
      bits |= keyOf(items[i]) ^ first;
    differingIn[slice] = bits;
  });
  Key differing = 0;
  for (int slice = 0; slice < slices; slice++) differing |= differingIn[slice];
  if (differing == 0) return items;
  int lowBit = std::countr_zero(differing);
  int bitCount = int{8 * sizeof(Key)} - std::countl_zero(differing) - lowBit;
  int passCount = (bitCount + DIGIT_BITS_MAX - 1) / DIGIT_BITS_MAX;
  int digitBits = (bitCount + passCount - 1) / passCount;
  if (parallel) {
    int topBits = bitCount < SPLIT_DIGIT_BITS_MAX ? bitCount : SPLIT_DIGIT_BITS_MAX;
    ParallelBucketSort(items, spare, length, keyOf, threadCount, lowBit + bitCount - topBits, topBits);
    return items;
  }
  uint32_t digitMask = (uint32_t(1) << digitBits) - 1;

  // One counting sweep for all digits.
  DigitCounts counts = {};
  for (size_t i = 0; i < length; i++) {
    Key key = keyOf(items[i]) >> lowBit;
    for (int pass = 0; pass < passCount; pass++) counts[pass][(key >> (pass * digitBits)) & digitMask]++;
  }

  Element* from = items;
  Element* to = spare;
  for (int pass = 0; pass < passCount; pass++) {
    uint32_t* count = counts[pass];
    int shift = lowBit + pass * digitBits;
    // A digit that all keys share moves nothing.
    if (count[(first >> shift) & digitMask] == length) continue;
    uint32_t position = 0;
    for (uint32_t digit = 0; digit <= digitMask; digit++) {
      uint32_t here = count[digit];
      count[digit] = position;
      position += here;
    }
    for (size_t i = 0; i < length; i++) {
      Element element = from[i];
      to[count[(keyOf(element) >> shift) & digitMask]++] = element;
    }
    Element* swap = from;
    from = to;
    to = swap;
  }
  return from;
}

// RadixSortPlaced with the sorted elements in `items`.
template <typename Element, typename KeyOf>
void RadixSortByKey(Element* items, Element* spare, size_t length, KeyOf keyOf, int threadCount) {
  Element* sorted = RadixSortPlaced(items, spare, length, keyOf, threadCount);
  if (sorted != items) memcpy(items, sorted, length * sizeof(Element));
}

// Point i of the run becomes point order[i]; each cycle of the permutation
// is followed once, visited places marked by order[j] = j.
void ApplyOrder(double* x, double* y, uint32_t* order, size_t length) {
  for (size_t start = 0; start < length; start++) {
    if (order[start] == start) continue;
    double heldX = x[start];
    double heldY = y[start];
    size_t j = start;
    for (;;) {
      size_t from = order[j];
      order[j] = (uint32_t)j;
      if (from == start) {
        x[j] = heldX;
        y[j] = heldY;
        break;
      }
      x[j] = x[from];
      y[j] = y[from];
      j = from;
    }
  }
}

}  // namespace

void SortFilePointsByX(FilePoint* points, FilePoint* spare, size_t count, int threadCount) {
  if (threadCount > PARALLEL_THREADS_MAX) threadCount = PARALLEL_THREADS_MAX;
  auto keyOf = [](const FilePoint& point) { return SortKey(point.first); };
  auto sortRun = [&](size_t start, size_t length) {
    if (length <= INSERTION_RUN_MAX)
      InsertionSortByKey(points + start, length, keyOf);
    else
      RadixSortByKey(points + start, spare, length, keyOf, threadCount);
    return true;
  };
  // A long file with no NaN x is one run, which the threads look over at
  // once: whether any x is a NaN and whether each x follows the one before.
  if (threadCount > 1 && count >= PARALLEL_RUN_MIN) {
    bool nanIn[PARALLEL_THREADS_MAX] = {}, disorderIn[PARALLEL_THREADS_MAX] = {};
    RunInParallel(threadCount, [&](int slice) {
      size_t begin = SliceStart(count, threadCount, slice), end = SliceStart(count, threadCount, slice + 1);
      bool nan = false, disorder = false;
      for (size_t i = begin; i < end; i++) {
        nan = nan || std::isnan(points[i].first);
        disorder = disorder || (i > 0 && points[i - 1].first > points[i].first);
      }
      nanIn[slice] = nan;
      disorderIn[slice] = disorder;
    });
    bool nan = false, disorder = false;
    for (int slice = 0; slice < threadCount; slice++) {
      nan = nan || nanIn[slice];
      disorder = disorder || disorderIn[slice];
    }
    if (!nan) {
      if (disorder) sortRun(0, count);
      return;
    }
  }
  ForEachUnorderedRun(count, [&](size_t i) { return points[i].first; }, sortRun);
}

// Working memory: 8 bytes per point of the longest run, for the permutation.
int SortGraphByX(GraphSlot* slot) {
  double* x = slot->xValues;
  double* y = slot->yValues;
  size_t count = slot->pointCount > 0 ? (size_t)slot->pointCount : 0;
  uint32_t* order = nullptr;
  size_t capacity = 0;  // the longest run that order has room for
  bool sorted = ForEachUnorderedRun(
      count, [&](size_t i) { return x[i]; },
      [&](size_t start, size_t length) {
        if (length > capacity) {
          free(order);
          order = static_cast<uint32_t*>(malloc(2 * length * sizeof(uint32_t)));
          capacity = order != nullptr ? length : 0;
          if (order == nullptr) return false;
        }
        for (size_t i = 0; i < length; i++) order[i] = (uint32_t)i;
        auto keyOf = [&](uint32_t i) { return SortKey(x[start + i]); };
        if (length <= INSERTION_RUN_MAX)
          InsertionSortByKey(order, length, keyOf);
        else
          RadixSortByKey(order, order + length, length, keyOf, 1);
        ApplyOrder(x + start, y + start, order, length);
        return true;
      });
  free(order);
  return sorted ? 1 : 0;
}
