// The help library file: a text of panels, each a ":panel ID TITLE" line and
// paragraphs separated by empty lines, with the library's title and its
// Using help and Keys panels named by ":title", ":using" and ":keys"; lines
// that begin with "#" are comments.
#include "platform/help/internal/hlp_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/help/win_help.h"

QString PmFindHelpLibrary(const QString& name) {
  if (name.contains(u'/')) return name;
  QDir program(QCoreApplication::applicationDirPath());
  for (const QString& candidate : {program.filePath(name), program.filePath(ZEKO_DATA_FROM_PROGRAM "/" + name)})
    if (QFile::exists(candidate)) return candidate;
  return QDir::current().filePath(name);
}

ULONG PmReadHelpLibrary(const QString& fileName, HelpLibrary* library) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return HMERR_OPEN_LIB_FILE;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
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
