// The benchmarks' view of their own memory: fields of /proc/self/status.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A field of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; -1 when it
// cannot be read.
inline long StatusKilobytes(const char* field) {
  FILE* status = fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long value = -1;
  size_t fieldLength = strlen(field);
  while (fgets(line, sizeof line, status) != nullptr)
    if (strncmp(line, field, fieldLength) == 0 && line[fieldLength] == ':') value = strtol(line + fieldLength + 1, nullptr, 10);
  fclose(status);
  return value;
}
