// Copying the chart: its two files drawn, read back and put on the
// clipboard.
#include "output/copy_chart.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/chart_file.h"
#include "platform/dos/dos_read.h"
#include "platform/win/win_clipbrd.h"

namespace {

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& name, std::vector<char>* content) {
  HFILE file;
  uint64_t size;
  if (DosOpenRead(name.c_str(), &file, &size) != NO_ERROR) return false;
  bool read = size < 0x7FFFFFFF;
  if (read) {
    content->resize(static_cast<size_t>(size));
    ULONG got = 0;
    read = DosRead(file, content->data(), static_cast<ULONG>(size), &got) == NO_ERROR && got == size;
  }
  DosClose(file);
  return read;
}

// One format drawn into `name` and read back.
bool DrawFile(HAB hab, const std::string& name, int format, LONG width, LONG height, float dotsPerInch,
              std::vector<char>* content) {
  bool drawn = WriteChartFile(hab, name.c_str(), format, width, height, dotsPerInch, "") != 0;
  bool read = drawn && ReadWholeFile(name, content);
  unlink(name.c_str());
  return read;
}

}  // namespace

int CopyChartToClipboard(HAB hab, LONG width, LONG height, LONG dotsPerInch) {
  if (width < 1 || height < 1 || dotsPerInch < 1) return 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/zeko-copy-XXXXXX";
  if (!mkdtemp(folder.data())) return 0;
  // The drawing's page in 0.1 mm, for the window's pels at its resolution.
  LONG pageWidth = std::max<LONG>(1, static_cast<LONG>(width * 254.0 / dotsPerInch));
  LONG pageHeight = std::max<LONG>(1, static_cast<LONG>(height * 254.0 / dotsPerInch));
  std::vector<char> png, svg;
  bool drawn = DrawFile(hab, folder + "/chart.png", CHART_FILE_PNG, width, height, static_cast<float>(dotsPerInch), &png) &&
               DrawFile(hab, folder + "/chart.svg", CHART_FILE_SVG, pageWidth, pageHeight,
                        static_cast<float>(dotsPerInch), &svg);
  rmdir(folder.c_str());
  if (!drawn || !WinOpenClipbrd(hab)) return 0;
  bool put = WinEmptyClipbrd(hab) && PmSetClipbrdBytes(hab, "image/png", png.data(), static_cast<ULONG>(png.size())) &&
             PmSetClipbrdBytes(hab, "image/svg+xml", svg.data(), static_cast<ULONG>(svg.size()));
  WinCloseClipbrd(hab);
  return put ? 1 : 0;
}
