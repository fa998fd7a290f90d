// The help library file: a text of panels, each a ":panel ID TITLE" line and
// paragraphs separated by empty lines, with the library's title and its
// Using help and Keys panels named by ":title", ":using" and ":keys"; lines
// that begin with "#" are comments.
#include "platform/help/internal/hlp_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/dos/dos_read.h"
#include "platform/help/win_help.h"

QString PmFindHelpLibrary(const QString& name) {
  if (name.contains(u'/')) return name;
  QDir program(QCoreApplication::applicationDirPath());
  for (const QString& candidate : {program.filePath(name), program.filePath(ZEKO_DATA_FROM_PROGRAM "/" + name)})
    if (QFile::exists(candidate)) return candidate;
  return QDir::current().filePath(name);
}

namespace {

// The library's text as far as it can be read; false when it cannot be
// opened or is no regular file.
bool ReadLibraryText(const QString& fileName, QByteArray* text) {
  HFILE file;
  uint64_t size;
  if (DosOpenRead(QFile::encodeName(fileName).constData(), &file, &size) != NO_ERROR) return false;
  char chunk[1 << 16];
  ULONG got;
  APIRET read;
  do {
    read = DosRead(file, chunk, sizeof chunk, &got);
    text->append(chunk, got);
  } while (read == NO_ERROR && got == sizeof chunk);
  DosClose(file);
  return true;
}

}  // namespace

ULONG PmReadHelpLibrary(const QString& fileName, HelpLibrary* library) {
  QByteArray text;
  if (!ReadLibraryText(fileName, &text)) return HMERR_OPEN_LIB_FILE;
  const QStringList lines = QString::fromUtf8(text).split(u'\n');
  HelpPanel* panel = nullptr;
  QString paragraph;
  auto endParagraph = [&] {
    if (panel && !paragraph.isEmpty()) panel->paragraphs << paragraph;
    paragraph.clear();
  };
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.startsWith(u'#')) continue;
    if (line.startsWith(u':')) {
      QString keyword = line.section(u' ', 0, 0);
      bool valid = false;
      USHORT id = static_cast<USHORT>(line.section(u' ', 1, 1).toUInt(&valid));
      if (keyword == QStringLiteral(":title")) {
        library->title = line.section(u' ', 1).trimmed();
      } else if (keyword == QStringLiteral(":panel") && valid && id != 0) {
        endParagraph();
        panel = &library->panels[id];
        panel->title = line.section(u' ', 2).trimmed();
      } else if (keyword == QStringLiteral(":using") && valid) {
        library->usingPanel = id;
      } else if (keyword == QStringLiteral(":keys") && valid) {
        library->keysPanel = id;
      } else {
        return HMERR_BAD_LIB_FILE;
      }
      continue;
    }
    if (line.trimmed().isEmpty()) {
      endParagraph();
    } else {
      if (!paragraph.isEmpty()) paragraph += u'\n';
      paragraph += line;
    }
  }
  endParagraph();
  return library->panels.empty() ? HMERR_BAD_LIB_FILE : HMERR_NO_ERROR;
}
