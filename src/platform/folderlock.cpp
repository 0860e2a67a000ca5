/*
 * Takes an exclusive flock on the folder's own descriptor without waiting; keeping that descriptor
 * open is what holds the lock.
 */
#include "platform/folderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int (*TFolderLock::Flock)(int, int) = ::flock;

TFolderLock::~TFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

TFolderLock::TResult TFolderLock::Acquire(const std::string& folder) {
  if (fd_ >= 0) ::close(fd_);
  error_.clear();
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return Missing;
  int rc;
  do rc = Flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) return Locked;
  const int err = errno;
  ::close(fd_);
  // Back to -1, so that neither the destructor nor a later Acquire closes the same number twice.
  fd_ = -1;
  if (err == EWOULDBLOCK) return Taken;
  error_ = std::strerror(err);
  return Failed;
}
