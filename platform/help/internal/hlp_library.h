// Internal to the stand-in platform: the help library file, its panels as
// titles and paragraphs, found beside the program or where it is installed.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "platform/os2def.h"

struct HelpPanel {
  QString title;
  QStringList paragraphs;
};

struct HelpLibrary {
  QString title;
  std::map<USHORT, HelpPanel> panels;
  USHORT usingPanel = 0;
  USHORT keysPanel = 0;
};

// The library's file for the name a program gives: the name itself when it
// holds a folder; else beside the program first, then in the program's
// installed data folder (the same relative to the program wherever it is
// installed), then in the current directory.
QString PmFindHelpLibrary(const QString& name);

// Reads the library; HMERR_NO_ERROR, or why it cannot be used
// (HMERR_OPEN_LIB_FILE, HMERR_BAD_LIB_FILE).
ULONG PmReadHelpLibrary(const QString& fileName, HelpLibrary* library);
