// Start-up, the message loop and the end of the program, as three steps so
// that tests can drive the running program between them.
#pragma once

// Takes the command line, sets up the window services, creates and places
// the main window and sets up help. Returns 1 when the main window exists,
// 0 when the program cannot run: the reason is told on standard error in
// one line, and everything set up so far is released.
int StartZeko(int argc, char** argv);

// Runs the message loop until the quit message.
void RunMessageLoop();

// Removes help, the main window and the queue and ends the window services;
// returns the program's exit status: 0 when the window services ended
// cleanly, 1 when they did not (to every shell, 0 is success).
int EndZeko();
