// The spooler's view of CUPS, shared by the profile and the printer driver:
// the default destination, and the escaping that lets CUPS names stand in
// the ";"- and ","-separated fields of a printer entry.
#pragma once

#include <string>

// The printer driver of the stand-in that prints on CUPS queues; printer
// entries made from CUPS name it.
inline constexpr char cupsDriverName[] = "CUPS";

// What the profile needs to know of the CUPS default destination.
struct CupsDestinationInfo {
  std::string name;          // the queue name
  std::string deviceUri;     // its device URI (or its printer URI for a remote queue)
  std::string makeAndModel;  // its make and model; may be empty
};

// Asks the CUPS scheduler for the destination of that name, or for the
// default destination when name is null. False when there is none or no
// scheduler answers; connecting and each reply are bounded to a few seconds,
// so a missing or hung scheduler never hangs the program.
bool QueryCupsDestination(const char* name, CupsDestinationInfo& info);

// The printer entry of a destination: "<device URI>;CUPS.<make and model>;<queue>;",
// each field escaped.
std::string SpoolerPrinterEntry(const CupsDestinationInfo& dest);

// Escapes "%", ";" and "," as %25, %3B and %2C, and back again.
std::string EscapeEntryField(const std::string& text);
std::string UnescapeEntryField(const std::string& text);
