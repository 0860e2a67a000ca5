#include "platform/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

TTextReader::TTextReader(const std::string& path) : path_(path) {
  auto folder = [&] { return std::runtime_error(path + ": cannot be opened (it is a folder)"); };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw folder();
    throw std::runtime_error(path + ": cannot be opened (" + std::strerror(err) + ")");
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw folder();
  }
  // One read of the known size straight into place: word lists of a hundred thousand lines are read on
  // every submission. The byte to spare lets the read that finds the end go without growing the buffer.
  data_.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? size_t(st.st_size) + 1 : 4096);
  size_t used = 0;
  for (;;) {
    if (used == data_.size()) data_.resize(2 * data_.size());
    ssize_t n = ::read(fd, data_.data() + used, data_.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw std::runtime_error(path + ": cannot be read (" + std::strerror(err) + ")");
    }
    used += size_t(n);
  }
  ::close(fd);
  data_.resize(used);
}

std::string_view TTextReader::ReadLineView() {
  if (pos_ >= data_.size()) return {};
  size_t nl = data_.find('\n', pos_);
  size_t end = nl == std::string::npos ? data_.size() : nl;
  std::string_view line(data_.data() + pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = nl == std::string::npos ? data_.size() : nl + 1;
  return line;
}

std::vector<std::string> ReadLines(const std::string& path) {
  TTextReader r(path);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

namespace {
std::runtime_error WriteError(const std::string& path, const std::string& reason) {
  return std::runtime_error(path + ": cannot be written (" + reason + ")");
}
std::runtime_error TempError(const std::string& path, const std::string& tmp, int err) {
  return WriteError(path, "its temporary file " + tmp + ": " + std::strerror(err));
}
}  // namespace

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string body;
  for (auto& l : lines) body += l + "\r\n";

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
  if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
    throw WriteError(path, S_ISDIR(old.st_mode) ? "it is a folder" : std::strerror(EACCES));

  std::string tmp = target + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw TempError(path, tmp, errno);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return TempError(path, tmp, err);
  };
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) throw fail(errno);
  size_t done = 0;
  while (done < body.size()) {
    ssize_t n = ::write(fd, body.data() + done, body.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw fail(errno);
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0) throw fail(errno);
  if (::close(fd) != 0) {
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
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}
