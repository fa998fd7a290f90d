// Online help of the program: the help instance over "zeko.hlp", the help
// commands and the tutorial notice.
#pragma once

#include "platform/os2def.h"

// The help window's title (string 6) and the library's name (string 5).
extern char helpWindowTitle[20];
extern char helpLibraryName[20];

// Creates the help instance and associates it with the main frame; reports
// its own failures (message 4 for a missing string, message 3 with the alarm
// for a help manager that cannot be set up) and leaves help unavailable then.
void InitHelp();

// Sends a help manager message (HM_DISPLAY_HELP, HM_EXT_HELP, HM_KEYS_HELP,
// HM_HELP_INDEX) to the help instance while help is available; an error in
// the reply shows message 5.
void RequestHelp(ULONG helpMessage);

// The notice that there is no tutorial (message 6, caption "Tutorial").
void ShowTutorialNotice();

// Destroys the help instance if there is one.
void DestroyHelp();
