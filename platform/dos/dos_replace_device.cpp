// The Qt output device that writes through a file replacement.
#include "platform/dos/internal/dos_replace_device.h"

#include <cerrno>

ReplacementDevice::ReplacementDevice(const char* fileName) {
  begun = fileName && BeginFileReplacement(&replacement, fileName);
  if (!begun) {
    error = fileName ? replacement.error : EINVAL;
    return;
  }
  open(QIODevice::WriteOnly);
}

ReplacementDevice::~ReplacementDevice() {
  if (begun) AbandonFileReplacement(&replacement);
}

qint64 ReplacementDevice::writeData(const char* data, qint64 length) {
  if (!begun || error) return -1;
  if (!WriteFileReplacement(&replacement, data, static_cast<size_t>(length))) {
    error = replacement.error;
    return -1;
  }
  return length;
}

bool ReplacementDevice::Commit() {
  if (!begun) return false;
  begun = false;
  close();
  if (error) {
    AbandonFileReplacement(&replacement);
    return false;
  }
  if (!CommitFileReplacement(&replacement)) {
    error = replacement.error;
    return false;
  }
  return true;
}
