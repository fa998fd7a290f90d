// Message boxes over a small Qt dialog whose buttons are items with the
// MBID_ ids, and the alarm over the system bell.
#include "platform/win/win_msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"

namespace {

ULONG alarmCount;

// A key pressed less than this many milliseconds after the input that made a
// box appear belongs to the typing before it: nobody reads a question and
// answers it that fast.
constexpr LONG kReadingTime = 250;

struct BoxButton {
  ULONG id;
  const char* text;
};

// The box's buttons, the answer of a box that is closed without a button,
// its style, and the time of the input it came after.
struct BoxState {
  std::vector<BoxButton> buttons;
  ULONG closeAnswer;
  ULONG style;
  ULONG shownAfter;
};

BoxState* StateOf(HWND hwnd) {
  WindowRecord* record = PmWindowRecord(hwnd);
  return record ? static_cast<BoxState*>(record->user) : nullptr;
}

class BoxDialog : public QDialog {
 public:
  HWND hwnd = 0;

 protected:
  void reject() override {
    if (BoxState* state = StateOf(hwnd)) PmEndModal(hwnd, state->closeAnswer);
  }
};

// Keys in a box go to its procedure as WM_CHAR, before Qt's buttons and
// their mnemonics see them. A key typed ahead of the box (a held key
// repeating, or one pressed right after the input that opened it) is
// dropped, so that typing meant for the next window cannot answer the box.
class BoxKeys : public QObject {
 public:
  BoxKeys(HWND hwnd, QObject* parent) : QObject(parent), hwnd_(hwnd) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    BoxState* state = StateOf(hwnd_);
    bool typedAhead = key->isAutoRepeat() ||
                      (state && state->shownAfter &&
                       static_cast<LONG>(static_cast<ULONG>(key->timestamp()) - state->shownAfter) < kReadingTime);
    MPARAM mp1, mp2;
    if (!typedAhead && !PmCharMessage(key, &mp1, &mp2)) return false;
    // Accepting the override makes the key come as a key press instead of as
    // a button's mnemonic.
    event->accept();
    if (typedAhead || event->type() == QEvent::ShortcutOverride) return true;
    return LONGFROMMR(WinSendMsg(hwnd_, WM_CHAR, mp1, mp2)) != 0;
  }

 private:
  HWND hwnd_;
};

// The button whose mnemonic is the character, in either case; 0 for none.
ULONG MnemonicButton(const BoxState* state, USHORT character) {
  for (const BoxButton& button : state->buttons) {
    const char* mark = strchr(button.text, '~');
    if (mark && mark[1] && tolower(static_cast<unsigned char>(mark[1])) == tolower(character)) return button.id;
  }
  return 0;
}

// A button command ends the box with the button's id. Keys (WM_CHAR): a
// button's mnemonic letter, alone or with Alt, presses that button; Enter
// the focused button, else the first; Escape closes the box. TRUE for a key
// that answered.
MRESULT BoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  BoxState* state = StateOf(hwnd);
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    if (WinWindowFromID(hwnd, id) && id != MBID_TEXT) PmEndModal(hwnd, id);
    return 0;
  }
  if (msg == WM_CHAR && state) {
    USHORT flags = SHORT1FROMMP(mp1);
    if (flags & (KC_KEYUP | KC_CTRL)) return MRFROMLONG(FALSE);
    ULONG answer = 0;
    if (flags & KC_CHAR) {
      answer = MnemonicButton(state, SHORT1FROMMP(mp2));
    } else if ((flags & KC_VIRTUALKEY) && !(flags & KC_ALT)) {
      USHORT vk = SHORT2FROMMP(mp2);
      if (vk == VK_ESC) answer = state->closeAnswer;
      if (vk == VK_NEWLINE || vk == VK_ENTER) {
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        answer = focus && WinQueryWindow(focus, QW_PARENT) == hwnd && focus != WinWindowFromID(hwnd, MBID_TEXT)
                     ? WinQueryWindowUShortId(focus)
                     : state->buttons.front().id;
      }
    }
    if (!answer) return MRFROMLONG(FALSE);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(answer), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    return MRFROMLONG(TRUE);
  }
  if (msg == WM_DESTROY) {
    WindowRecord* record = PmWindowRecord(hwnd);
    delete state;
    record->user = nullptr;
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The width of a box's text: a text that fits on one line within 60
// average characters (and half the screen) stays on one line; a longer one
// wraps at that width. Never narrower than 220 pels.
int TextWidth(const QLabel* text) {
  QFontMetrics metrics(text->font());
  int limit = 60 * metrics.averageCharWidth();
  if (QScreen* screen = QGuiApplication::primaryScreen()) limit = std::min(limit, screen->availableGeometry().width() / 2);
  limit = std::max(limit, 220);
  QRect needed = metrics.boundingRect(QRect(0, 0, limit, 1 << 20), Qt::TextWordWrap, text->text());
  return std::clamp(needed.width(), 220, limit);
}

}  // namespace

// The box is parented to the owner's top-level widget while that is shown,
// so it stands over it; otherwise Qt centres it on the screen.
ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
  HWND hwnd = 0;
  return PmGuard<ULONG>(MBID_ERROR, [&]() -> ULONG {
    PmApplication();
    QWidget* ownerWindow = nullptr;
    if (WindowRecord* owner = PmWindowRecord(hwndOwner); owner && owner->widget && owner->widget->window()->isVisible())
      ownerWindow = owner->widget->window();

    // The box's record owns the dialog and, through its procedure, the state
    // once it is made.
    auto made = std::make_unique<BoxDialog>();
    if (ownerWindow) {
      made->setParent(ownerWindow, Qt::Dialog);
    }
    PmSetWindowTitle(made.get(), QString::fromUtf8(pszCaption ? pszCaption : "Error"));
    auto madeState = std::make_unique<BoxState>(BoxState{{}, MBID_OK, flStyle, PmLastInputTime()});
    hwnd = PmCreateWindowRecord(BoxProc, made.get(), HWND_DESKTOP, hwndOwner, idWindow, "#9", true);
    BoxDialog* dialog = made.release();
    BoxState* state = madeState.release();
    PmWindowRecord(hwnd)->user = state;
    dialog->hwnd = hwnd;

    auto* layout = new QVBoxLayout(dialog);
    // A box keeps the size of its text and buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (flStyle & 0x00F0) {
      case MB_ICONQUESTION: icon = QStyle::SP_MessageBoxQuestion; break;
      case MB_ICONEXCLAMATION: icon = QStyle::SP_MessageBoxWarning; break;
      case MB_ICONHAND: icon = QStyle::SP_MessageBoxCritical; break;
      default: break;
    }
    if (icon != QStyle::SP_CustomBase) {
      auto* iconLabel = new QLabel(dialog);
      iconLabel->setPixmap(dialog->style()->standardIcon(icon).pixmap(32, 32));
      row->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(QString::fromUtf8(pszText ? pszText : ""), dialog);
    text->setWordWrap(true);
    text->setMinimumWidth(TextWidth(text));
    PmCreateWindowRecord(nullptr, text, hwnd, hwnd, MBID_TEXT, "#5", false);
    row->addWidget(text, 1);

    switch (flStyle & 0x000F) {
      case MB_YESNO:
        state->buttons = {{MBID_YES, "~Yes"}, {MBID_NO, "~No"}};
        state->closeAnswer = MBID_NO;
        break;
      default:
        state->buttons = {{MBID_OK, "~OK"}};
        state->closeAnswer = MBID_OK;
        break;
    }
    auto* keys = new BoxKeys(hwnd, dialog);
    dialog->installEventFilter(keys);
    auto* buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);
    buttonRow->addStretch(1);
    for (size_t i = 0; i < state->buttons.size(); i++) {
      auto* button = new QPushButton(PmMnemonicToQt(state->buttons[i].text), dialog);
      if (i == 0) button->setDefault(true);
      button->installEventFilter(keys);
      ULONG id = state->buttons[i].id;
      PmCreateWindowRecord(nullptr, button, hwnd, hwnd, id, "#3", false);
      QObject::connect(button, &QPushButton::clicked, [hwnd, id] {
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
      });
      buttonRow->addWidget(button);
    }
    buttonRow->addStretch(1);

    ULONG result = PmRunModal(hwnd, PMMODAL_MESSAGEBOX);
    WinDestroyWindow(hwnd);
    return result ? result : MBID_ERROR;
  }, [&] { WinDestroyWindow(hwnd); });
}

// Qt's bell for every kind of alarm; counted for tests.
BOOL WinAlarm(HWND, ULONG) {
  alarmCount++;
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    PmApplication();
    QApplication::beep();
    return TRUE;
  });
}

ULONG PmQueryAlarmCount() { return alarmCount; }

ULONG PmQueryMessageBoxStyle(HWND hwndBox) {
  WindowRecord* record = PmWindowRecord(hwndBox);
  if (!record || record->proc != BoxProc || !record->user) return 0;
  return StateOf(hwndBox)->style;
}
