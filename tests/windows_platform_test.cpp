// The Windows forms of the folder lock and the record write, run under Wine by scripts/windows.sh. They
// prove the calls and their promises as Windows states them; the durability of a real Windows disk after
// a power cut is not something a run under Wine can show.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/gamefolder.h"
#include "platform/files.h"
#include "platform/folderlock.h"
#include "platform/textfile.h"
#include "platform/windows_text.h"

namespace fs = std::filesystem;

namespace {

// The same test program started again as a helper: it holds the lock on a folder, or saves a record over
// and over, announcing each step on its standard output, until it is killed.
const bool kHelper = [] {
  if (std::getenv("GLIMMO_HOLD_LOCK") || std::getenv("GLIMMO_SAVE_FOREVER"))
    _setmode(_fileno(stdout), _O_BINARY);  // the parent reads exact bytes
  if (const char* folder = std::getenv("GLIMMO_HOLD_LOCK")) {
    TFolderLock lock;
    std::printf("%s\n", lock.Acquire(folder) == TFolderLock::Locked ? "locked" : "refused");
    std::fflush(stdout);
    for (;;) Sleep(1000);
  }
  if (const char* file = std::getenv("GLIMMO_SAVE_FOREVER")) {
    const std::vector<std::string> a(300, std::string(50, 'A')), b(300, std::string(50, 'B'));
    for (int i = 0;; ++i) {
      std::fputc('s', stdout);
      std::fflush(stdout);
      WriteLines(file, i % 2 ? a : b);
    }
  }
  return false;
}();

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Utf8(const fs::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// This test program, started with one more variable in its environment; its output comes through a pipe.
class THelper {
 public:
  THelper(const char* name, const std::string& value) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read_, &write_, &inherit, 0)) return;
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    SetEnvironmentVariableW(Widen(name).c_str(), Widen(value).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write_;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=None";
    started_ = CreateProcessW(exe, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &info_);
    SetEnvironmentVariableW(Widen(name).c_str(), nullptr);
    CloseHandle(write_);
    write_ = nullptr;
  }
  ~THelper() {
    Kill();
    if (read_) CloseHandle(read_);
  }
  bool Started() const { return started_; }
  // Up to n bytes of its output, waiting for them.
  std::string Read(size_t n) {
    std::string out;
    char buf[64];
    while (out.size() < n) {
      DWORD got = 0;
      if (!ReadFile(read_, buf, DWORD(std::min(sizeof buf, n - out.size())), &got, nullptr) || got == 0) break;
      out.append(buf, got);
    }
    return out;
  }
  // Ended at once, as a crash or the task manager ends it, and waited for.
  void Kill() {
    if (!started_) return;
    TerminateProcess(info_.hProcess, 9);
    WaitForSingleObject(info_.hProcess, INFINITE);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
    started_ = false;
  }

 private:
  HANDLE read_ = nullptr, write_ = nullptr;
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

class WindowsFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("glimmo_win_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      SetFileAttributesW(e.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(WindowsFiles, TheLockIsHeldAcrossProcessesAndEndsWithAKilledHolder) {
  THelper holder("GLIMMO_HOLD_LOCK", Utf8(dir));
  ASSERT_TRUE(holder.Started());
  ASSERT_EQ(holder.Read(7), "locked\n");
  TFolderLock mine;
  EXPECT_EQ(mine.Acquire(Utf8(dir)), TFolderLock::Taken);
  holder.Kill();
  EXPECT_EQ(mine.Acquire(Utf8(dir)), TFolderLock::Locked);
  // A second copy in this process is refused too: the lock is the file's, not the process's.
  TFolderLock second;
  EXPECT_EQ(second.Acquire(Utf8(dir)), TFolderLock::Taken);
  EXPECT_EQ(TFolderLock().Acquire(Utf8(dir / "missing")), TFolderLock::Missing);
}

// Killed at any moment of a save, a record is wholly old or wholly new.
TEST_F(WindowsFiles, KilledDuringSavesLeavesTheRecordWhollyOldOrWhollyNew) {
  const fs::path file = dir / "hiscores.dat";
  const std::vector<std::string> a(300, std::string(50, 'A')), b(300, std::string(50, 'B'));
  std::string bodyA, bodyB;
  for (auto& l : a) bodyA += l + "\r\n";
  for (auto& l : b) bodyB += l + "\r\n";
  WriteLines(Utf8(file), a);
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    THelper saver("GLIMMO_SAVE_FOREVER", Utf8(file));
    ASSERT_TRUE(saver.Started());
    size_t saves = 1 + rng() % 4;
    ASSERT_EQ(saver.Read(saves).size(), saves);
    saver.Kill();
    std::string now = Slurp(file);
    ASSERT_TRUE(now == bodyA || now == bodyB) << "round " << round << ": a record of " << now.size() << " bytes";
  }
  // The next save clears whatever temporary file a kill left behind.
  WriteLines(Utf8(file), a);
  EXPECT_EQ(Slurp(file), bodyA);
  EXPECT_FALSE(fs::exists(dir / "hiscores.dat.tmp"));
}

// The kill above must land in the moment a save leaves the record's name empty to catch it; a watcher
// that looks at the name all through a run of saves sees every such moment.
TEST_F(WindowsFiles, TheRecordsNameIsNeverEmptyDuringASave) {
  const fs::path file = dir / "bestword.dat";
  const std::wstring name = file.wstring();
  WriteFileAtomic(Utf8(file), "OLD\r\n");
  std::atomic<bool> saving{true};
  std::atomic<long> looks{0}, missing{0};
  std::thread watcher([&] {
    while (saving) {
      ++looks;
      if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) ++missing;
    }
  });
  for (int k = 0; k < 2000; ++k) WriteFileAtomic(Utf8(file), k % 2 ? "ODD\r\n" : "EVEN\r\n");
  saving = false;
  watcher.join();
  EXPECT_GT(looks.load(), 2000);
  EXPECT_EQ(missing.load(), 0) << "the record was missing " << missing << " times in " << looks << " looks";
  EXPECT_EQ(Slurp(file), "ODD\r\n");
}

TEST_F(WindowsFiles, AReplacedRecordKeepsItsAttributesAndAReadOnlyOneIsRefused) {
  const fs::path hidden = dir / "bestword.dat", locked = dir / "glimmo.ini";
  WriteFileAtomic(Utf8(hidden), "OLD\r\n");
  ASSERT_TRUE(SetFileAttributesW(hidden.wstring().c_str(), FILE_ATTRIBUTE_HIDDEN));
  WriteFileAtomic(Utf8(hidden), "NEW\r\n");
  EXPECT_EQ(Slurp(hidden), "NEW\r\n");
  EXPECT_TRUE(GetFileAttributesW(hidden.wstring().c_str()) & FILE_ATTRIBUTE_HIDDEN);

  WriteFileAtomic(Utf8(locked), "KEEP\r\n");
  ASSERT_TRUE(SetFileAttributesW(locked.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    WriteFileAtomic(Utf8(locked), "LOST\r\n");
    ADD_FAILURE() << "a read-only record was replaced";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), Utf8(locked) + ": cannot be written (Permission denied)");
  }
  EXPECT_EQ(Slurp(locked), "KEEP\r\n");
  EXPECT_FALSE(fs::exists(dir / "glimmo.ini.tmp"));
}

// Windows has no folder to sync: the temporary file is flushed before it replaces the record, and the
// replacement itself is written through.
TEST_F(WindowsFiles, TheTemporaryFileReachesTheDiskBeforeItReplacesTheRecord) {
  const fs::path file = dir / "history.dat";
  WriteFileAtomic(Utf8(file), "OLD\r\n");
  std::vector<std::pair<std::wstring, std::string>> syncs;
  TSyncCall previous = SetSyncCall([&](int fd) {
    wchar_t name[MAX_PATH] = L"";
    GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), name, MAX_PATH, 0);
    syncs.emplace_back(name, Slurp(file));
    return 0;
  });
  WriteFileAtomic(Utf8(file), "NEW\r\n");
  SetSyncCall(previous);
  ASSERT_EQ(syncs.size(), 1u);
  EXPECT_TRUE(syncs[0].first.ends_with(L"history.dat.tmp")) << Narrow(syncs[0].first);
  EXPECT_EQ(syncs[0].second, "OLD\r\n") << "the file was flushed after it replaced the record";
  EXPECT_EQ(Slurp(file), "NEW\r\n");
}

TEST_F(WindowsFiles, PathsAreUtf8ThroughTheWideCalls) {
  // A folder name no single-byte code page holds all of.
  const fs::path folder = dir / fs::path(u8"Sp\u00e9l \u0394\u03b5\u03bb\u03c4\u03b1 \u8a00\u8449");
  fs::create_directories(folder);
  const std::string file = Utf8(folder / "history.dat");
  WriteFileAtomic(file, "7\r\n");
  EXPECT_EQ(ReadCheckedFile(file, kRecordFileBound), "7\r\n");
  EXPECT_TRUE(PathExists(file));
  EXPECT_EQ(Slurp(folder / "history.dat"), "7\r\n");  // the same file, found by the wide path
  TFolderLock lock;
  EXPECT_EQ(lock.Acquire(Utf8(folder)), TFolderLock::Locked);
}

TEST_F(WindowsFiles, OnlyAFileOnADiskIsRead) {
  struct Case {
    std::string path, why;
  };
  for (const Case& c : {Case{Utf8(dir), "it is a folder"}, Case{"NUL", "it is a device, not a regular file"},
                        Case{Utf8(dir / "absent.dat"), "No such file or directory"}}) {
    try {
      ReadCheckedFile(c.path, kRecordFileBound);
      ADD_FAILURE() << c.path << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.path + ": cannot be opened (" + c.why + ")");
    }
  }
  const fs::path big = dir / "big.dat";
  std::ofstream(big, std::ios::binary) << std::string(2000, 'x');
  try {
    ReadCheckedFile(Utf8(big), 1000);
    ADD_FAILURE() << "a file past its bound was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), Utf8(big) + ": cannot be read (it is too large: 2000 bytes, at most 1000)");
  }
}

// Unpacked where the player may write, the game keeps its records beside itself; where not (Program
// Files), in %APPDATA%\glimmo-deluxe, reading the rest from its own folder.
TEST(WindowsFolders, AReadOnlyCopyKeepsItsRecordsInAppData) {
  const std::string exe = "C:\\Games\\Glimmo", appData = "C:\\Users\\Ann\\AppData\\Roaming";
  TFolderChoice portable = ChooseGameFolder({false, exe, true, true, false, appData, "C:\\Users\\Ann", false, ""});
  EXPECT_EQ(portable.Kind, TFolderChoice::Portable);
  EXPECT_EQ(portable.Folder, exe);
  TFolderChoice perUser = ChooseGameFolder({false, exe, true, false, false, appData, "C:\\Users\\Ann", false, ""});
  EXPECT_EQ(perUser.Kind, TFolderChoice::PerUser);
  EXPECT_EQ(perUser.Folder, appData + "\\glimmo-deluxe");
  EXPECT_EQ(perUser.Shared, exe);
  EXPECT_EQ(perUser.Problem, "");
}

TEST_F(WindowsFiles, TheFactsComeFromAppDataAndTheExecutablesFolder) {
  const fs::path appData = dir / fs::path(u8"Roaming \u00c5se");
  fs::create_directories(appData);
  const wchar_t* old = _wgetenv(L"APPDATA");
  const std::wstring saved = old ? old : L"";
  SetEnvironmentVariableW(L"APPDATA", appData.wstring().c_str());
  _wputenv_s(L"APPDATA", appData.wstring().c_str());
  TFolderFacts facts = GatherFolderFacts();
  _wputenv_s(L"APPDATA", saved.c_str());
  SetEnvironmentVariableW(L"APPDATA", saved.c_str());
  EXPECT_EQ(facts.XdgDataHome, Utf8(appData));
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  EXPECT_TRUE(fs::equivalent(fs::path(std::u8string(facts.ExeFolder.begin(), facts.ExeFolder.end())),
                             fs::path(self).parent_path()))
      << facts.ExeFolder;

  // A data folder the player may write in is found writable by trying, and left as it was.
  const fs::path exeData = dir / "copy/data";
  fs::create_directories(exeData);
  const fs::path exe = dir / "copy/glimmo.exe";
  std::ofstream(exe) << "";
  TFolderFacts copy = GatherFolderFacts(Utf8(exe));
  EXPECT_TRUE(copy.ExeHasData);
  EXPECT_TRUE(copy.ExeDataWritable);
  EXPECT_TRUE(fs::is_empty(exeData));
}

}  // namespace
