// The PDF, SVG and PNG document devices: the painter device on Qt's PDF
// writer, SVG generator or a colour image, writing into the new file of a
// file replacement; text is drawn as text.
#include "platform/gpi/dev_document.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/dos/internal/dos_replace_device.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_color.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_font.h"
#include "platform/gpi/internal/gpi_painter_device.h"
#include "platform/gpi/internal/gpi_png.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// One device pel is one page unit, 0.1 mm: coordinates pass unscaled.
constexpr size_t hugePage = 2 << 20;

void UnmapPageImage(void* info) {
  const size_t* mapped = static_cast<const size_t*>(info);
  munmap(reinterpret_cast<void*>(mapped[0]), mapped[1]);
  delete[] mapped;
}

// The page's image, white, in memory of its own that the system may give
// in huge pages: a page of a few megabytes then costs a few page faults,
// not one for every 4 KiB. The mapping is a huge page longer than the image
// so that the image can start on a huge page's boundary. Null when the
// memory cannot be had.
std::unique_ptr<QImage> NewPageImage(LONG width, LONG height) {
  size_t rowBytes = static_cast<size_t>(width) * 4;
  size_t bytes = (rowBytes * static_cast<size_t>(height) + hugePage - 1) / hugePage * hugePage + hugePage;
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  uchar* start = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(memory) + hugePage - 1) / hugePage * hugePage);
  madvise(start, bytes - hugePage, MADV_HUGEPAGE);
  size_t* mapped = new (std::nothrow) size_t[2]{reinterpret_cast<size_t>(memory), bytes};
  if (!mapped) {
    munmap(memory, bytes);
    return nullptr;
  }
  auto image = std::make_unique<QImage>(start, width, height, static_cast<qsizetype>(rowBytes),
                                        QImage::Format_RGB32, UnmapPageImage, mapped);
  image->fill(Qt::white);
  return image;
}

constexpr LONG documentDotsPerInch = 254;

// The text without the characters that XML cannot hold (the control
// characters but tab, line feed and carriage return, U+FFFE, U+FFFF and
// halves of surrogate pairs that stand alone), which no XML reader reads.
QString XmlCharacters(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); i++) {
    QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      kept += c;
      kept += text[++i];
      continue;
    }
    bool control = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    if (!control && !c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) kept += c;
  }
  return kept;
}

class FileDocumentDevice : public PainterDevice, public GpiDocumentDevice {
 public:
  FileDocumentDevice(LONG format, FileReplacement* file, LONG widthPels, LONG heightPels, LONG dotsPerInch,
                 LONG pelsPerMetre)
      : PainterDevice(nullptr, widthPels, heightPels, dotsPerInch, 1 << 24), format_(format),
        pelsPerMetre_(pelsPerMetre), file_(file) {
    painter = &painter_;
    crowdedMarkersAsPels = format != PMDOC_PNG;
  }
  ~FileDocumentDevice() override {
    if (painter_.isActive()) painter_.end();
  }

  int Error() const { return error_ ? error_ : file_.Error(); }

  bool SpreadsPage() const override { return format_ == PMDOC_PNG; }

  bool StartDoc(const std::string& documentName) override {
    if (painter_.isActive() || ended_) return false;
    QString title = QString::fromStdString(documentName);
    if (format_ == PMDOC_PNG) {
      auto image = NewPageImage(width, height);
      if (!image || image->isNull()) {
        error_ = ENOMEM;
        return false;
      }
      title_ = documentName;
      target_ = std::move(image);
    } else if (format_ == PMDOC_PDF) {
      auto pdf = std::make_unique<QPdfWriter>(&file_);
      pdf->setCreator(QStringLiteral("Zeko"));
      pdf->setTitle(title);
      pdf->setResolution(documentDotsPerInch);
      // The page is the chart's size exactly: no standard size near it is
      // taken instead, and no margins.
      QSizeF portrait(std::min(width, height) / 10.0, std::max(width, height) / 10.0);
      QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
      QPageLayout layout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
      if (!pdf->setPageLayout(layout)) return false;
      target_ = std::move(pdf);
    } else {
      auto svg = std::make_unique<QSvgGenerator>();
      svg->setOutputDevice(&file_);
      // The generator writes the title into the XML as it stands.
      svg->setTitle(XmlCharacters(title).toHtmlEscaped());
      svg->setResolution(documentDotsPerInch);
      svg->setSize(QSize(width, height));
      svg->setViewBox(QRect(0, 0, width, height));
      target_ = std::move(svg);
    }
    return painter_.begin(target_.get());
  }

  bool EndDoc(LONG* jobNumber) override {
    if (!painter_.isActive()) return false;
    ended_ = true;
    *jobNumber = 0;
    EndMarkers();
    if (!painter_.end()) return false;
    if (format_ == PMDOC_PNG && !WritePng()) return false;
    return file_.Finish();
  }

  // Text as text: the font, the characters and their place, so that the
  // document keeps them as words.
  void Text(const GpiPs& ps, DevPoint at, const char* text, LONG length) override {
    if (!GpiTextMayShow(ps, at, length, width, height)) return;
    EndMarkers();
    GpiTextLayout layout = GpiLayOutText(ps, at, text, length, height);
    uint32_t rgb = GpiColorRgb(ps, ps.color);
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setTransform(layout.place, true);
    painter_.setPen(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    for (const GpiTextRun& run : layout.runs) {
      painter_.setFont(run.font);
      painter_.drawText(QPointF(run.x, 0), format_ == PMDOC_SVG ? XmlCharacters(run.string) : run.string);
    }
    painter_.restore();
  }

 private:
  // The image as a PNG into the file.
  bool WritePng() {
    const QImage& image = *static_cast<const QImage*>(target_.get());
    std::vector<GpiPngText> texts = {{"Software", "Zeko"}};
    if (!title_.empty()) texts.push_back({"Title", title_});
    std::string png;
    if (!GpiEncodePng(reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                      static_cast<LONG>(image.bytesPerLine() / 4), pelsPerMetre_, texts, &png)) {
      error_ = ENOMEM;
      return false;
    }
    if (file_.write(png.data(), static_cast<qint64>(png.size())) != static_cast<qint64>(png.size())) {
      error_ = file_.Error() ? file_.Error() : EIO;
      return false;
    }
    return true;
  }

  LONG format_;
  LONG pelsPerMetre_;
  std::string title_;  // a PNG's title, empty when it has none
  ReplacementDevice file_;
  std::unique_ptr<QPaintDevice> target_;
  QPainter painter_;
  bool ended_ = false;
  int error_ = 0;  // a failure of the image, before its file
};

}  // namespace

namespace {

HDC OpenDocument(LONG format, FileReplacement* file, LONG width, LONG height, LONG dotsPerInch, LONG pelsPerMetre) {
  return PmGuard<HDC>(DEV_ERROR, [&]() -> HDC {
    PmApplication();
    auto device = std::make_unique<FileDocumentDevice>(format, file, width, height, dotsPerInch, pelsPerMetre);
    return GpiRegisterDC(OD_DIRECT, device.release());
  });
}

}  // namespace

HDC PmOpenDocumentDC(LONG format, FileReplacement* file, LONG width, LONG height) {
  if ((format != PMDOC_PDF && format != PMDOC_SVG) || !file || width < 1 || height < 1 ||
      width > PMDOC_MAX_SIDE || height > PMDOC_MAX_SIDE) {
    errno = EINVAL;
    return DEV_ERROR;
  }
  return OpenDocument(format, file, width, height, documentDotsPerInch, 0);
}

HDC PmOpenPngDC(FileReplacement* file, LONG width, LONG height, LONG dotsPerInch, LONG pelsPerMetre) {
  if (!file || width < 1 || height < 1 || width > PMDOC_MAX_SIDE || height > PMDOC_MAX_SIDE || dotsPerInch < 1) {
    errno = EINVAL;
    return DEV_ERROR;
  }
  return OpenDocument(PMDOC_PNG, file, width, height, dotsPerInch, pelsPerMetre);
}

int PmQueryDocumentError(HDC hdc) {
  GpiDc* dc = GpiDcFromHandle(hdc);
  auto* document = dc ? dynamic_cast<FileDocumentDevice*>(dc->device) : nullptr;
  return document ? document->Error() : 0;
}
