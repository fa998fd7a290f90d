// Writes benchmark data files of N points: two columns in random order, two
// columns sorted by x, or one column. The same seed gives the same file.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

enum GeneratedOrder { GENERATED_RANDOM, GENERATED_SORTED, GENERATED_ONE_COLUMN };

// "random", "sorted" or "one-column"; returns false for anything else.
inline bool ParseGeneratedOrder(const char* name, GeneratedOrder* order) {
  if (strcmp(name, "random") == 0) *order = GENERATED_RANDOM;
  else if (strcmp(name, "sorted") == 0) *order = GENERATED_SORTED;
  else if (strcmp(name, "one-column") == 0) *order = GENERATED_ONE_COLUMN;
  else return false;
  return true;
}

// Lines look like measured data: a short comment header, directives, and
// numbers with six or seven significant digits ("12.34567 -0.4567891").
inline bool WriteGeneratedDataFile(const std::string& fileName, long points, GeneratedOrder order) {
  FILE* out = fopen(fileName.c_str(), "wb");
  if (out == nullptr) return false;
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> spread(-1000.0, 1000.0);
  fprintf(out, "; generated benchmark data, %ld points\n#COLOR  DARK_BLUE\n#LINE   SOLID\n#MARKER NONE\n", points);
  for (long i = 0; i < points; i++) {
    double y = spread(random) * 0.001 + std::sin((double)i * 0.001);
    switch (order) {
      case GENERATED_RANDOM:
        fprintf(out, "%.7g %.7g\n", spread(random), y);
        break;
      case GENERATED_SORTED:
        fprintf(out, "%.7g %.7g\n", -1000.0 + 2000.0 * (double)i / (double)points, y);
        break;
      case GENERATED_ONE_COLUMN:
        fprintf(out, "%.7g\n", y);
        break;
    }
  }
  return fclose(out) == 0;
}
