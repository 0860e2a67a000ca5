// Which folder the game works in, and the per-user folder an installed game makes for each player.
#include "app/gamefolder.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>  // getpid
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "file_bytes.h"

namespace fs = std::filesystem;

namespace {

struct FolderCase {
  const char* name;
  TFolderFacts facts;
  TFolderChoice::TKind kind;
  const char* folder;
  const char* shared;
  bool problem;
  const char* records;  // the passed-over folder a new per-user folder takes its records from
};

#ifndef _WIN32  // POSIX paths; the Windows ones are in windows_platform_test
// An installed game at /p/games/glimmo, its shared folder at /p/share/games/glimmo-deluxe, started from
// /w (whose data/, when it holds the game's, may be read-only).
TFolderFacts Facts(bool working, bool exeData, bool writable, bool shared, const char* xdg = "/x",
                   const char* home = "/h", bool workingReadOnly = false) {
  return {working, "/p/games", exeData, writable, shared, xdg, home, workingReadOnly, "/w"};
}
TFolderFacts ReadOnlyWorking(bool exeData, bool writable, bool shared) {
  return Facts(true, exeData, writable, shared, "/x", "/h", true);
}
// No executable path known, started from /w with or without its read-only data/.
TFolderFacts UnknownExe(bool readOnlyWorking) {
  return {readOnlyWorking, "", false, false, false, "/x", "/h", readOnlyWorking, "/w"};
}

const FolderCase kFolderCases[] = {
    {"WorkingFolderFirst", Facts(true, true, true, true), TFolderChoice::Working, ".", "", false, ""},
    {"WritableExeFolderIsPortable", Facts(false, true, true, true), TFolderChoice::Portable, "/p/games", "", false, ""},
    {"InstalledGameUsesXdgDataHome", Facts(false, false, false, true), TFolderChoice::PerUser, "/x/glimmo-deluxe",
     "/p/share/games/glimmo-deluxe", false, ""},
    {"ReadOnlyExeFolderBecomesTheSharedOne", Facts(false, true, false, false), TFolderChoice::PerUser,
     "/x/glimmo-deluxe", "/p/games", false, ""},
    {"InstalledBeatsReadOnlyExeData", Facts(false, true, false, true), TFolderChoice::PerUser, "/x/glimmo-deluxe",
     "/p/share/games/glimmo-deluxe", false, ""},
    {"UnsetXdgFallsBackToHome", Facts(false, false, false, true, ""), TFolderChoice::PerUser,
     "/h/.local/share/glimmo-deluxe", "/p/share/games/glimmo-deluxe", false, ""},
    {"RelativeXdgIsIgnored", Facts(false, false, false, true, "rel/dir"), TFolderChoice::PerUser,
     "/h/.local/share/glimmo-deluxe", "/p/share/games/glimmo-deluxe", false, ""},
    {"NoHomeAtAllIsAProblem", Facts(false, false, false, true, "", ""), TFolderChoice::PerUser, "",
     "/p/share/games/glimmo-deluxe", true, ""},
    {"NoDataAnywhere", Facts(false, false, false, false), TFolderChoice::Nowhere, "", "", false, ""},
    {"UnknownExecutable", UnknownExe(false), TFolderChoice::Nowhere, "", "", false, ""},
    // The working folder holds the game's data/ but may not be written (a shared folder, Program Files).
    {"WorkingFolderNotWritableGivesWayToAWritableExeFolder", ReadOnlyWorking(true, true, true), TFolderChoice::Portable,
     "/p/games", "", false, ""},
    {"WorkingFolderNotWritableGivesWayToTheInstall", ReadOnlyWorking(false, false, true), TFolderChoice::PerUser,
     "/x/glimmo-deluxe", "/p/share/games/glimmo-deluxe", false, "/w"},
    {"WorkingFolderNotWritableGivesWayToAReadOnlyExeFolder", ReadOnlyWorking(true, false, false),
     TFolderChoice::PerUser, "/x/glimmo-deluxe", "/p/games", false, "/w"},
    {"WorkingFolderNotWritableAloneIsTheSharedOne", ReadOnlyWorking(false, false, false), TFolderChoice::PerUser,
     "/x/glimmo-deluxe", "/w", false, ""},
    {"WorkingFolderNotWritableWithAnUnknownExecutable", UnknownExe(true), TFolderChoice::PerUser, "/x/glimmo-deluxe",
     "/w", false, ""},
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class FolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderChoice, FollowsTheOrderWorkingPortablePerUser) {
  const FolderCase& c = GetParam();
  TFolderChoice got = ChooseGameFolder(c.facts);
  EXPECT_EQ(got.Kind, c.kind);
  EXPECT_EQ(got.Folder, c.folder);
  EXPECT_EQ(got.Shared, c.shared);
  EXPECT_EQ(!got.Problem.empty(), c.problem) << got.Problem;
  EXPECT_EQ(got.Records, c.records);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderChoice, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

// Windows removes no read-only file: everything is made writable first, wherever a test moved it.
void RemoveTree(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ec);
  fs::remove_all(root);
}

// A shared folder as an install leaves it: read-only records, a language, effects and music.
class UserFolder : public testing::Test {
 protected:
  fs::path root, shared, mine;
  void SetUp() override {
    root = fs::path(testing::TempDir()) / ("glimmo_userfolder_" + std::to_string(::getpid()));
    RemoveTree(root);
    shared = root / "share";
    mine = root / "home/.local/share/glimmo-deluxe";
    fs::create_directories(shared / "data/english");
    fs::create_directories(shared / "wavs");
    fs::create_directories(shared / "music");
    Put(shared / "data/english/3.dic", "CAT\r\n");
    Put(shared / "data/hiscores.dat", "NONAME\r\n1000\r\n");
    Put(shared / "data/bestword.dat", "PIRATE\r\nNONAME\r\n");
    fs::permissions(shared / "data/hiscores.dat",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  void TearDown() override { RemoveTree(root); }
};

TEST_F(UserFolder, FirstStartCopiesTheRecordsWritableAndLinksTheRest) {
  // A first start that broke off left half a copy behind.
  fs::create_directories(mine / "data");
  Put(mine / "data/.hiscores.dat.new", "NONAME\r\n");
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string()), "");
  EXPECT_EQ(Slurp(mine / "data/hiscores.dat"), "NONAME\r\n1000\r\n");
  EXPECT_EQ(Slurp(mine / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  EXPECT_FALSE(fs::is_symlink(mine / "data/hiscores.dat")) << "a record must be the player's own copy";
  // The installed record is read-only; the player's copy must not be, or no score could ever be saved.
  EXPECT_NE(fs::status(mine / "data/hiscores.dat").permissions() & fs::perms::owner_write, fs::perms::none);
  for (const char* link : {"data/english", "wavs", "music"}) {
#ifdef _WIN32  // links need a privilege there: the folders are copied
    EXPECT_TRUE(fs::is_directory(mine / link)) << link;
    EXPECT_FALSE(fs::exists(mine / (std::string(link) + ".new"))) << link;
#else
    EXPECT_TRUE(fs::is_symlink(mine / link)) << link;
    EXPECT_TRUE(fs::equivalent(mine / link, shared / fs::path(link).relative_path())) << link;
#endif
  }
  EXPECT_EQ(Slurp(mine / "data/english/3.dic"), "CAT\r\n");
  for (const auto& e : fs::directory_iterator(mine / "data"))
    EXPECT_NE(e.path().filename().string().front(), '.') << "a leftover " << e.path();
}

TEST_F(UserFolder, LaterStartsKeepThePlayersRecordsAndFollowAMovedInstall) {
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string()), "");
  Put(mine / "data/hiscores.dat", "ALICE\r\n1200\r\n");
  fs::remove(mine / "data/bestword.dat");
  // The game was installed elsewhere since: the old links point at nothing.
  fs::path moved = root / "moved";
  fs::rename(shared, moved);
  // A folder of the player's own stands where a link would go.
  fs::remove_all(mine / "music");
  fs::create_directories(mine / "music/mine");
  ASSERT_EQ(PrepareUserFolder(mine.string(), moved.string()), "");
  EXPECT_EQ(Slurp(mine / "data/hiscores.dat"), "ALICE\r\n1200\r\n");
  EXPECT_EQ(Slurp(mine / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n") << "a lost record comes back as shipped";
  EXPECT_EQ(Slurp(mine / "data/english/3.dic"), "CAT\r\n");
  EXPECT_TRUE(fs::is_directory(mine / "wavs"));
  EXPECT_FALSE(fs::is_symlink(mine / "music"));
  EXPECT_TRUE(fs::is_directory(mine / "music/mine"));
}

TEST_F(UserFolder, AFolderMadeInPlaceOfAReadOnlyOneStartsFromItsRecords) {
  // The passed-over folder: the player's table and games played, but no best word of its own.
  const fs::path old = root / "readonly";
  fs::create_directories(old / "data");
  Put(old / "data/hiscores.dat", "ALICE\r\n1200\r\n");
  Put(old / "data/history.dat", "41\r\n");
  Put(old / "data/glimmo.ini", "settings stay behind\r\n");
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string(), old.string()), "");
  EXPECT_EQ(Slurp(mine / "data/hiscores.dat"), "ALICE\r\n1200\r\n");
  EXPECT_EQ(Slurp(mine / "data/history.dat"), "41\r\n");
  EXPECT_EQ(Slurp(mine / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n") << "a record it lacks comes as shipped";
  EXPECT_FALSE(fs::exists(mine / "data/glimmo.ini"));
  EXPECT_NE(fs::status(mine / "data/hiscores.dat").permissions() & fs::perms::owner_write, fs::perms::none);
  // Once made, the folder is the player's: later starts take nothing from the old one.
  Put(mine / "data/hiscores.dat", "ALICE\r\n1500\r\n");
  Put(old / "data/hiscores.dat", "BOB\r\n900\r\n");
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string(), old.string()), "");
  EXPECT_EQ(Slurp(mine / "data/hiscores.dat"), "ALICE\r\n1500\r\n");
}

// A package unpacked over an older copy (the Windows zip) ships its records as defaults: they are put in
// place only where the folder has none, so the player's records stay.
TEST_F(UserFolder, DefaultRecordsArePutInPlaceOnlyWhereMissing) {
  const fs::path copy = root / "unzipped";
  fs::create_directories(copy / "data/defaults");
  Put(copy / "data/defaults/hiscores.dat", "NONAME\r\n1000\r\n");
  Put(copy / "data/defaults/bestword.dat", "PIRATE\r\nNONAME\r\n");
  Put(copy / "data/hiscores.dat", "ALICE\r\n1200\r\n");  // the player's, from the older copy
  fs::path before = fs::current_path();
  TFolderChoice portable{TFolderChoice::Portable, copy.string(), "", "", ""};
  ASSERT_EQ(EnterGameFolder(portable), "");
  fs::current_path(before);
  EXPECT_EQ(Slurp(copy / "data/hiscores.dat"), "ALICE\r\n1200\r\n");
  EXPECT_EQ(Slurp(copy / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  // Read-only (Program Files): the player's folder starts from the defaults, and takes no folder for them.
  fs::remove(copy / "data/hiscores.dat");
  fs::remove(copy / "data/bestword.dat");
  ASSERT_EQ(PrepareUserFolder(mine.string(), copy.string()), "");
  EXPECT_EQ(Slurp(mine / "data/hiscores.dat"), "NONAME\r\n1000\r\n");
  EXPECT_EQ(Slurp(mine / "data/bestword.dat"), "PIRATE\r\nNONAME\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(mine / "data/defaults")));
}

// Where no link can be made (Windows), the per-user folder holds copies, marked with the stamp of the
// package they came from and renewed when it changes; the player's own files and folders stay.
class SharedCopy : public UserFolder {
 protected:
  fs::path source, copy;
  void SetUp() override {
    UserFolder::SetUp();
    source = shared / "data/english";
    copy = mine / "data/english";
    Put(source / "4.dic", "AHOY\r\n");
    fs::create_directories(mine / "data");
    ASSERT_EQ(RenewSharedCopy(copy.string(), source.string(), "1.41 a"), "");
  }
};

TEST_F(SharedCopy, AFirstCopyIsWholeAndMarked) {
  EXPECT_EQ(Slurp(copy / "3.dic"), "CAT\r\n");
  EXPECT_EQ(Slurp(copy / "4.dic"), "AHOY\r\n");
  EXPECT_FALSE(fs::exists(mine / "data/english.new"));
  // The same package again: nothing is written, an edit of the player's stays.
  Put(copy / "3.dic", "CAT\r\nCOW\r\n");
  ASSERT_EQ(RenewSharedCopy(copy.string(), source.string(), "1.41 a"), "");
  EXPECT_EQ(Slurp(copy / "3.dic"), "CAT\r\nCOW\r\n");
}

TEST_F(SharedCopy, ANewPackageRenewsWhatItShipsAndKeepsThePlayersFiles) {
  // The new package drops AHOY's list and a word of the three-letter one, and adds a list.
  Put(source / "3.dic", "COW\r\n");
  fs::remove(source / "4.dic");
  Put(source / "5.dic", "HELLO\r\n");
  Put(copy / "mine.txt", "the player's own notes");
  ASSERT_EQ(RenewSharedCopy(copy.string(), source.string(), "1.42 b"), "");
  EXPECT_EQ(Slurp(copy / "3.dic"), "COW\r\n");
  EXPECT_FALSE(fs::exists(copy / "4.dic")) << "a list the package no longer ships stays";
  EXPECT_EQ(Slurp(copy / "5.dic"), "HELLO\r\n");
  EXPECT_EQ(Slurp(copy / "mine.txt"), "the player's own notes");
  for (const auto& e : fs::directory_iterator(copy))
    EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << "a leftover " << e.path();
}

TEST_F(SharedCopy, AFolderOfThePlayersOwnIsNeverTouched) {
  // The player's own folder where the copy would be: no mark, so not the game's.
  fs::remove_all(copy);
  fs::create_directories(copy);
  Put(copy / "3.dic", "MYWORD\r\n");
  ASSERT_EQ(RenewSharedCopy(copy.string(), source.string(), "1.42 b"), "");
  EXPECT_EQ(Slurp(copy / "3.dic"), "MYWORD\r\n");
  EXPECT_FALSE(fs::exists(copy / "4.dic"));
  // Nor a file of theirs standing in its place.
  fs::remove_all(copy);
  Put(copy, "a file");
  ASSERT_EQ(RenewSharedCopy(copy.string(), source.string(), "1.42 b"), "");
  EXPECT_EQ(Slurp(copy), "a file");
}

#ifndef _WIN32  // links need a privilege on Windows, where the folders are copied instead
// A link already in the per-user folder at a later start: the player's own is kept, the game's renewed.
struct LinkCase {
  const char* name;
  const char* link;      // in the per-user folder
  const char* pointsAt;  // below the test's root; "" for the shared folder's own entry
  bool targetExists;
  bool renewed;
};

const LinkCase kLinkCases[] = {
    {"TheGamesLinkStays", "data/english", "", true, false},
    {"PlayersOwnListIsKept", "data/english", "mylists/english", true, false},
    {"PlayersMissingListIsKept", "data/english", "usb/lists/english", false, false},
    {"PlayersOwnEffectsAreKept", "wavs", "mysounds", true, false},
    {"LinkIntoTheInstallIsRenewed", "data/english", "share/data", true, true},
    {"LinkIntoAMovedInstallIsRenewed", "data/english", "old/share/data/english", false, true},
    {"MusicOfAMovedInstallIsRenewed", "music", "old/share/music", false, true},
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class UserFolderLink : public UserFolder, public testing::WithParamInterface<LinkCase> {};

TEST_P(UserFolderLink, OnlyTheGamesOwnLinksAreRenewed) {
  const LinkCase& c = GetParam();
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string()), "");
  const fs::path link = mine / c.link, theGames = shared / c.link;
  const fs::path was = *c.pointsAt ? root / c.pointsAt : theGames;
  if (c.targetExists) fs::create_directories(was);
  fs::remove(link);
  fs::create_directory_symlink(was, link);
  ASSERT_EQ(PrepareUserFolder(mine.string(), shared.string()), "");
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), c.renewed ? theGames : was);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserFolderLink, testing::ValuesIn(kLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(UserFolder, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  fs::create_directories(root / "home");
  Put(root / "home/.local", "a file where a folder belongs");
  std::string problem = PrepareUserFolder(mine.string(), shared.string());
  EXPECT_NE(problem.find((mine / "data").string()), std::string::npos) << problem;
  EXPECT_NE(problem.find("Not a directory"), std::string::npos) << problem;
  // Entering it fails the same way, and the working folder stays where it was.
  fs::path before = fs::current_path();
  TFolderChoice c{TFolderChoice::PerUser, mine.string(), shared.string(), "", ""};
  EXPECT_EQ(EnterGameFolder(c), problem);
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(UserFolder, EnteringTheChosenFolderMakesItTheWorkingFolder) {
  fs::path before = fs::current_path();
  TFolderChoice c{TFolderChoice::PerUser, mine.string(), shared.string(), "", ""};
  EXPECT_EQ(EnterGameFolder(c), "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), mine));
  EXPECT_TRUE(fs::is_regular_file("data/hiscores.dat"));
  fs::current_path(before);
  // With no home, the message says why, and nothing is made.
  TFolderChoice homeless = ChooseGameFolder({false, "/p/games", false, false, true, "", "", false, "/w"});
  EXPECT_NE(EnterGameFolder(homeless).find("XDG_DATA_HOME"), std::string::npos);
}

}  // namespace
