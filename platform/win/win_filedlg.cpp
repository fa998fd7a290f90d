// The standard file dialog on Qt's own (non-native) file dialog, so that it
// looks alike everywhere and runs in the platform's modal loop.
#include "platform/win/win_filedlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/win_modal.h"
#include "platform/win/win_window.h"

namespace {

struct FileDlgState {
  QFileDialog* dialog;
  QString chosen;
  bool folderRead;
};

// The width a column of the detailed list needs for its title and rows.
int ColumnNeeds(const QTreeView* tree, int column) {
  const QAbstractItemView* view = tree;  // where the measure is public
  return std::max(view->sizeHintForColumn(column), tree->header()->sectionSizeHint(column));
}

// Once a folder has been read, the size, type and date columns get the
// width of what they show, and the dialog grows (kept on the screen) until
// the name column keeps the width of its names too; the name column takes
// what is left. The detailed list may be hidden behind the plain one: the
// room both share is measured.
void FitColumns(QFileDialog* dialog) {
  auto* tree = dialog->findChild<QTreeView*>("treeView");
  QWidget* room = tree ? tree->parentWidget() : nullptr;
  if (!room) return;
  QHeaderView* header = tree->header();
  int others = 0;
  for (int column = 1; column < header->count(); column++) {
    header->resizeSection(column, ColumnNeeds(tree, column));
    others += header->sectionSize(column);
  }
  int chrome = 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
  int missing = ColumnNeeds(tree, 0) + others + chrome - room->width();
  if (missing > 0) {
    QRect frame = dialog->geometry().adjusted(0, 0, missing, 0);
    if (QScreen* screen = dialog->screen()) {
      QRect area = screen->availableGeometry();
      frame.setWidth(std::min(frame.width(), area.width()));
      if (frame.right() > area.right()) frame.moveRight(area.right());
    }
    dialog->setGeometry(frame);
  }
  header->resizeSection(0, std::max(room->width() - chrome - others, ColumnNeeds(tree, 0)));
}

// OK takes the name held by item DID_FILENAME_ED (relative to the dialog's
// folder), Cancel ends the dialog without one. The buttons of Qt's dialog
// end it through its finished signal instead.
MRESULT FileDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (msg == WM_COMMAND && record) {
    auto* state = static_cast<FileDlgState*>(record->user);
    USHORT id = SHORT1FROMMP(mp1);
    if (id == DID_OK) {
      char typed[CCHMAXPATH];
      WinQueryWindowText(WinWindowFromID(hwnd, DID_FILENAME_ED), sizeof typed, typed);
      QString name = QString::fromUtf8(typed);
      if (name.isEmpty()) return 0;
      state->chosen = QDir(state->dialog->directory()).absoluteFilePath(name);
      PmEndModal(hwnd, DID_OK);
    } else if (id == DID_CANCEL) {
      PmEndModal(hwnd, DID_CANCEL);
    }
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

// Qt's non-native file dialog over the owner's window; the record's own
// title is used, its button text, type and drive lists and dialog
// procedure are not.
HWND WinFileDlg(HWND, HWND hwndOwner, FILEDLG* pfild) {
  if (!pfild || pfild->cbSize != sizeof(FILEDLG)) return 0;
  // The window points to the state until it is destroyed.
  FileDlgState state{nullptr, QString(), false};
  HWND hwnd = 0;
  return PmGuard<HWND>(0, [&]() -> HWND {
    PmApplication();
    QString given = QString::fromUtf8(pfild->szFullFile, static_cast<qsizetype>(strnlen(pfild->szFullFile, CCHMAXPATH)));
    QFileInfo givenInfo(given);
    QString folder = given.contains(u'/') ? givenInfo.path() : QDir::currentPath();
    QString name = given.contains(u'/') ? givenInfo.fileName() : given;
    bool save = (pfild->fl & FDS_SAVEAS_DIALOG) != 0;

    QWidget* ownerWindow = nullptr;
    if (WindowRecord* owner = PmWindowRecord(hwndOwner); owner && owner->widget) ownerWindow = owner->widget->window();
    // The dialog's record owns the dialog once it is made.
    auto made = std::make_unique<QFileDialog>(
        ownerWindow, QString::fromUtf8(pfild->pszTitle ? pfild->pszTitle : (save ? "Save as" : "Open")), folder);
    made->setOption(QFileDialog::DontUseNativeDialog);
    // The program asks itself before it replaces a file.
    made->setOption(QFileDialog::DontConfirmOverwrite);
    made->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    made->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's dialog matches the pattern ignoring case, as the platform's does.
    if (name.contains(u'*') || name.contains(u'?')) made->setNameFilter(name);
    else if (!name.isEmpty()) made->selectFile(name);

    hwnd = PmCreateWindowRecord(FileDlgProc, made.get(), HWND_DESKTOP, hwndOwner, pfild->usDlgId, "#36", true);
    QFileDialog* dialog = made.release();
    state.dialog = dialog;
    PmWindowRecord(hwnd)->user = &state;
    // The name that a WM_COMMAND with DID_OK takes; Qt's own entry field
    // rewrites what is typed into it, so the item keeps the text itself.
    PmCreateWindowRecord(nullptr, nullptr, hwnd, hwnd, DID_FILENAME_ED, "#6", false);
    QObject::connect(dialog, &QFileDialog::finished, [hwnd](int result) {
      WindowRecord* record = PmWindowRecord(hwnd);
      auto* shown = record ? static_cast<FileDlgState*>(record->user) : nullptr;
      if (!shown) return;
      if (result == QDialog::Accepted && !shown->dialog->selectedFiles().isEmpty()) {
        shown->chosen = shown->dialog->selectedFiles().first();
        PmEndModal(hwnd, DID_OK);
      } else {
        PmEndModal(hwnd, DID_CANCEL);
      }
    });
    if (pfild->fl & FDS_CENTER) {
      dialog->adjustSize();
      if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
      }
    }

    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
      QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [hwnd, dialog] {
        FitColumns(dialog);
        if (WindowRecord* record = PmWindowRecord(hwnd); record && record->user)
          static_cast<FileDlgState*>(record->user)->folderRead = true;
      });
    }

    // Typing goes to the name field, once the dialog is up.
    if (QLineEdit* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
      QTimer::singleShot(0, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });

    ULONG result = PmRunModal(hwnd, PMMODAL_FILEDLG);
    QByteArray chosen = state.chosen.toUtf8();
    PmDestroyDialogWindow(hwnd);

    pfild->lSRC = 0;
    if (result == DID_OK && !chosen.isEmpty() && chosen.size() < CCHMAXPATH) {
      memcpy(pfild->szFullFile, chosen.constData(), static_cast<size_t>(chosen.size()) + 1);
      pfild->lReturn = DID_OK;
    } else {
      pfild->lReturn = DID_CANCEL;
    }
    return hwnd;
  }, [&] { WinDestroyWindow(hwnd); });
}

// Reports the detailed list's columns once the folder has been read.
ULONG PmQueryFileDlgColumns(HWND hwndFileDlg, FILEDLGCOLUMN* columns, ULONG maxColumns) {
  return PmGuard<ULONG>(0, [&]() -> ULONG {
    WindowRecord* record = PmWindowRecord(hwndFileDlg);
    if (!record || record->proc != FileDlgProc || !record->user) return 0;
    auto* state = static_cast<FileDlgState*>(record->user);
    auto* tree = state->dialog->findChild<QTreeView*>("treeView");
    if (!tree || !state->folderRead) return 0;
    ULONG count = 0;
    for (int column = 0; column < tree->header()->count() && count < maxColumns; column++)
      columns[count++] = {tree->header()->sectionSize(column), ColumnNeeds(tree, column)};
    return count;
  });
}
