// GpiAssociate: the association of a presentation space with a device context.
#pragma once

#include "platform/os2def.h"

// With the context the space was created on: associates them (TRUE). With
// no context (NULLHANDLE): ends the association before the space is
// destroyed (TRUE). Moving a space to another context is not supported here
// (FALSE), nor is a bad handle.
BOOL GpiAssociate(HPS hps, HDC hdc);
