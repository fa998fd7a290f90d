// GpiAssociate over the graphics stand-in, where every space belongs to the
// context it was created on for its whole life.
#include "platform/gpi/gpi_associate.h"

#include "platform/gpi/internal/dev_context.h"
#include "platform/gpi/internal/gpi_device.h"
#include "platform/gpi/internal/gpi_ps.h"
#include "platform/pm/internal/pm_guard.h"

// Confirms or ends a space's association with its own context; no other context.
BOOL GpiAssociate(HPS hps, HDC hdc) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    GpiPs* ps = GpiPsFromHandle(hps);
    if (!ps) return FALSE;
    GpiRecord(ps->dc, "GpiAssociate", {static_cast<LONG>(hdc != NULLHANDLE)});
    return hdc == NULLHANDLE || hdc == ps->dc->handle;
  });
}
