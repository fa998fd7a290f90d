// The program's resources: its tables, and the one record that hands them
// all to the platform at start-up (PmSetModuleResources).
#pragma once

#include "platform/help/win_help.h"
#include "platform/win/win_accel.h"
#include "platform/win/win_dlgtemplate.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_picture.h"
#include "platform/win/win_resource.h"

extern const RESTEXT programStrings[];
extern const ULONG programStringCount;
extern const RESTEXT programMessages[];
extern const ULONG programMessageCount;
extern const MENURES programMenus[];
extern const ULONG programMenuCount;
extern const ACCELTABLERES programAccelTables[];
extern const ULONG programAccelTableCount;
extern const DLGTEMPLATE programDialogs[];
extern const ULONG programDialogCount;
// One entry per version of a picture.
extern const PICTURERES programPictures[];
extern const ULONG programPictureCount;
extern const HELPTABLERES programHelpTables[];
extern const ULONG programHelpTableCount;
extern const HELPSUBTABLERES programHelpSubTables[];
extern const ULONG programHelpSubTableCount;

// Every table above, for the platform's module 0.
extern const MODULERESOURCES programResources;
