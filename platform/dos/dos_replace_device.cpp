// The Qt output device that writes through a file replacement.
#include "platform/dos/internal/dos_replace_device.h"

ReplacementDevice::ReplacementDevice(FileReplacement* replacement) : replacement(replacement) {
  open(QIODevice::WriteOnly);
}

qint64 ReplacementDevice::writeData(const char* data, qint64 length) {
  if (error) return -1;
  if (!WriteFileReplacement(replacement, data, static_cast<size_t>(length))) {
    error = replacement->error;
    return -1;
  }
  return length;
}

bool ReplacementDevice::Finish() {
  close();
  if (!error && !FlushFileReplacement(replacement)) error = replacement->error;
  return !error;
}
