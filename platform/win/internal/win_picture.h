// Internal to the stand-in platform: the program's pictures as Qt images.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "platform/os2def.h"

// Every version of icon resource `id`; an empty icon when there is none.
QIcon PmLoadIcon(ULONG id);

// The version of bitmap resource `id` closest in size to `preferredSize`
// pixels square; a null pixmap when there is none.
QPixmap PmLoadBitmap(ULONG id, int preferredSize);
