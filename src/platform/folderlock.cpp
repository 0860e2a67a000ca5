/*
 * Holds an exclusive flock through a directory descriptor kept open in the object; closing it, in
 * the destructor or before another Acquire, gives the lock up.
 */
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

TFolderLock::~TFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

TFolderLock::TResult TFolderLock::Acquire(const std::string& folder) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return Missing;
  int rc;
  // A signal can interrupt flock, so EINTR is retried; any other failure returns Taken.
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) return Locked;
  ::close(fd_);
  fd_ = -1;
  return Taken;
}
