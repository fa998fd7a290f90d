// Internal to the stand-in platform: whether the run is headless, which the
// application object reads when it is made.
#pragma once

// True once PmUseHeadlessPlatform has been called.
bool PmHeadless();
