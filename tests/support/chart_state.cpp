// Chart test state helpers.
#include "tests/support/chart_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/datafile.h"

void ChartStateTest::SetUp() {
  ResetApplicationState();
  strcpy(windowTitle, "ZEKO 1.2");
}

void ChartStateTest::TearDown() { ResetApplicationState(); }

GraphSlot* AddGraph(const std::vector<double>& xs, const std::vector<double>& ys, LONG lineType, LONG markerSymbol,
                    LONG color) {
  SHORT slotNumber = graphTable.graphCount;
  GraphSlot* slot = &graphTable.slots[slotNumber];
  size_t count = std::min(xs.size(), ys.size());
  slot->pointCount = static_cast<LONG>(count);
  slot->lineType = lineType;
  slot->markerSymbol = markerSymbol;
  slot->markersOn = markerSymbol != 0;
  slot->color = color;
  slot->xValues = static_cast<double*>(malloc(count * sizeof(double)));
  slot->yValues = static_cast<double*>(malloc(count * sizeof(double)));
  slot->fileName = strdup("test.zko");
  for (size_t i = 0; i < count; ++i) {
    slot->xValues[i] = xs[i];
    slot->yValues[i] = ys[i];
  }
  UpdateDataRange(slotNumber);
  graphTable.graphCount++;
  graphTable.dataLoaded = 1;
  return slot;
}

GraphSlot* AddSawGraph(LONG count, LONG lineType, LONG markerSymbol, LONG color) {
  std::vector<double> xs, ys;
  for (LONG i = 0; i < count; ++i) {
    xs.push_back(i);
    ys.push_back(i % 7);
  }
  return AddGraph(xs, ys, lineType, markerSymbol, color);
}

void SetAxisTitle(char** title, const char* text) {
  free(*title);
  *title = strdup(text);
}
