// Decimal numbers in text: the one number grammar that data lines and the
// dialogs' entry fields share, and the two-number scan of data lines.
#pragma once

#include <cstddef>

// The decimal number that starts exactly at `text` (no white space is
// skipped): an optional sign, digits with an optional decimal point (at
// least one digit in all), an optional exponent ("e" or "E", an optional
// sign, digits). Returns the length of the number, 0 when none starts there.
// `*consumed` (when given) is set past everything a scan of "%f" takes: the
// number, and also an "e" with its sign that no digit follows, which is read
// but adds nothing to the value ("1.5e" reads 1.5). Hexadecimal forms,
// "inf" and "nan" are no numbers: "0x10" reads as the number 0 followed by
// other text.
size_t DecimalNumberLength(const char* text, const char** consumed);

// Reads the two numbers of a data line as "%f %f" does in the C locale,
// with numbers of the grammar above only. Stores what it converts into
// `first` and `second`, leaves a value it cannot read as it was, and returns
// how many values were converted (0 to 2). Each value is the float nearest
// to the decimal number, bit for bit the library's conversion of it; a
// number beyond the float range gives an infinity. The line ends at its
// first zero byte; `readable` says how many bytes from `line` on may be
// read (the line, its zero byte and any bytes behind it that the caller
// owns), and the scan reads nothing beyond them. `*end` (when given) is
// set past the last number converted (to `line` when none was).
int ScanTwoNumbers(const char* line, size_t readable, float* first, float* second, const char** end = nullptr);
