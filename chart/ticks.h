// Tick steps, the first tick of an axis and tick label texts.
#pragma once

#include "platform/os2def.h"

struct TickSteps {
  double majorStep;
  double minorStep;
};

// The labelled and the small tick step for an axis of the given span. A
// span that is not a positive finite number gives steps of 0: no ticks.
TickSteps ChooseTickSteps(double span);

// The smallest multiple of step not below start.
double FirstTick(double start, double step);

// The value a tick of a loop over multiples of step stands for: a running
// value within rounding of zero (a millionth of the step) is zero.
double TickValue(double v, double step);

// The longest label text, without its terminator.
#define TICK_LABEL_MAX 19

// The label of tick value v on an axis whose labelled step is majorStep,
// v taken as TickValue gives it: whole numbers without decimals, others with as many as the step needs,
// tiny steps in exponent form. A fixed-point text longer than the label
// allows is written in exponent form instead.
void FormatTickLabel(double v, double majorStep, char label[TICK_LABEL_MAX + 1]);

// The label of a tick of a logarithmic axis at the power of ten v, a whole
// decade plus the logarithm of 1 to 9: the value it stands for in fixed point
// ("1", "200", "0.05") or in exponent form ("1e-05", "2e+06"), whichever is
// shorter, fixed point when they are as long.
void FormatLogTickLabel(double v, char label[TICK_LABEL_MAX + 1]);
