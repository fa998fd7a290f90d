// The model transform, world-to-device conversion and GpiConvert.
#include "platform/gpi/gpi_transform.h"

#include <cmath>

#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/gpi/internal/gpi_transform.h"
#include "platform/pm/internal/pm_guard.h"

namespace {

// The affine part of a matrix in doubles: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a, b, c, d, e, f;
};

Affine ToAffine(const MATRIXLF& m) {
  return {m.fxM11 / 65536.0, m.fxM12 / 65536.0, m.fxM21 / 65536.0, m.fxM22 / 65536.0,
          static_cast<double>(m.lM31), static_cast<double>(m.lM32)};
}

LONG ToFixed(double value) { return static_cast<LONG>(std::lround(value * 65536.0)); }

MATRIXLF FromAffine(const Affine& t) {
  return {ToFixed(t.a), ToFixed(t.b), 0, ToFixed(t.c), ToFixed(t.d), 0,
          static_cast<LONG>(std::lround(t.e)), static_cast<LONG>(std::lround(t.f)), 1};
}

// first, then second.
Affine Compose(const Affine& first, const Affine& second) {
  return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e, first.e * second.b + first.f * second.d + second.f};
}

const MATRIXLF identity{0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 1};

bool IsIdentity(const MATRIXLF& m) {
  return m.fxM11 == 0x10000 && m.fxM12 == 0 && m.fxM21 == 0 && m.fxM22 == 0x10000 && m.lM31 == 0 && m.lM32 == 0;
}

// Takes the first count elements of a matrix, the rest from the identity.
MATRIXLF Partial(LONG count, const MATRIXLF* matrix) {
  MATRIXLF result = identity;
  const LONG* from = reinterpret_cast<const LONG*>(matrix);
  LONG* to = reinterpret_cast<LONG*>(&result);
  for (LONG i = 0; i < count && i < 9; ++i) to[i] = from[i];
  return result;
}

bool CombineAs(LONG options, const Affine& current, const Affine& change, Affine* result) {
  switch (options) {
    case TRANSFORM_REPLACE: *result = change; return true;
    case TRANSFORM_ADD: *result = Compose(current, change); return true;
    case TRANSFORM_PREEMPT: *result = Compose(change, current); return true;
    default: return false;
  }
}

}  // namespace

DevPoint GpiWorldToDevice(const GpiPs& ps, POINTL world) {
  double x = world.x, y = world.y;
  if (!ps.modelIdentity) {
    Affine t = ToAffine(ps.model);
    double px = t.a * x + t.c * y + t.e;
    double py = t.b * x + t.d * y + t.f;
    x = px;
    y = py;
  }
  return {x * ps.pelsPerUnitX, y * ps.pelsPerUnitY};
}

bool GpiDeviceToWorld(const GpiPs& ps, DevPoint device, double* x, double* y) {
  double px = device.x / ps.pelsPerUnitX, py = device.y / ps.pelsPerUnitY;
  Affine t = ToAffine(ps.model);
  double det = t.a * t.d - t.b * t.c;
  if (det == 0) return false;
  px -= t.e;
  py -= t.f;
  *x = (t.d * px - t.c * py) / det;
  *y = (-t.b * px + t.a * py) / det;
  return true;
}

double GpiWorldScale(const GpiPs& ps) {
  Affine t = ToAffine(ps.model);
  return std::sqrt(std::fabs(t.a * t.d - t.b * t.c) * ps.pelsPerUnitX * ps.pelsPerUnitY);
}

// Builds a translation into a matrix in memory.
BOOL GpiTranslate(HPS hps, MATRIXLF* pmatlfArray, LONG lOptions, const POINTL* pptlTranslation) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || !pmatlfArray || !pptlTranslation) return FALSE;
    GpiRecord(ps->dc, "GpiTranslate", {lOptions}, pptlTranslation, 1);
    Affine shift{1, 0, 0, 1, static_cast<double>(pptlTranslation->x), static_cast<double>(pptlTranslation->y)};
    Affine result;
    if (!CombineAs(lOptions, ToAffine(*pmatlfArray), shift, &result)) return FALSE;
    *pmatlfArray = FromAffine(result);
    return TRUE;
  });
}

// Sets the model transform of the space.
BOOL GpiSetModelTransformMatrix(HPS hps, LONG lCount, const MATRIXLF* pmatlfArray, LONG lOptions) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount < 0 || lCount > 9 || (lCount > 0 && !pmatlfArray)) return FALSE;
    MATRIXLF given = lCount > 0 ? Partial(lCount, pmatlfArray) : identity;
    const LONG* elements = reinterpret_cast<const LONG*>(&given);
    GpiRecord(ps->dc, "GpiSetModelTransformMatrix", {lCount, lOptions, elements[0], elements[1], elements[3],
                                                     elements[4], elements[6], elements[7]});
    Affine result;
    if (!CombineAs(lOptions, ToAffine(ps->model), ToAffine(given), &result)) return FALSE;
    ps->model = lOptions == TRANSFORM_REPLACE ? given : FromAffine(result);
    ps->modelIdentity = IsIdentity(ps->model);
    return TRUE;
  });
}

// Converts between world-like spaces and device pels.
BOOL GpiConvert(HPS hps, LONG lSrc, LONG lTarg, LONG lCount, POINTL* aptlPoints) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps || lCount < 0 || (lCount > 0 && !aptlPoints) || lSrc < CVTC_WORLD || lSrc > CVTC_DEVICE ||
        lTarg < CVTC_WORLD || lTarg > CVTC_DEVICE)
      return FALSE;
    GpiRecord(ps->dc, "GpiConvert", {lSrc, lTarg, lCount}, aptlPoints, lCount);
    bool fromDevice = lSrc == CVTC_DEVICE, toDevice = lTarg == CVTC_DEVICE;
    if (fromDevice == toDevice) return TRUE;
    for (LONG i = 0; i < lCount; ++i) {
      if (toDevice) {
        DevPoint device = GpiWorldToDevice(*ps, aptlPoints[i]);
        aptlPoints[i] = {static_cast<LONG>(std::lround(device.x)), static_cast<LONG>(std::lround(device.y))};
      } else {
        double x, y;
        DevPoint device{static_cast<double>(aptlPoints[i].x), static_cast<double>(aptlPoints[i].y)};
        if (!GpiDeviceToWorld(*ps, device, &x, &y)) return FALSE;
        aptlPoints[i] = {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
      }
    }
    return TRUE;
  });
}
