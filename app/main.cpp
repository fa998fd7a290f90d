// Zeko's entry point: start, run the message loop, end. The exit status is
// the result of ending the window services, 1 after a normal run.
#include "app/startup.h"

int main(int argc, char** argv) {
  if (!StartZeko(argc, argv)) return 0;
  RunMessageLoop();
  return EndZeko();
}
