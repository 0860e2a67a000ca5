#include "platform/textfile.h"

#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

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
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string QuoteLine(const std::string& text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  out += '"';
  if (text.size() > kShown) out += " (cut; the line is " + std::to_string(text.size()) + " bytes long)";
  return out;
}

int ParseDecimal(const std::string& text, int line) {
  std::string where = "line " + std::to_string(line);
  size_t i = 0;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  if (i >= text.size()) throw std::runtime_error(where + ": " + QuoteLine(text) + " is not a decimal number");
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      throw std::runtime_error(where + ": " + QuoteLine(text) + " is not a decimal number");
    v = v * 10 + (text[i] - '0');
    if (v > INT_MAX + 1LL) throw std::runtime_error(where + ": " + QuoteLine(text) + " is too large a number");
  }
  if (neg) v = -v;
  if (v > INT_MAX || v < INT_MIN) throw std::runtime_error(where + ": " + QuoteLine(text) + " is too large a number");
  return int(v);
}

int ParseDecimal(const std::string& text, const std::string& path, int line) {
  try {
    return ParseDecimal(text, line);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ", " + e.what());
  }
}
