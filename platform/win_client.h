// Internal to the stand-in platform: the client window of a frame, the
// window that a program's class procedure paints. Application code never
// includes this.
//
// The client keeps a picture of what its procedure last painted, at the
// screen's device pixels. Whatever Qt asks the widget to show (an expose, a
// window that went away, a change of activation) is shown from that picture;
// only an invalidation (WinInvalidateRect) or a change of size has the
// procedure paint again, with WM_PAINT, once the events at hand have been
// served, so a slow paint never holds up putting the screen back.
//
// The client's surface is in device pixels: its rectangle, its update
// rectangle, its paint space and the resolution of that space (the screen's
// logical resolution times its device pixel ratio). Its placement, like
// every other window's, stays in Qt's logical pixels.
#pragma once

#include <QColor>
#include <QWidget>

#include "platform/os2def.h"

struct WindowRecord;

// The widget of a new client window; sizeRedraw (CS_SIZEREDRAW) repaints the
// whole window after a change of size, else only what the change uncovered.
QWidget* PmCreateClientWidget(bool sizeRedraw);

// The size of a client window's surface in device pixels and its
// resolution in dots per inch (either pointer may be null); false when the
// record is not a client window.
bool PmClientSurface(const WindowRecord* record, LONG* width, LONG* height, LONG* dotsPerInch);

// Told by the paint space of a client window when its procedure erases it:
// a window that has not shown a picture of its own yet shows the background
// at once, before the rest of the paint is drawn.
void PmClientErased(HWND hwnd, QColor background);
