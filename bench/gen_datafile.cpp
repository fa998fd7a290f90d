// Writes a data file of N points for benchmarks and trials:
//   gen_datafile <points> <random|sorted|one-column> <file>
#include <cstdio>
#include <cstdlib>

#include "datafile_gen.h"

int main(int argc, char** argv) {
  GeneratedOrder order;
  long points = argc == 4 ? strtol(argv[1], nullptr, 10) : 0;
  if (argc != 4 || points < 0 || !ParseGeneratedOrder(argv[2], &order)) {
    fprintf(stderr, "usage: gen_datafile <points> <random|sorted|one-column> <file>\n");
    return 2;
  }
  if (!WriteGeneratedDataFile(argv[3], points, order)) {
    perror(argv[3]);
    return 1;
  }
  return 0;
}
