// Device contexts: the handle table, DevOpenDC with its dispatch to the
// devices, DevCloseDC and DevQueryCaps.
#include "platform/gpi/dev_context.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/dev_memory.h"
#include "platform/gpi/internal/dev_metafile.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

std::unordered_map<HDC, std::unique_ptr<GpiDc>>& DcTable() {
  static std::unordered_map<HDC, std::unique_ptr<GpiDc>> table;
  return table;
}

HDC nextDc = 0x1000;

// The makers of the devices of the context types that services above the
// graphics bring, by type.
std::unordered_map<LONG, PFNNEWDEVICE>& DeviceKinds() {
  static std::unordered_map<LONG, PFNNEWDEVICE> kinds;
  return kinds;
}

}  // namespace

void GpiRegisterDeviceKind(LONG type, PFNNEWDEVICE newDevice) { DeviceKinds()[type] = newDevice; }

GpiDc* GpiDcFromHandle(HDC hdc) {
  auto found = DcTable().find(hdc);
  return found == DcTable().end() ? nullptr : found->second.get();
}

HDC GpiRegisterDC(LONG type, GpiDevice* device) {
  // The device goes with the context, also when no context can be had.
  std::unique_ptr<GpiDevice> owned(device);
  if (!owned) return DEV_ERROR;
  auto dc = std::make_unique<GpiDc>();
  dc->handle = nextDc++;
  dc->type = type;
  HDC handle = dc->handle;
  std::unique_ptr<GpiDc>& entry = DcTable()[handle];
  dc->device = owned.release();
  entry = std::move(dc);
  return handle;
}

void GpiRecord(GpiDc* dc, const char* name, std::vector<LONG> args, const POINTL* points, LONG count,
               const char* text, LONG textLength) {
  if (!GpiRecording(dc)) return;
  GpiCall call;
  call.name = name;
  call.args = std::move(args);
  if (points && count > 0) call.points.assign(points, points + count);
  if (text && textLength > 0) call.text.assign(text, static_cast<size_t>(textLength));
  dc->device->Record(std::move(call));
}

// Opens a memory or metafile device context, or one of a kind that a service
// registered (a queued printer). The token is not used; the count and open
// data are the registered kind's own (the printer's open record).
HDC DevOpenDC(HAB, LONG lType, PCSZ, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp) {
  return PmGuard<HDC>(DEV_ERROR, [&]() -> HDC {
    GpiDevice* device = nullptr;
    switch (lType) {
      case OD_MEMORY:
        device = NewMemoryDevice(GpiDcFromHandle(hdcComp));
        break;
      case OD_METAFILE:
      case OD_METAFILE_NOQUERY:
        device = NewMetafileDevice();
        break;
      default: {
        auto kind = DeviceKinds().find(lType);
        if (kind == DeviceKinds().end()) return DEV_ERROR;
        device = kind->second(lCount, pdopData);
        break;
      }
    }
    return GpiRegisterDC(lType, device);
  });
}

// Closes a context; a space still associated with it goes with it.
LHANDLE DevCloseDC(HDC hdc) {
  return PmGuard<LHANDLE>(DEV_ERROR, [&]() -> LHANDLE {
    GpiDc* dc = GpiDcFromHandle(hdc);
    if (!dc) return DEV_ERROR;
    GpiRecord(dc, "DevCloseDC", {});
    if (dc->ps && !GpiDestroyPS(dc->ps->handle)) return DEV_ERROR;
    delete dc->device;
    DcTable().erase(hdc);
    return DEV_OK;
  });
}

// Reports sizes, resolutions and colours; other capabilities read 0.
BOOL DevQueryCaps(HDC hdc, LONG lStart, LONG lCount, LONG* alArray) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiDc* dc = GpiDcFromHandle(hdc);
    if (!dc || lStart < 0 || lCount < 0 || (lCount > 0 && !alArray)) return FALSE;
    GpiRecord(dc, "DevQueryCaps", {lStart, lCount});
    const GpiDevice& device = *dc->device;
    LONG dpi = device.Resolution();
    LONG pelsPerMetre = static_cast<LONG>(dpi * 10000.0 / 254.0 + 0.5);
    for (LONG i = 0; i < lCount; ++i) {
      LONG value = 0;
      switch (lStart + i) {
        case CAPS_WIDTH: value = device.Width(); break;
        case CAPS_HEIGHT: value = device.Height(); break;
        case CAPS_HORIZONTAL_RESOLUTION:
        case CAPS_VERTICAL_RESOLUTION: value = pelsPerMetre; break;
        case CAPS_TECHNOLOGY: value = dc->type == OD_SCREEN ? CAPS_TECH_RASTER_DISPLAY : CAPS_TECH_UNKNOWN; break;
        case CAPS_COLORS: value = device.Colors(); break;
        case CAPS_COLOR_PLANES: value = 1; break;
        case CAPS_COLOR_BITCOUNT: value = device.Colors() <= 2 ? 1 : 24; break;
        case CAPS_HORIZONTAL_FONT_RES:
        case CAPS_VERTICAL_FONT_RES: value = dpi; break;
        default: break;
      }
      alArray[i] = value;
    }
    return TRUE;
  });
}
