// Internal to the stand-in platform: a space's world coordinates on its
// device.
#pragma once

#include "platform/gpi/internal/gpi_device.h"

// World coordinates of a space to device pels and back.
DevPoint GpiWorldToDevice(const GpiPs& ps, POINTL world);
bool GpiDeviceToWorld(const GpiPs& ps, DevPoint device, double* x, double* y);
// How many device pels one world unit spans (the model transform's scale).
double GpiWorldScale(const GpiPs& ps);
