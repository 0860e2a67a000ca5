#pragma once
// A lock on a folder, held while the object lives: flock on the folder itself, so it works on a read-only
// folder and ends with the process however it ends. On Windows, LockFileEx on a hidden glimmo.lock in the
// folder.
#include <string>

class TFolderLock {
 public:
  enum TResult { Locked, Missing, Taken, Failed };
  TFolderLock() = default;
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  ~TFolderLock();
  // Missing when the folder does not exist (or cannot be opened), Taken when another holder has it, Failed
  // when the system could not lock it at all (a network file system without locks, say): Error() says why.
  // Windows takes any refusal of its lock for another holder.
  TResult Acquire(const std::string& folder);
  // The system's reason after Failed ("No locks available").
  const std::string& Error() const { return error_; }

#ifndef _WIN32
  // The lock call itself, replaceable so that tests can meet the errors no local file system gives.
  static int (*Flock)(int fd, int operation);
#endif

 private:
  std::string error_;
#ifdef _WIN32
  void* handle_ = nullptr;  // the lock file's HANDLE
#else
  int fd_ = -1;
#endif
};
