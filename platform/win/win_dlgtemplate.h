// Dialog templates: the data form in which the program's resources describe
// a dialog and its items (classes, styles, texts, places in dialog units with
// the origin at the lower left), and the conversion of dialog units to pels.
#pragma once

#include "platform/os2def.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"

// Window styles a template item can carry besides WS_VISIBLE.
#define WS_GROUP 0x00010000L
#define WS_TABSTOP 0x00020000L

// The dialog border of a dialog frame (FCF_TITLEBAR gives its title bar).
#define FCF_DLGBORDER 0x00000200L

// Button styles (the low byte is the kind of button).
#define BS_PUSHBUTTON 0UL
#define BS_CHECKBOX 1UL
#define BS_AUTOCHECKBOX 2UL
#define BS_RADIOBUTTON 3UL
#define BS_AUTORADIOBUTTON 4UL
#define BS_PRIMARYSTYLES 0x000FUL
#define BS_HELP 0x0100UL
#define BS_DEFAULT 0x0400UL

// Static styles (the low byte is the kind of static) and text alignment.
#define SS_TEXT 0x0001UL
#define SS_BITMAP 0x0004UL
#define SS_GROUPBOX 0x0005UL
#define SS_PRIMARYSTYLES 0x001FUL
#define DT_LEFT 0x0000UL
#define DT_CENTER 0x0100UL
#define DT_VCENTER 0x0200UL

// Entry field styles.
#define ES_LEFT 0x0000UL
#define ES_AUTOSCROLL 0x0004UL
#define ES_MARGIN 0x0008UL

// The id a template gives items that are never addressed.
#define DID_NONE 0xFFFF

// The class of a template item.
enum DLGITEMCLASS : USHORT {
  DLGC_STATIC = 1,      // texts, group boxes, pictures (SS_ styles)
  DLGC_BUTTON = 2,      // push buttons, check boxes, radio buttons (BS_ styles)
  DLGC_ENTRYFIELD = 3,  // one-line text entry (ES_ styles)
};

// One item of a dialog, in template order (also the tab order).
struct DLGTITEM {
  DLGITEMCLASS itemClass;
  ULONG style;
  USHORT id;
  const char* text;  // "~" marks the mnemonic; for SS_BITMAP the bitmap id as "#n"
  SHORT x, y, cx, cy;  // dialog units, origin at the dialog's lower left corner
  const char* fontNameSize;  // font presentation parameter ("14.Helvetica Bold"), or null
};

// A dialog: its frame and its items.
struct DLGTEMPLATE {
  USHORT id;
  ULONG frameFlags;
  ULONG style;
  USHORT codePage;
  const char* title;
  SHORT x, y, cx, cy;  // dialog units, relative to the owner's lower left corner
  const DLGTITEM* items;
  ULONG itemCount;
};


// The template with resource id `id` of the module `hmod` (only the program's
// own module 0 holds templates); null when there is none.
const DLGTEMPLATE* FindDialogTemplate(HMODULE hmod, ULONG id);

// Dialog units to pels: a horizontal unit is a quarter of the dialog font's
// average character width, a vertical unit an eighth of its character height.
struct DLGUNITS {
  LONG cxChar;
  LONG cyChar;
};
LONG DialogUnitsToPelsX(const DLGUNITS* units, LONG x);
LONG DialogUnitsToPelsY(const DLGUNITS* units, LONG y);
