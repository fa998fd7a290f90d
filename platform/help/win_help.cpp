// The help manager: help instances over a help library and their help
// window (a panel or the library's index), association with frames, and the
// F1 key answered from the program's help tables.
//
// Sections: tables · help window · instance · F1 and Help buttons.
#include "platform/help/win_help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "platform/help/internal/hlp_library.h"
#include "platform/help/internal/win_help.h"
#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"

namespace {

// ---- tables ---------------------------------------------------------------------

const HELPTABLERES* FindHelpTable(PHELPTABLE table) {
  uintptr_t value = reinterpret_cast<uintptr_t>(table);
  if ((value & 0xFFFF0000u) != 0xFFFF0000u || (value >> 32) != 0) return nullptr;
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.helpTableCount; i++)
    if (module.helpTables[i].id == (value & 0xFFFF)) return &module.helpTables[i];
  return nullptr;
}

const HELPTABLEENTRY* FindWindowEntry(const HELPTABLERES* table, ULONG idWindow) {
  for (ULONG i = 0; table && i < table->count; i++)
    if (table->entries[i].idAppWindow == idWindow) return &table->entries[i];
  return nullptr;
}

USHORT FindSubPanel(USHORT idSubTable, USHORT idItem) {
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.helpSubTableCount; i++) {
    const HELPSUBTABLERES& subTable = module.helpSubTables[i];
    if (subTable.id != idSubTable) continue;
    for (ULONG j = 0; j < subTable.count; j++)
      if (subTable.items[j].idItem == idItem) return subTable.items[j].idPanel;
  }
  return 0;
}

// ---- help window --------------------------------------------------------------

// The pels that two rectangles share.
long long SharedArea(const RECTL& a, const RECTL& b) {
  long long cx = std::max<LONG>(0, std::min(a.xRight, b.xRight) - std::max(a.xLeft, b.xLeft));
  long long cy = std::max<LONG>(0, std::min(a.yTop, b.yTop) - std::max(a.yBottom, b.yBottom));
  return cx * cy;
}

// The rectangle moved so that its lower left corner is at x, y, then onto
// the area as far as its size lets it.
RECTL MovedOnto(const RECTL& rect, LONG x, LONG y, const RECTL& area) {
  LONG cx = rect.xRight - rect.xLeft, cy = rect.yTop - rect.yBottom;
  x = std::max(std::min(x, area.xRight - cx), area.xLeft);
  y = std::max(std::min(y, area.yTop - cy), area.yBottom);
  return RECTL{x, y, x + cx, y + cy};
}

struct HelpInstance {
  HelpLibrary library;
  const HELPTABLERES* table = nullptr;
  QString windowTitle;
  HWND hwnd = 0;  // the instance window
  HWND associated = 0;
  ULONG shown = 0;
  HWND hwndWindow = 0;  // the help window, once made
  QPointer<QWidget> window;
  QPointer<QTextBrowser> browser;
  // The window the help was asked for over, which takes the input back when
  // the help window closes.
  QPointer<QWidget> shownOver;
};

std::map<HWND, HelpInstance*>& Instances() {
  static std::map<HWND, HelpInstance*> instances;
  return instances;
}

// Indented paragraphs are examples, shown as they stand (wrapped only where
// the screen is too narrow for a line).
bool IsExample(const QString& paragraph) { return paragraph.startsWith(QStringLiteral("  ")); }

QString PanelHtml(const HelpPanel& panel) {
  QString html = QStringLiteral("<h2>%1</h2>").arg(panel.title.toHtmlEscaped());
  for (const QString& paragraph : panel.paragraphs) {
    if (IsExample(paragraph))
      html += QStringLiteral("<pre style=\"white-space: pre-wrap\">%1</pre>").arg(paragraph.toHtmlEscaped());
    else
      html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
  }
  return html;
}

// The width the panel's examples take with every line unbroken, in the
// font of the help window's page.
qreal ExamplesWidth(const HelpPanel& panel, const QTextDocument& page) {
  QString html;
  for (const QString& paragraph : panel.paragraphs)
    if (IsExample(paragraph)) html += QStringLiteral("<pre>%1</pre>").arg(paragraph.toHtmlEscaped());
  if (html.isEmpty()) return 0;
  QTextDocument examples;
  examples.setDefaultFont(page.defaultFont());
  examples.setDocumentMargin(page.documentMargin());
  examples.setHtml(html);
  return examples.idealWidth();
}

QString IndexHtml(const HelpInstance& instance) {
  std::vector<std::pair<QString, USHORT>> entries;
  for (const auto& [id, panel] : instance.library.panels) entries.emplace_back(panel.title, id);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  QString html = QStringLiteral("<h2>%1</h2><ul>").arg(
      (instance.library.title.isEmpty() ? QStringLiteral("Index") : instance.library.title + QStringLiteral(": index"))
          .toHtmlEscaped());
  for (const auto& [title, id] : entries) html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>").arg(id).arg(title.toHtmlEscaped());
  return html + QStringLiteral("</ul>");
}

void ShowPage(HelpInstance* instance, ULONG shown, const QString& html, const HelpPanel* panel);
ULONG DisplayPanel(HelpInstance* instance, USHORT id);
void ShowIndex(HelpInstance* instance);

// Watches the modal window that the help window stands over: when that one
// goes, the help window becomes a window of its own again and stays where
// and as it was, instead of going with it.
class ModalWatch : public QObject {
 public:
  explicit ModalWatch(QWidget* help) : help_(help) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && help_ && help_->parentWidget() == watched) {
      bool shown = help_->isVisible();
      QRect geometry = help_->geometry();
      help_->setParent(nullptr, Qt::Window);
      help_->setGeometry(geometry);
      if (shown) help_->show();
    }
    return false;
  }

 private:
  QPointer<QWidget> help_;
};

// Makes the help window stand over the modal window (null: over none).
void PlaceOver(QWidget* window, QWidget* modal) {
  if (window->parentWidget() == modal) return;
  window->setParent(modal, Qt::Window);
  if (!modal) return;
  auto* watch = new ModalWatch(window);
  watch->setParent(modal);
  modal->installEventFilter(watch);
}

// The help window's face: keys its page and buttons leave go to its
// procedure as WM_CHAR, and closing it from outside (the window manager) as
// WM_CLOSE.
class HelpWindow : public QWidget {
 public:
  HWND hwnd = 0;

  HelpWindow() : QWidget(nullptr, Qt::Window) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    MPARAM mp1, mp2;
    if (!PmCharMessage(event, &mp1, &mp2) || !LONGFROMMR(WinSendMsg(hwnd, WM_CHAR, mp1, mp2)))
      QWidget::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
  }
};

// The help window's procedure: Escape closes it; closing hides it and gives
// the input back to the window it was shown over, or while that is gone to
// the window the instance serves.
MRESULT HelpWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  auto* instance = record ? static_cast<HelpInstance*>(record->user) : nullptr;
  if (!instance) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_CHAR: {
      USHORT flags = SHORT1FROMMP(mp1);
      bool escape = (flags & (KC_VIRTUALKEY | KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_VIRTUALKEY &&
                    SHORT2FROMMP(mp2) == VK_ESC;
      if (!escape) return WinDefWindowProc(hwnd, msg, mp1, mp2);
      WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
      return MRFROMLONG(TRUE);
    }
    case WM_CLOSE: {
      if (instance->window) instance->window->hide();
      instance->shown = 0;
      QWidget* back = instance->shownOver && instance->shownOver->isVisible() ? instance->shownOver.data() : nullptr;
      if (!back)
        if (WindowRecord* associated = PmWindowRecord(instance->associated)) back = associated->widget;
      if (back) PmActivate(back);
      return 0;
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// The help window: the page, and buttons for the index and for closing. It
// is made on first use; while a modal window runs it stands over that one,
// since Qt would hold back input to any other window. Its page (FID_CLIENT)
// and the page's scroll bars (FID_VERTSCROLL, FID_HORZSCROLL) are windows of
// it. False when memory for it runs out; nothing of it is left then.
bool EnsureWindow(HelpInstance* instance) {
  QWidget* modal = nullptr;
  if (WindowRecord* active = PmWindowRecord(WinQueryActiveWindow(HWND_DESKTOP)); active && active->modalRunning)
    modal = active->widget;
  if (instance->window) {
    PlaceOver(instance->window, modal);
    return true;
  }
  HWND hwnd = 0;
  return PmGuard(false, [&] {
    // The window's record owns the window, and with it its page and buttons,
    // once it is made.
    auto made = std::make_unique<HelpWindow>();
    HelpWindow* window = made.get();
    PmSetWindowTitle(window, instance->windowTitle);
    auto* layout = new QVBoxLayout(window);
    auto* browser = new QTextBrowser(window);
    browser->setOpenLinks(false);
    layout->addWidget(browser);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* indexButton = new QPushButton(QStringLiteral("&Index"), window);
    auto* closeButton = new QPushButton(QStringLiteral("&Close"), window);
    buttons->addWidget(indexButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    hwnd = PmCreateWindowRecord(HelpWindowProc, window, HWND_DESKTOP, instance->hwnd, 0, "#helpwindow", true);
    made.release();
    PmWindowRecord(hwnd)->user = instance;
    window->hwnd = hwnd;
    PmCreateWindowRecord(nullptr, browser, hwnd, hwnd, FID_CLIENT, "#helppage", false);
    PmCreateWindowRecord(nullptr, browser->verticalScrollBar(), hwnd, hwnd, FID_VERTSCROLL, "#8", false);
    PmCreateWindowRecord(nullptr, browser->horizontalScrollBar(), hwnd, hwnd, FID_HORZSCROLL, "#8", false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, [instance](const QUrl& url) {
      DisplayPanel(instance, static_cast<USHORT>(url.fragment().toUInt()));
    });
    QObject::connect(indexButton, &QPushButton::clicked, [instance] { ShowIndex(instance); });
    QObject::connect(closeButton, &QPushButton::clicked, [hwnd] { WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID); });
    instance->browser = browser;
    instance->window = window;
    instance->hwndWindow = hwnd;
    PlaceOver(window, modal);
    return true;
  }, [&] {
    WinDestroyWindow(hwnd);
    instance->window = nullptr;
    instance->browser = nullptr;
  });
}

// Where the help window goes on the screen, as a rectangle of the rule of
// PmPlaceHelpWindow (y down here).
QRect PlacedBeside(const QRect& wanted, const QWidget* helped, const QRect& screen) {
  auto toRectl = [](const QRect& r) { return RECTL{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; };
  RECTL placed = PmPlaceHelpWindow(toRectl(wanted), toRectl(helped->frameGeometry()), toRectl(screen));
  return QRect(placed.xLeft, placed.yBottom, placed.xRight - placed.xLeft, placed.yTop - placed.yBottom);
}

// Sizes the help window to its page: wide enough for the examples' lines
// (and never narrower than a comfortable reading width), tall enough for the
// whole page, both within the screen; a page that is larger still wraps its
// examples and scrolls. The window keeps its place as far as the screen
// lets it; the first time it is centred. Over a modal window (the dialog it
// helps with) it moves aside where it would cover more of that than it
// must.
void FitToPage(HelpInstance* instance, qreal examplesWidth, bool first) {
  const int readingWidth = 560;
  QWidget* window = instance->window;
  QTextBrowser* browser = instance->browser;
  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
  QSize room = screen.size() * 9 / 10;
  // What the window takes besides the page: the layout's margins, the
  // page's frame, the button row and room for a vertical scroll bar.
  QMargins margins = window->layout()->contentsMargins();
  int frame = 2 * browser->frameWidth();
  int scrollBar = browser->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, browser);
  int besidesCx = margins.left() + margins.right() + frame + scrollBar;
  int besidesCy = margins.top() + margins.bottom() + frame + window->layout()->spacing() +
                  window->layout()->itemAt(1)->sizeHint().height();
  int cx = std::clamp(static_cast<int>(std::ceil(examplesWidth)) + besidesCx, readingWidth,
                      std::max(readingWidth, room.width()));
  cx = std::min(cx, screen.width());
  // The page's height from a copy of it: the page itself is laid out only
  // as far as the browser shows it, and would give the height of the
  // window's last page.
  std::unique_ptr<QTextDocument> page(browser->document()->clone());
  page->setTextWidth(cx - besidesCx);
  int cy = std::min(static_cast<int>(std::ceil(page->size().height())) + besidesCy, room.height());
  // Placed by its outer frame: the window manager's frame around it as it
  // was last shown (none before that).
  QRect inner = window->geometry(), outerNow = window->frameGeometry();
  QMargins outerFrame(inner.left() - outerNow.left(), inner.top() - outerNow.top(), outerNow.right() - inner.right(),
                      outerNow.bottom() - inner.bottom());
  QSize outerSize = QSize(cx, cy).grownBy(outerFrame);
  QRect outer(first ? screen.center() - QPoint(outerSize.width() / 2, outerSize.height() / 2) : outerNow.topLeft(),
              outerSize);
  outer.moveLeft(std::clamp(outer.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - outer.width())));
  outer.moveTop(std::clamp(outer.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer.height())));
  if (QWidget* helped = window->parentWidget()) outer = PlacedBeside(outer, helped, screen);
  window->resize(cx, cy);
  window->move(outer.topLeft());
}

// Shows a page (of the panel, if it is one) in the help window, sized to
// it, and activates the window; the window that was active takes the input
// back when it closes.
void ShowPage(HelpInstance* instance, ULONG shown, const QString& html, const HelpPanel* panel) {
  bool first = !instance->window;
  // The public call that asked for the page fails as the help window does.
  if (!EnsureWindow(instance)) throw std::bad_alloc();
  QWidget* active = QApplication::activeWindow();
  if (active && active != instance->window) instance->shownOver = active;
  instance->browser->setHtml(html);
  FitToPage(instance, panel ? ExamplesWidth(*panel, *instance->browser->document()) : 0, first);
  instance->shown = shown;
  instance->window->show();
  PmActivate(instance->window);
}

void ShowIndex(HelpInstance* instance) { ShowPage(instance, PMHELP_INDEX, IndexHtml(*instance), nullptr); }

ULONG DisplayPanel(HelpInstance* instance, USHORT id) {
  auto found = instance->library.panels.find(id);
  if (found == instance->library.panels.end()) return HMERR_PANEL_NOT_FOUND;
  ShowPage(instance, id, PanelHtml(found->second), &found->second);
  return HMERR_NO_ERROR;
}

// ---- instance ---------------------------------------------------------------------

HelpInstance* InstanceOf(HWND hwndHelp) {
  auto found = Instances().find(hwndHelp);
  return found == Instances().end() ? nullptr : found->second;
}

// The top-level window of a window.
HWND TopLevel(HWND hwnd) {
  while (WindowRecord* record = PmWindowRecord(hwnd)) {
    if (record->parent == HWND_DESKTOP) return hwnd;
    hwnd = record->parent;
  }
  return 0;
}

// The instance that serves a window: the one associated with its top-level
// window or with an owner of it.
HWND ServingInstance(HWND hwnd, HWND* hwndAssociated) {
  for (HWND top = TopLevel(hwnd); top; top = TopLevel(WinQueryWindow(top, QW_OWNER))) {
    for (auto& [hwndHelp, instance] : Instances()) {
      if (instance->associated == top) {
        *hwndAssociated = top;
        return hwndHelp;
      }
    }
  }
  return 0;
}

// The extended help panel of a top-level window, else of the associated
// frame.
USHORT ExtendedPanel(HelpInstance* instance, HWND top) {
  if (const HELPTABLEENTRY* entry = FindWindowEntry(instance->table, WinQueryWindowUShortId(top))) return entry->idExtPanel;
  if (const HELPTABLEENTRY* entry = FindWindowEntry(instance->table, WinQueryWindowUShortId(instance->associated)))
    return entry->idExtPanel;
  return 0;
}

ULONG ExtendedHelp(HelpInstance* instance) {
  if (!instance->associated) return HMERR_NO_ASSOCIATION;
  HWND active = TopLevel(WinQueryActiveWindow(HWND_DESKTOP));
  HWND served = 0;
  if (!active || ServingInstance(active, &served) == 0) active = instance->associated;
  USHORT panel = ExtendedPanel(instance, active);
  return panel ? DisplayPanel(instance, panel) : HMERR_PANEL_NOT_FOUND;
}

// The instance window answers the help messages.
MRESULT HelpProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HelpInstance* instance = InstanceOf(hwnd);
  if (!instance) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case HM_DISPLAY_HELP: {
      USHORT id = SHORT1FROMMP(mp1);
      return MRFROMLONG(DisplayPanel(instance, id ? id : instance->library.usingPanel));
    }
    case HM_EXT_HELP:
      return MRFROMLONG(ExtendedHelp(instance));
    case HM_KEYS_HELP:
      return MRFROMLONG(DisplayPanel(instance, instance->library.keysPanel));
    case HM_HELP_INDEX:
      if (instance->library.panels.empty()) return MRFROMLONG(HMERR_BAD_LIB_FILE);
      ShowIndex(instance);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// ---- F1 and Help buttons ------------------------------------------------------------

// F1 in any window of the program goes to the platform as WM_CHAR: to the
// menu while one is open (its highlighted item's panel), else to the window
// with the focus (a dialog item's panel, or its window's extended help
// panel), else to the active window.
class HelpKeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    MPARAM mp1, mp2;
    if (!PmCharMessage(static_cast<QKeyEvent*>(event), &mp1, &mp2) || !PmIsHelpKey(mp1, mp2)) return false;
    HWND target = PmWindowFromWidget(QApplication::activePopupWidget());
    if (!target) target = WinQueryFocus(HWND_DESKTOP);
    if (!target) target = WinQueryActiveWindow(HWND_DESKTOP);
    return target && LONGFROMMR(WinSendMsg(target, WM_CHAR, mp1, mp2)) != 0;
  }
};

// Help for item idItem of the window's top-level window (a Help button, a
// WM_HELP, F1): the item's panel from the window's subtable, else the
// window's extended help panel, else the associated frame's. False when no
// help instance serves the window.
bool AnswerHelpRequest(HWND hwnd, USHORT idItem) {
  HWND associated = 0;
  HelpInstance* instance = InstanceOf(ServingInstance(hwnd, &associated));
  if (!instance) return false;
  HWND top = TopLevel(hwnd);
  USHORT panel = 0;
  if (const HELPTABLEENTRY* entry = FindWindowEntry(instance->table, WinQueryWindowUShortId(top)); entry && idItem)
    panel = FindSubPanel(entry->idSubTable, idItem);
  if (!panel) panel = ExtendedPanel(instance, top);
  if (panel) DisplayPanel(instance, panel);
  return true;
}

}  // namespace

RECTL PmPlaceHelpWindow(const RECTL& wanted, const RECTL& helped, const RECTL& area) {
  if (SharedArea(wanted, helped) == 0) return wanted;
  LONG cx = wanted.xRight - wanted.xLeft, cy = wanted.yTop - wanted.yBottom;
  const RECTL candidates[] = {
      MovedOnto(wanted, wanted.xLeft, wanted.yBottom, area), MovedOnto(wanted, helped.xRight, wanted.yBottom, area),
      MovedOnto(wanted, helped.xLeft - cx, wanted.yBottom, area), MovedOnto(wanted, wanted.xLeft, helped.yTop, area),
      MovedOnto(wanted, wanted.xLeft, helped.yBottom - cy, area)};
  const RECTL* best = &candidates[0];
  for (const RECTL& candidate : candidates)
    if (SharedArea(candidate, helped) < SharedArea(*best, helped)) best = &candidate;
  return *best;
}

// Reads the library and finds the table at once; the help window opens on
// the first request. A tutorial, an own action bar and panel ids beside the
// titles are not supported.
HWND WinCreateHelpInstance(HAB, HELPINIT* phinit) {
  if (!phinit || phinit->cb != sizeof(HELPINIT)) return 0;
  HWND hwnd = 0;
  return PmGuard<HWND>(0, [&]() -> HWND {
    PmApplication();
    static HelpKeyFilter* keyFilter = nullptr;
    if (!keyFilter) {
      auto filter = std::make_unique<HelpKeyFilter>();
      PmApplication()->installEventFilter(filter.get());
      keyFilter = filter.release();
      PmSetHelpHook(AnswerHelpRequest);
    }
    auto instance = std::make_unique<HelpInstance>();
    instance->windowTitle = QString::fromUtf8(phinit->pszHelpWindowTitle ? phinit->pszHelpWindowTitle : "Help");
    instance->table = phinit->hmodHelpTableModule == 0 ? FindHelpTable(phinit->phtHelpTable) : nullptr;
    ULONG error = HMERR_NO_ERROR;
    if (phinit->pszHelpLibraryName)
      error = PmReadHelpLibrary(PmFindHelpLibrary(QString::fromUtf8(phinit->pszHelpLibraryName)), &instance->library);
    else
      error = HMERR_OPEN_LIB_FILE;
    if (error == HMERR_NO_ERROR && !instance->table) error = HMERR_NO_HELP_TABLE;
    phinit->ulReturnCode = error;
    hwnd = PmCreateWindowRecord(HelpProc, nullptr, HWND_DESKTOP, 0, 0, "#help", false);
    instance->hwnd = hwnd;
    Instances()[hwnd] = instance.get();
    instance.release();
    return hwnd;
  }, [&] { WinDestroyWindow(hwnd); });
}

// One window per instance; a window owned by it is served too.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
  if (!PmWindowRecord(hwndApp)) return FALSE;
  if (hwndHelpInstance == 0) {
    for (auto& [hwnd, instance] : Instances())
      if (instance->associated == hwndApp) instance->associated = 0;
    return TRUE;
  }
  HelpInstance* instance = InstanceOf(hwndHelpInstance);
  if (!instance) return FALSE;
  instance->associated = hwndApp;
  return TRUE;
}

// Drops the instance and its help window.
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
  HelpInstance* instance = InstanceOf(hwndHelpInstance);
  if (!instance) return FALSE;
  Instances().erase(hwndHelpInstance);
  WinDestroyWindow(instance->hwndWindow);
  delete instance;
  WinDestroyWindow(hwndHelpInstance);
  return TRUE;
}

ULONG PmQueryHelpPanel(HWND hwndHelpInstance) {
  HelpInstance* instance = InstanceOf(hwndHelpInstance);
  if (!instance || !instance->window || !instance->window->isVisible()) return 0;
  return instance->shown;
}

HWND PmQueryHelpWindow(HWND hwndHelpInstance) {
  HelpInstance* instance = InstanceOf(hwndHelpInstance);
  return instance && instance->window ? instance->hwndWindow : 0;
}
