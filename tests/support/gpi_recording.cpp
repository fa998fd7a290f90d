// Printing metafile recordings for tests.
#include "tests/support/gpi_recording.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

std::string Point(const POINTL& point) {
  return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

}  // namespace

std::string FormatCall(const GpiCall& call) {
  std::string line = call.name;
  for (LONG arg : call.args) line += " " + std::to_string(arg);
  if (!call.points.empty()) {
    if (call.points.size() <= 6) {
      for (const POINTL& point : call.points) line += " " + Point(point);
    } else {
      line += " [" + std::to_string(call.points.size()) + "] " + Point(call.points.front()) + ".." +
              Point(call.points.back());
    }
  }
  if (!call.text.empty()) line += " \"" + call.text + "\"";
  return line;
}

std::vector<std::string> FormatCalls(const std::vector<GpiCall>& calls) {
  std::vector<std::string> lines;
  for (const GpiCall& call : calls) lines.push_back(FormatCall(call));
  return lines;
}

std::string DumpRecording(const std::vector<GpiCall>& calls) {
  std::ostringstream out;
  for (size_t i = 0; i < calls.size(); ++i) {
    char number[32];
    snprintf(number, sizeof number, "%4zu  ", i);
    out << number << FormatCall(calls[i]) << "\n";
  }
  return out.str();
}

::testing::AssertionResult CallsMatch(const std::vector<std::string>& expected, const std::vector<GpiCall>& calls) {
  std::vector<std::string> actual = FormatCalls(calls);
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t width = 8;
  for (const std::string& line : expected) width = std::max(width, line.size());
  std::ostringstream out;
  out << "recorded calls differ from the expected ones\n";
  out << "     " << std::string("expected").append(width - 8, ' ') << " | recorded\n";
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    std::string left = i < expected.size() ? expected[i] : "";
    std::string right = i < actual.size() ? actual[i] : "";
    char number[32];
    snprintf(number, sizeof number, "%4zu", i);
    out << number << (left == right ? "  " : "* ") << left << std::string(width - left.size(), ' ') << " | " << right
        << "\n";
  }
  return ::testing::AssertionFailure() << out.str();
}
