// The folder lock on Windows: a lock file in the folder, locked with LockFileEx. Windows drops the lock
// with the last handle, however the process ends.
#include "platform/folderlock.h"

#include "platform/windows_text.h"

TFolderLock::~TFolderLock() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

TFolderLock::TResult TFolderLock::Acquire(const std::string& folder) {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  error_.clear();
  const std::wstring wide = Widen(folder);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Missing;
  const std::wstring file = wide + L"\\glimmo.lock";
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr);
  // A folder the player may not write in: an existing lock file can still be locked for reading. Where
  // there is none, no copy of the game can write records there either, so there is nothing to guard.
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Locked;
  OVERLAPPED whole{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
    CloseHandle(h);
    return Taken;
  }
  handle_ = h;
  return Locked;
}
