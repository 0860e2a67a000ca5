#include "app/gamefolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef GLIMMO_SHARED_FROM_EXE
#define GLIMMO_SHARED_FROM_EXE "../share/games/glimmo-deluxe"
#endif
const char* const kSharedFromExe = GLIMMO_SHARED_FROM_EXE;

TFolderChoice ChooseGameFolder(const TFolderFacts& f) {
  TFolderChoice c;
  if (f.WorkingHasData) {
    c.Kind = TFolderChoice::Working;
    c.Folder = ".";
    return c;
  }
  if (f.ExeFolder.empty()) return c;
  if (f.ExeHasData && f.ExeDataWritable) {
    c.Kind = TFolderChoice::Portable;
    c.Folder = f.ExeFolder;
    return c;
  }
  if (f.SharedHasData) c.Shared = (fs::path(f.ExeFolder) / kSharedFromExe).lexically_normal().string();
  else if (f.ExeHasData) c.Shared = f.ExeFolder;
  else return c;
  c.Kind = TFolderChoice::PerUser;
  fs::path root;
  if (!f.XdgDataHome.empty() && fs::path(f.XdgDataHome).is_absolute()) root = f.XdgDataHome;
  else if (!f.Home.empty() && fs::path(f.Home).is_absolute()) root = fs::path(f.Home) / ".local/share";
  if (root.empty()) {
    c.Problem = "neither XDG_DATA_HOME nor HOME names a folder to keep your records in";
    return c;
  }
  c.Folder = (root / kUserFolderName).lexically_normal().string();
  return c;
}

TFolderFacts GatherFolderFacts(const std::string& exe) {
  TFolderFacts f;
  std::error_code ec;
  // A data/ counts only as the game's when it holds the high-score table, which ships with the game: a
  // player's own ~/data must never take the records and settings.
  f.WorkingHasData = fs::is_directory("data", ec) && fs::exists(fs::symlink_status("data/hiscores.dat", ec));
  fs::path self = fs::canonical(exe.empty() ? fs::path("/proc/self/exe") : fs::path(exe), ec);
  if (!ec) {
    f.ExeFolder = self.parent_path().string();
    fs::path data = self.parent_path() / "data";
    f.ExeHasData = fs::is_directory(data, ec);
    f.ExeDataWritable = f.ExeHasData && ::access(data.c_str(), W_OK) == 0;
    f.SharedHasData = fs::is_directory(self.parent_path() / kSharedFromExe / "data", ec);
  }
  if (const char* v = std::getenv("XDG_DATA_HOME")) f.XdgDataHome = v;
  if (const char* v = std::getenv("HOME")) f.Home = v;
  return f;
}

namespace {

std::string Problem(const fs::path& path, const std::string& what, const std::error_code& ec) {
  return "The folder for your records and settings cannot be made ready: " + path.string() + " " + what + " (" +
         ec.message() + ").";
}

// `link` made a symbolic link to `target`, unless something of the player's own is there.
std::string LinkTo(const fs::path& link, const fs::path& target) {
  std::error_code ec;
  fs::file_status st = fs::symlink_status(link, ec);
  if (fs::is_symlink(st)) {
    if (fs::read_symlink(link, ec) == target) return {};
    fs::remove(link, ec);
    if (ec) return Problem(link, "cannot be replaced", ec);
  } else if (fs::exists(st)) {
    return {};
  }
  fs::create_directory_symlink(target, link, ec);
  return ec ? Problem(link, "cannot be made", ec) : std::string();
}

}  // namespace

std::string PrepareUserFolder(const std::string& folder, const std::string& sharedFolder) {
  std::error_code ec;
  const fs::path root = folder, data = root / "data";
  fs::create_directories(data, ec);
  if (ec || !fs::is_directory(data)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return "The folder for your records and settings, " + data.string() + ", cannot be created (" + ec.message() +
           "). The game ends.";
  }
  const fs::path shared = fs::weakly_canonical(sharedFolder, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(shared / "data", ec)) {
    const fs::path name = e.path().filename(), mine = data / name;
    std::error_code ignored;
    if (e.is_directory(ignored)) {
      if (std::string p = LinkTo(mine, e.path()); !p.empty()) return p;
      continue;
    }
    if (!e.is_regular_file(ignored) || fs::exists(fs::symlink_status(mine, ignored))) continue;
    // Copied under another name and renamed: a start that breaks off never leaves half a record.
    const fs::path part = data / ("." + name.string() + ".new");
    std::error_code cec;
    fs::copy_file(e.path(), part, fs::copy_options::overwrite_existing, cec);
    if (!cec)
      fs::permissions(
          part, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, cec);
    if (!cec) fs::rename(part, mine, cec);
    if (cec) {
      fs::remove(part, ignored);
      return Problem(mine, "cannot be copied from " + e.path().string(), cec);
    }
  }
  if (ec) return Problem(shared / "data", "cannot be read", ec);
  for (const char* sub : {"wavs", "music"}) {
    if (!fs::is_directory(shared / sub, ec)) continue;
    if (std::string p = LinkTo(root / sub, shared / sub); !p.empty()) return p;
  }
  return {};
}

std::string EnterGameFolder(const TFolderChoice& c) {
  if (c.Kind == TFolderChoice::Nowhere) return {};
  if (!c.Problem.empty()) return "The game has no folder for your records and settings: " + c.Problem + ".";
  if (c.Kind == TFolderChoice::PerUser) {
    if (std::string p = PrepareUserFolder(c.Folder, c.Shared); !p.empty()) return p;
  }
  std::error_code ec;
  fs::current_path(c.Folder, ec);
  if (ec) return "The game's folder " + c.Folder + " cannot be entered (" + ec.message() + ").";
  return {};
}
