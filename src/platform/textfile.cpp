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

std::string_view TTextReader::ReadLineView() { return NextLine(data_, pos_); }

std::vector<std::string> ReadLines(const std::string& path, uint64_t maxBytes) {
  TTextReader r(path, maxBytes);
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string body;
  for (auto& l : lines) body += l + "\r\n";
  // A record that already holds these bytes is left alone: a save where nothing changed needs no write, so
  // a read-only record or folder that keeps its content is no error. Anything that cannot be read as a
  // file of at most this size differs, and is written (or refused) as before.
  try {
    if (ReadCheckedFile(path, body.size()) == body) return;
  } catch (const std::exception&) {}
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
