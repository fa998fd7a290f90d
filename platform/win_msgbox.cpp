// Message boxes over a small Qt dialog whose buttons are items with the
// MBID_ ids, and the alarm over the system bell.
#include "platform/win_msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/pm_application.h"
#include "platform/win_core.h"
#include "platform/win_modal.h"
#include "platform/win_window.h"

namespace {

ULONG alarmCount;

// The answer of a box that is closed without a button, and its style.
struct BoxState {
  ULONG closeAnswer;
  ULONG style;
};

class BoxDialog : public QDialog {
 public:
  HWND hwnd = 0;

 protected:
  void reject() override {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (record) PmEndModal(hwnd, static_cast<BoxState*>(record->user)->closeAnswer);
  }
};

// A button command ends the box with the button's id.
MRESULT BoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    USHORT id = SHORT1FROMMP(mp1);
    if (WinWindowFromID(hwnd, id) && id != MBID_TEXT) PmEndModal(hwnd, id);
    return 0;
  }
  if (msg == WM_DESTROY) {
    WindowRecord* record = PmWindowRecord(hwnd);
    delete static_cast<BoxState*>(record->user);
    record->user = nullptr;
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct BoxButton {
  ULONG id;
  const char* text;
};

}  // namespace

// The box is parented to the owner's top-level widget while that is shown,
// so it stands over it; otherwise Qt centres it on the screen.
ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow, ULONG flStyle) {
  PmApplication();
  QWidget* ownerWindow = nullptr;
  if (WindowRecord* owner = PmWindowRecord(hwndOwner); owner && owner->widget && owner->widget->window()->isVisible())
    ownerWindow = owner->widget->window();

  auto* dialog = new BoxDialog;
  if (ownerWindow) {
    dialog->setParent(ownerWindow, Qt::Dialog);
  }
  PmSetWindowTitle(dialog, QString::fromUtf8(pszCaption ? pszCaption : "Error"));
  auto* state = new BoxState{MBID_OK, flStyle};
  HWND hwnd = PmCreateWindowRecord(BoxProc, dialog, HWND_DESKTOP, hwndOwner, idWindow, "#9", true);
  PmWindowRecord(hwnd)->user = state;
  dialog->hwnd = hwnd;

  auto* layout = new QVBoxLayout(dialog);
  // A box keeps the size of its text and buttons.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* row = new QHBoxLayout;
  QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
  switch (flStyle & 0x00F0) {
    case MB_ICONQUESTION: icon = QStyle::SP_MessageBoxQuestion; break;
    case MB_ICONEXCLAMATION: icon = QStyle::SP_MessageBoxWarning; break;
    case MB_ICONHAND: icon = QStyle::SP_MessageBoxCritical; break;
    default: break;
  }
  if (icon != QStyle::SP_CustomBase) {
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(dialog->style()->standardIcon(icon).pixmap(32, 32));
    row->addWidget(iconLabel, 0, Qt::AlignTop);
  }
  auto* text = new QLabel(QString::fromUtf8(pszText ? pszText : ""));
  text->setWordWrap(true);
  text->setMinimumWidth(220);
  PmCreateWindowRecord(nullptr, text, hwnd, hwnd, MBID_TEXT, "#5", false);
  row->addWidget(text, 1);
  layout->addLayout(row);

  std::vector<BoxButton> buttons;
  switch (flStyle & 0x000F) {
    case MB_YESNO:
      buttons = {{MBID_YES, "~Yes"}, {MBID_NO, "~No"}};
      state->closeAnswer = MBID_NO;
      break;
    default:
      buttons = {{MBID_OK, "~OK"}};
      state->closeAnswer = MBID_OK;
      break;
  }
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  for (size_t i = 0; i < buttons.size(); i++) {
    auto* button = new QPushButton(PmMnemonicToQt(buttons[i].text));
    if (i == 0) button->setDefault(true);
    ULONG id = buttons[i].id;
    PmCreateWindowRecord(nullptr, button, hwnd, hwnd, id, "#3", false);
    QObject::connect(button, &QPushButton::clicked, [hwnd, id] {
      WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    });
    buttonRow->addWidget(button);
  }
  buttonRow->addStretch(1);
  layout->addLayout(buttonRow);

  ULONG result = PmRunModal(hwnd, PMMODAL_MESSAGEBOX);
  WinDestroyWindow(hwnd);
  return result ? result : MBID_ERROR;
}

// Qt's bell for every kind of alarm; counted for tests.
BOOL WinAlarm(HWND, ULONG) {
  alarmCount++;
  PmApplication();
  QApplication::beep();
  return TRUE;
}

ULONG PmQueryAlarmCount() { return alarmCount; }

ULONG PmQueryMessageBoxStyle(HWND hwndBox) {
  WindowRecord* record = PmWindowRecord(hwndBox);
  if (!record || record->proc != BoxProc || !record->user) return 0;
  return static_cast<BoxState*>(record->user)->style;
}
