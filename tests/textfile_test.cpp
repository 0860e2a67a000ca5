// The one line reader every file of the game is read with: where a line ends, when the file has ended,
// and what a view of a line is worth.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/textfile.h"
#include "rules/formats.h"

namespace {

namespace fs = std::filesystem;

class TextReader : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("glimmo_textfile_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Put(const std::string& bytes) {
    fs::path p = dir / "file.txt";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    return p.string();
  }
  fs::path dir;
};

struct LinesCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // as read one by one until the file has ended
};

TEST_F(TextReader, LineEndsAndTheEndOfTheFile) {
  const LinesCase cases[] = {
      {"empty file", "", {}},
      {"CR LF", "ACT\r\nCAT\r\n", {"ACT", "CAT"}},
      {"LF alone", "ACT\nCAT\n", {"ACT", "CAT"}},
      {"mixed", "ACT\nCAT\r\nDOG", {"ACT", "CAT", "DOG"}},
      {"no end after the last line", "ACT\r\nCAT", {"ACT", "CAT"}},
      {"a CR at the very end is an ending", "CAT\r", {"CAT"}},
      {"one empty line", "\r\n", {""}},
      {"an empty last line", "ACT\r\n\r\n", {"ACT", ""}},
      {"empty lines between", "\n\nA\n", {"", "", "A"}},
      // Only the CR right before the LF belongs to the ending.
      {"CR CR LF", "CAT\r\r\n", {"CAT\r"}},
      {"a CR inside a line", "C\rAT\n", {"C\rAT"}},
      {"a zero byte inside a line", std::string("C\0T\n", 4), {std::string("C\0T", 3)}},
      {"a long line", std::string(1 << 20, 'Q') + "\nA", {std::string(1 << 20, 'Q'), "A"}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Put(c.bytes);
    TTextReader copies(path), views(path);
    std::vector<std::string> read, viewed;
    while (!copies.Eof()) read.push_back(copies.ReadLine());
    while (!views.Eof()) viewed.emplace_back(views.ReadLineView());
    EXPECT_EQ(read, c.lines);
    EXPECT_EQ(viewed, c.lines);
    EXPECT_EQ(ReadLines(path), c.lines);
    // Reading on past the end gives empty lines and the file stays ended.
    EXPECT_EQ(copies.ReadLine(), "");
    EXPECT_EQ(views.ReadLineView(), "");
    EXPECT_TRUE(copies.Eof());
  }
}

TEST_F(TextReader, ViewsStayValidWhileTheReaderLives) {
  // Longer than any short-string buffer, so that a view into a reused buffer would show.
  std::string first(100, 'A'), second(100, 'B');
  TTextReader in(Put(first + "\r\n" + second + "\r\n"));
  std::string_view a = in.ReadLineView();
  std::string_view b = in.ReadLineView();
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, second);
}

TEST_F(TextReader, AFileOfUnknownSizeIsReadWhole) {
  // A pipe tells no size beforehand: the reader must grow its buffer until the writer is done.
  const fs::path fifo = dir / "pipe.dic";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<std::string> lines;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) {
    lines.push_back("WORD" + std::to_string(i));
    bytes += lines.back() + "\r\n";
  }
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << bytes;
  });
  std::vector<std::string> read;
  {
    TTextReader in(fifo.string());
    while (!in.Eof()) read.push_back(in.ReadLine());
  }
  writer.join();
  EXPECT_EQ(read, lines);
}

TEST_F(TextReader, AFileThatCannotBeOpenedIsNamed) {
  const std::string missing = (dir / "none.dic").string();
  try {
    TTextReader in(missing);
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": cannot be opened (No such file or directory)");
  }
  const std::string folder = (dir / "folder.dic").string();
  fs::create_directory(folder);
  try {
    TTextReader in(folder);
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), folder + ": cannot be opened (it is a folder)");
  }
}

// The record formats get the same lines from a file whatever its line ends are.
TEST_F(TextReader, RecordsReadAlikeWithCrLfOrLfAndWithoutALastEnd) {
  const std::vector<std::string> settings = {"window", "french", "5", "6", "BOB", "yes", "yes"};
  for (const char* ending : {"\r\n", "\n"}) {
    std::string bytes;
    for (auto& l : settings) bytes += l + ending;
    for (bool lastEnd : {true, false}) {
      SCOPED_TRACE(std::string(ending[0] == '\r' ? "CR LF" : "LF") + (lastEnd ? "" : ", no last end"));
      if (!lastEnd) bytes.resize(bytes.size() - std::string(ending).size());
      TSettingsFile read = ReadSettingsLines(ReadLines(Put(bytes)));
      EXPECT_FALSE(read.FullScreen);
      EXPECT_EQ(read.Language, "french");
      ASSERT_TRUE(read.Place);
      EXPECT_EQ(read.Place->Left, 5);
      EXPECT_EQ(read.Place->Top, 6);
      EXPECT_EQ(read.Place->PlayerName, "BOB");
      EXPECT_EQ(read.AlphaBlend, "yes");
      EXPECT_EQ(read.CheckForUpdate, true);
    }
  }
  THiScoreTable table = ReadHiScoreLines(ReadLines(Put("ANNA\r\n5000\nBOB\r\n975")));
  EXPECT_EQ(table[0].Name, "ANNA");
  EXPECT_EQ(table[0].Score, "5000");
  EXPECT_EQ(table[1].Name, "BOB");
  EXPECT_EQ(table[1].Score, "975");
  EXPECT_EQ(table[2].Name, "");
}

}  // namespace
