// Tick steps, first ticks and label texts.
#include "chart/ticks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

TickSteps ChooseTickSteps(double span) {
  if (!(span > 0) || !std::isfinite(span)) return {0, 0};
  double power = std::pow(10.0, std::floor(0.99 * std::log10(span)));
  double q = span / power;
  TickSteps steps;
  if (q < 2) {
    steps.majorStep = power / 5;
    steps.minorStep = span / steps.majorStep < 8 ? steps.majorStep / 4 : steps.majorStep / 2;
  } else if (q < 5) {
    steps.majorStep = power / 2;
    steps.minorStep = span / steps.majorStep < 8 ? steps.majorStep / 5 : steps.majorStep / 2;
  } else {
    steps.majorStep = power;
    steps.minorStep = q < 8 ? power / 4 : power / 2;
  }
  return steps;
}

double FirstTick(double start, double step) {
  double tick = std::floor(start / step) * step;
  if (tick < start) tick += step;
  return tick;
}

double TickValue(double v, double step) { return std::fabs(v) < std::fabs(step) * 1e-6 ? 0.0 : v; }

void FormatTickLabel(double v, double majorStep, char label[TICK_LABEL_MAX + 1]) {
  v = TickValue(v, majorStep);
  const char* format;
  bool whole = v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<double>(static_cast<int32_t>(v));
  if (whole) format = "%.0f";
  else if (majorStep >= 0.1) format = "%.1f";
  else if (majorStep >= 0.01) format = "%.2f";
  else if (majorStep >= 0.001) format = "%.3f";
  else format = "%.2e";
  int length = snprintf(label, TICK_LABEL_MAX + 1, format, v);
  if (length > TICK_LABEL_MAX) snprintf(label, TICK_LABEL_MAX + 1, "%.2e", v);
}

void FormatLogTickLabel(double v, char label[TICK_LABEL_MAX + 1]) {
  double decade = std::floor(v + 1e-9);
  long mantissa = std::lround(std::pow(10.0, v - decade));
  if (mantissa >= 10) {
    mantissa = 1;
    decade += 1;
  }
  if (!(std::fabs(decade) < 10000)) decade = std::signbit(decade) ? -9999 : 9999;  // beyond any double
  int exponent = static_cast<int>(decade);
  snprintf(label, TICK_LABEL_MAX + 1, "%lde%+03d", mantissa, exponent);
  int fixedLength = exponent >= 0 ? 1 + exponent : 2 - exponent;
  if (fixedLength > static_cast<int>(strlen(label))) return;
  // The digit, then the zeros of the decade: before it for a fraction.
  std::string fixed = exponent >= 0 ? std::to_string(mantissa) + std::string(exponent, '0')
                                    : "0." + std::string(-exponent - 1, '0') + std::to_string(mantissa);
  snprintf(label, TICK_LABEL_MAX + 1, "%s", fixed.c_str());
}
