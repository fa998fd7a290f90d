// Draws the program's icon (icon resource 1, in its 16 and 32 pixel
// versions) into the files a desktop's icon theme takes: zeko.svg, one
// square per pixel of the 32-pixel version, and zeko.png at 16, 32, 48, 64,
// 128 and 256 pixels, each a whole multiple of one version's pixels.
//   zeko-icons FOLDER   writes FOLDER/zeko.svg and FOLDER/<n>x<n>/zeko.png
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "platform/win/win_picture.h"

namespace {

// The version of icon 1 that is `size` pixels square; a null image if none.
QImage IconVersion(int size) {
  for (ULONG i = 0; i < programPictureCount; i++) {
    if (programPictures[i].kind != PICTURE_ICON || programPictures[i].id != 1) continue;
    QImage image(programPictures[i].xpm);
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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zeko-icons FOLDER\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  QImage small = IconVersion(16), large = IconVersion(32);
  if (small.isNull() || large.isNull()) {
    std::fprintf(stderr, "zeko-icons: the icon has no 16 or 32 pixel version\n");
    return 1;
  }
  if (!folder.mkpath(".") || !WriteSvg(large, folder.filePath("zeko.svg"))) {
    std::fprintf(stderr, "zeko-icons: cannot write %s\n", qPrintable(folder.filePath("zeko.svg")));
    return 1;
  }
  struct Size {
    int pixels;
    const QImage& from;
  };
  const Size sizes[] = {{16, small}, {32, large}, {48, small}, {64, large}, {128, large}, {256, large}};
  for (const Size& size : sizes) {
    QString name = QString("%1x%1").arg(size.pixels);
    QImage scaled = size.from.scaled(size.pixels, size.pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!folder.mkpath(name) || !scaled.save(folder.filePath(name + "/zeko.png"), "PNG")) {
      std::fprintf(stderr, "zeko-icons: cannot write %s\n", qPrintable(folder.filePath(name + "/zeko.png")));
      return 1;
    }
  }
  return 0;
}
