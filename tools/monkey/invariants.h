#pragma once
// The game's invariants, checked between handlers (no handler of the game running): what must hold
// whatever the player did. Used by the monkey and by the scenario tests of nested-handler races.
#include <string>
#include <vector>

class TForm1;

struct TWatch {
  std::string Music = "stop";  // the last music operation the log showed
  // The driver sets both when the opponent level changed in the last step; the check clears the first.
  bool LevelJustChanged = false;  // the change's own effect is checked once: both lists empty, counters 0
  bool LevelChanged = false;      // scores and counts no longer follow the lists until the next game
  bool FilesMadeBad = false;      // a record or word file was spoiled on purpose: error boxes are expected
};

// Reads the log entries since the last check (music, errors, game starts), then checks every invariant.
// Returns one line per broken invariant; empty when all hold.
std::vector<std::string> CheckInvariants(TForm1& f, TWatch& watch, const std::vector<std::string>& log);

// Single checks, for tests that want one of them.
bool BoardLooksDark(TForm1& f);  // every die in the paused look (live particle pixels left out)
bool BannerBlank(TForm1& f);     // the banner strip shows only spaces
bool CounterShows(TForm1& f, int left, int top, int row, int value);
