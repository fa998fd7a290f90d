// Internal to the stand-in platform: the handle table of device contexts,
// and the recording of calls on a context whose device records.
#pragma once

#include <vector>

#include "platform/gpi/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"

// A context's record; null for a handle that is not open.
GpiDc* GpiDcFromHandle(HDC hdc);

// Wraps a device into a new device context of the given OD_ type; the
// context owns the device from then on. When memory for the context runs
// out, the device is deleted and std::bad_alloc goes on to the public call.
HDC GpiRegisterDC(LONG type, GpiDevice* device);

// Makes the device of a context of a kind that a service above the graphics
// brings (the printer drivers bring OD_QUEUED): from DevOpenDC's count and
// open data, null when they name no device the service can make.
typedef GpiDevice* (*PFNNEWDEVICE)(LONG count, const PDEVOPENDATA openData);

// Registers the maker of the devices of context type `type`, replacing any
// registered before. The services register themselves once, when the
// program starts; a type that none registered cannot be opened.
void GpiRegisterDeviceKind(LONG type, PFNNEWDEVICE newDevice);

// Hands a call to the device of a space or context when it records.
void GpiRecord(GpiDc* dc, const char* name, std::vector<LONG> args, const POINTL* points = nullptr,
               LONG count = 0, const char* text = nullptr, LONG textLength = 0);
inline bool GpiRecording(const GpiDc* dc) { return dc && dc->device->Records(); }
