// The CUPS printer driver: a queued printer device that draws through the
// painter device into a PDF document, in memory, on the paper the queue
// prints on by default; when the document ends it goes to the queue as one
// job under the document's name, over a bounded connection of its own.
#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <memory>
#include <new>

#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_painter_device.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/spl/internal/dev_printer_cups.h"
#include "platform/spl/internal/spl_cups.h"

namespace {

// The resolution of the page: device pixels per inch.
constexpr int pageResolution = 1200;

// The queue's paper as a page whose printable area lies inside the margins.
QPageLayout PageLayoutOf(const CupsMedia& media) {
  QPageSize size(QSizeF(media.width / 100.0, media.length / 100.0), QPageSize::Millimeter, QString(),
                 QPageSize::ExactMatch);
  QMarginsF margins(media.left / 100.0, media.top / 100.0, media.right / 100.0, media.bottom / 100.0);
  return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

class CupsPrinterDevice : public PainterDevice, public GpiDocumentDevice {
 public:
  // The surface is the printable area of the page in device pixels; the
  // painter's origin is its top left corner.
  CupsPrinterDevice(std::string queue, const QPageLayout& layout)
      : PainterDevice(nullptr, 0, 0, pageResolution, 1 << 24), queue_(std::move(queue)) {
    painter = painter_.get();
    crowdedMarkersAsPels = true;
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(pageResolution);
    writer_.setPageLayout(layout);
    QRect area = writer_.pageLayout().paintRectPixels(pageResolution);
    width = area.width();
    height = area.height();
  }
  // A document that was started and never ended is dropped: nothing was
  // sent. Ending the painter finishes the page, which may need more memory
  // than there is; Qt cannot end a painter twice, nor destroy one that did
  // not end, so such a painter is let go as it is, and the writer with the
  // page it held goes with the device.
  ~CupsPrinterDevice() override {
    if (!painter_->isActive()) return;
    try {
      painter_->end();
    } catch (const std::bad_alloc&) {
      static_cast<void>(painter_.release());
    }
  }

  bool StartDoc(const std::string& documentName) override {
    if (painter_->isActive() || ended_) return false;
    title_ = documentName;
    writer_.setTitle(QString::fromStdString(documentName));
    return painter_->begin(&writer_);
  }
  // The job counts as printed only when the scheduler took it and gave it a
  // number; a queue that rejects jobs, or no answer, ends the document in
  // failure.
  bool EndDoc(LONG* jobNumber) override {
    if (!painter_->isActive()) return false;
    ended_ = true;
    EndMarkers();
    if (!painter_->end()) return false;
    CupsConnection cups;
    int job = cups.PrintPdf(queue_, title_, document_.constData(), static_cast<size_t>(document_.size()));
    *jobNumber = job;
    return job > 0;
  }

 private:
  std::string queue_;
  std::string title_;
  QByteArray document_;
  QBuffer buffer_{&document_};
  QPdfWriter writer_{&buffer_};
  std::unique_ptr<QPainter> painter_ = std::make_unique<QPainter>();
  bool ended_ = false;
};

}  // namespace

GpiDevice* NewCupsPrinterDevice(const DEVOPENSTRUC& open) {
  if (!open.pszLogAddress || !*open.pszLogAddress) return nullptr;
  std::string queue = UnescapeEntryField(open.pszLogAddress);
  CupsMedia media;
  {
    CupsConnection cups;
    if (!cups.QueryDefaultMedia(queue, media)) return nullptr;
  }
  // Text on the page needs the application's fonts.
  PmApplication();
  return new CupsPrinterDevice(std::move(queue), PageLayoutOf(media));
}
