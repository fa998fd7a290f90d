// The resource tables of the program's module, as handed over at start-up.
#include "platform/win/win_resource.h"

namespace {

const MODULERESOURCES noResources{};
const MODULERESOURCES* moduleResources = &noResources;

}  // namespace

void PmSetModuleResources(const MODULERESOURCES* resources) {
  moduleResources = resources ? resources : &noResources;
}

const MODULERESOURCES& PmModuleResources() { return *moduleResources; }
