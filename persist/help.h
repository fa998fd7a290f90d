// Online help of the program: the help instance over "zeko.hlp", the help
// commands and the tutorial notice.
#pragma once

#include "platform/os2def.h"

// The help window's title (IDS_HELP_TITLE) and the library's name
// (IDS_HELP_LIBRARY).
extern char helpWindowTitle[20];
extern char helpLibraryName[20];

// Creates the help instance and associates it with the main frame; reports
// its own failures (MSG_STRING_FAILED for a missing string,
// MSG_HELP_MANAGER_FAILED with the alarm for a help manager that cannot be
// set up) and leaves help unavailable then.
void InitHelp();

// Sends a help manager message (HM_DISPLAY_HELP, HM_EXT_HELP, HM_KEYS_HELP,
// HM_HELP_INDEX) to the help instance while help is available; an error in
// the reply shows MSG_PANEL_FAILED.
void RequestHelp(ULONG helpMessage);

// The notice that there is no tutorial (MSG_NO_TUTORIAL, caption "Tutorial").
void ShowTutorialNotice();

// Destroys the help instance if there is one.
void DestroyHelp();
