// The metafile device: records every call made on its context and space and
// draws nothing. Tests read the recording through MetafileCalls.
#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/dev_metafile.h"

namespace {

class MetafileDevice : public GpiDevice {
 public:
  bool Records() const override { return true; }
  void Record(GpiCall&& call) override { calls.push_back(std::move(call)); }
  LONG Width() const override { return width; }
  LONG Height() const override { return height; }
  LONG Resolution() const override { return resolution; }
  LONG Colors() const override { return 16; }

  std::vector<GpiCall> calls;
  LONG resolution = 96;
  LONG width = 0;
  LONG height = 0;
};

MetafileDevice* MetafileOf(HDC hdc) {
  GpiDc* dc = GpiDcFromHandle(hdc);
  return dc ? dynamic_cast<MetafileDevice*>(dc->device) : nullptr;
}

}  // namespace

GpiDevice* NewMetafileDevice() { return new MetafileDevice; }

const std::vector<GpiCall>* MetafileCalls(HDC hdc) {
  MetafileDevice* device = MetafileOf(hdc);
  return device ? &device->calls : nullptr;
}

void MetafileClear(HDC hdc) {
  if (MetafileDevice* device = MetafileOf(hdc)) device->calls.clear();
}

void MetafileSetResolution(HDC hdc, LONG dotsPerInch) {
  if (MetafileDevice* device = MetafileOf(hdc)) device->resolution = dotsPerInch;
}

void MetafileSetSize(HDC hdc, LONG widthPels, LONG heightPels) {
  if (MetafileDevice* device = MetafileOf(hdc)) {
    device->width = widthPels;
    device->height = heightPels;
  }
}
