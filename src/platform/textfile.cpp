/*
 * Splits a file held whole in memory into lines by moving one position through it, and joins lines
 * into one body before writing. ReadLines is the reader run until Eof, so an empty file gives no
 * lines.
 */
#include "platform/textfile.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

TTextReader::TTextReader(const std::string& path, uint64_t maxBytes)
    : path_(path), data_(ReadCheckedFile(path, maxBytes)) {
  // A byte-order mark some editors put in front of UTF-8 text is not part of the first line.
  if (data_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

std::string_view TTextReader::ReadLineView() {
  if (pos_ >= data_.size()) return {};
  size_t nl = data_.find('\n', pos_);
  size_t end = nl == std::string::npos ? data_.size() : nl;
  std::string_view line(data_.data() + pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Without a final line feed the position lands on the size, which ends Eof's loop; for "A\r\nB"
  // it goes 0, 3, 4.
  pos_ = nl == std::string::npos ? data_.size() : nl + 1;
  return line;
}

std::vector<std::string> ReadLines(const std::string& path, uint64_t maxBytes) {
  TTextReader r(path, maxBytes);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string body;
  for (auto& l : lines) body += l + "\r\n";
  WriteFileAtomic(path, body);
}

bool FileExists(const std::string& path) {
  // With an error code passed in, a failed lookup gives false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}
