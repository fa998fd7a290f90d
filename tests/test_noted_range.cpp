// The range a load notes in a graph's slot: an emptied slot forgets it, and
// a drawing that takes its ends from it is the drawing that goes through
// the points for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/draw_chart.h"
#include "chart/draw_graph.h"
#include "data/datafile.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_ps.h"
#include "tests/support/chart_state.h"
#include "tests/support/gpi_recording.h"
#include "tests/support/temp_dir.h"

namespace {

using NotedRange = ChartStateTest;

// Whether two recordings hold the same calls, every point included.
bool SameCalls(const std::vector<GpiCall>& a, const std::vector<GpiCall>& b) {
  auto samePoints = [](const std::vector<POINTL>& p, const std::vector<POINTL>& q) {
    return std::equal(p.begin(), p.end(), q.begin(), q.end(),
                      [](const POINTL& u, const POINTL& v) { return u.x == v.x && u.y == v.y; });
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const GpiCall& u, const GpiCall& v) {
    return u.name == v.name && u.args == v.args && u.text == v.text && samePoints(u.points, v.points);
  });
}

// A saw of `count` points (x = i, y = i % 7) with point 100 replaced by the
// line `point100`.
std::string SawFile(int count, const std::string& point100) {
  std::string text;
  for (int i = 0; i < count; i++)
    text += i == 100 ? point100 + "\n" : std::to_string(i) + " " + std::to_string(i % 7) + "\n";
  return text;
}

TEST_F(NotedRange, AnEmptiedSlotHasNoRange) {
  TempDir folder;
  ASSERT_EQ(LoadDataFile(folder.Write("saw.zko", SawFile(200, "100 2")).c_str()), 1);
  ASSERT_EQ(graphTable.slots[0].rangeNoted, 1);
  DiscardGraphs();
  EXPECT_EQ(graphTable.slots[0].rangeNoted, 0);
}

// Graphs of several chunks that all map and that do not (a point far
// beyond the range the axes are held to, a value beyond the float range)
// are drawn by the same calls with their range noted as without it.
TEST_F(NotedRange, ADrawingWithTheNotedRangeIsTheDrawingWithout) {
  struct Case {
    const char* what;
    const char* point100;
  };
  const Case cases[] = {{"every point maps", "100 2"}, {"a point far above", "100 1e12"}, {"an infinite x", "1e39 2"}};
  TempDir folder;
  HDC dc = DevOpenDC(0, OD_METAFILE, "*", 0, nullptr, 0);
  SIZEL size{0, 0};
  HPS ps = GpiCreatePS(0, dc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
  for (const Case& c : cases) {
    ResetApplicationState();
    strcpy(windowTitle, "ZEKO 1.2");
    ASSERT_EQ(LoadDataFile(folder.Write("saw.zko", SawFile(2 * GRAPH_CHUNK + 50, c.point100)).c_str()), 1);
    GraphSlot* slot = &graphTable.slots[0];
    ASSERT_EQ(slot->rangeNoted, 1) << c.what;
    options.useNewAxesValues = 1;
    options.xFrom = 0;
    options.xTo = 2 * GRAPH_CHUNK + 50;
    options.yFrom = 0;
    options.yTo = 7;
    std::vector<std::vector<GpiCall>> drawings;
    for (LONG noted : {1, 0}) {
      slot->rangeNoted = noted;
      MetafileClear(dc);
      DrawChart(ps, 640, 480, 0);
      drawings.push_back(*MetafileCalls(dc));
    }
    EXPECT_TRUE(SameCalls(drawings[0], drawings[1])) << c.what << "\n" << DumpRecording(drawings[0]);
    EXPECT_GT(drawings[0].size(), 3u) << c.what;
  }
  GpiDestroyPS(ps);
  DevCloseDC(dc);
}

}  // namespace
