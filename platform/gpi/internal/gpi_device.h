// Internal to the stand-in platform: the device function table that every
// device context implements, and the records behind the DC, PS and bitmap
// handles. Application code never includes this.
//
// A presentation space (GpiPs) keeps the attributes and turns world
// coordinates into device pels (origin lower left, y upward). Every Gpi call
// first offers itself to the device's Record entry (the metafile keeps it),
// then does its common work and hands the device primitives in device pels:
// the devices are peers that only draw. Each entry has a null default, so a
// device implements just what it draws. The flip to a top-down raster is the
// device's own business.
//
// To add a device: derive from GpiDevice, implement the entries it needs,
// and hand an instance to GpiRegisterDC; a service above the graphics that
// brings a context type of its own registers its maker for DevOpenDC with
// GpiRegisterDeviceKind (dev_context.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gpi/dev_metafile.h"
#include "platform/gpi/gpi_fattrs.h"
#include "platform/gpi/gpi_transform.h"
#include "platform/os2def.h"

struct GpiPs;

// A point in device pels, origin lower left, y upward.
struct DevPoint {
  double x;
  double y;
};

// A one-bit bitmap: rows bottom first, each padded to 32 bits, leftmost pixel
// in the top bit, 1 white and 0 black.
struct GpiBitmap {
  LONG width = 0;
  LONG height = 0;
  LONG stride = 0;  // bytes per row
  std::vector<uint8_t> bits;
  GpiPs* selectedIn = nullptr;
};

class GpiDevice {
 public:
  virtual ~GpiDevice() = default;

  // Recording: when Records() is true every call on the context and its
  // space is handed to Record before it runs.
  virtual bool Records() const { return false; }
  virtual void Record(GpiCall&&) {}

  // Size of the surface in pels and its font resolution in dots per inch.
  virtual LONG Width() const { return 0; }
  virtual LONG Height() const { return 0; }
  virtual LONG Resolution() const { return 96; }
  virtual LONG Colors() const { return 2; }
  // Whether a page in 0.1 mm is spread over the pels, its first and last
  // units on the first and last pels, rather than laid on them at the
  // resolution (an image of a page, whose size in 0.1 mm is rounded).
  virtual bool SpreadsPage() const { return false; }

  // A memory device takes a bitmap (null deselects); others refuse.
  virtual bool SelectBitmap(GpiBitmap*) { return false; }

  // Primitives, in device pels. PolyLine joins count points (the first is
  // the current position); the space's linePhase says how far into the line
  // pattern the first point lies, and the device leaves it where the last
  // point lies.
  virtual void Erase(const GpiPs&) {}
  virtual void PolyLine(GpiPs&, const DevPoint*, LONG) {}
  virtual void PolyMarker(const GpiPs&, const DevPoint*, LONG) {}
  virtual void Text(const GpiPs&, DevPoint, const char*, LONG) {}
};

// What a device that takes whole documents adds to its drawing surface (a
// GpiDevice whose area is the printable area, origin at its lower left): one
// document between the start and the end that DevEscape asks for. Printers
// and document files derive from a GpiDevice and this.
class GpiDocumentDevice {
 public:
  virtual ~GpiDocumentDevice() = default;
  // Starts the document under its name; false when the device refuses.
  virtual bool StartDoc(const std::string& documentName) = 0;
  // Ends the page and hands the document on (to the queue, to the file);
  // false when that fails. *jobNumber is the queue's number of the job, 0
  // when it is not known.
  virtual bool EndDoc(LONG* jobNumber) = 0;
};

struct GpiDc {
  HDC handle = 0;
  LONG type = 0;
  GpiDevice* device = nullptr;  // owned
  GpiPs* ps = nullptr;          // the associated space, if any
};

struct GpiPs {
  HPS handle = 0;
  GpiDc* dc = nullptr;
  LONG units = 0;               // PU_PELS or PU_LOMETRIC
  double pelsPerUnitX = 1.0;    // device pels per page unit, across
  double pelsPerUnitY = 1.0;    // and up
  LONG color = 0;               // CLR_DEFAULT resolves to CLR_NEUTRAL
  LONG lineType = 0;
  FIXED lineWidth = 0;
  LONG marker = 0;
  SIZEF markerBox{};
  LONG charMode = 0;
  GRADIENTL charAngle{1, 0};
  LONG charSet = 0;
  SIZEF charBox{};
  POINTL current{0, 0};
  MATRIXLF model{};
  bool modelIdentity = true;
  LONG colorTable[16] = {};
  std::map<LONG, FATTRS> logFonts;
  GpiBitmap* bitmap = nullptr;
  double linePhase = 0;         // pels into the line pattern at the current position
};
