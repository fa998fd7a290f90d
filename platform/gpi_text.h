// Internal to the stand-in platform: text outlines for the devices. The
// outline of a string in the space's current font, size and angle, placed
// with its baseline at a device point, in Qt's top-down coordinates of a
// surface `surfaceHeight` pels high (a device row y is Qt row height - 1 - y).
#pragma once

#include <QFont>
#include <QPainterPath>

#include "platform/gpi_device.h"

// The Qt font of the space's current character set at its character box.
QFont GpiTextFont(const GpiPs& ps);

QPainterPath GpiTextPath(const GpiPs& ps, DevPoint at, const char* text, LONG length, double surfaceHeight);
