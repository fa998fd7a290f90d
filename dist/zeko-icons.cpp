// Draws the program's icon (icon resource 1) into the files a desktop's icon
// theme takes, for the install:
//   zeko-icons FOLDER   writes FOLDER/zeko.svg and FOLDER/<n>x<n>/zeko.png
#include <cstdio>

#include "platform/win/win_icontheme.h"
#include "platform/win/win_resource.h"
#include "resources/ids.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zeko-icons FOLDER\n");
    return 2;
  }
  PmSetModuleResources(&programResources);
  if (!PmWriteIconTheme(ICON_MAIN, argv[1], "zeko")) {
    std::fprintf(stderr, "zeko-icons: cannot draw the icons into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
