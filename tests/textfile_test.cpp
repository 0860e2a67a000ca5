// The one line reader every file of the game is read with: where a line ends, when the file has ended,
// and what a view of a line is worth.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file_bytes.h"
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
      // An editor of old Macs ends lines in CR alone.
      {"CR alone", "window\renglish\r0\r", {"window", "english", "0"}},
      {"CR alone, no end after the last line", "ACT\rCAT", {"ACT", "CAT"}},
      {"all three endings", "A\rB\nC\r\nD", {"A", "B", "C", "D"}},
      {"LF CR is two endings", "A\n\rB", {"A", "", "B"}},
      {"empty lines in CR alone", "\r\rA\r", {"", "", "A"}},
      {"one empty line", "\r\n", {""}},
      {"an empty last line", "ACT\r\n\r\n", {"ACT", ""}},
      {"empty lines between", "\n\nA\n", {"", "", "A"}},
      // The CR right before an LF belongs to that ending; any other CR ends a line of its own.
      {"CR CR LF", "CAT\r\r\n", {"CAT", ""}},
      {"a CR inside a line", "C\rAT\n", {"C", "AT"}},
      {"a zero byte inside a line", std::string("C\0T\n", 4), {std::string("C\0T", 3)}},
      {"a long line", std::string(1 << 20, 'Q') + "\nA", {std::string(1 << 20, 'Q'), "A"}},
      // An editor's UTF-8 byte-order mark is not part of the first line; anywhere else it is text.
      {"a byte-order mark at the start", "\xEF\xBB\xBFwindow\r\nenglish\r\n", {"window", "english"}},
      {"only a byte-order mark", "\xEF\xBB\xBF", {}},
      {"a byte-order mark later on",
       "A\r\n\xEF\xBB\xBF"
       "B\r\n",
       {"A",
        "\xEF\xBB\xBF"
        "B"}},
      {"half a byte-order mark", "\xEF\xBBX\r\n", {"\xEF\xBBX"}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Put(c.bytes);
    TTextReader copies(path, kRecordFileBound * 2), views(path, kRecordFileBound * 2);
    std::vector<std::string> read, viewed;
    while (!copies.Eof()) read.push_back(copies.ReadLine());
    while (!views.Eof()) viewed.emplace_back(views.ReadLineView());
    EXPECT_EQ(read, c.lines);
    EXPECT_EQ(viewed, c.lines);
    EXPECT_EQ(ReadLines(path, kRecordFileBound * 2), c.lines);
    // Reading on past the end gives empty lines and the file stays ended.
    EXPECT_EQ(copies.ReadLine(), "");
    EXPECT_EQ(views.ReadLineView(), "");
    EXPECT_TRUE(copies.Eof());
  }
}

TEST_F(TextReader, ViewsStayValidWhileTheReaderLives) {
  // Longer than any short-string buffer, so that a view into a reused buffer would show.
  std::string first(100, 'A'), second(100, 'B');
  TTextReader in(Put(first + "\r\n" + second + "\r\n"), kRecordFileBound);
  std::string_view a = in.ReadLineView();
  std::string_view b = in.ReadLineView();
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, second);
}

// Whatever lies where a file is expected, the reader answers at once (a named pipe with no writer would
// otherwise hold it for ever, a link to /dev/zero fill the memory) with the file's name and the reason.
TEST_F(TextReader, AnythingButABoundedRegularFileIsRefusedAtOnceAndNamed) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    std::string reason;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "cannot be opened (No such file or directory)"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "cannot be opened (it is a folder)"},
#ifndef _WIN32  // Windows' devices: windows_platform_test
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "cannot be opened (it is a named pipe, not a regular file)"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "cannot be opened (it is a device, not a regular file)"},
#endif
      {"one byte over the bound",
       [](const fs::path& p) {
         std::ofstream(p) << "";
         fs::resize_file(p, 4097);
       },
       "cannot be read (it is too large: 4097 bytes, at most 4096)"},
      {"a sparse 2 GB file",
       [](const fs::path& p) {
         std::ofstream(p) << "";
         fs::resize_file(p, uint64_t(2) << 30);
       },
       "cannot be read (it is too large: 2147483648 bytes, at most 4096)"},
  };
#ifndef _WIN32
  ::alarm(5);  // a reader that blocks fails the test instead of hanging it
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = dir / "planted.dic";
    fs::remove_all(p);
    c.plant(p);
    try {
      TTextReader in(p.string(), 4096);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), p.string() + ": " + c.reason);
    }
    fs::remove_all(p);
  }
#ifndef _WIN32
  ::alarm(0);
#endif
  // Exactly the bound is still a file.
  const std::string full = Put(std::string(4095, 'A') + "\n");
  EXPECT_EQ(ReadLines(full, 4096), std::vector<std::string>{std::string(4095, 'A')});
#ifndef _WIN32  // links need a privilege on Windows
  // A link to a good file is that file.
  fs::create_symlink(full, dir / "link.dic");
  EXPECT_EQ(ReadLines((dir / "link.dic").string(), 4096).size(), 1u);
#endif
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
      TSettingsFile read = ReadSettingsLines(ReadLines(Put(bytes), kRecordFileBound));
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
  THiScoreTable table = ReadHiScoreLines(ReadLines(Put("ANNA\r\n5000\nBOB\r\n975"), kRecordFileBound));
  EXPECT_EQ(table[0].Name, "ANNA");
  EXPECT_EQ(table[0].Score, "5000");
  EXPECT_EQ(table[1].Name, "BOB");
  EXPECT_EQ(table[1].Score, "975");
  EXPECT_EQ(table[2].Name, "");
}

// ---- Reaching the disk ----

// Puts a stand-in for the sync call for the test's length.
struct SyncStandIn {
  explicit SyncStandIn(TSyncCall call) : previous(SetSyncCall(std::move(call))) {}
  ~SyncStandIn() { SetSyncCall(std::move(previous)); }
  TSyncCall previous;
};

#ifndef _WIN32  // Windows has no folder to sync: its form is in windows_platform_test
std::string OpenedAs(int fd) { return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string(); }

// Written records survive a crash: the temporary file is synced before it is renamed over the record, and
// the folder after the rename, which reaches the disk only with it.
TEST_F(TextReader, AWriteSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  const std::string file = Put("OLD\r\n");
  const fs::path folder = fs::canonical(dir);
  struct TSync {
    std::string synced, recordThen;
  };
  std::vector<TSync> syncs;
  {
    SyncStandIn standIn([&](int fd) {
      syncs.push_back({OpenedAs(fd), Slurp(file)});
      return 0;
    });
    WriteLines(file, {"NEW"});
  }
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_EQ(syncs[0].synced, (folder / "file.txt.tmp").string());
  EXPECT_EQ(syncs[0].recordThen, "OLD\r\n") << "the file was synced after the rename";
  EXPECT_EQ(syncs[1].synced, folder.string());
  EXPECT_EQ(syncs[1].recordThen, "NEW\r\n") << "the folder was synced before the rename";
  EXPECT_EQ(Slurp(file), "NEW\r\n");
}
#endif

// A file that cannot be brought to the disk is not renamed over the record: the record keeps what it had,
// the temporary file is gone, and the error names both.
TEST_F(TextReader, AFailedSyncLeavesTheRecordAsItWas) {
  const std::string file = Put("OLD\r\n");
  SyncStandIn standIn([](int) {
    errno = EIO;
    return -1;
  });
  try {
    WriteLines(file, {"NEW"});
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              file + ": cannot be written (its temporary file " + file + ".tmp: " + std::strerror(EIO) + ")");
  }
  EXPECT_EQ(Slurp(file), "OLD\r\n");
  EXPECT_FALSE(fs::exists(file + ".tmp"));
}

}  // namespace
