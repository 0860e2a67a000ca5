#pragma once
// The record files as lines (the settings, the high scores, the best word, the games played): reading
// them into values and writing values back. No file is opened here, so every case of a format is a list
// of lines. An error names the line ("line 4: ..."); the caller, who knows the file, puts the file's name
// in front with FileLineError.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// ---- data/glimmo.ini: seven lines, each meaning what its place says ----

// What is written: the panel's choices, the window's place and the name box, as they stand.
constexpr size_t kSettingsLines = 7;
struct TSettings {
  bool FullScreen = false;
  std::string Language = "english";  // the language box's text, even a name typed there
  int WindowLeft = 0, WindowTop = 0;
  std::string PlayerName = "NONAME";
  bool AlphaBlend = false;
  bool CheckForUpdate = true;
};
std::vector<std::string> SettingsLines(const TSettings& settings);

// What is read. The lines are read in order: line 1, line 2, then the groups 3 to 5, 6 and 7, each only
// when the file has not ended before it, so a group the file does not reach is absent. Lines after the
// seventh are ignored.
struct TSettingsFile {
  bool FullScreen = true;            // line 1 in any case is not "window" (an empty file has no line 1)
  std::string Language = "english";  // line 2 in small letters when it is a known language; a file of one
                                     // line has that line stand in for the second
  struct TPlace {
    int Left = 0, Top = 0;   // lines 3 and 4, decimal
    std::string PlayerName;  // line 5 as it stands (empty when the file ends after line 4)
  };
  std::optional<TPlace> Place;
  std::optional<std::string> AlphaBlend;  // line 6 as it stands: only exactly "yes" turns translucency on
  std::optional<bool> CheckForUpdate;     // line 7 is exactly "yes"
  // Empty, or the line that is no number and why ("line 3: ..."). What comes before that line is read;
  // nothing from it on is.
  std::string Error;
};
TSettingsFile ReadSettingsLines(const std::vector<std::string>& lines);

// The lines to write when only some of the settings are to be taken from the controls (`now`): a line
// start-up read, or one the player changed, is taken (`take`); any other is kept as the file holds it
// (`file`), so a file start-up could not read is not overwritten with defaults. An untaken line the file
// does not hold is left off when nothing taken comes after it, and takes its `now` value otherwise.
std::vector<std::string> MergeSettingsLines(const std::vector<std::string>& now, const std::vector<bool>& take,
                                            const std::vector<std::string>& file);

// ---- data/hiscores.dat: ten places, best first, each a name line and a score line ----

constexpr size_t kHiScorePlaces = 10;
struct THiScoreRow {
  std::string Name;
  std::string Score;
};
using THiScoreTable = std::array<THiScoreRow, kHiScorePlaces>;

// The first twenty lines as the ten places; a missing line reads as an empty text and lines after the
// twentieth are ignored. Any text is taken: a score is converted only when it is compared.
THiScoreTable ReadHiScoreLines(const std::vector<std::string>& lines);
std::vector<std::string> HiScoreLines(const THiScoreTable& table);

// The score of the row at `index` (0 is place 1, 10 the candidate below the table) as a number. An error
// names the row's score line in the file, 2 x index + 2.
int HiScoreValue(const THiScoreRow& row, size_t index);

// ---- data/bestword.dat: the best word ever, then who found it ----

struct TBestWord {
  std::string Word, By;
};
// A missing line reads as an empty text; lines after the second are ignored.
TBestWord ReadBestWordLines(const std::vector<std::string>& lines);
std::vector<std::string> BestWordLines(const TBestWord& best);

// ---- data/history.dat: the games played, one decimal line ----

// The first line as a number; an empty file fails like any line that is no number ("line 1: ...").
int ReadHistoryLines(const std::vector<std::string>& lines);
std::vector<std::string> HistoryLines(int gamesPlayed);

// An error of the rules above with the file's name in front: "data/hiscores.dat, line 20: ...".
std::runtime_error FileLineError(const std::string& path, const std::string& error);
