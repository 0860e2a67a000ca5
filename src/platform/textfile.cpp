#include "platform/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TTextReader::TTextReader(const std::string& path) : path_(path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw std::runtime_error(path + ": cannot be opened (it is a folder)");
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error(path + ": cannot be opened (" + std::strerror(errno) + ")");
  // One sized read: word lists of a hundred thousand lines are read on every submission.
  std::streamoff size = in.tellg();
  if (size < 0) throw std::runtime_error(path + ": cannot be read");
  data_.resize(size_t(size));
  in.seekg(0);
  if (size > 0 && !in.read(data_.data(), size)) throw std::runtime_error(path + ": cannot be read");
}

std::string TTextReader::ReadLine() {
  if (pos_ >= data_.size()) return {};
  size_t nl = data_.find('\n', pos_);
  size_t end = nl == std::string::npos ? data_.size() : nl;
  std::string line = data_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos_ = nl == std::string::npos ? data_.size() : nl + 1;
  return line;
}

std::vector<std::string> ReadLines(const std::string& path) {
  TTextReader r(path);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string body;
  for (auto& l : lines) body += l + "\r\n";
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error(path + ": cannot be written (" + std::strerror(errno) + ")");
  size_t done = 0;
  while (done < body.size()) {
    ssize_t n = ::write(fd, body.data() + done, body.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      throw std::runtime_error(path + ": cannot be written (" + std::strerror(err) + ")");
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw std::runtime_error(path + ": cannot be written (" + std::strerror(err) + ")");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw std::runtime_error(path + ": cannot be written (" + std::strerror(err) + ")");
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

int ParseDecimal(const std::string& text, const std::string& path, int line) {
  std::string where = path + ", line " + std::to_string(line);
  size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  if (i >= text.size()) throw std::runtime_error(where + ": \"" + text + "\" is not a decimal number");
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw std::runtime_error(where + ": \"" + text + "\" is not a decimal number");
    v = v * 10 + (text[i] - '0');
    if (v > INT_MAX + 1LL) throw std::runtime_error(where + ": \"" + text + "\" is too large a number");
  }
  if (neg) v = -v;
  if (v > INT_MAX || v < INT_MIN) throw std::runtime_error(where + ": \"" + text + "\" is too large a number");
  return int(v);
}
