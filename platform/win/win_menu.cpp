// The frame's menu: built from a menu resource into a Qt menu bar, with the
// item attribute messages answered by its menu window.
#include "platform/win/win_menu.h"

#include "platform/win/internal/win_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win/internal/win_window.h"
#include "platform/win/win_resource.h"
#include "platform/win/win_window.h"

namespace {

const MENURES* FindMenu(ULONG id) {
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.menuCount; i++)
    if (module.menus[i].id == id) return &module.menus[i];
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

// Greyed items can be highlighted, as the platform's menus let them be, so
// that F1 gives their help; choosing one still does nothing. Qt's styles
// paint no highlight on a greyed item, so it gets an outline here that
// leaves its grey text readable. The menu bar's selected title (by the
// keyboard, or under the mouse) is drawn highlighted as an open one is,
// where Qt's style draws it plain until its submenu opens.
class MenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override {
    if (element == CE_MenuBarItem && (option->state & State_Selected)) {
      if (auto* title = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem selected = *title;
        selected.state |= State_Sunken;
        QProxyStyle::drawControl(element, &selected, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_MenuItem && (option->state & State_Selected) && !(option->state & State_Enabled)) {
      painter->save();
      painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 2));
      painter->drawRect(option->rect.adjusted(1, 1, -1, -1));
      painter->restore();
    }
  }
};

QStyle* TheMenuStyle() {
  static MenuStyle* style = nullptr;
  if (!style) {
    style = new MenuStyle;
    style->setParent(QApplication::instance());
  }
  return style;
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
      submenu->setStyle(TheMenuStyle());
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

// The highlighted item: in the submenu that is open, else the menu bar's
// own highlighted item; of a pop-up menu its own.
bool HighlightedItem(QWidget* menu, USHORT* id) {
  if (auto* popup = qobject_cast<QMenu*>(menu)) {
    if (!popup->activeAction()) return false;
    *id = static_cast<USHORT>(popup->activeAction()->data().toUInt());
    return true;
  }
  auto* bar = static_cast<QMenuBar*>(menu);
  for (QAction* action : bar->actions()) {
    QMenu* submenu = action->menu();
    if (submenu && submenu->isVisible() && submenu->activeAction()) {
      *id = static_cast<USHORT>(submenu->activeAction()->data().toUInt());
      return true;
    }
  }
  if (!bar->activeAction()) return false;
  *id = static_cast<USHORT>(bar->activeAction()->data().toUInt());
  return true;
}

// Highlights the item: a menu bar item opens its submenu, an item of a
// submenu opens that submenu and highlights the item in it.
bool SelectItem(QMenuBar* bar, USHORT id) {
  if (id == MIT_NONE) {
    for (QAction* action : bar->actions())
      if (action->menu()) action->menu()->hide();
    bar->setActiveAction(nullptr);
    return true;
  }
  for (QAction* action : bar->actions()) {
    if (action->data().toUInt() == id) {
      bar->setActiveAction(action);
      if (action->menu()) action->menu()->setActiveAction(nullptr);
      return true;
    }
    QMenu* submenu = action->menu();
    if (QAction* item = submenu ? FindItem(submenu, id, false) : nullptr) {
      bar->setActiveAction(action);
      submenu->setActiveAction(item);
      return true;
    }
  }
  return false;
}

// F10 does what Alt pressed and released alone does: the menu bar takes the
// keyboard with its first title selected, or gives it back. Qt's menu bar
// watches its window's keys for that, so the window gets the same two keys,
// with the modifier state the keyboard reports (Alt held only at the
// release).
void ToggleMenuMode(QMenuBar* bar) {
  QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(bar->window(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(bar->window(), &release);
}

// The menu window, of a menu bar or a pop-up menu: item attributes and
// texts, F1 on the highlighted item; a menu bar's highlighting and F10.
MRESULT MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  QWidget* menu = record ? record->widget.data() : nullptr;
  auto* bar = qobject_cast<QMenuBar*>(menu);
  if (!bar && !qobject_cast<QMenu*>(menu)) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case MM_SELECTITEM:
      if (!bar) return MRFROMLONG(FALSE);
      return MRFROMLONG(SelectItem(bar, SHORT1FROMMP(mp1)) ? TRUE : FALSE);
    case MM_QUERYSELITEMID:
      if (!bar) return MRFROMSHORT(MIT_NONE);
      return MRFROMSHORT(bar->activeAction() ? static_cast<USHORT>(bar->activeAction()->data().toUInt()) : MIT_NONE);
    case WM_CHAR: {
      USHORT flags = SHORT1FROMMP(mp1);
      if (bar && (flags & (KC_VIRTUALKEY | KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_VIRTUALKEY &&
          SHORT2FROMMP(mp2) == VK_F10) {
        ToggleMenuMode(bar);
        return MRFROMLONG(TRUE);
      }
      USHORT id;
      if (!PmIsHelpKey(mp1, mp2) || !HighlightedItem(menu, &id)) return MRFROMLONG(FALSE);
      WinSendMsg(record->owner, WM_HELP, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
      return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMTEXT:
    case MM_SETITEMATTR:
    case MM_QUERYITEMATTR:
      break;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
  QAction* action = FindItem(menu, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0 || msg == MM_QUERYITEMTEXT);
  if (!action) return 0;
  if (msg == MM_QUERYITEMTEXT) {
    auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    size_t size = SHORT2FROMMP(mp1);
    if (!buffer || size == 0) return 0;
    std::string text = PmMnemonicFromQt(action->text());
    size_t length = std::min(text.size(), size - 1);
    memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return MRFROMLONG(length);
  }
  USHORT mask = SHORT1FROMMP(mp2);
  if (msg == MM_QUERYITEMATTR) return MRFROMSHORT(action->isEnabled() ? 0 : (mask & MIA_DISABLED));
  if (mask & MIA_DISABLED) action->setEnabled((SHORT2FROMMP(mp2) & MIA_DISABLED) == 0);
  return MRFROMLONG(TRUE);
}

}  // namespace

HWND PmCreateMenu(HWND hwndFrame, HWND hwndNotify, ULONG idMenu, QMenuBar** menuBar) {
  const MENURES* resource = FindMenu(idMenu);
  if (!resource) return 0;
  // A child of the frame from the start, so that it goes with the frame
  // whatever fails before the frame's layout takes it.
  WindowRecord* frame = PmWindowRecord(hwndFrame);
  QMenuBar* bar = new QMenuBar(frame ? frame->widget.data() : nullptr);
  bar->setNativeMenuBar(false);
  bar->setStyle(TheMenuStyle());
  AddItems(bar, hwndNotify, resource->items, resource->count);
  *menuBar = bar;
  return PmCreateWindowRecord(MenuProc, bar, hwndFrame, hwndFrame, FID_MENU, "#4", false);
}

// The pop-up menu is a child of the frame's widget, so that it goes with
// the frame; its choices go to the owner WinPopupMenu names.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  const MENURES* resource = hmod == 0 ? FindMenu(idMenu) : nullptr;
  WindowRecord* frame = PmWindowRecord(hwndFrame);
  if (!resource || !frame || !frame->widget) return 0;
  auto* popup = new QMenu(frame->widget);
  popup->setStyle(TheMenuStyle());
  HWND hwnd = PmCreateWindowRecord(MenuProc, popup, HWND_DESKTOP, hwndFrame, idMenu, "#4", true);
  AddItems(popup, 0, resource->items, resource->count);
  return hwnd;
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs) {
  WindowRecord* record = PmWindowRecord(hwndMenu);
  auto* popup = record ? qobject_cast<QMenu*>(record->widget.data()) : nullptr;
  WindowRecord* parent = PmWindowRecord(hwndParent);
  if (!popup || !parent || !parent->widget) return FALSE;
  // The items tell the owner of the time of the choice.
  for (QAction* action : popup->actions()) {
    if (action->isSeparator()) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    USHORT id = static_cast<USHORT>(action->data().toUInt());
    QObject::connect(action, &QAction::triggered, [hwndOwner, id] {
      WinPostMsg(hwndOwner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    });
  }
  QWidget* widget = parent->widget;
  qreal ratio = widget->devicePixelRatioF();
  QPoint place(qRound(x / ratio), widget->height() - 1 - qRound(y / ratio));
  QAction* selected = (fs & PU_SELECTITEM) ? FindItem(popup, static_cast<USHORT>(idItem), false) : nullptr;
  if (!selected && (fs & PU_KEYBOARD)) {
    for (QAction* action : popup->actions())
      if (!action->isSeparator() && action->isEnabled()) {
        selected = action;
        break;
      }
  }
  popup->popup(widget->mapToGlobal(place), selected);
  if (selected) popup->setActiveAction(selected);
  return TRUE;
}