#pragma once
// Text files with the classic line semantics every reader of the game relies on: read a line, then ask
// whether the file has ended. Lines end in CR LF, LF or CR alone (NextLine, rules/lines.h). Errors name the
// file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "rules/lines.h"  // the parsing helpers every reader of these files uses

class TTextReader {
 public:
  // Reads the whole file at once through ReadCheckedFile (platform/files.h), at most maxBytes of it; throws
  // std::runtime_error "<path>: cannot be opened (reason)" or "<path>: cannot be read (reason)" when it
  // cannot. A UTF-8 byte-order mark at the start is dropped.
  TTextReader(const std::string& path, uint64_t maxBytes);
  // The next line without its ending; at the end of the file an empty text.
  std::string ReadLine() { return std::string(ReadLineView()); }
  // The same line in place, without a copy, for the word lists read on every submission: it stays valid
  // as long as the reader lives.
  std::string_view ReadLineView();
  // True once nothing is left after the last line read. A file that ends with a line ending has no
  // further empty line: "A\r\nB\r\n" reads A, then B, and then has ended.
  bool Eof() const { return pos_ >= data_.size(); }
  const std::string& Path() const { return path_; }
  // The whole text as read, the byte-order mark included.
  std::string_view Text() const { return data_; }

 private:
  std::string path_;
  std::string data_;
  size_t pos_ = 0;
};

// The whole file as lines (the same semantics as reading with TTextReader until Eof).
std::vector<std::string> ReadLines(const std::string& path, uint64_t maxBytes);

// Writes the lines, each ended by CR LF, with WriteFileAtomic (platform/files.h): the file is wholly old or
// wholly new whatever happens. A file that already holds exactly these bytes is not written at all. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
