// Internal to the stand-in platform: line types and widths in device pels.
#pragma once

#include <vector>

#include "platform/gpi/internal/gpi_device.h"

// Line type patterns: alternating on and off runs, in pattern units; an
// empty pattern is solid, a null one draws nothing.
const std::vector<int>* GpiLinePattern(LONG lineType);
// The size of one pattern unit and of the normal line width in device pels
// at a resolution, so that lines and dashes keep their look on fine devices.
int GpiPatternUnit(LONG dotsPerInch);
int GpiPenWidth(const GpiPs& ps);
