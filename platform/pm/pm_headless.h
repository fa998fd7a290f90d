// Running without a display: the program's command-line mode draws, exports
// and prints with no window, so it needs no X server.
#pragma once

// Makes the application object, once it is made, run on Qt's offscreen
// platform, whatever the environment names; no display is opened. Takes
// effect only when called before the first platform service is used.
// Programs this process starts are not affected.
void PmUseHeadlessPlatform();
