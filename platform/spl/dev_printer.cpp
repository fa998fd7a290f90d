// Printer drivers and the spooler: job properties (DevPostDeviceModes), the
// queued printer context's open record, and the start and end of a document
// (DevEscape). The drivers' devices live in dev_printer_cups.cpp and
// dev_printer_recorder.cpp.
#include "platform/spl/dev_printer.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gpi/internal/dev_context.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/spl/dev_printer_recorder.h"
#include "platform/spl/internal/dev_printer.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/spl/internal/dev_printer_cups.h"
#include "platform/spl/internal/dev_printer_recorder.h"
#include "platform/spl/internal/spl_cups.h"

namespace {

constexpr LONG jobPropertiesVersion = 1;
constexpr size_t headerLength = offsetof(DRIVDATA, abGeneralData);

bool IsCups(PCSZ driver) { return driver && std::strcmp(driver, cupsDriverName) == 0; }
bool IsRecorder(PCSZ driver) { return driver && std::strcmp(driver, RECORDER_DRIVER_NAME) == 0; }

LONG JobPropertiesLength(PCSZ deviceName) {
  return static_cast<LONG>(headerLength + std::strlen(deviceName ? deviceName : "") + 1);
}

// The device name a block was filled with, when the block is one of ours
// and whole; null otherwise.
const char* CheckedDeviceName(const DRIVDATA* block) {
  if (!block || block->lVersion != jobPropertiesVersion || block->cb <= static_cast<LONG>(headerLength)) return nullptr;
  const char* name = block->abGeneralData;
  size_t room = static_cast<size_t>(block->cb) - headerLength;
  return std::memchr(name, '\0', room) ? name : nullptr;
}

// A device for the open data of DevOpenDC (up to nine DEVOPENSTRUC fields):
// the driver named there, with its job properties; null when the driver is
// unknown, its job properties are missing or not its own, or it refuses.
GpiDevice* NewQueuedPrinterDevice(LONG count, const PDEVOPENDATA openData) {
  static_assert(sizeof(DEVOPENSTRUC) == 9 * sizeof(void*), "nine pointer fields");
  if (!openData || count < 3) return nullptr;
  DEVOPENSTRUC open{};
  std::memcpy(&open, openData, static_cast<size_t>(count < 9 ? count : 9) * sizeof(void*));
  const char* deviceName = CheckedDeviceName(open.pdriv);
  if (!deviceName) return nullptr;
  if (IsCups(open.pszDriverName)) return NewCupsPrinterDevice(open);
  LONG width, height, dpi;
  if (IsRecorder(open.pszDriverName) && ParseRecorderDeviceName(deviceName, &width, &height, &dpi))
    return NewRecorderPrinterDevice(open, width, height, dpi);
  return nullptr;
}

// The printer drivers bring the queued printer contexts to DevOpenDC.
const bool queuedKindRegistered = (GpiRegisterDeviceKind(OD_QUEUED, NewQueuedPrinterDevice), true);

}  // namespace

bool ParseRecorderDeviceName(const char* deviceName, LONG* width, LONG* height, LONG* dotsPerInch) {
  if (!deviceName) return false;
  int w = 0, h = 0, dpi = 0, used = 0;
  if (std::sscanf(deviceName, "%dx%d@%d%n", &w, &h, &dpi, &used) != 3 || deviceName[used] != '\0') return false;
  if (w <= 0 || h <= 0 || dpi <= 0) return false;
  *width = w;
  *height = h;
  *dotsPerInch = dpi;
  return true;
}

// States or fills the job properties of the two drivers; shows nothing.
LONG DevPostDeviceModes(HAB, PDRIVDATA pdrivDriverData, PCSZ pszDriverName, PCSZ pszDeviceName, PCSZ, ULONG) {
  if (!IsCups(pszDriverName) && !IsRecorder(pszDriverName)) return DPDM_ERROR;
  // The recorder draws on the device its name describes, so it needs one.
  if (IsRecorder(pszDriverName) && !pszDeviceName) return DPDM_ERROR;
  LONG length = JobPropertiesLength(pszDeviceName);
  if (!pdrivDriverData) return length;
  LONG width, height, dpi;
  if (IsRecorder(pszDriverName) && !ParseRecorderDeviceName(pszDeviceName, &width, &height, &dpi)) return DPDM_ERROR;
  const char* name = pszDeviceName ? pszDeviceName : "";
  std::memset(pdrivDriverData, 0, static_cast<size_t>(length));
  pdrivDriverData->cb = length;
  pdrivDriverData->lVersion = jobPropertiesVersion;
  std::snprintf(pdrivDriverData->szDeviceName, sizeof pdrivDriverData->szDeviceName, "%s", name);
  std::memcpy(pdrivDriverData->abGeneralData, name, std::strlen(name) + 1);
  return DEV_OK;
}

// Starts and ends documents on queued printer contexts; no other escapes.
LONG DevEscape(HDC hdc, LONG lCode, LONG lInCount, const BYTE* pbInData, LONG* plOutCount, BYTE* pbOutData) {
  return PmGuard<LONG>(DEVESC_ERROR, [&]() -> LONG {
    GpiDc* dc = GpiDcFromHandle(hdc);
    if (!dc || lInCount < 0 || (lInCount > 0 && !pbInData)) return DEVESC_ERROR;
    LONG outCount = plOutCount ? *plOutCount : 0;
    GpiRecord(dc, "DevEscape", {lCode, lInCount, outCount}, nullptr, 0, reinterpret_cast<const char*>(pbInData),
              lInCount);
    auto* printer = dynamic_cast<GpiDocumentDevice*>(dc->device);
    if (!printer) return DEVESC_ERROR;
    switch (lCode) {
      case DEVESC_STARTDOC: {
        // The name runs to its terminator or to the end of the input.
        const char* text = reinterpret_cast<const char*>(pbInData);
        std::string name = text ? std::string(text, strnlen(text, static_cast<size_t>(lInCount))) : std::string();
        return printer->StartDoc(name) ? DEV_OK : DEVESC_ERROR;
      }
      case DEVESC_ENDDOC: {
        LONG jobNumber = 0;
        if (!printer->EndDoc(&jobNumber)) return DEVESC_ERROR;
        if (plOutCount && pbOutData && *plOutCount >= 2) {
          USHORT job = static_cast<USHORT>(jobNumber);
          std::memcpy(pbOutData, &job, 2);
          *plOutCount = 2;
        } else if (plOutCount) {
          *plOutCount = 0;
        }
        return DEV_OK;
      }
      default:
        return DEVESC_NOTIMPLEMENTED;
    }
  });
}
