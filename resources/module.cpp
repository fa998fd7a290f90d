// The program's resource tables gathered for the platform.
#include "resources/resources.h"

const MODULERESOURCES programResources = {
    programStrings,     programStringCount,     programMessages,      programMessageCount,
    programMenus,       programMenuCount,       programAccelTables,   programAccelTableCount,
    programDialogs,     programDialogCount,     programPictures,      programPictureCount,
    programHelpTables,  programHelpTableCount,  programHelpSubTables, programHelpSubTableCount,
};
