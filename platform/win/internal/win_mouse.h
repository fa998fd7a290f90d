// Internal to the stand-in platform: Qt's pointer events as the pointer
// messages of win_mouse.h.
#pragma once

#include <QPointF>
#include <QWidget>

#include "platform/os2def.h"

// Sends the pointer message `msg` for a place of the widget (Qt's logical
// pixels, rows from the top) to the widget's window: the place in device
// pels from the lower left, `low` in mp2's low 16 bits (HT_NORMAL or the
// wheel's turn) and the modifiers' flags in its high ones. Returns the
// window procedure's result.
MRESULT PmSendPointerMessage(QWidget* widget, ULONG msg, QPointF place, Qt::KeyboardModifiers modifiers, SHORT low);
