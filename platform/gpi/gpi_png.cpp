// PNG files of one-bit bitmaps, through Qt's image writer.
#include "platform/gpi/gpi_png.h"

#include <QImage>
#include <QImageWriter>
#include <cerrno>
#include <cstring>

#include "platform/dos/internal/dos_replace_device.h"
#include "platform/pm/internal/pm_guard.h"

BOOL PmWritePngFile(PCSZ fileName, const BYTE* bits, LONG width, LONG height, LONG pelsPerMetre) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!fileName || !bits || width <= 0 || height <= 0) {
      errno = EINVAL;
      return FALSE;
    }
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull()) {
      errno = ENOMEM;
      return FALSE;
    }
    // Colour 0 black and 1 white, as in the bitmap's own bits; Qt's rows run
    // top-down and have the same padding.
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    size_t stride = static_cast<size_t>(width + 31) / 32 * 4;
    for (LONG y = 0; y < height; ++y)
      std::memcpy(image.scanLine(y), bits + static_cast<size_t>(height - 1 - y) * stride, stride);
    if (pelsPerMetre > 0) {
      image.setDotsPerMeterX(pelsPerMetre);
      image.setDotsPerMeterY(pelsPerMetre);
    }
    ReplacementDevice file(fileName);
    if (!file.isOpen()) {
      errno = file.Error();
      return FALSE;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image) || !file.Commit()) {
      errno = file.Error() ? file.Error() : EIO;
      return FALSE;
    }
    return TRUE;
  });
}
