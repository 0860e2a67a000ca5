#include "app/gamefolder.h"

#ifdef _WIN32
#include "platform/windows_text.h"
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

#ifndef GLIMMO_SHARED_FROM_EXE
#define GLIMMO_SHARED_FROM_EXE "../share/games/glimmo-deluxe"
#endif
const char* const kSharedFromExe = GLIMMO_SHARED_FROM_EXE;

namespace {
// Paths held as text are UTF-8 everywhere; Windows' paths are UTF-16, which a plain string would turn
// into the system's code page.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string TextOf(const fs::path& path) {
  std::u8string u = path.u8string();
  return std::string(u.begin(), u.end());
}
}  // namespace

TFolderChoice ChooseGameFolder(const TFolderFacts& f) {
  TFolderChoice c;
  if (f.WorkingHasData && !f.WorkingDataReadOnly) {
    c.Kind = TFolderChoice::Working;
    c.Folder = ".";
    return c;
  }
  const bool exeKnown = !f.ExeFolder.empty();
  if (exeKnown && f.ExeHasData && f.ExeDataWritable) {
    c.Kind = TFolderChoice::Portable;
    c.Folder = f.ExeFolder;
    return c;
  }
  const bool workingKnown = f.WorkingHasData && !f.WorkingFolder.empty();
  if (exeKnown && f.SharedHasData) c.Shared = TextOf((PathOf(f.ExeFolder) / kSharedFromExe).lexically_normal());
  else if (exeKnown && f.ExeHasData) c.Shared = f.ExeFolder;
  else if (workingKnown) c.Shared = f.WorkingFolder;
  else return c;
  if (workingKnown && PathOf(f.WorkingFolder).lexically_normal() != PathOf(c.Shared).lexically_normal())
    c.Records = f.WorkingFolder;
  c.Kind = TFolderChoice::PerUser;
  fs::path root;
  if (!f.XdgDataHome.empty() && PathOf(f.XdgDataHome).is_absolute()) root = PathOf(f.XdgDataHome);
  else if (!f.Home.empty() && PathOf(f.Home).is_absolute()) root = PathOf(f.Home) / ".local/share";
  if (root.empty()) {
    c.Problem = "neither XDG_DATA_HOME nor HOME names a folder to keep your records in";
    return c;
  }
  c.Folder = TextOf((root / kUserFolderName).lexically_normal());
  return c;
}

namespace {
#ifdef _WIN32
// The running executable's path, through the wide call: the folder may have any name.
fs::path RunningExe() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return fs::path(buffer.substr(0, n));
    buffer.resize(buffer.size() * 2);
  }
}

// Whether this user may make files in the folder: Windows grants that by the folder's access list, which
// its read-only mark does not show, so a file is made there and dropped at once.
bool MayWriteIn(const fs::path& folder) {
  const std::wstring probe = (folder / L".glimmo-write-test").wstring();
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(h);
  return true;
}

std::string Environment(const wchar_t* name) {
  const wchar_t* v = _wgetenv(name);
  return v ? Narrow(v) : std::string();
}
#else
fs::path RunningExe() { return "/proc/self/exe"; }
bool MayWriteIn(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }
#endif
}  // namespace

TFolderFacts GatherFolderFacts(const std::string& exe) {
  TFolderFacts f;
  std::error_code ec;
  // A data/ counts only as the game's when it holds the high-score table, which ships with the game: a
  // player's own ~/data must never take the records and settings.
  f.WorkingHasData = fs::is_directory("data", ec) && (fs::exists(fs::symlink_status("data/hiscores.dat", ec)) ||
                                                      fs::is_regular_file("data/defaults/hiscores.dat", ec));
  f.WorkingDataReadOnly = f.WorkingHasData && !MayWriteIn("data");
  f.WorkingFolder = TextOf(fs::current_path(ec));
  fs::path self = fs::canonical(exe.empty() ? RunningExe() : PathOf(exe), ec);
  if (!ec) {
    f.ExeFolder = TextOf(self.parent_path());
    fs::path data = self.parent_path() / "data";
    f.ExeHasData = fs::is_directory(data, ec);
    f.ExeDataWritable = f.ExeHasData && MayWriteIn(data);
    f.SharedHasData = fs::is_directory(self.parent_path() / kSharedFromExe / "data", ec);
  }
#ifdef _WIN32
  // Windows keeps each user's program data in %APPDATA%, which takes the place of XDG_DATA_HOME.
  f.XdgDataHome = Environment(L"APPDATA");
  f.Home = Environment(L"USERPROFILE");
#else
  if (const char* v = std::getenv("XDG_DATA_HOME")) f.XdgDataHome = v;
  if (const char* v = std::getenv("HOME")) f.Home = v;
#endif
  return f;
}

namespace {

std::string Problem(const fs::path& path, const std::string& what, const std::error_code& ec) {
  return "The folder for your records and settings cannot be made ready: " + TextOf(path) + " " + what + " (" +
         ec.message() + ").";
}

// Whether the link at `link`, now pointing at `now`, is one the game made: it points into the installed
// folder `shared`, or at nothing by the same path below an install that has since moved. Any other link is
// the player's own (a list of their own, say) and is kept.
bool GameMadeLink(const fs::path& link, const fs::path& now, const fs::path& target, const fs::path& shared) {
  std::error_code ec;
  const fs::path to = fs::weakly_canonical(now.is_absolute() ? now : link.parent_path() / now, ec);
  if (ec) return false;
  const fs::path inside = to.lexically_relative(shared);
  if (!inside.empty() && *inside.begin() != "..") return true;
  const fs::path tail = target.lexically_relative(shared);
  if (fs::exists(to, ec) || tail.empty()) return false;
  const std::vector<fs::path> parts(to.begin(), to.end()), want(tail.begin(), tail.end());
  return parts.size() >= want.size() && std::equal(want.begin(), want.end(), parts.end() - want.size());
}

// `link` made a symbolic link to `target` in the installed folder `shared`, unless something of the
// player's own is there.
std::string LinkTo(const fs::path& link, const fs::path& target, const fs::path& shared) {
  std::error_code ec;
#ifdef _WIN32
  // Links need a privilege on Windows: the shared folder is copied instead, and renewed with the package.
  std::string stamp;
  if (std::ifstream in(shared / kPackageStamp, std::ios::binary);
      in && std::getline(in, stamp) && !stamp.empty() && stamp.back() == '\r')
    stamp.pop_back();
  return RenewSharedCopy(TextOf(link), TextOf(target), stamp);
#endif
  fs::file_status st = fs::symlink_status(link, ec);
  if (fs::is_symlink(st)) {
    const fs::path now = fs::read_symlink(link, ec);
    if (ec || now == target || !GameMadeLink(link, now, target, shared)) return {};
    fs::remove(link, ec);
    if (ec) return Problem(link, "cannot be replaced", ec);
  } else if (fs::exists(st)) {
    return {};
  }
  fs::create_directory_symlink(target, link, ec);
  return ec ? Problem(link, "cannot be made", ec) : std::string();
}

}  // namespace

namespace {

// `from` copied to `to` under another name and renamed, writable by its owner: a start that breaks off
// never leaves half a file. Returns the error.
std::error_code CopyWhole(const fs::path& from, const fs::path& to) {
  const fs::path part = to.parent_path() / ("." + to.filename().string() + ".new");
  std::error_code ec, ignored;
  // Removed rather than overwritten: the Windows runtime takes any two files of one drive for the same
  // file and refuses to overwrite.
  fs::remove(part, ignored);
  fs::copy_file(from, part, ec);
  if (!ec)
    fs::permissions(
        part, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
  if (!ec) fs::rename(part, to, ec);
  if (ec) fs::remove(part, ignored);
  return ec;
}

// The records that ship with the game, as a package's defaults.
constexpr const char* kRecords[] = {"hiscores.dat", "bestword.dat"};

// The files a copy was made with, and the stamp of the package it came from: the first line is the stamp.
constexpr const char* kCopyMark = ".glimmo-copy";

bool ReadMark(const fs::path& copy, std::string& stamp, std::vector<std::string>& names) {
  std::ifstream in(copy / kCopyMark, std::ios::binary);
  if (!in || !std::getline(in, stamp)) return false;
  for (std::string name; std::getline(in, name);)
    if (!name.empty()) names.push_back(name);
  return true;
}

}  // namespace

std::string RenewSharedCopy(const std::string& copyFolder, const std::string& sourceFolder, const std::string& stamp) {
  const fs::path copy = PathOf(copyFolder), source = PathOf(sourceFolder);
  std::error_code ec;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(source, ec)) {
    std::error_code ignored;
    if (e.is_regular_file(ignored)) names.push_back(TextOf(e.path().filename()));
  }
  if (ec) return Problem(source, "cannot be read", ec);
  std::sort(names.begin(), names.end());
  std::string mark = stamp + "\n";
  for (const std::string& n : names) mark += n + "\n";
  const auto writeMark = [&](const fs::path& folder) {
    const fs::path part = folder / (std::string(kCopyMark) + ".new");
    {
      std::ofstream out(part, std::ios::binary | std::ios::trunc);
      out << mark;
      if (!out.flush()) return std::make_error_code(std::errc::io_error);
    }
    std::error_code e;
    fs::rename(part, folder / kCopyMark, e);
    return e;
  };

  const fs::file_status st = fs::symlink_status(copy, ec);
  if (!fs::exists(st)) {
    // A first copy, made whole under another name and renamed.
    fs::path part = copy;
    part += ".new";
    std::error_code ignored;
    fs::remove_all(part, ignored);
    fs::create_directories(part, ec);
    for (const std::string& n : names)
      if (!ec) ec = CopyWhole(source / PathOf(n), part / PathOf(n));
    if (!ec) ec = writeMark(part);
    if (!ec) fs::rename(part, copy, ec);
    if (ec) {
      fs::remove_all(part, ignored);
      return Problem(copy, "cannot be copied from " + TextOf(source), ec);
    }
    return {};
  }
  std::string had;
  std::vector<std::string> shipped;
  if (!fs::is_directory(st) || !ReadMark(copy, had, shipped) || had == stamp) return {};
  // The game's copy of an older package: the shipped files again, the ones no longer shipped gone, the
  // mark last, so a start that breaks off renews again.
  for (const std::string& n : names)
    if (std::error_code e = CopyWhole(source / PathOf(n), copy / PathOf(n)))
      return Problem(copy / PathOf(n), "cannot be renewed from " + TextOf(source), e);
  for (const std::string& old : shipped) {
    if (std::binary_search(names.begin(), names.end(), old) || old.find_first_of("/\\") != std::string::npos ||
        old == "." || old == "..")
      continue;
    std::error_code e;
    fs::remove(copy / PathOf(old), e);
  }
  if (std::error_code e = writeMark(copy)) return Problem(copy / kCopyMark, "cannot be written", e);
  return {};
}

std::string PrepareUserFolder(const std::string& folder, const std::string& sharedFolder, const std::string& records) {
  std::error_code ec;
  const fs::path root = PathOf(folder), data = root / "data";
  fs::create_directories(data, ec);
  if (ec || !fs::is_directory(data)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return "The folder for your records and settings, " + TextOf(data) + ", cannot be created (" + ec.message() +
           "). The game ends.";
  }
  // The records of a folder the game passed over (one it may not write in) come first: the player goes on
  // with the same high scores, best word and games played.
  if (!records.empty()) {
    for (const char* record : {"hiscores.dat", "bestword.dat", "history.dat"}) {
      const fs::path theirs = PathOf(records) / "data" / record, mine = data / record;
      std::error_code ignored;
      if (!fs::is_regular_file(theirs, ignored) || fs::exists(fs::symlink_status(mine, ignored))) continue;
      if (std::error_code e = CopyWhole(theirs, mine))
        return Problem(mine, "cannot be copied from " + TextOf(theirs), e);
    }
  }
  const fs::path shared = fs::weakly_canonical(PathOf(sharedFolder), ec);
  for (const fs::directory_entry& e : fs::directory_iterator(shared / "data", ec)) {
    const fs::path name = e.path().filename(), mine = data / name;
    std::error_code ignored;
    if (name == kDefaultRecords) continue;  // taken below, for the records still missing
    if (e.is_directory(ignored)) {
      if (std::string p = LinkTo(mine, e.path(), shared); !p.empty()) return p;
      continue;
    }
    if (!e.is_regular_file(ignored) || fs::exists(fs::symlink_status(mine, ignored))) continue;
    if (std::error_code cec = CopyWhole(e.path(), mine))
      return Problem(mine, "cannot be copied from " + TextOf(e.path()), cec);
  }
  if (ec) return Problem(shared / "data", "cannot be read", ec);
  for (const char* record : kRecords) {
    const fs::path theirs = shared / "data" / kDefaultRecords / record, mine = data / record;
    std::error_code ignored;
    if (!fs::is_regular_file(theirs, ignored) || fs::exists(fs::symlink_status(mine, ignored))) continue;
    if (std::error_code e = CopyWhole(theirs, mine)) return Problem(mine, "cannot be copied from " + TextOf(theirs), e);
  }
  for (const char* sub : {"wavs", "music"}) {
    if (!fs::is_directory(shared / sub, ec)) continue;
    if (std::string p = LinkTo(root / sub, shared / sub, shared); !p.empty()) return p;
  }
  return {};
}

std::string PlaceDefaultRecords(const std::string& folder) {
  const fs::path data = PathOf(folder) / "data";
  for (const char* record : kRecords) {
    const fs::path theirs = data / kDefaultRecords / record, mine = data / record;
    std::error_code ignored;
    if (!fs::is_regular_file(theirs, ignored) || fs::exists(fs::symlink_status(mine, ignored))) continue;
    if (std::error_code e = CopyWhole(theirs, mine))
      return "The game's records cannot be made ready: " + TextOf(mine) + " cannot be copied from " + TextOf(theirs) +
             " (" + e.message() + ").";
  }
  return {};
}

std::string EnterGameFolder(const TFolderChoice& c) {
  if (c.Kind == TFolderChoice::Nowhere) return {};
  if (!c.Problem.empty()) return "The game has no folder for your records and settings: " + c.Problem + ".";
  if (c.Kind == TFolderChoice::PerUser) {
    if (std::string p = PrepareUserFolder(c.Folder, c.Shared, c.Records); !p.empty()) return p;
  } else if (std::string p = PlaceDefaultRecords(c.Folder); !p.empty()) {
    return p;
  }
  std::error_code ec;
  fs::current_path(PathOf(c.Folder), ec);
  if (ec) return "The game's folder " + c.Folder + " cannot be entered (" + ec.message() + ").";
  return {};
}
