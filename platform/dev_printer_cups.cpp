// The CUPS printer driver: a queued printer device that draws through the
// painter device on a QPrinter for a CUPS queue. The job starts with the
// document and reaches the queue, under the document's name, when it ends.
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "platform/dev_printer_device.h"
#include "platform/gpi_painter_device.h"
#include "platform/pm_application.h"
#include "platform/spl_cups.h"

namespace {

class CupsPrinterDevice : public PainterDevice, public QueuedPrinterDevice {
 public:
  // The printer is set up on the queue at its own resolution; the surface
  // is its printable area in device pixels for the queue's default paper.
  explicit CupsPrinterDevice(std::unique_ptr<QPrinter> printer)
      : PainterDevice(nullptr, 0, 0, 0, 1 << 24), printer_(std::move(printer)) {
    painter = &painter_;
    QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
    width = area.width();
    height = area.height();
    resolution = printer_->resolution();
  }
  // A job that was started and never ended is cancelled.
  ~CupsPrinterDevice() override {
    if (painter_.isActive()) {
      printer_->abort();
      painter_.end();
    }
  }

  bool StartDoc(const std::string& documentName) override {
    if (painter_.isActive() || ended_) return false;
    printer_->setDocName(QString::fromStdString(documentName));
    return painter_.begin(printer_.get());
  }
  bool EndDoc(LONG* jobNumber) override {
    if (!painter_.isActive()) return false;
    ended_ = true;
    *jobNumber = 0;  // QPrinter does not tell the queue's job number
    return painter_.end() && printer_->printerState() != QPrinter::Error;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool ended_ = false;
};

}  // namespace

GpiDevice* NewCupsPrinterDevice(const DEVOPENSTRUC& open) {
  if (!open.pszLogAddress || !*open.pszLogAddress) return nullptr;
  PmApplication();
  QString queue = QString::fromStdString(UnescapeEntryField(open.pszLogAddress));
  if (QPrinterInfo::printerInfo(queue).isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(queue);
  if (!printer->isValid() || printer->printerName() != queue) return nullptr;
  // The printable area is the printer's own: its least margins on the
  // queue's default paper, not Qt's wider default ones.
  printer->setFullPage(false);
  printer->setPageMargins(printer->pageLayout().minimumMargins(), printer->pageLayout().units());
  printer->setColorMode(QPrinter::Color);
  return new CupsPrinterDevice(std::move(printer));
}
