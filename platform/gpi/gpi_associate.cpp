// GpiAssociate over the graphics stand-in, where every space belongs to the
// context it was created on for its whole life.
#include "platform/gpi/gpi_associate.h"

#include "platform/gpi/internal/gpi_device.h"

// Confirms or ends a space's association with its own context; no other context.
BOOL GpiAssociate(HPS hps, HDC hdc) {
  GpiPs* ps = GpiPsFromHandle(hps);
  if (!ps) return FALSE;
  GpiRecord(ps->dc, "GpiAssociate", {static_cast<LONG>(hdc != NULLHANDLE)});
  return hdc == NULLHANDLE || hdc == ps->dc->handle;
}
