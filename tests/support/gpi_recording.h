// Helpers for tests that draw on the metafile device: a recording printed as
// a table, one line per call, and a comparison with an expected table that
// prints both side by side where they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpi/dev_metafile.h"

// One call as a line: its name, its arguments, then its points (all of them
// up to six, else the count with the first and the last) and its text.
// Examples: "GpiSetColor -1", "GpiMove (9,9)", "GpiPolyLine 3500 [3500] (9,9)..(97,47)",
// "GpiCharStringAt 3 (50,2) \"2.5\"".
std::string FormatCall(const GpiCall& call);

// The recording as lines, for reading by eye or comparing.
std::vector<std::string> FormatCalls(const std::vector<GpiCall>& calls);

// The recording as a numbered table.
std::string DumpRecording(const std::vector<GpiCall>& calls);

// Succeeds when the recorded lines equal the expected ones; otherwise the
// failure message shows both columns side by side, marking each differing row.
::testing::AssertionResult CallsMatch(const std::vector<std::string>& expected, const std::vector<GpiCall>& calls);
