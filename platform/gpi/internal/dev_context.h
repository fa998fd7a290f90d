// Internal to the stand-in platform: the handle table of device contexts,
// and the recording of calls on a context whose device records.
#pragma once

#include <vector>

#include "platform/gpi/internal/gpi_device.h"

// A context's record; null for a handle that is not open.
GpiDc* GpiDcFromHandle(HDC hdc);

// Wraps a device into a new device context of the given OD_ type; the
// context owns the device from then on. When memory for the context runs
// out, the device is deleted and std::bad_alloc goes on to the public call.
HDC GpiRegisterDC(LONG type, GpiDevice* device);

// Hands a call to the device of a space or context when it records.
void GpiRecord(GpiDc* dc, const char* name, std::vector<LONG> args, const POINTL* points = nullptr,
               LONG count = 0, const char* text = nullptr, LONG textLength = 0);
inline bool GpiRecording(const GpiDc* dc) { return dc && dc->device->Records(); }
