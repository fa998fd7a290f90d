// Printing metafile recordings for tests.
#include "tests/support/gpi_recording.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Built by appending to one string: no temporaries to concatenate.
void AppendPoint(std::string* line, const POINTL& point) {
  char text[32];
  snprintf(text, sizeof text, "(%d,%d)", static_cast<int>(point.x), static_cast<int>(point.y));
  line->append(text);
}

}  // namespace

std::string FormatCall(const GpiCall& call) {
  std::string line = call.name;
  for (LONG arg : call.args) {
    line += ' ';
    line += std::to_string(arg);
  }
  if (!call.points.empty()) {
    if (call.points.size() <= 6) {
      for (const POINTL& point : call.points) {
        line += ' ';
        AppendPoint(&line, point);
      }
    } else {
      line += " [";
      line += std::to_string(call.points.size());
      line += "] ";
      AppendPoint(&line, call.points.front());
      line += "..";
      AppendPoint(&line, call.points.back());
    }
  }
  if (!call.text.empty()) {
    line += " \"";
    line += call.text;
    line += '"';
  }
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
