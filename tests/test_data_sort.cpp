// SortGraphByX against a plain exchange sort that swaps neighbours only when
// the left x is strictly greater, on inputs that stress its corners:
// repeated x, NaN, infinities, -0.0 next to 0.0, long and short runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <limits>
#include <random>
#include <vector>

#include "data/datafile.h"
#include "data/sort.h"
#include "tests/support/temp_dir.h"

namespace {

void ExchangeSort(std::vector<double>& x, std::vector<double>& y) {
  size_t n = x.size();
  for (size_t i = 0; i < n; i++)
    for (size_t j = n - 1; j-- > i;)
      if (x[j] > x[j + 1]) {
        std::swap(x[j], x[j + 1]);
        std::swap(y[j], y[j + 1]);
      }
}

// Sorts copies with SortGraphByX and with the exchange sort and compares
// them bit for bit (so -0.0 and 0.0, and NaN payloads, are told apart).
void ExpectSameOrder(const std::vector<double>& x, const char* what) {
  std::vector<double> y(x.size());
  for (size_t i = 0; i < y.size(); i++) y[i] = (double)i;  // each point's original place
  std::vector<double> expectedX = x, expectedY = y;
  ExchangeSort(expectedX, expectedY);

  GraphSlot slot{};
  slot.pointCount = (LONG)x.size();
  slot.xValues = static_cast<double*>(malloc(x.size() * sizeof(double) + 1));
  slot.yValues = static_cast<double*>(malloc(x.size() * sizeof(double) + 1));
  std::copy(x.begin(), x.end(), slot.xValues);
  std::copy(y.begin(), y.end(), slot.yValues);
  ASSERT_EQ(SortGraphByX(&slot), 1);
  for (size_t i = 0; i < x.size(); i++) {
    EXPECT_EQ(std::bit_cast<uint64_t>(slot.xValues[i]), std::bit_cast<uint64_t>(expectedX[i])) << what << ", x " << i;
    EXPECT_EQ(slot.yValues[i], expectedY[i]) << what << ", point from " << expectedY[i] << " at " << i;
  }
  free(slot.xValues);
  free(slot.yValues);
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(SortGraphByX, SmallCasesByHand) {
  struct Case {
    const char* what;
    std::vector<double> x;
  };
  const Case cases[] = {
      {"no points", {}},
      {"one point", {3}},
      {"equal x keep file order", {3, 1, 2, 1}},
      {"a NaN stays and splits", {3, nan, 2, 1}},
      {"a NaN at each end", {nan, 5, 4, nan}},
      {"zeros of both signs are equal", {0.0, -0.0, 0.0, -1, -0.0}},
      {"infinities", {inf, -inf, 1, -inf, inf, 0}},
      {"only NaNs", {nan, nan, -nan}},
      {"descending", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) ExpectSameOrder(c.x, c.what);
}

// Random inputs of many lengths, each drawn from a small pool so that x
// values repeat, with NaN, infinities and signed zeros mixed in. Lengths
// cover the insertion sort of short runs and the radix sort of long ones.
TEST(SortGraphByX, RandomInputsMatchTheExchangeSort) {
  std::mt19937_64 random(42);
  const double pool[] = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 1e20, -1e20, inf, -inf, 1e-300, 3.0};
  for (int round = 0; round < 400; round++) {
    size_t n = (size_t)(random() % (round < 300 ? 80 : 3000));
    int nanPercent = (int)(random() % 3) * 2;  // 0, 2 or 4 percent
    std::vector<double> x(n);
    for (double& value : x) {
      int draw = (int)(random() % 100);
      if (draw < nanPercent)
        value = random() % 2 ? nan : -nan;
      else if (draw < 50)
        value = pool[random() % (sizeof pool / sizeof pool[0])];
      else if (draw < 80)
        value = (double)(float)((int)(random() % 200) - 100) * 0.5f;  // float values, as loaded
      else
        value = std::ldexp((double)(random() >> 11), (int)(random() % 200) - 100) * (random() % 2 ? 1 : -1);
      if (HasFailure()) return;
    }
    ExpectSameOrder(x, "random");
    if (HasFailure()) return;
  }
}

TEST(SortGraphByX, PresortedAndReversedRunsBetweenNaNs) {
  std::vector<double> x;
  for (int i = 0; i < 500; i++) x.push_back(i % 7);
  x.push_back(nan);
  for (int i = 500; i > 0; i--) x.push_back(i / 3);
  x.push_back(nan);
  for (int i = 0; i < 500; i++) x.push_back(i);
  ExpectSameOrder(x, "runs between NaNs");
}

// The loader sorts the numbers as read before it widens them; the order must
// be the one the exchange sort gives the loaded values.
TEST(SortGraphByX, LoadedFilesAreInTheExchangeSortsOrder) {
  const char* pool[] = {"0", "-0", "0.0", "1.5", "-1.5", "1e39", "-1e39", "1e30", "-1e30", "3", "2.75"};
  std::mt19937 random(9);
  TempDir folder;
  for (int round = 0; round < 30; round++) {
    size_t n = 2 + random() % (round < 20 ? 100 : 5000);
    std::string content;
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; i++) {
      std::string token = random() % 2 ? pool[random() % (sizeof pool / sizeof pool[0])]
                                       : std::to_string((int)(random() % 50) - 25) + "." + std::to_string(random() % 10);
      content += token + " " + std::to_string(i + 1) + "\n";
      float value = 0;
      sscanf(token.c_str(), "%f", &value);
      x[i] = value;
      y[i] = (double)(i + 1);
    }
    ExchangeSort(x, y);
    ResetApplicationState();
    ASSERT_EQ(LoadDataFile(folder.Write("random.zko", content).c_str()), 1);
    const GraphSlot& slot = graphTable.slots[0];
    ASSERT_EQ(slot.pointCount, (LONG)n);
    for (size_t i = 0; i < n; i++) {
      ASSERT_EQ(std::bit_cast<uint64_t>(slot.xValues[i]), std::bit_cast<uint64_t>(x[i])) << "x " << i << " of " << n;
      ASSERT_EQ(slot.yValues[i], y[i]) << "point " << i << " of " << n;
    }
  }
  ResetApplicationState();
}

// The loader's pairs sorted by several threads at once come out as one
// thread sorts them: long runs of random, repeated and signed-zero x values
// between NaNs, a run of one value, a run whose low bits alone differ, a
// reversed run and one of values of every size.
TEST(SortFilePointsByX, ThreadsGiveTheOrderOfOneThread) {
  const float nanValue = std::numeric_limits<float>::quiet_NaN();
  std::mt19937 random(17);
  std::vector<std::vector<FilePoint>> inputs(5);
  for (int i = 0; i < 300000; i++) {
    float x = random() % 5 == 0 ? (random() % 2 ? 0.0f : -0.0f) : (float)((int)(random() % 20001) - 10000) / 8.0f;
    inputs[0].push_back({i == 150000 ? nanValue : x, (float)i});
  }
  for (int i = 0; i < 200000; i++) inputs[1].push_back({3.0f, (float)i});
  for (int i = 0; i < 200000; i++) inputs[2].push_back({std::bit_cast<float>(0x3F800000u + (uint32_t)(random() % 16)), (float)i});
  for (int i = 0; i < 200000; i++) inputs[3].push_back({(float)(200000 - i), (float)i});
  // Values of every size and sign, most of them in few top digits: buckets
  // that are split again and buckets of one thread.
  for (int i = 0; i < 300000; i++) {
    float x = std::bit_cast<float>((uint32_t)random());
    if (std::isnan(x)) x = 1.0f;
    inputs[4].push_back({i % 3 == 0 ? x : (float)((int)(random() % 2001) - 1000) * 0.37f, (float)i});
  }
  for (size_t input = 0; input < inputs.size(); input++) {
    std::vector<FilePoint> once = inputs[input];
    std::vector<FilePoint> spare(once.size());
    SortFilePointsByX(once.data(), spare.data(), once.size(), 1);
    for (int threads : {2, 3, 7, 64}) {
      std::vector<FilePoint> shared = inputs[input];
      SortFilePointsByX(shared.data(), spare.data(), shared.size(), threads);
      EXPECT_EQ(memcmp(shared.data(), once.data(), once.size() * sizeof(FilePoint)), 0)
          << "input " << input << ", " << threads << " threads";
    }
    // One thread's order is the stable one, with the NaN in its place and
    // each run holding its own points (their second number is their place).
    for (size_t i = 0; i < once.size(); i++) {
      if (std::isnan(inputs[input][i].first)) {
        EXPECT_EQ(once[i].second, (float)i);
        continue;
      }
      if (i == 0 || std::isnan(once[i - 1].first)) continue;
      bool ordered = once[i - 1].first < once[i].first ||
                     (once[i - 1].first == once[i].first && once[i - 1].second < once[i].second);
      EXPECT_TRUE(ordered) << "input " << input << " at " << i;
      if (!ordered) break;
    }
    std::vector<float> places;
    for (const FilePoint& point : once) places.push_back(point.second);
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < places.size(); i++) ASSERT_EQ(places[i], (float)i);
  }
}

}  // namespace
