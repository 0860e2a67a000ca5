#pragma once
// Which folder the game works in. Every path the game opens is relative to one folder (data/, wavs/,
// music/); this picks that folder and, for an installed game, makes the player's own.
#include <string>

// What the choice depends on, gathered from the system by GatherFolderFacts.
struct TFolderFacts {
  bool WorkingHasData = false;       // the working folder holds data/
  std::string ExeFolder;             // the executable's folder, absolute; empty when unknown
  bool ExeHasData = false;           // ExeFolder/data is a folder
  bool ExeDataWritable = false;      // ... and this user may write in it
  bool SharedHasData = false;        // the installed shared folder (kSharedFromExe) holds data/
  std::string XdgDataHome;           // $XDG_DATA_HOME as given
  std::string Home;                  // $HOME as given
  bool WorkingDataReadOnly = false;  // the working folder's data/ is the game's, but this user may not write in it
  std::string WorkingFolder;         // the working folder, absolute
};

struct TFolderChoice {
  enum TKind {
    Working,   // the working folder's data/, as a checkout's build folder is run
    Portable,  // the executable's folder: a build folder or an unpacked copy, written in place
    PerUser,   // an installed game: the player's own folder, read-only data from Shared
    Nowhere,   // no data anywhere: the game reports its data folder missing
  };
  TKind Kind = Nowhere;
  std::string Folder;   // the folder to work in
  std::string Shared;   // PerUser: the read-only folder the word lists, effects, music and defaults come from
  std::string Problem;  // PerUser without a place for it: why
  std::string Records;  // PerUser: a passed-over folder whose records a new per-user folder starts from
};

// The installed shared folder, relative to the executable's folder (set by the install rules).
extern const char* const kSharedFromExe;
// The per-user folder's name under $XDG_DATA_HOME.
inline constexpr const char* kUserFolderName = "glimmo-deluxe";
// The stamp a package writes beside its data/: it changes whenever what the package ships changes.
inline constexpr const char* kPackageStamp = "package.stamp";
// Where a package that is unpacked over an older copy (the Windows zip) keeps its records, in data/: they are
// copied into data/ only where missing, so the player's records stay.
inline constexpr const char* kDefaultRecords = "defaults";

// The working folder's data/ when it exists and this user may write in it; else the executable's folder
// when its data/ is writable; else the per-user folder $XDG_DATA_HOME/glimmo-deluxe
// (~/.local/share/glimmo-deluxe when XDG_DATA_HOME is unset, empty or relative), reading the shared data
// from the installed folder or, when there is none, from the executable's read-only folder, or else from
// the read-only working folder. A read-only working folder passed over gives its records to a per-user
// folder made then, so the player sees the same high scores.
TFolderChoice ChooseGameFolder(const TFolderFacts& facts);

// The facts as this process sees them, for an executable at `exe` (the running one when empty).
TFolderFacts GatherFolderFacts(const std::string& exe = {});

// Makes the per-user folder ready: creates it with data/, copies each record file it lacks (from
// `records`/data when given and it has one, else from the shared data/), and links the shared languages,
// wavs/ and music/ into it (a link that points elsewhere, left by another install, is pointed here again;
// a real file or folder of the player's is left alone). Where links cannot be made (Windows), each is a
// copy renewed by RenewSharedCopy. Returns an empty string, or the problem naming the path and the reason.
std::string PrepareUserFolder(const std::string& folder, const std::string& shared, const std::string& records = {});

// Windows' stand-in for a link: `copy` made a copy of the folder `source`, marked as the game's with the
// package's `stamp` and the names it copied. A copy of the game's whose stamp differs is brought up to date:
// each file the package ships is written again, a file an older package shipped and this one does not is
// removed, and any other file (the player's own) is kept. A folder without the mark is the player's and is
// never touched. Returns an empty string, or the problem naming the path and the reason.
std::string RenewSharedCopy(const std::string& copy, const std::string& source, const std::string& stamp);

// The default records of `folder`/data/defaults put into `folder`/data where that has none. Returns an
// empty string, or the problem naming the path and the reason.
std::string PlaceDefaultRecords(const std::string& folder);

// The choice made and entered (the working folder changed to it). Returns an empty string, or a message for
// the player naming the folder and the reason. Nowhere stays in the working folder: the program start
// reports the missing data folder itself.
std::string EnterGameFolder(const TFolderChoice& choice);
