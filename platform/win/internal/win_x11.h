// Internal to the stand-in platform: what the window services ask of X11
// beyond Qt, the empty window title, a window manager's frame and its work
// area, all in Qt's pixels.
#pragma once

#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

// Sets the title of a top-level widget; an empty title stays empty on the
// screen too, where the window system would show the program's name.
void PmSetWindowTitle(QWidget* window, const QString& title);

// The extents (left, top, right, bottom) of the frame that a window manager
// has put around a shown top-level widget; false while it has none (no
// window manager, not framed yet). From the first call on, each change of a
// window's frame extents is posted to its widget as a PmFrameExtentsChange
// event.
bool PmQueryFrameExtents(QWidget* window, QMarginsF* extents);
extern const QEvent::Type PmFrameExtentsChange;

// The part of the screen that the window manager leaves to windows on the
// current desktop (the screen less its panels); false when it states none,
// or none on this screen.
bool PmQueryWorkArea(QScreen* screen, QRect* area);
