// Internal to the stand-in platform: a Qt output device over a file
// replacement (dos_replace.h), so that Qt's writers (images, PDF, SVG) put a
// file in place only once all of it has been written, and leave any old file
// as it was on every failure.
#pragma once

#include <QIODevice>

#include "platform/dos/dos_replace.h"

class ReplacementDevice : public QIODevice {
 public:
  // Begins replacing fileName and opens the device for writing; when that
  // fails the device stays closed and Error() tells why.
  explicit ReplacementDevice(const char* fileName);
  // Removes the new file unless Commit put it in place.
  ~ReplacementDevice() override;

  bool isSequential() const override { return true; }

  // Puts everything written in place of the file; false, with the old file
  // untouched, when any write or the commit failed.
  bool Commit();
  // The errno value of the first failure, 0 while there is none.
  int Error() const { return error; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  FileReplacement replacement;
  bool begun = false;
  int error = 0;
};
