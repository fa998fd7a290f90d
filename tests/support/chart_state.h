// Chart test state: the records reset before and after each test, the window
// title in place (it names the chart font), and graphs added straight into
// the graph table with the data range widened over them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/state.h"

class ChartStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Adds a graph of the given points and style to the next slot and folds it
// into the data range, as a load does.
GraphSlot* AddGraph(const std::vector<double>& xs, const std::vector<double>& ys, LONG lineType = 7,
                    LONG markerSymbol = 0, LONG color = -1);

// Adds a graph of count points, x = i, y = i % 7.
GraphSlot* AddSawGraph(LONG count, LONG lineType = 7, LONG markerSymbol = 0, LONG color = -1);

// Replaces an axis title by a copy of text.
void SetAxisTitle(char** title, const char* text);
