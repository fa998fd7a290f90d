// The recording printer driver: a queued printer device that draws nothing,
// reports the printable area its device name gives and keeps every call of
// its job beyond the closing of the context.
#include "platform/spl/dev_printer_recorder.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/internal/dev_printer_recorder.h"

namespace {

struct Recorder {
  std::vector<RecordedPrintJob> jobs;
  ULONG refusals = 0;
};

Recorder& TheRecorder() {
  static Recorder recorder;
  return recorder;
}

std::string TextOf(PCSZ text) { return text ? text : ""; }

// Whether the call draws on the page.
bool Draws(const GpiCall& call) {
  static const char* const drawing[] = {"GpiMove", "GpiLine", "GpiPolyLine", "GpiPolyMarker", "GpiBox",
                                        "GpiCharStringAt"};
  for (const char* name : drawing)
    if (call.name == name) return true;
  return false;
}

class RecorderPrinterDevice : public GpiDevice, public GpiDocumentDevice {
 public:
  RecorderPrinterDevice(size_t job, LONG width, LONG height, LONG dotsPerInch)
      : job_(job), width_(width), height_(height), dotsPerInch_(dotsPerInch) {}
  ~RecorderPrinterDevice() override {
    if (RecordedPrintJob* job = Job()) job->closed = true;
  }

  bool Records() const override { return true; }
  void Record(GpiCall&& call) override {
    RecordedPrintJob* job = Job();
    if (!job) return;
    if ((TheRecorder().refusals & RECORDER_NO_MEMORY_ON_PAGE) && job->started && !job->ended && Draws(call))
      throw std::bad_alloc();
    job->calls.push_back(std::move(call));
  }
  LONG Width() const override { return width_; }
  LONG Height() const override { return height_; }
  LONG Resolution() const override { return dotsPerInch_; }
  LONG Colors() const override { return 16; }

  bool StartDoc(const std::string& documentName) override {
    RecordedPrintJob* job = Job();
    if (!job || job->started || (TheRecorder().refusals & RECORDER_REFUSE_STARTDOC)) return false;
    job->documentName = documentName;
    job->started = true;
    return true;
  }
  bool EndDoc(LONG* jobNumber) override {
    RecordedPrintJob* job = Job();
    if (!job || !job->started || job->ended || (TheRecorder().refusals & RECORDER_REFUSE_ENDDOC)) return false;
    job->ended = true;
    *jobNumber = static_cast<LONG>(job_ + 1);
    return true;
  }

 private:
  // The job's record; null once the records were reset under an open context.
  RecordedPrintJob* Job() {
    std::vector<RecordedPrintJob>& jobs = TheRecorder().jobs;
    return job_ < jobs.size() ? &jobs[job_] : nullptr;
  }

  size_t job_;
  LONG width_, height_, dotsPerInch_;
};

}  // namespace

GpiDevice* NewRecorderPrinterDevice(const DEVOPENSTRUC& open, LONG width, LONG height, LONG dotsPerInch) {
  Recorder& recorder = TheRecorder();
  if (recorder.refusals & RECORDER_REFUSE_OPEN) return nullptr;
  RecordedPrintJob job;
  job.queueName = TextOf(open.pszLogAddress);
  job.dataType = TextOf(open.pszDataType);
  job.comment = TextOf(open.pszComment);
  job.queueProcParams = TextOf(open.pszQueueProcParams);
  // The device first, so that a job is recorded only with its device.
  auto device = std::make_unique<RecorderPrinterDevice>(recorder.jobs.size(), width, height, dotsPerInch);
  recorder.jobs.push_back(std::move(job));
  return device.release();
}

const std::vector<RecordedPrintJob>& RecordedPrintJobs() { return TheRecorder().jobs; }

void ResetPrintRecorder() {
  TheRecorder().jobs.clear();
  TheRecorder().refusals = 0;
}

void SetPrintRecorderRefusals(ULONG refusals) { TheRecorder().refusals = refusals; }
