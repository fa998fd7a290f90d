// Internal to the stand-in platform: the client window of a frame, the
// window that a program's class procedure paints. Application code never
// includes this.
//
// The client's procedure paints (WM_PAINT) into the window's backing store
// of Qt, which also serves every expose: what a window that went away
// uncovered, or a change of activation, is put back from it without a paint.
// Only an invalidation (WinInvalidateRect) or a change of size has the
// procedure paint again, once the events at hand have been served, so a
// slow paint never holds up putting the screen back.
//
// The client's surface is in device pixels: its rectangle, its update
// rectangle, its paint space and the resolution of that space (the screen's
// logical resolution times its device pixel ratio). Its placement, like
// every other window's, stays in Qt's logical pixels.
#pragma once

#include <QPainter>
#include <QRect>
#include <QWidget>

#include "platform/os2def.h"

struct WindowRecord;

// The widget of a new client window, a child of parent (its frame);
// sizeRedraw (CS_SIZEREDRAW) repaints the whole window after a change of
// size, else only what the change uncovered.
QWidget* PmCreateClientWidget(bool sizeRedraw, QWidget* parent);

// The size of a client window's surface in device pixels and its
// resolution in dots per inch (either pointer may be null); false when the
// record is not a client window.
bool PmClientSurface(const WindowRecord* record, LONG* width, LONG* height, LONG* dotsPerInch);

// The paint under way: set while a client window's procedure paints it
// (win_client.h), so that WinBeginPaint can draw with its painter.
// Null outside a paint.
struct PmPaint {
  HWND hwnd;
  QPainter* painter;
  QRect rect;        // the area to repaint, in device pixels with rows from the top
  LONG width;        // the surface in device pixels
  LONG height;
  LONG dotsPerInch;  // its resolution
};
PmPaint* PmCurrentPaint();
