// Word lists: the word count, the two-letter start list and the lookup of the built word.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "app/form.h"
#include "platform/textfile.h"

namespace {
// A word list of up to 150001 lines is read on every submission: it is taken in with one sized read and
// its lines are handed out in place, with the line semantics of TTextReader (a line ends at LF, one CR
// before it is dropped; the file has ended once nothing follows the last line read).
class TWordList {
 public:
  explicit TWordList(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error(path + ": cannot be opened (" + std::strerror(errno) + ")");
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw std::runtime_error(path + ": cannot be opened (it is a folder)");
      }
      data_.reserve(size_t(st.st_size));
    }
    char buf[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd);
        throw std::runtime_error(path + ": cannot be read (" + std::strerror(err) + ")");
      }
      data_.append(buf, size_t(n));
    }
    ::close(fd);
  }
  std::string_view ReadLine() {
    if (pos_ >= data_.size()) return {};
    size_t nl = data_.find('\n', pos_);
    size_t end = nl == std::string::npos ? data_.size() : nl;
    std::string_view line(data_.data() + pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = nl == std::string::npos ? data_.size() : nl + 1;
    return line;
  }
  bool Eof() const { return pos_ >= data_.size(); }

 private:
  std::string data_;
  size_t pos_ = 0;
};
}  // namespace

int TForm1::CountWords() {
  int counter = 0;
  for (int n = 3; n <= 7; ++n) {
    TWordList in("data/" + Language + "/" + std::to_string(n) + ".dic");
    // The last line is never counted, so a list that ends with an empty line counts exactly.
    do {
      in.ReadLine();
      if (!in.Eof()) ++counter;
    } while (!in.Eof());
  }
  WordCount = counter;
  return counter;
}

void TForm1::LoadLengthWords(int length) {
  TWordList in("data/" + Language + "/" + std::to_string(length) + ".dic");
  // At least one entry, even from an empty file; an entry holds a line's first seven characters.
  LengthWords.clear();
  do LengthWords.emplace_back(in.ReadLine().substr(0, 7));
  while (!in.Eof());
}

void TForm1::LoadPairStarts() {
  TTextReader in("data/" + Language + "/valid.dic");
  size_t index = 0;
  do {
    std::string line = in.ReadLine();
    if (index < PairStarts.size()) PairStarts[index] = line.substr(0, 2);
    PumpEvents();
    ++index;
  } while (!in.Eof() && index < PairStarts.size());
}

void TForm1::LookUpWord() {
  Busy = true;
  struct ClearBusy {
    bool& busy;
    ~ClearBusy() { busy = false; }
  } clearBusy{Busy};

  {
    TWordList in("data/" + Language + "/" + std::to_string(WordLength) + ".dic");
    do {
      if (in.ReadLine() == CurrentWord) WordFound = true;
    } while (!in.Eof() && !WordFound);
  }
  if (!WordFound) {
    ShowBanner("   UNKNOWN WORD");
    Timer2->Restart();
    PlayEffect("wavs/unknown.wav", false);
  }
  auto refuseIfFound = [&](const TListBox* list) {
    for (size_t i = 0; i < list->Items().size(); ++i) {
      if (list->Items()[i] != CurrentWord) continue;
      ShowBanner("   ALREADY USED");
      Timer2->Restart();
      WordFound = false;
      PlayEffect("wavs/invalid.wav", false);
    }
  };
  refuseIfFound(ListBox1);
  refuseIfFound(ListBox2);
}
