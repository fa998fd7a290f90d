// The model transform of a presentation space and coordinate conversion
// between its world and device coordinates.
#pragma once

#include "platform/os2def.h"

// A 3x3 transform in the platform's form: x' = x*M11 + y*M21 + M31,
// y' = x*M12 + y*M22 + M32; the M13/M23/M33 column is 0, 0, 1.
struct MATRIXLF {
  FIXED fxM11;
  FIXED fxM12;
  LONG lM13;
  FIXED fxM21;
  FIXED fxM22;
  LONG lM23;
  LONG lM31;
  LONG lM32;
  LONG lM33;
};

#define TRANSFORM_REPLACE 0
#define TRANSFORM_ADD 1
#define TRANSFORM_PREEMPT 2

#define CVTC_WORLD 1
#define CVTC_MODEL 2
#define CVTC_DEFAULTPAGE 3
#define CVTC_PAGE 4
#define CVTC_DEVICE 5

// Puts a translation by the point into the matrix: TRANSFORM_REPLACE makes
// the matrix that translation, TRANSFORM_ADD applies it after the matrix,
// TRANSFORM_PREEMPT before it. The space is only checked, not changed.
BOOL GpiTranslate(HPS hps, MATRIXLF* pmatlfArray, LONG lOptions, const POINTL* pptlTranslation);

// Sets the space's model transform from the first lCount elements of the
// matrix (the others taken from the identity), replacing it, or combining it
// after (TRANSFORM_ADD) or before (TRANSFORM_PREEMPT) the current one.
BOOL GpiSetModelTransformMatrix(HPS hps, LONG lCount, const MATRIXLF* pmatlfArray, LONG lOptions);

// Converts lCount points between coordinate spaces; world, model, page and
// default page are treated alike as the space's own units (model transform
// applied from world and model), device is the device's pels with the
// origin at the lower left. Results are rounded to the nearest unit.
BOOL GpiConvert(HPS hps, LONG lSrc, LONG lTarg, LONG lCount, POINTL* aptlPoints);
