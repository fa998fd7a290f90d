// Icons and bitmaps of the program's resources, turned into Qt images.
#include "platform/win/win_picture.h"

#include <cstdlib>

#include "platform/pm/internal/pm_application.h"
#include "platform/win/internal/win_picture.h"

QIcon PmLoadIcon(ULONG id) {
  PmApplication();
  QIcon icon;
  for (ULONG i = 0; i < programPictureCount; i++)
    if (programPictures[i].kind == PICTURE_ICON && programPictures[i].id == id) icon.addPixmap(QPixmap(programPictures[i].xpm));
  return icon;
}

QPixmap PmLoadBitmap(ULONG id, int preferredSize) {
  PmApplication();
  QPixmap best;
  for (ULONG i = 0; i < programPictureCount; i++) {
    if (programPictures[i].kind != PICTURE_BITMAP || programPictures[i].id != id) continue;
    QPixmap version(programPictures[i].xpm);
    if (best.isNull() || std::abs(version.width() - preferredSize) < std::abs(best.width() - preferredSize)) best = version;
  }
  return best;
}
