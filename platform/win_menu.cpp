// The frame's menu: built from a menu resource into a Qt menu bar, with the
// item attribute messages answered by its menu window.
#include "platform/win_menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/win_core.h"
#include "platform/win_window.h"

namespace {

const char* const notifyProperty = "pmNotify";

const MENURES* FindMenu(ULONG id) {
  for (ULONG i = 0; i < programMenuCount; i++)
    if (programMenus[i].id == id) return &programMenus[i];
  return nullptr;
}

// The item's action among the widget's actions, and in their submenus when
// asked to.
QAction* FindItem(QWidget* menu, USHORT id, bool includeSubmenus) {
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->data().toUInt() == id) return action;
    if (includeSubmenus && action->menu())
      if (QAction* found = FindItem(action->menu(), id, true)) return found;
  }
  return nullptr;
}

void AddItems(QWidget* menu, HWND hwndNotify, const MENUITEMRES* items, ULONG count) {
  for (ULONG i = 0; i < count; i++) {
    const MENUITEMRES& item = items[i];
    QAction* action;
    if (item.style & MIS_SEPARATOR) {
      action = new QAction(menu);
      action->setSeparator(true);
    } else if (item.style & MIS_SUBMENU) {
      QMenu* submenu = new QMenu(PmMnemonicToQt(item.text), menu);
      AddItems(submenu, hwndNotify, item.submenu, item.submenuCount);
      action = submenu->menuAction();
    } else {
      // The text after the tab is shown in the key column.
      action = new QAction(PmMnemonicToQt(item.text), menu);
      USHORT id = item.id;
      ULONG msg = (item.style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
      QObject::connect(action, &QAction::triggered, [hwndNotify, id, msg] {
        WinPostMsg(hwndNotify, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
      });
    }
    action->setData(static_cast<uint>(item.id));
    if (item.attribute & MIA_DISABLED) action->setEnabled(false);
    menu->addAction(action);
  }
}

// The menu window: item attributes only.
MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if ((msg != MM_SETITEMATTR && msg != MM_QUERYITEMATTR) || !record || !record->widget)
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  QAction* action = FindItem(record->widget, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
  if (!action) return 0;
  USHORT mask = SHORT1FROMMP(mp2);
  if (msg == MM_QUERYITEMATTR) return MRFROMSHORT(action->isEnabled() ? 0 : (mask & MIA_DISABLED));
  if (mask & MIA_DISABLED) action->setEnabled((SHORT2FROMMP(mp2) & MIA_DISABLED) == 0);
  return MRFROMLONG(TRUE);
}

}  // namespace

HWND PmCreateMenu(HWND hwndFrame, HWND hwndNotify, ULONG idMenu, QMenuBar** menuBar) {
  const MENURES* resource = FindMenu(idMenu);
  if (!resource) return 0;
  QMenuBar* bar = new QMenuBar;
  bar->setNativeMenuBar(false);
  AddItems(bar, hwndNotify, resource->items, resource->count);
  *menuBar = bar;
  return PmCreateWindowRecord(MenuProc, bar, hwndFrame, hwndFrame, FID_MENU, "#4", false);
}

bool PmHighlightedMenuItem(USHORT* id) {
  QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!open || !open->activeAction()) return false;
  *id = static_cast<USHORT>(open->activeAction()->data().toUInt());
  return true;
}
