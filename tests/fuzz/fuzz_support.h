// Shared by the fuzz targets: a scratch folder for the files a target
// writes, and the sanitizers' settings of every target.
#pragma once

#include <string>

// A folder for this process's files, made on first use inside
// $ZEKO_FUZZ_SCRATCH, else on a memory file system where there is one, so
// that saving costs no disk flushes.
const std::string& FuzzFolder();

// Ends the run with a message when an expectation does not hold, so that
// libFuzzer keeps the input that broke it.
void FuzzCheck(bool holds, const char* what);
