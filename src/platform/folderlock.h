#pragma once
// A lock on a folder, held while the object lives: flock on the folder itself, so it works on a read-only
// folder and ends with the process however it ends. On Windows, LockFileEx on a hidden glimmo.lock in the
// folder.
#include <string>

class TFolderLock {
 public:
  enum TResult { Locked, Missing, Taken };
  TFolderLock() = default;
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  ~TFolderLock();
  // Missing when the folder does not exist (or cannot be opened), Taken when another holder has it.
  TResult Acquire(const std::string& folder);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // the lock file's HANDLE
#else
  int fd_ = -1;
#endif
};
