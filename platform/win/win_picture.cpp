// Icons and bitmaps of the program's resources, turned into Qt images.
#include "platform/win/win_picture.h"

#include <cstdlib>

#include "platform/pm/internal/pm_application.h"
#include "platform/win/internal/win_picture.h"
#include "platform/win/win_resource.h"

QIcon PmLoadIcon(ULONG id) {
  PmApplication();
  QIcon icon;
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.pictureCount; i++)
    if (module.pictures[i].kind == PICTURE_ICON && module.pictures[i].id == id) icon.addPixmap(QPixmap(module.pictures[i].xpm));
  return icon;
}

QPixmap PmLoadBitmap(ULONG id, int preferredSize) {
  PmApplication();
  QPixmap best;
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.pictureCount; i++) {
    if (module.pictures[i].kind != PICTURE_BITMAP || module.pictures[i].id != id) continue;
    QPixmap version(module.pictures[i].xpm);
    if (best.isNull() || std::abs(version.width() - preferredSize) < std::abs(best.width() - preferredSize)) best = version;
  }
  return best;
}
