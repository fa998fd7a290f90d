// Modal dialogs from templates on Qt widgets.
//
// Sections: item widgets (buttons that check themselves or not, push buttons
// that show the focus, entry fields that show the start of their text, the
// default button that follows the focus), building a dialog from its
// template (dialog units to pels, origin lower left), keyboard handling
// (Enter, Escape, Tab by groups, arrows as the items are laid out), the
// dialog calls.
//
// The dialog frame is a top-level widget registered as a window with the
// template id; every item is a child window with its item id. Button clicks
// become WM_COMMAND (push buttons), WM_HELP (help buttons) or WM_CONTROL
// (check boxes and radio buttons) to the dialog procedure; Enter and Escape
// reach it as WM_CHAR and WinDefDlgProc turns them into commands.
#include "platform/win/win_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_picture.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"

namespace {

const char kDialogClass[] = "#dialog";

struct DialogItem {
  HWND hwnd;
  const DLGTITEM* item;
  QWidget* widget;
};

struct DialogState {
  const DLGTEMPLATE* dialogTemplate = nullptr;
  DLGUNITS units{};
  LONG clientCx = 0;
  LONG clientCy = 0;
  std::vector<DialogItem> items;
  bool running = false;
  bool dismissed = false;
  ULONG result = 0;
};

DialogState* StateOf(HWND hwndDlg) {
  WindowRecord* record = PmWindowRecord(hwndDlg);
  if (!record || record->className != kDialogClass) return nullptr;
  return static_cast<DialogState*>(record->user);
}

ULONG PrimaryStyle(const DLGTITEM* item) {
  return item->itemClass == DLGC_BUTTON ? item->style & BS_PRIMARYSTYLES : item->style & SS_PRIMARYSTYLES;
}

bool IsPushButton(const DLGTITEM* item) {
  return item->itemClass == DLGC_BUTTON && PrimaryStyle(item) == BS_PUSHBUTTON;
}

bool IsRadioButton(const DLGTITEM* item) {
  ULONG kind = PrimaryStyle(item);
  return item->itemClass == DLGC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// A resource text without its "~" mnemonic marks, for items that show no
// mnemonic.
QString PlainText(const char* text) {
  QString plain = QString::fromUtf8(text ? text : "");
  plain.remove(QLatin1Char('~'));
  return plain;
}

// A font presentation parameter such as "14.Helvetica Bold": point size,
// face, and the words Bold and Italic. Helvetica (and its short name Helv)
// is the desktop's sans face, which the dialog font already is.
QFont FontFromPresParam(const char* nameSize, const QFont& base) {
  QFont font = base;
  const char* dot = strchr(nameSize, '.');
  if (!dot) return font;
  int points = atoi(nameSize);
  if (points > 0) font.setPointSize(points);
  QStringList words = QString::fromUtf8(dot + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList face;
  for (const QString& word : words) {
    if (word.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0) {
      font.setBold(true);
    } else if (word.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0) {
      font.setItalic(true);
    } else {
      face << word;
    }
  }
  QString family = face.join(QLatin1Char(' '));
  bool sans = family.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0 ||
              family.compare(QLatin1String("Helv"), Qt::CaseInsensitive) == 0;
  if (!family.isEmpty() && !sans) font.setFamilies({family});
  return font;
}

// ---- Item widgets -------------------------------------------------------

// A check box or radio button whose click changes its state only when it is
// of the automatic kind; the plain kind leaves that to BM_SETCHECK.
template <class Base>
class DialogCheckButton : public Base {
 public:
  using Base::Base;
  std::function<void()> nextState;  // null: a click leaves the state alone

 protected:
  void nextCheckState() override {
    if (nextState) nextState();
  }
};

// A push button that shows the focus by a focus rectangle within it, as
// the other items do: the style's own look of a focused button is that of
// the default one, which is not the same thing.
class DialogPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
};

// An entry field that shows the start of its text whenever it is not being
// edited: when the text is set while it does not have the focus, and when
// the focus leaves it.
class DialogEntryField : public QLineEdit {
 public:
  explicit DialogEntryField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
      if (!hasFocus()) setCursorPosition(0);
    });
  }

 protected:
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    setCursorPosition(0);
  }
};

// The buttons' messages: BM_SETCHECK (returns the old state),
// BM_QUERYCHECK, BM_CLICK.
MRESULT ButtonItemProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  auto* button = record ? qobject_cast<QAbstractButton*>(record->widget.data()) : nullptr;
  if (!button) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case BM_SETCHECK: {
      bool wasChecked = button->isChecked();
      button->setChecked(SHORT1FROMMP(mp1) != 0);
      return MRFROMSHORT(wasChecked ? 1 : 0);
    }
    case BM_QUERYCHECK:
      return MRFROMSHORT(button->isChecked() ? 1 : 0);
    case BM_CLICK:
      button->click();
      return MRFROMLONG(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The dialog frame: a top-level widget without system menu whose Enter and
// Escape keys go to the dialog procedure as WM_CHAR.
bool SendDialogKey(HWND hwndDlg, USHORT vk);

class DialogFrame : public QWidget {
 public:
  HWND hwnd = 0;

  DialogFrame() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    USHORT vk = 0;
    if (event->key() == Qt::Key_Return) vk = VK_NEWLINE;
    if (event->key() == Qt::Key_Enter) vk = VK_ENTER;
    if (event->key() == Qt::Key_Escape) vk = VK_ESC;
    if (vk == 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QWidget::keyPressEvent(event);
      return;
    }
    SendDialogKey(hwnd, vk);
  }

  // Tab and Backtab move the focus in template order, through the dialog
  // procedure.
  bool focusNextPrevChild(bool next) override {
    return SendDialogKey(hwnd, next ? VK_TAB : VK_BACKTAB);
  }

  // Closing the frame from outside (the window manager) counts as Cancel.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
  }
};

// ---- Building the dialog ------------------------------------------------

// The dialog font's units: a quarter of its average character width (over
// the letters a to z and A to Z, rounded) and an eighth of its height.
DLGUNITS UnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  double average = metrics.horizontalAdvance(QLatin1String(letters)) / 52.0;
  return {(LONG)std::lround(average), (LONG)metrics.height()};
}

// The margin an entry field draws around its text, outside its rectangle.
QMargins EntryMargin(const DLGUNITS& units) {
  return QMargins(units.cxChar / 2, units.cyChar / 7, units.cxChar / 2, units.cyChar / 7);
}

// An item's rectangle in pels, in the frame widget's coordinates (y down).
QRect ItemRect(const DialogState* state, const DLGTITEM* item) {
  LONG left = DialogUnitsToPelsX(&state->units, item->x);
  LONG right = DialogUnitsToPelsX(&state->units, item->x + item->cx);
  LONG bottom = DialogUnitsToPelsY(&state->units, item->y);
  LONG top = DialogUnitsToPelsY(&state->units, item->y + item->cy);
  QRect rect((int)left, (int)(state->clientCy - top), (int)(right - left), (int)(top - bottom));
  if (item->itemClass == DLGC_ENTRYFIELD && (item->style & ES_MARGIN)) rect = rect.marginsAdded(EntryMargin(state->units));
  return rect;
}

// Sends the click of a push button: WM_HELP for the help kind, else
// WM_COMMAND with the button's id.
void SendPushButtonClick(HWND hwndDlg, const DLGTITEM* item) {
  ULONG msg = (item->style & BS_HELP) ? WM_HELP : WM_COMMAND;
  WinSendMsg(hwndDlg, msg, MPFROMSHORT(item->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

void SendControlClick(HWND hwndDlg, const DLGTITEM* item, HWND hwndItem) {
  WinSendMsg(hwndDlg, WM_CONTROL, MPFROM2SHORT(item->id, BN_CLICKED), MPFROMHWND(hwndItem));
}

// The items of the group that holds item `index`: from the item that starts
// it (WS_GROUP) to the one before the next start.
std::pair<size_t, size_t> GroupOf(const DialogState* state, size_t index) {
  size_t first = index;
  while (first > 0 && !(state->items[first].item->style & WS_GROUP)) first--;
  size_t last = index;
  while (last + 1 < state->items.size() && !(state->items[last + 1].item->style & WS_GROUP)) last++;
  return {first, last};
}

// An automatic radio button checks itself and unchecks the other radio
// buttons of its group.
void CheckAutoRadio(HWND hwndDlg, QAbstractButton* button) {
  DialogState* state = StateOf(hwndDlg);
  if (!state) return;
  for (size_t i = 0; i < state->items.size(); i++) {
    if (state->items[i].widget != button) continue;
    auto [first, last] = GroupOf(state, i);
    for (size_t j = first; j <= last; j++) {
      if (j != i && IsRadioButton(state->items[j].item)) {
        static_cast<QAbstractButton*>(state->items[j].widget)->setChecked(false);
      }
    }
  }
  button->setChecked(true);
}

// Sends a key to the dialog procedure as WM_CHAR with its virtual key.
bool SendDialogKey(HWND hwndDlg, USHORT vk) {
  WinSendMsg(hwndDlg, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, vk));
  return true;
}

// Arrow keys on a button go to the dialog procedure instead of Qt's own
// button navigation.
class ArrowKeyFilter : public QObject {
 public:
  ArrowKeyFilter(HWND hwndDlg, QObject* parent) : QObject(parent), hwndDlg_(hwndDlg) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
        return SendDialogKey(hwndDlg_, VK_LEFT);
      case Qt::Key_Up:
        return SendDialogKey(hwndDlg_, VK_UP);
      case Qt::Key_Right:
        return SendDialogKey(hwndDlg_, VK_RIGHT);
      case Qt::Key_Down:
        return SendDialogKey(hwndDlg_, VK_DOWN);
    }
    return false;
  }

 private:
  HWND hwndDlg_;
};

// The default button follows the focus, as on the desktop's dialogs: a push
// button that takes the focus becomes the default one (the one Enter
// presses and that looks so); when the focus goes to any other item, the
// template's default button is the default again.
void ShowDefaultButton(HWND hwndDlg, QWidget* focus) {
  DialogState* state = StateOf(hwndDlg);
  if (!state) return;
  bool onPushButton = false;
  for (const DialogItem& item : state->items) onPushButton |= item.widget == focus && IsPushButton(item.item);
  for (const DialogItem& item : state->items) {
    if (!IsPushButton(item.item)) continue;
    bool isDefault = onPushButton ? item.widget == focus : (item.item->style & BS_DEFAULT) != 0;
    static_cast<QPushButton*>(item.widget)->setDefault(isDefault);
  }
}

class FocusFilter : public QObject {
 public:
  FocusFilter(HWND hwndDlg, QObject* parent) : QObject(parent), hwndDlg_(hwndDlg) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ShowDefaultButton(hwndDlg_, static_cast<QWidget*>(watched));
    return false;
  }

 private:
  HWND hwndDlg_;
};

QWidget* CreateItemWidget(HWND hwndDlg, QWidget* frame, const DLGTITEM* item, HWND* hwndOut,
                          QObject* arrowFilter) {
  QWidget* widget = nullptr;
  PFNWP proc = nullptr;
  ULONG kind = PrimaryStyle(item);
  if (item->itemClass == DLGC_STATIC) {
    if (kind == SS_GROUPBOX) {
      widget = new QGroupBox(PlainText(item->text), frame);
    } else {
      auto* label = new QLabel(frame);
      if (kind == SS_BITMAP) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
      } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(PlainText(item->text));
        Qt::Alignment align = (item->style & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        align |= (item->style & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
        label->setAlignment(align);
      }
      widget = label;
    }
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setFocusPolicy(Qt::NoFocus);
  } else if (item->itemClass == DLGC_ENTRYFIELD) {
    auto* edit = new DialogEntryField(frame);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A thin border, so that the text fits the template's height; it takes
    // the highlight colour while the field has the focus.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); padding: 0px 1px; }"
                                       "QLineEdit:focus { border-color: palette(highlight); }"));
    widget = edit;
  } else if (kind == BS_PUSHBUTTON) {
    auto* button = new DialogPushButton(PmMnemonicToQt(item->text), frame);
    button->setAutoDefault(false);
    button->setDefault((item->style & BS_DEFAULT) != 0);
    QObject::connect(button, &QPushButton::clicked, [hwndDlg, item] { SendPushButtonClick(hwndDlg, item); });
    widget = button;
    proc = ButtonItemProc;
  } else {
    QAbstractButton* button = nullptr;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
      auto* check = new DialogCheckButton<QCheckBox>(PmMnemonicToQt(item->text), frame);
      if (kind == BS_AUTOCHECKBOX) check->nextState = [check] { check->setChecked(!check->isChecked()); };
      button = check;
    } else {
      auto* radio = new DialogCheckButton<QRadioButton>(PmMnemonicToQt(item->text), frame);
      radio->setAutoExclusive(false);
      if (kind == BS_AUTORADIOBUTTON) radio->nextState = [hwndDlg, radio] { CheckAutoRadio(hwndDlg, radio); };
      button = radio;
    }
    button->installEventFilter(arrowFilter);
    QObject::connect(button, &QAbstractButton::clicked, [hwndDlg, item, button] {
      SendControlClick(hwndDlg, item, PmWindowFromWidget(button));
    });
    widget = button;
    proc = ButtonItemProc;
  }
  if (item->itemClass != DLGC_STATIC) widget->setFocusPolicy((item->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (item->fontNameSize) widget->setFont(FontFromPresParam(item->fontNameSize, frame->font()));
  *hwndOut = PmCreateWindowRecord(proc, widget, hwndDlg, hwndDlg, item->id, "#item", false);
  return widget;
}

// The rectangle of a check box's or radio button's mark in the button.
QRect IndicatorRect(const QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
  return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option,
                                         button);
}

bool HasIndicator(const DLGTITEM* item) { return item->itemClass == DLGC_BUTTON && !IsPushButton(item); }

// A mark keeps a pel free above and below it within its item, so that
// buttons that stand one right below the other do not touch; where the
// style's mark is taller, it is drawn smaller, alike in every button of the
// same height in dialog units (whose heights in pels differ by rounding).
void FitIndicator(const DialogState* state, const DialogItem& fitted) {
  int room = fitted.widget->height() - 2;
  for (const DialogItem& other : state->items)
    if (HasIndicator(other.item) && other.item->cy == fitted.item->cy) room = std::min(room, other.widget->height() - 2);
  auto* button = static_cast<QAbstractButton*>(fitted.widget);
  if (room <= 0 || IndicatorRect(button).height() <= room) return;
  const char* kind = qobject_cast<QRadioButton*>(button) ? "QRadioButton" : "QCheckBox";
  button->setStyleSheet(QStringLiteral("%1::indicator { width: %2px; height: %2px; }").arg(QLatin1String(kind)).arg(room));
}

// A picture item shows bitmap resource "#n" scaled into its frame; without
// the resource the frame stays empty.
void ShowBitmap(QLabel* label, const DLGTITEM* item) {
  if (!item->text || item->text[0] != '#') return;
  QSize room = label->contentsRect().size();
  QPixmap bitmap = PmLoadBitmap((ULONG)atoi(item->text + 1), std::max(room.width(), room.height()));
  if (bitmap.isNull()) return;
  label->setPixmap(bitmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Places the frame relative to its owner's lower left corner, kept on the
// screen.
void PlaceFrame(QWidget* frame, const DialogState* state, HWND hwndOwner) {
  const DLGTEMPLATE* t = state->dialogTemplate;
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect screenRect = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  QPoint ownerLowerLeft(screenRect.left(), screenRect.bottom() + 1);
  WindowRecord* owner = PmWindowRecord(hwndOwner);
  if (owner && owner->widget && owner->widget->isVisible()) {
    ownerLowerLeft = owner->widget->mapToGlobal(QPoint(0, owner->widget->height()));
  }
  int x = ownerLowerLeft.x() + (int)DialogUnitsToPelsX(&state->units, t->x);
  int y = ownerLowerLeft.y() - (int)DialogUnitsToPelsY(&state->units, t->y) - (int)state->clientCy;
  x = std::clamp(x, screenRect.left(), std::max(screenRect.left(), screenRect.right() + 1 - (int)state->clientCx));
  y = std::clamp(y, screenRect.top(), std::max(screenRect.top(), screenRect.bottom() + 1 - (int)state->clientCy));
  frame->move(x, y);
}

// Builds the dialog's frame and items; *hwndOut is the frame's window as
// soon as it exists, so that a build that fails can take it down again.
void CreateDialogWindow(const DLGTEMPLATE* t, HWND hwndOwner, PFNWP pfnDlgProc, DialogState* state, HWND* hwndOut) {
  PmApplication();
  auto made = std::make_unique<DialogFrame>();
  PmSetWindowTitle(made.get(), QString::fromUtf8(t->title));
  state->dialogTemplate = t;
  state->units = UnitsOf(made->font());
  state->clientCx = DialogUnitsToPelsX(&state->units, t->cx);
  state->clientCy = DialogUnitsToPelsY(&state->units, t->cy);
  made->setFixedSize((int)state->clientCx, (int)state->clientCy);
  HWND hwnd = PmCreateWindowRecord(pfnDlgProc ? pfnDlgProc : WinDefDlgProc, made.get(), HWND_DESKTOP, hwndOwner, t->id,
                                   kDialogClass, true);
  DialogFrame* frame = made.release();
  *hwndOut = hwnd;
  frame->hwnd = hwnd;
  PmWindowRecord(hwnd)->user = state;
  auto* arrowFilter = new ArrowKeyFilter(hwnd, frame);
  auto* focusFilter = new FocusFilter(hwnd, frame);
  // Created in template order, which is Qt's focus order too.
  for (ULONG i = 0; i < t->itemCount; i++) {
    const DLGTITEM* item = &t->items[i];
    HWND hwndItem = 0;
    QWidget* widget = CreateItemWidget(hwnd, frame, item, &hwndItem, arrowFilter);
    if (item->itemClass != DLGC_STATIC) widget->installEventFilter(focusFilter);
    widget->setGeometry(ItemRect(state, item));
    if (item->itemClass == DLGC_STATIC && PrimaryStyle(item) == SS_BITMAP) ShowBitmap(static_cast<QLabel*>(widget), item);
    state->items.push_back({hwndItem, item, widget});
  }
  for (const DialogItem& item : state->items)
    if (HasIndicator(item.item)) FitIndicator(state, item);
  // Group boxes stay behind the items they frame.
  for (const DialogItem& item : state->items) {
    if (item.item->itemClass == DLGC_STATIC && PrimaryStyle(item.item) == SS_GROUPBOX) item.widget->lower();
  }
  PlaceFrame(frame, state, hwndOwner);
}

HWND FirstTabStop(const DialogState* state) {
  for (const DialogItem& item : state->items) {
    if ((item.item->style & WS_TABSTOP) && item.widget->isEnabled()) return item.hwnd;
  }
  return 0;
}

const DialogItem* FocusedItem(const DialogState* state) {
  HWND focus = WinQueryFocus(HWND_DESKTOP);
  for (const DialogItem& item : state->items) {
    if (item.hwnd == focus) return &item;
  }
  return nullptr;
}

// Enter presses the push button that has the focus, else the default one.
MRESULT PressDefaultButton(HWND hwndDlg) {
  DialogState* state = StateOf(hwndDlg);
  if (!state) return MRFROMLONG(FALSE);
  const DialogItem* focused = FocusedItem(state);
  if (focused && IsPushButton(focused->item)) {
    WinSendMsg(focused->hwnd, BM_CLICK, MPVOID, MPVOID);
    return MRFROMLONG(TRUE);
  }
  for (const DialogItem& item : state->items) {
    if (IsPushButton(item.item) && (item.item->style & BS_DEFAULT) && item.widget->isEnabled()) {
      WinSendMsg(item.hwnd, BM_CLICK, MPVOID, MPVOID);
      return MRFROMLONG(TRUE);
    }
  }
  return MRFROMLONG(FALSE);
}

// The focus moved by the keyboard: from now on the dialog shows which item
// has it, in the style's way (a focus rectangle or frame), as Qt's own
// dialogs do once the keyboard is used.
void MoveKeyboardFocus(const DialogItem& item) {
  WinSetFocus(HWND_DESKTOP, item.hwnd);
  QWidget* frame = item.widget->window();
  if (!frame->testAttribute(Qt::WA_KeyboardFocusChange)) {
    frame->setAttribute(Qt::WA_KeyboardFocusChange);
    frame->update();
  }
}

bool CanTakeFocus(const DialogItem& item) {
  return item.widget->isEnabled() && item.widget->isVisibleTo(item.widget->window());
}

// Where the focus goes when it reaches the tab stop `index`: a radio group
// takes it at its checked button (at the tab stop when none is checked).
size_t TabTarget(const DialogState* state, size_t index) {
  if (!IsRadioButton(state->items[index].item)) return index;
  auto [first, last] = GroupOf(state, index);
  for (size_t i = first; i <= last; i++) {
    const DialogItem& item = state->items[i];
    if (IsRadioButton(item.item) && CanTakeFocus(item) &&
        static_cast<QAbstractButton*>(item.widget)->isChecked())
      return i;
  }
  return index;
}

// Tab moves to the next tab stop in template order (Backtab to the previous
// one), wrapping around; the group that has the focus is left, not entered
// again.
MRESULT MoveTabFocus(HWND hwndDlg, bool forward) {
  DialogState* state = StateOf(hwndDlg);
  if (!state || state->items.empty()) return MRFROMLONG(FALSE);
  size_t count = state->items.size();
  const DialogItem* focused = FocusedItem(state);
  size_t at = focused ? (size_t)(focused - state->items.data()) : (forward ? count - 1 : 0);
  // The items Tab passes over: the focused radio button's group.
  auto [skipFirst, skipLast] = focused && IsRadioButton(focused->item) ? GroupOf(state, at) : std::pair{at, at};
  for (size_t n = 1; n <= count; n++) {
    size_t index = (at + (forward ? n : count - n)) % count;
    const DialogItem& next = state->items[index];
    if (!(next.item->style & WS_TABSTOP) || !CanTakeFocus(next)) continue;
    if (focused && index >= skipFirst && index <= skipLast) continue;
    MoveKeyboardFocus(state->items[TabTarget(state, index)]);
    return MRFROMLONG(TRUE);
  }
  return MRFROMLONG(FALSE);
}

// Whether two items of a template stand in one row: their spans of height
// overlap.
bool InOneRow(const DLGTITEM* a, const DLGTITEM* b) { return a->y < b->y + b->cy && b->y < a->y + a->cy; }

// Arrow keys on a radio button move the focus within its group as the
// buttons are laid out, and click the button reached. Up and Down go to the
// previous and next button in template order (down a column, then on at
// the top of the next), wrapping around. Left and Right go to the button
// beside it in its row, wrapping around the row; on a button alone in its
// row they go as Up and Down do.
MRESULT MoveInGroup(HWND hwndDlg, USHORT vk) {
  DialogState* state = StateOf(hwndDlg);
  const DialogItem* focused = state ? FocusedItem(state) : nullptr;
  if (!focused || !IsRadioButton(focused->item)) return MRFROMLONG(FALSE);
  size_t at = (size_t)(focused - state->items.data());
  auto [first, last] = GroupOf(state, at);
  bool forward = vk == VK_RIGHT || vk == VK_DOWN;
  // The buttons the key may reach, in the order it goes along them.
  std::vector<const DialogItem*> path;
  for (size_t i = first; i <= last; i++) {
    const DialogItem& item = state->items[i];
    if (i == at || (IsRadioButton(item.item) && CanTakeFocus(item))) path.push_back(&item);
  }
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    std::vector<const DialogItem*> row;
    for (const DialogItem* item : path)
      if (InOneRow(item->item, focused->item)) row.push_back(item);
    std::stable_sort(row.begin(), row.end(), [](const DialogItem* a, const DialogItem* b) { return a->item->x < b->item->x; });
    if (row.size() > 1) path = row;
  }
  size_t count = path.size();
  if (count < 2) return MRFROMLONG(TRUE);
  size_t here = (size_t)(std::find(path.begin(), path.end(), focused) - path.begin());
  const DialogItem& next = *path[(here + (forward ? 1 : count - 1)) % count];
  MoveKeyboardFocus(next);
  WinSendMsg(next.hwnd, BM_CLICK, MPVOID, MPVOID);
  return MRFROMLONG(TRUE);
}

HWND ItemWindow(HWND hwndDlg, ULONG idItem) {
  return StateOf(hwndDlg) ? WinWindowFromID(hwndDlg, idItem) : 0;
}

}  // namespace

// ---- The dialog calls ---------------------------------------------------

// Builds the dialog, sends WM_INITDLG (mp1 the first tab stop, mp2 the
// creation data; a zero result puts the focus on that tab stop) and runs
// it until it is dismissed. The parent is always the desktop here.
ULONG WinDlgBox(HWND, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
  const DLGTEMPLATE* t = FindDialogTemplate(hmod, idDlg);
  if (!t) return DID_ERROR;
  // The window points to the state until it is destroyed.
  DialogState state;
  HWND hwnd = 0;
  return PmGuard<ULONG>(DID_ERROR, [&]() -> ULONG {
    CreateDialogWindow(t, hwndOwner, pfnDlgProc, &state, &hwnd);
    HWND firstTabStop = FirstTabStop(&state);
    if (!WinSendMsg(hwnd, WM_INITDLG, MPFROMHWND(firstTabStop), MPFROMP(pCreateParams)) && firstTabStop) {
      WindowRecord* record = PmWindowRecord(firstTabStop);
      if (record && record->widget) record->widget->setFocus(Qt::OtherFocusReason);
    }
    if (!state.dismissed) {
      state.running = true;
      state.result = PmRunModal(hwnd, PMMODAL_DIALOG);
      state.running = false;
    }
    ULONG result = state.result;
    WinDestroyWindow(hwnd);
    return result;
  }, [&] { WinDestroyWindow(hwnd); });
}

// Records the result; a running dialog's modal loop ends once the current
// message has been handled, one still in WM_INITDLG is never shown.
BOOL WinDismissDlg(HWND hwndDlg, ULONG result) {
  DialogState* state = StateOf(hwndDlg);
  if (!state) return FALSE;
  if (state->dismissed) return TRUE;
  state->dismissed = true;
  state->result = result;
  if (state->running) PmEndModal(hwndDlg, result);
  return TRUE;
}

// Commands end the dialog with their id as the result; Enter presses the
// focused or the default push button, Escape and closing give DID_CANCEL,
// Tab moves along the tab stops and the arrows within a radio group as its
// buttons are laid out; WM_HELP goes on to the
// help manager with the id of the focused item (else of the help button), and F1
// on the dialog itself to the dialog's own help.
// The rest goes to WinDefWindowProc.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PmGuard<MRESULT>(0, [&]() -> MRESULT {
    switch (msg) {
      case WM_COMMAND:
        WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
      case WM_CLOSE:
        WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(0);
      case WM_CHAR: {
        USHORT flags = SHORT1FROMMP(mp1);
        if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY)) return MRFROMLONG(FALSE);
        USHORT vk = SHORT2FROMMP(mp2);
        if (vk == VK_NEWLINE || vk == VK_ENTER) return PressDefaultButton(hwndDlg);
        if (vk == VK_TAB || vk == VK_BACKTAB) return MoveTabFocus(hwndDlg, vk == VK_TAB);
        if (vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN) return MoveInGroup(hwndDlg, vk);
        if (vk == VK_ESC) {
          WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
          return MRFROMLONG(TRUE);
        }
        // F1 on the dialog itself asks for the dialog's own help panel.
        return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
      }
      case WM_HELP: {
        DialogState* state = StateOf(hwndDlg);
        if (!state) return MRFROMLONG(0);
        const DialogItem* focused = FocusedItem(state);
        USHORT id = focused ? focused->item->id : SHORT1FROMMP(mp1);
        return WinDefWindowProc(hwndDlg, WM_HELP, MPFROMSHORT(id), mp2);
      }
    }
    return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
  });
}

// Sets the text through the item's window text.
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND hwndItem = ItemWindow(hwndDlg, idItem);
  return hwndItem ? WinSetWindowText(hwndItem, pszText) : FALSE;
}

// Reads the text through the item's window text, bounded by the buffer.
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pszText) {
  if (pszText && cchBufferMax > 0) pszText[0] = '\0';
  HWND hwndItem = ItemWindow(hwndDlg, idItem);
  return hwndItem ? (ULONG)WinQueryWindowText(hwndItem, cchBufferMax, pszText) : 0;
}

// Sends the message to the item's procedure.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND hwndItem = ItemWindow(hwndDlg, idItem);
  return hwndItem ? WinSendMsg(hwndItem, msg, mp1, mp2) : MRFROMLONG(0);
}

// Reports each item's rectangle and the size its content needs at its font.
ULONG PmQueryDlgItemPlaces(HWND hwndDlg, DLGITEMPLACE* places, ULONG maxPlaces) {
  return PmGuard<ULONG>(0, [&]() -> ULONG {
    DialogState* state = StateOf(hwndDlg);
    if (!state) return 0;
    ULONG count = 0;
    for (const DialogItem& item : state->items) {
      if (count >= maxPlaces) break;
      DLGITEMPLACE* place = &places[count++];
      QRect rect = item.widget->geometry();
      place->id = item.item->id;
      place->itemIndex = (ULONG)(&item - state->items.data());
      place->rcl = {rect.left(), (LONG)state->clientCy - (rect.bottom() + 1), rect.right() + 1,
                    (LONG)state->clientCy - rect.top()};
      QFontMetrics metrics(item.widget->font());
      QStyle* style = item.widget->style();
      QString text = PlainText(item.item->text);
      LONG textCx = metrics.horizontalAdvance(text);
      LONG textCy = metrics.height();
      ULONG kind = PrimaryStyle(item.item);
      place->sizlNeeded = {0, 0};
      place->rclIndicator = {0, 0, 0, 0};
      if (item.item->itemClass == DLGC_ENTRYFIELD) {
        place->sizlNeeded = {0, textCy + 2};
      } else if (item.item->itemClass == DLGC_STATIC) {
        if (kind == SS_TEXT) place->sizlNeeded = {textCx, textCy};
        if (kind == SS_GROUPBOX) place->sizlNeeded = {text.isEmpty() ? 0 : textCx + 2 * state->units.cxChar, textCy};
      } else if (kind == BS_PUSHBUTTON) {
        int margin = style->pixelMetric(QStyle::PM_ButtonMargin) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
        place->sizlNeeded = {textCx + margin, textCy + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth)};
      } else {
        bool radio = IsRadioButton(item.item);
        QRect indicator = IndicatorRect(static_cast<QAbstractButton*>(item.widget));
        int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing);
        place->sizlNeeded = {indicator.width() + spacing + textCx, std::max<LONG>(textCy, indicator.height())};
        place->rclIndicator = {indicator.left(), item.widget->height() - (indicator.bottom() + 1), indicator.right() + 1,
                               item.widget->height() - indicator.top()};
      }
    }
    return count;
  });
}
