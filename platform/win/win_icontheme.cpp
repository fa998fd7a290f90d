// The program's icon written as an icon theme's SVG and PNG files.
#include "platform/win/win_icontheme.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include "platform/win/win_picture.h"
#include "platform/win/win_resource.h"

namespace {

// The version of icon `id` that is `size` pixels square; a null image if none.
QImage IconVersion(ULONG id, int size) {
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.pictureCount; i++) {
    if (module.pictures[i].kind != PICTURE_ICON || module.pictures[i].id != id) continue;
    QImage image(module.pictures[i].xpm);
    if (image.width() == size) return image.convertToFormat(QImage::Format_ARGB32);
  }
  return QImage();
}

// Each row's runs of one colour as rectangles, transparent pixels left out.
bool WriteSvg(const QImage& image, const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream svg(&file);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\"" << image.height()
      << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height() << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height(); y++) {
    for (int x = 0; x < image.width();) {
      QRgb pixel = image.pixel(x, y);
      int run = 1;
      while (x + run < image.width() && image.pixel(x + run, y) == pixel) run++;
      if (qAlpha(pixel) != 0)
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << run << "\" height=\"1\" fill=\""
            << QColor(pixel).name() << "\"/>\n";
      x += run;
    }
  }
  svg << "</svg>\n";
  svg.flush();
  return file.error() == QFile::NoError;
}

}  // namespace

BOOL PmWriteIconTheme(ULONG idIcon, PCSZ pszFolder, PCSZ pszName) {
  QDir folder(QString::fromLocal8Bit(pszFolder));
  QString name = QString::fromLocal8Bit(pszName);
  QImage small = IconVersion(idIcon, 16), large = IconVersion(idIcon, 32);
  if (small.isNull() || large.isNull()) return FALSE;
  if (!folder.mkpath(".") || !WriteSvg(large, folder.filePath(name + ".svg"))) return FALSE;
  struct Size {
    int pixels;
    const QImage& from;
  };
  const Size sizes[] = {{16, small}, {32, large}, {48, small}, {64, large}, {128, large}, {256, large}};
  for (const Size& size : sizes) {
    QString folderName = QString("%1x%1").arg(size.pixels);
    QImage scaled = size.from.scaled(size.pixels, size.pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!folder.mkpath(folderName) || !scaled.save(folder.filePath(folderName + "/" + name + ".png"), "PNG"))
      return FALSE;
  }
  return TRUE;
}
