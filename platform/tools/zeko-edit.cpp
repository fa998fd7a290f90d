// The platform's own small text editor, started as the system editor when
// no program named E.EXE is on the PATH: opens the file named as its first
// argument (or an empty document) and any file chosen later, saves it, and
// quits.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringDecoder>

namespace {

class EditorWindow : public QMainWindow {
 public:
  explicit EditorWindow(const QString& fileName) {
    text = new QPlainTextEdit;
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(text);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open..."), this, [this] { OpenChosen(); });
    open->setShortcut(QKeySequence::Open);
    QAction* save = file->addAction(QStringLiteral("&Save"), this, [this] { Save(); });
    save->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Save &as..."), this, [this] { SaveAs(); });
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("&Quit"), this, [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(text->document(), &QTextDocument::modificationChanged, this, [this] { UpdateTitle(); });
    if (!fileName.isEmpty()) Open(fileName);
    UpdateTitle();
    resize(640, 480);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (LeaveDocument()) event->accept();
    else event->ignore();
  }

 private:
  // Unsaved changes are offered for saving first; whether the document may
  // be left. The buttons answer their underlined letters.
  bool LeaveDocument() {
    if (!text->document()->isModified()) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("zeko-edit"), QStringLiteral("Save the changes to %1?").arg(DisplayName()),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("&Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("&Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return Save();
    return box.clickedButton() == discard;
  }

  // File, Open: the file chosen replaces the document once its changes are
  // dealt with.
  void OpenChosen() {
    if (!LeaveDocument()) return;
    QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), path.isEmpty() ? QString() : QFileInfo(path).path());
    if (chosen.isEmpty()) return;
    Open(chosen);
    UpdateTitle();
  }

  QString DisplayName() const { return path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName(); }

  void UpdateTitle() {
    setWindowTitle(QStringLiteral("%1%2 - zeko-edit").arg(DisplayName(), text->document()->isModified() ? QStringLiteral(" *") : QString()));
  }

  // A file that does not exist yet opens as an empty document of that name.
  // The file's bytes come back as they were: a file that is no UTF-8 text
  // is read byte for byte (as Latin-1), and CR LF line ends stay CR LF.
  void Open(const QString& fileName) {
    path = fileName;
    latin1 = false;
    crlf = false;
    QString content;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
      QByteArray bytes = file.readAll();
      QStringDecoder decoder(QStringConverter::Utf8);
      content = decoder(bytes);
      latin1 = decoder.hasError();
      if (latin1) content = QString::fromLatin1(bytes);
      crlf = content.contains(QStringLiteral("\r\n"));
      if (crlf) content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    } else if (file.exists()) {
      statusBar()->showMessage(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    }
    text->setPlainText(content);
    text->document()->setModified(false);
  }

  // Writes through a new file that replaces the old one only when complete.
  bool Save() {
    if (path.isEmpty()) return SaveAs();
    QString content = text->toPlainText();
    if (crlf) content.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(latin1 ? content.toLatin1() : content.toUtf8()) < 0 || !file.commit()) {
      QMessageBox::warning(this, QStringLiteral("zeko-edit"), QStringLiteral("Cannot save %1: %2").arg(path, file.errorString()));
      return false;
    }
    text->document()->setModified(false);
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 3000);
    return true;
  }

  bool SaveAs() {
    QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save as"), path);
    if (chosen.isEmpty()) return false;
    path = chosen;
    UpdateTitle();
    return Save();
  }

  QPlainTextEdit* text;
  QString path;
  bool latin1 = false;  // the file is read and written byte for byte
  bool crlf = false;    // its lines end in CR LF
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  EditorWindow window(arguments.size() > 1 ? arguments[1] : QString());
  window.show();
  return QApplication::exec();
}
