// Record files under faults: a failed start-up leaves every record as it was, a failed high-score entry
// still ends the game, errors quote bad lines readably, writes keep links, permissions and the old bytes,
// and one data folder serves one copy of the game.
#ifndef _WIN32
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <map>
#include <optional>
#include <random>

#include "app/program.h"
#include "game_fixture.h"
#include "game_steps.h"
#include "platform/folderlock.h"
#include "platform/textfile.h"
#include "rules/gamelog.h"

namespace {

std::vector<std::string> Errors(const std::vector<std::string>& log) { return GameRig::Only(log, "{\"error\":"); }

using steps::PressQuitArea;

// ---- A failed start-up and the close mark ----

struct SpoiledStart {
  const char* name;
  std::function<void(const fs::path& data)> spoil;
  const char* named;  // the file the error names
};
void PrintTo(const SpoiledStart& c, std::ostream* os) { *os << c.name; }

const SpoiledStart kSpoiledStarts[] = {
    {"BadHistory", [](const fs::path& d) { Put(d / "history.dat", "4 games\r\n"); }, "data/history.dat"},
    {"BadSettingsLine",
     [](const fs::path& d) {
       Put(d / "glimmo.ini", Crlf({"window", "english", "left", "0"}));
     },
     "data/glimmo.ini"},
    {"LanguageFolderWithoutItsFiles",
     [](const fs::path& d) {
       Put(d / "glimmo.ini", Crlf({"window", "french", "0", "0", "ANNA", "no", "yes"}));
       fs::create_directories(d / "french");
     },
     "data/french/"},
    {"MissingPairStarts", [](const fs::path& d) { fs::remove(d / "english/valid.dic"); }, "data/english/valid.dic"},
    {"PairStartsAFolder",
     [](const fs::path& d) {
       fs::remove(d / "english/valid.dic");
       fs::create_directories(d / "english/valid.dic");
     },
     "data/english/valid.dic"},
    {"MissingHiScores", [](const fs::path& d) { fs::remove(d / "hiscores.dat"); }, "data/hiscores.dat"},
    {"MissingBestWord", [](const fs::path& d) { fs::remove(d / "bestword.dat"); }, "data/bestword.dat"},
    // Word lists that hold nothing to play with: every word would be refused and the opponent find none.
    {"LowerCaseWordList", [](const fs::path& d) { Put(d / "english/4.dic", "cart\r\ndate\r\n"); },
     "data/english/4.dic: no words in capitals of the language's alphabet"},
    {"Utf16WordList",
     [](const fs::path& d) {
       Put(d / "english/3.dic", std::string("\xFF\xFE"
                                            "A\0C\0T\0\r\0\n\0",
                                            12));
     },
     "data/english/3.dic: it is UTF-16 text"},
    {"Utf16WithoutAMark", [](const fs::path& d) { Put(d / "english/7.dic", std::string("C\0R\0A\0T\0E\0R\0S\0", 14)); },
     "data/english/7.dic: it is UTF-16 text"},
    {"TwoLetterListWithoutCapitals", [](const fs::path& d) { Put(d / "english/valid.dic", "ab\r\n\r\n12\r\n"); },
     "data/english/valid.dic: no words in capitals of the language's alphabet"},
    {"EmptyTwoLetterList", [](const fs::path& d) { Put(d / "english/valid.dic", ""); },
     "data/english/valid.dic: no words in capitals"},
    {"BadBestWordFolder",
     [](const fs::path& d) {
       fs::remove(d / "bestword.dat");
       fs::create_directories(d / "bestword.dat");
     },
     "data/bestword.dat"},
};

class FailedStartUp : public testing::TestWithParam<SpoiledStart> {};

TEST_P(FailedStartUp, NamesTheFileAndTheCloseMarkLeavesEveryRecordAsItWas) {
  GameRig rig;
  fs::path data = rig.dir / "data";
  // Every record as the game itself writes it, so that a record rightly saved again is byte for byte
  // the same.
  Put(data / "history.dat", "4\r\n");
  Put(data / "glimmo.ini", Crlf({"window", "english", "0", "0", "ANNA", "no", "yes"}));
  Put(data / "bestword.dat", Crlf({"QUIZ", "ANNA"}));
  GetParam().spoil(data);
  std::map<std::string, std::string> before;
  for (const char* f : {"history.dat", "glimmo.ini", "bestword.dat", "hiscores.dat"})
    if (fs::is_regular_file(data / f)) before[f] = Slurp(data / f);

  TForm1& f = rig.Start();
  auto errors = Errors(rig.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().named), std::string::npos) << errors[0];
  EXPECT_FALSE(f.b_go->Visible());

  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_TRUE(Errors(rig.Log()).empty());
  for (auto& [file, bytes] : before) EXPECT_EQ(Slurp(data / file), bytes) << file;
  for (const char* file : {"history.dat", "glimmo.ini", "bestword.dat", "hiscores.dat"})
    if (!before.count(file)) {
      EXPECT_FALSE(fs::is_regular_file(data / file)) << file << " was written from empty memory";
    }
}

INSTANTIATE_TEST_SUITE_P(RecordErrors, FailedStartUp, testing::ValuesIn(kSpoiledStarts),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RecordErrors, FirstStartCreatesTheSettingsAtTheCloseMark) {
  GameRig rig;
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  ASSERT_FALSE(fs::exists(rig.dir / "data/glimmo.ini"));
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(ReadLines((rig.dir / "data/glimmo.ini").string(), kRecordFileBound).size(), 7u);
  EXPECT_EQ(Slurp(rig.dir / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
}

// ---- A high-score entry that fails at the end of a game ----

struct FailedEntry {
  const char* name;
  bool stop;  // ended by Stop, else by the time-out
};
void PrintTo(const FailedEntry& c, std::ostream* os) { *os << c.name; }

class FailedHiScoreEntry : public testing::TestWithParam<FailedEntry> {};

TEST_P(FailedHiScoreEntry, IsReportedAndTheGameStillEnds) {
  GameRig rig;
  std::vector<std::string> table;
  for (int i = 0; i < 10; ++i) {
    table.push_back("NONAME");
    table.push_back(std::to_string(1000 - 50 * i));
  }
  table[7] = "9x9";  // place 4's score
  Put(rig.dir / "data/hiscores.dat", Crlf(table));
  std::string before = Slurp(rig.dir / "data/hiscores.dat");
  TForm1& f = rig.Start();
  rig.Log();
  rig.Run("click 184 424\nwait 3000\n");
  ASSERT_TRUE(f.GameRunning);
  f.Game.PlayerScore = 980;
  rig.Run(GetParam().stop ? "click 70 424\nwait 3000\n" : "wait 200000\n");

  auto errors = Errors(rig.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/hiscores.dat, line 8"), std::string::npos) << errors[0];
  EXPECT_EQ(Slurp(rig.dir / "data/hiscores.dat"), before);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_TRUE(f.b_go->Visible());
  EXPECT_TRUE(f.Image2->Visible());
  EXPECT_TRUE(f.Image5->Visible());
  EXPECT_FALSE(f.b_stop->Visible());
  EXPECT_FALSE(f.b_pause->Visible());
  EXPECT_FALSE(f.animface->Enabled());
  if (GetParam().stop) {
    EXPECT_TRUE(f.Timer3->Enabled());
  }

  // The player can play again, and quit.
  rig.Run("wait 600\nclick 184 424\nwait 3000\n");
  EXPECT_TRUE(f.GameRunning);
  rig.Run("click 70 424\nwait 3000\n");
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
}

INSTANTIATE_TEST_SUITE_P(RecordErrors, FailedHiScoreEntry,
                         testing::Values(FailedEntry{"TimeOut", false}, FailedEntry{"Stop", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- The game log at the end of a game ----

// Puts a stand-in for the sync call for the test's length.
struct SyncStandIn {
  explicit SyncStandIn(TSyncCall call) : previous(SetSyncCall(std::move(call))) {}
  ~SyncStandIn() { SetSyncCall(std::move(previous)); }
  TSyncCall previous;
};

const char* const kUnreadable = "2027-01-01T09:00:00,180,english,1,ZOBBO,lots";

struct LogFault {
  const char* name;
  std::function<void(const fs::path& log)> plant;
  const char* error;  // part of the one error shown; empty: none
  bool kept;          // the file keeps its bytes; else it holds its lines and the two games
  bool fullDisk = false;
};
void PrintTo(const LogFault& c, std::ostream* os) { *os << c.name; }

class GameLogFault : public testing::TestWithParam<LogFault> {};

TEST_P(GameLogFault, IsShownOnceAndNoGameNorOtherRecordIsLost) {
  const LogFault& c = GetParam();
  GameRig rig;
  const fs::path log = rig.dir / "data/games.csv";
  c.plant(log);
  const std::string before = fs::is_regular_file(log) ? Slurp(log) : "";
  const std::string hiscores = Slurp(rig.dir / "data/hiscores.dat");
#ifndef _WIN32
  // The disk fills while the log's temporary file is brought to it; every other record reaches it.
  std::optional<SyncStandIn> disk;
  if (c.fullDisk)
    disk.emplace([](int fd) {
      std::error_code ec;
      if (fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string().find("games.csv") != std::string::npos) {
        errno = ENOSPC;
        return -1;
      }
      return 0;
    });
#else
  if (c.fullDisk) GTEST_SKIP() << "the sync call is stood in for by path on Linux alone";
#endif
  TForm1& f = rig.Start();
  rig.Log();
  for (int game = 0; game < 2; ++game) {
    rig.Run(std::string("click ") + steps::kPlay + "\nwait 3000\n");
    ASSERT_TRUE(f.GameRunning);
    f.Game.PlayerScore = 990 + game;  // a high score each time: its entry must not suffer
    rig.Run(std::string("click ") + steps::kStop + "\nwait 3000\n");
    ASSERT_FALSE(f.GameRunning);
    EXPECT_TRUE(f.b_go->Visible());
  }
  const std::vector<std::string> errors = Errors(rig.Log());
  if (*c.error) {
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("data/games.csv"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  } else {
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
  }
  EXPECT_NE(Slurp(rig.dir / "data/hiscores.dat"), hiscores) << "the high scores were entered";
  if (c.kept) {
    EXPECT_EQ(fs::is_regular_file(log) ? Slurp(log) : "", before);
    std::error_code ec;  // Windows removes no read-only file
    fs::permissions(log, fs::perms::owner_write, fs::perm_options::add, ec);
  } else {
    const std::vector<std::string> lines = ReadLines(log.string(), kGameLogBound);
    const TGameLog read = ReadGameLogLines(lines);
    ASSERT_EQ(read.Lines.size() - size_t(read.BadLines), 2u);
    EXPECT_EQ(read.Lines.back().Game->Score, 991);
    // A line that does not read is still there, where it was.
    if (*c.error) {
      EXPECT_EQ(lines[1], kUnreadable);
    }
    EXPECT_EQ(Slurp(log).substr(Slurp(log).size() - 2), "\r\n");
  }
}

const LogFault kLogFaults[] = {
    {"Missing", [](const fs::path&) {}, "", false},
    {"Empty", [](const fs::path& p) { Put(p, ""); }, "", false},
    {"LineThatDoesNotRead",
     [](const fs::path& p) {
       Put(p, Crlf({EmptyGameLogLines()[0], kUnreadable}));
     },
     "line 2: \\\"lots\\\" is not a decimal number", false},
    {"ReadOnly",
     [](const fs::path& p) {
       Put(p, Crlf(EmptyGameLogLines()));
       fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     "cannot be written (Permission denied)", true},
    {"FullDisk", [](const fs::path& p) { Put(p, Crlf(EmptyGameLogLines())); }, "No space left on device", true, true},
};

INSTANTIATE_TEST_SUITE_P(RecordErrors, GameLogFault, testing::ValuesIn(kLogFaults),
                         [](const auto& i) { return std::string(i.param.name); });

// ---- Error messages quote bad lines readably ----

struct Quoting {
  std::string line;
  std::string quoted;  // how the error shows it
};

TEST(RecordErrors, BadLinesAreQuotedShortWithControlBytesEscaped) {
  const std::vector<Quoting> cases = {
      {"12a", "\"12a\""},
      {std::string("7\0\x01\x1b", 4), "\"7\\x00\\x01\\x1B\""},
      {"\xff\xfe"
       "1",
       "\"\\xFF\\xFE1\""},
      {std::string(100000, '9') + "x", "\"" + std::string(40, '9') + "\" (cut; the line is 100001 bytes long)"},
  };
  for (auto& c : cases) {
    try {
      ParseDecimal(c.line, "data/history.dat", 1);
      ADD_FAILURE() << "accepted " << c.quoted;
    } catch (const std::runtime_error& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind("data/history.dat, line 1: " + c.quoted, 0), 0u) << m;
      EXPECT_LT(m.size(), 200u);
    }
  }
}

// ---- Writing a record ----

class WriteRecord : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("glimmo_write_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "record.dat";
    Put(file, "OLD\r\n");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    // Windows removes no read-only file.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::string Write(const fs::path& p, const std::vector<std::string>& lines) {
    try {
      WriteLines(p.string(), lines);
      return "";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }
  fs::path dir, file;
};

TEST_F(WriteRecord, ReadOnlyFileIsRefusedAndKept) {
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string error = Write(file, {"NEW"});
  EXPECT_EQ(error, file.string() + ": cannot be written (Permission denied)");
  EXPECT_EQ(Slurp(file), "OLD\r\n");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

#ifndef _WIN32  // POSIX modes and links; the Windows forms are in windows_platform_test
TEST_F(WriteRecord, KeepsThePermissionsOfTheOldFile) {
  ::chmod(file.c_str(), 0600);
  ASSERT_EQ(Write(file, {"NEW"}), "");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Slurp(file), "NEW\r\n");
}

TEST_F(WriteRecord, LinkIsWrittenThroughAndStaysALink) {
  fs::create_directories(dir / "elsewhere");
  fs::path target = dir / "elsewhere/real.dat";
  Put(target, "OLD\r\n");
  fs::path link = dir / "linked.dat";
  fs::create_symlink("elsewhere/real.dat", link);
  ASSERT_EQ(Write(link, {"NEW"}), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Slurp(target), "NEW\r\n");
  EXPECT_FALSE(fs::exists(dir / "linked.dat.tmp"));
  EXPECT_FALSE(fs::exists(dir / "elsewhere/real.dat.tmp"));
}
#endif

TEST_F(WriteRecord, FailingTemporaryFileIsNamedBesideTheRecord) {
  fs::create_directories(file.string() + ".tmp");  // the temporary file cannot be made, even by root
  std::string error = Write(file, {"NEW"});
  EXPECT_EQ(error.rfind(file.string() + ": cannot be written (its temporary file " + file.string() + ".tmp:", 0), 0u)
      << error;
  EXPECT_EQ(Slurp(file), "OLD\r\n");
}

#ifndef _WIN32  // links, file-size limits and signals; the killed saver on Windows is in windows_platform_test
// What lies where the temporary file goes, left by a crash or planted, is never written through: a link
// there would otherwise hand the record to any file its owner can write.
TEST_F(WriteRecord, WhateverLiesAtTheTemporaryNameIsReplacedNeverWrittenThrough) {
  const fs::path tmp = file.string() + ".tmp", secret = dir / "private.dat";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"a stale temporary file", [&] { Put(tmp, "STALE"); }},
      {"a link to a private file", [&] { fs::create_symlink(secret, tmp); }},
      {"a link that leads nowhere", [&] { fs::create_symlink(dir / "nowhere.dat", tmp); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(file, "OLD\r\n");
    Put(secret, "SECRET");
    ::chmod(secret.c_str(), 0600);
    c.plant();
    EXPECT_EQ(Write(file, {"NEW"}), "");
    EXPECT_EQ(Slurp(file), "NEW\r\n");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    EXPECT_EQ(Slurp(secret), "SECRET");
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(dir / "nowhere.dat"));
  }
}

// A write in place would be cut by the size limit and leave a half-written record; the atomic replace
// fails on its temporary file and leaves the old bytes. The game's application sees to it that the limit
// is an error with its reason, not a signal that ends the program.
TEST_F(WriteRecord, SizeLimitBelowTheNewFileIsANamedErrorThatKeepsTheOldBytes) {
  std::vector<std::string> lines(200, std::string(60, 'N'));
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    THeadlessBackend backend;
    THeadlessAudio audio{backend};
    TApplication app{backend, audio};
    struct rlimit lim {
      4096, 4096
    };
    ::setrlimit(RLIMIT_FSIZE, &lim);
    std::string error = Write(file, lines);
    ssize_t n = ::write(fds[1], error.data(), error.size());
    ::_exit(n == ssize_t(error.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string error;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) error.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(error.rfind(file.string() + ": cannot be written", 0), 0u) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Slurp(file), "OLD\r\n");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// Killed at any moment of a save, a record is wholly old or wholly new. The child announces each save on
// a pipe; the parent kills it as soon as it has read a random number of announcements, which lands the
// kill at a random point of a save.
TEST_F(WriteRecord, KilledDuringSavesLeavesTheRecordWhollyOldOrWhollyNew) {
  const std::vector<std::string> a(300, std::string(50, 'A')), b(300, std::string(50, 'B'));
  std::string bodyA, bodyB;
  for (auto& l : a) bodyA += l + "\r\n";
  for (auto& l : b) bodyB += l + "\r\n";
  WriteLines(file.string(), a);
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      for (int i = 0;; ++i) {
        if (::write(fds[1], "s", 1) != 1) ::_exit(1);
        WriteLines(file.string(), i % 2 ? a : b);
      }
    }
    ::close(fds[1]);
    int saves = 1 + int(rng() % 4);
    char c;
    for (int i = 0; i < saves && ::read(fds[0], &c, 1) == 1; ++i) {}
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fds[0]);
    std::string now = Slurp(file);
    ASSERT_TRUE(now == bodyA || now == bodyB) << "round " << round << ": a record of " << now.size() << " bytes";
  }
}

// Killed at any moment while games are added, the log is always whole: every line reads, and no game
// whose add had ended is lost.
TEST_F(WriteRecord, KilledWhileGamesAreLoggedLeavesEveryLineWhole) {
  const fs::path log = dir / "games.csv";
  TGameRecord game;
  game.When = "2027-01-03T10:00:00";
  game.Score = 123;
  game.BestWord = "QUIZ";
  std::mt19937 rng(34);
  size_t lines = 0;
  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      for (;;) {
        if (::write(fds[1], "s", 1) != 1) ::_exit(1);
        const std::vector<std::string> now =
            fs::exists(log) ? ReadLines(log.string(), kGameLogBound) : std::vector<std::string>{};
        WriteLines(log.string(), GameLogLinesWith(ReadGameLogLines(now), game));
      }
    }
    ::close(fds[1]);
    int adds = 1 + int(rng() % 3);
    char c;
    for (int i = 0; i < adds && ::read(fds[0], &c, 1) == 1; ++i) {}
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fds[0]);
    const TGameLog read = ReadGameLogLines(fs::exists(log) ? ReadLines(log.string(), kGameLogBound)
                                                           : std::vector<std::string>{});  // killed before the first
    ASSERT_EQ(read.BadLines, 0) << "round " << round << ": " << read.FirstError;
    // The child announces an add before it begins: all but the last announced have ended.
    ASSERT_GE(read.Lines.size(), lines + size_t(adds) - 1) << "round " << round;
    lines = read.Lines.size();
  }
}
#endif

// ---- The data folder ----

TEST(FolderLock, OneHolderAtATime) {
  fs::path dir = fs::path(testing::TempDir()) / ("glimmo_lock_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    TFolderLock first, second;
    EXPECT_EQ(first.Acquire(dir.string()), TFolderLock::Locked);
    EXPECT_EQ(second.Acquire(dir.string()), TFolderLock::Taken);
  }
  {
    TFolderLock again;
    EXPECT_EQ(again.Acquire(dir.string()), TFolderLock::Locked);
    EXPECT_EQ(TFolderLock().Acquire((dir / "missing").string()), TFolderLock::Missing);
  }
  fs::remove_all(dir);  // Windows removes no folder whose lock file is still open
}

struct FolderCase {
  const char* name;
  bool holdLock;        // another copy runs on the folder
  bool removeData;      // the game was started where there is no data folder
  const char* message;  // what the error says
  int lockError = 0;    // the error the system's lock call gives, where it fails
};

#ifndef _WIN32
// The lock call failing as it does on a file system without locks, for the length of a test.
int gLockError = 0;
int FailingFlock(int, int) {
  errno = gLockError;
  return -1;
}
struct LockCallFails {
  explicit LockCallFails(int error) {
    gLockError = error;
    if (error) TFolderLock::Flock = FailingFlock;
  }
  ~LockCallFails() { TFolderLock::Flock = ::flock; }
};
#endif

class ProgramStart : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramStart, EndsWithAPlainErrorAndTouchesNoFile) {
  const FolderCase& c = GetParam();
  GameRig rig;
  fs::remove(rig.dir / "data/history.dat");
  TFolderLock other;
  if (c.holdLock) {
    ASSERT_EQ(other.Acquire("data"), TFolderLock::Locked);
  }
  if (c.removeData) fs::remove_all(rig.dir / "data");
#ifndef _WIN32
  LockCallFails failing(c.lockError);
#endif
  bool created = false;
  EXPECT_EQ(RunProgram(rig.app, [&](TForm1&) { created = true; }), 1);
  EXPECT_FALSE(created);
  auto errors = Errors(rig.Log());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  EXPECT_FALSE(fs::exists(rig.dir / "data/history.dat"));
  EXPECT_FALSE(fs::exists(rig.dir / "data/glimmo.ini"));
}

INSTANTIATE_TEST_SUITE_P(RecordErrors, ProgramStart,
                         testing::Values(FolderCase{"SecondCopy", true, false, "already running"},
                                         FolderCase{"NoDataFolder", false, true,
                                                    "data folder (data/, with its word lists and records) is missing"}
#ifndef _WIN32
                                         ,
                                         FolderCase{"NoLocksAvailable", false, false,
                                                    "cannot be locked against a second copy of the game (No locks "
                                                    "available); this copy ends",
                                                    ENOLCK},
                                         FolderCase{"LocksNotSupported", false, false,
                                                    "cannot be locked against a second copy of the game (Operation "
                                                    "not supported)",
                                                    EOPNOTSUPP}
#endif
                                         ),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
