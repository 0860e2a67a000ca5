#pragma once
// A folder the game cannot write, for any user. Taking the write permission away is enough for an
// ordinary user; root writes anyway, so for root the folder is mounted read-only over itself in a mount
// namespace of this test process's own (the system's mounts are not touched), which refuses root too, with
// "Read-only file system".
#include <filesystem>
#include <string>

#ifdef _WIN32
// Windows refuses writes by the folder's access list, and Wine, which runs these tests, keeps none. But Wine
// starts Linux programs too: run as root in a mount namespace of its own (scripts/windows/checks.sh sets
// GLIMMO_WINE_MOUNTS then), the folder is mounted read-only over itself, which Wine's file calls meet as
// Windows would meet a folder it may not write (tests/read_only_wine.cpp). Elsewhere the tests that need
// one are skipped, saying why.
class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(const std::filesystem::path& dir);
  ~TReadOnlyFolder() { Release(); }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  // Empty when the folder is read-only; otherwise why it could not be made so.
  const std::string& Why() const { return why_; }
  // The folder is writable again (the mount goes).
  void Release();

 private:
  std::string unix_, why_;
  bool mounted_ = false;
};
#else
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(const std::filesystem::path& dir) : dir_(dir) {
    namespace fs = std::filesystem;
    if (::geteuid() != 0) {
      fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      chmodded_ = true;
      if (::access(dir_.c_str(), W_OK) == 0) why_ = "taking the write permission away did not stop this user";
      return;
    }
    // The namespace's mounts start as copies of the system's; made private, nothing done here leaves it.
    if (::unshare(CLONE_NEWNS) != 0) {
      why_ = std::string("no mount namespace of its own (unshare: ") + std::strerror(errno) + ")";
      return;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = std::string("no bind mount (") + std::strerror(errno) + ")";
      return;
    }
    mounted_ = true;
    if (::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      why_ = std::string("no read-only remount (") + std::strerror(errno) + ")";
  }
  ~TReadOnlyFolder() { Release(); }
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  // Empty when the folder is read-only; otherwise why it could not be made so.
  const std::string& Why() const { return why_; }

  // The folder is writable again (as it was, for root: the mount goes).
  void Release() {
    namespace fs = std::filesystem;
    if (chmodded_) fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    chmodded_ = mounted_ = false;
  }

 private:
  std::filesystem::path dir_;
  bool chmodded_ = false, mounted_ = false;
  std::string why_;
};
#endif
