// Resource tables of the program's module (module handle 0). The program
// defines them as plain data and hands them over once, at start-up, with
// PmSetModuleResources; the stand-in's services then read them where the
// real platform reads the module's resource segment. Until they are handed
// over the module holds no resources.
#pragma once

#include "platform/os2def.h"

// One entry of the string table or the message table.
struct RESTEXT {
  ULONG id;
  const char* text;
};

// One window of a help table: its window id, the subtable that maps its
// items and menu commands to panels, and its extended help panel.
struct HELPTABLEENTRY {
  USHORT idAppWindow;
  USHORT idSubTable;
  USHORT idExtPanel;
};
struct HELPSUBITEM {
  USHORT idItem;
  USHORT idPanel;
};
struct HELPTABLERES {
  ULONG id;
  const HELPTABLEENTRY* entries;
  ULONG count;
};
struct HELPSUBTABLERES {
  ULONG id;
  const HELPSUBITEM* items;
  ULONG count;
};

struct MENURES;
struct ACCELTABLERES;
struct DLGTEMPLATE;
struct PICTURERES;

// Every table of the module, each with its number of entries.
struct MODULERESOURCES {
  const RESTEXT* strings;
  ULONG stringCount;
  const RESTEXT* messages;
  ULONG messageCount;
  const MENURES* menus;
  ULONG menuCount;
  const ACCELTABLERES* accelTables;
  ULONG accelTableCount;
  const DLGTEMPLATE* dialogs;
  ULONG dialogCount;
  const PICTURERES* pictures;
  ULONG pictureCount;
  const HELPTABLERES* helpTables;
  ULONG helpTableCount;
  const HELPSUBTABLERES* helpSubTables;
  ULONG helpSubTableCount;
};

// Makes `resources` (which must last for the rest of the run) the tables of
// module 0; null leaves the module without resources.
void PmSetModuleResources(const MODULERESOURCES* resources);

// The tables of module 0: those handed over, or a record of empty tables.
const MODULERESOURCES& PmModuleResources();
