#include "platform/files.h"

#include "platform/file_errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {
TSyncCall& SyncCall() {
  static TSyncCall call = [](int fd) { return ::fsync(fd); };
  return call;
}

using namespace file_errors;

std::runtime_error TempError(const std::string& path, const std::string& tmp, int err) {
  return file_errors::TempError(path, tmp, std::strerror(err));
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

TSyncCall SetSyncCall(TSyncCall call) { return std::exchange(SyncCall(), std::move(call)); }

std::string ReadCheckedFile(const std::string& path, uint64_t maxBytes) {
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer for ever. On a regular
  // file the flag changes nothing.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0) {
    int err = errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw OpenError(path, KindOf(st.st_mode));
    throw OpenError(path, std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw OpenError(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw OpenError(path, KindOf(st.st_mode));
  if (uint64_t(st.st_size) > maxBytes) throw ReadError(path, TooLarge(uint64_t(st.st_size), maxBytes));
  // One read of the known size straight into place (word lists are read on every submission); the byte to
  // spare shows a file that grew since, which is read on only up to the bound.
  std::string data(size_t(st.st_size) + 1, '\0');
  size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      if (used > maxBytes) throw ReadError(path, TooLarge(used, maxBytes));
      data.resize(std::min<uint64_t>(2 * data.size() + 4096, maxBytes + 1));
    }
    ssize_t n = ::read(fd.Get(), data.data() + used, data.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ReadError(path, std::strerror(errno));
    }
    used += size_t(n);
  }
  if (used > maxBytes) throw ReadError(path, TooLarge(used, maxBytes));
  data.resize(used);
  return data;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  // A record that is a link is written where the link leads, so the link stays a link.
  std::string target = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link.string() : (std::filesystem::path(target).parent_path() / link).string();
  }
  // The rename would replace a file its owner made read-only; the folder's permission is not the file's.
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) throw WriteError(path, KindOf(old.st_mode));
    if (::access(target.c_str(), W_OK) != 0) throw WriteError(path, std::strerror(errno));
    // The owner (root) may write a file without write permission; the game does not.
    if ((old.st_mode & 0222) == 0) throw WriteError(path, std::strerror(EACCES));
  }

  // The temporary file is always new: O_EXCL never opens what lies there and O_NOFOLLOW never follows a
  // link planted in its place. What lies there is a leftover of a crash or a trap; either way it goes
  // (unlink removes a link, not where it leads).
  std::string tmp = target + ".tmp";
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int raw = ::open(tmp.c_str(), flags, 0644);
  if (raw < 0 && errno == EEXIST && (::unlink(tmp.c_str()) == 0 || errno == ENOENT))
    raw = ::open(tmp.c_str(), flags, 0644);
  if (raw < 0) throw TempError(path, tmp, errno);
  TFd fd(raw);
  auto fail = [&](int err) {
    ::close(fd.Release());
    ::unlink(tmp.c_str());
    return TempError(path, tmp, err);
  };
  if (exists && ::fchmod(fd.Get(), old.st_mode & 07777) != 0) throw fail(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    done += size_t(n);
  }
  if (SyncCall()(fd.Get()) != 0) throw fail(errno);
  if (::close(fd.Release()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw TempError(path, tmp, err);
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw WriteError(path, std::strerror(err));
  }
  // The rename itself reaches the disk only with its folder.
  std::string folder = std::filesystem::path(target).parent_path().string();
  TFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) SyncCall()(dir.Get());
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
