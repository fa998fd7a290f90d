// Reads the two numbers of a data line with the meaning of sscanf's
// "%f %f" in the C locale, whatever locale the process has set.
#pragma once

// Stores what the scan converts into `first` and `second` and leaves a value
// it cannot read as it was; returns how many values were converted (0 to 2).
// Plain decimal numbers take a fast path that gives the same float values,
// bit for bit, as the library's conversion; everything else (hexadecimal,
// infinities, NaNs, long or unusual numbers) goes to the library itself.
int ScanTwoNumbers(const char* line, float* first, float* second);
