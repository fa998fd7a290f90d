// Shared by the fuzz targets: a scratch folder for the files a target
// writes, the sanitizers' settings of every target, and the one graph and
// the export of the targets that draw a chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/os2def.h"

// A folder for this process's files, made on first use inside
// $ZEKO_FUZZ_SCRATCH, else on a memory file system where there is one, so
// that saving costs no disk flushes.
const std::string& FuzzFolder();

// Ends the run with a message when an expectation does not hold, so that
// libFuzzer keeps the input that broke it.
void FuzzCheck(bool holds, const char* what);

// Sets a chart target up: enters the scratch folder, hands the program's
// resources to the platform and starts the window services.
void FuzzStartChart();

// Makes graph 0 (and the data range) of the points in `data`, pairs of
// doubles, at most 32; with fewer than two, of the points (x0, y0) and
// (x1, y1) in `fallback`. The graph is named `name`.
void FuzzLoadGraph(const uint8_t* data, size_t size, const double fallback[4], const char* name);

// Exports the chart as the bitmap file currentFileName, without a question.
void FuzzExport(LONG width, LONG height);
