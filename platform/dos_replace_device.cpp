// The Qt output device that writes through a file replacement.
#include "platform/dos_replace_device.h"

#include <cerrno>

ReplacementDevice::ReplacementDevice(const char* fileName) {
  errno = 0;
  begun = fileName && BeginFileReplacement(&replacement, fileName);
  if (!begun) {
    error = errno ? errno : EINVAL;
    return;
  }
  open(QIODevice::WriteOnly);
}

ReplacementDevice::~ReplacementDevice() {
  if (begun) AbandonFileReplacement(&replacement);
}

qint64 ReplacementDevice::writeData(const char* data, qint64 length) {
  if (!begun || error) return -1;
  errno = 0;
  if (!WriteFileReplacement(&replacement, data, static_cast<size_t>(length))) {
    error = errno ? errno : EIO;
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
  errno = 0;
  if (!CommitFileReplacement(&replacement)) {
    error = errno ? errno : EIO;
    return false;
  }
  return true;
}
