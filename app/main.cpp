// Zeko's entry point. Without an option: start, run the message loop, end,
// with exit status 0 after a normal run and 1 when the program cannot start.
// With an option: the command line's own work, without a window. Either way
// the platform first gets the program's resources.
#include "app/command_line.h"
#include "app/graphicproc.h"
#include "app/startup.h"
#include "platform/win/win_resource.h"
#include "resources/resources.h"
#include "state/state.h"

int main(int argc, char** argv) {
  PmSetModuleResources(&programResources);
  CommandLine line;
  if (!ParseCommandLine(argc, argv, &line)) {
    ReportUsageError(&line, stderr);
    return EXIT_STATUS_USAGE;
  }
  if (line.command != COMMAND_WINDOW) return RunCommandLine(&line, stdout, stderr);
  // The window takes the first data file, after any "--"; with --follow
  // the others too, and follows them all.
  SetWindowTableChoice(&line.table);
  char* windowArguments[] = {argv[0], line.fileCount ? const_cast<char*>(line.files[0]) : nullptr, nullptr};
  if (!StartZeko(line.fileCount + 1, windowArguments)) return EXIT_STATUS_FAILED;
  for (int i = 1; i < line.fileCount; i++) OpenCommandLineFile(hwndClient, line.files[i]);
  if (line.follow) BeginFollowing(hwndClient);
  RunMessageLoop();
  return EndZeko();
}
