// Internal to the stand-in platform: a Qt output device over a file
// replacement (dos_replace.h) that its caller began, so that Qt's writers
// (images, PDF, SVG) write into the new file, which the caller puts in
// place only once all of it has been written, or abandons.
#pragma once

#include <QIODevice>

#include "platform/dos/dos_replace.h"

class ReplacementDevice : public QIODevice {
 public:
  // Opens the device for writing into the replacement's new file.
  explicit ReplacementDevice(FileReplacement* replacement);

  bool isSequential() const override { return true; }

  // Closes the device and writes everything into the new file; false when
  // any write failed.
  bool Finish();
  // The errno value of the first failure, 0 while there is none.
  int Error() const { return error; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  FileReplacement* replacement;
  int error = 0;
};
