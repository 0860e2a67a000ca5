#pragma once
// The game's invariants, checked between handlers (no handler of the game running): what must hold
// whatever the player did. Used by the monkey and by the scenario tests of nested-handler races.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class TForm1;

struct TWatch {
  std::string Music = "stop";  // the last music operation the log showed
  // The driver sets both when the opponent level changed in the last step; the check clears the first.
  bool LevelJustChanged = false;  // the change's own effect is checked once: both lists empty, counters 0
  bool LevelChanged = false;      // scores and counts no longer follow the lists until the next game
  bool FilesMadeBad = false;      // a record or word file was spoiled on purpose: error boxes are expected

  // Seen by the driver's hooks inside handlers (ClockTicked, WaitedSound*), reported at the next check.
  std::vector<std::string> Seen;
  uint64_t TickAt = 0, TickCount = 0;  // the last clock tick, and the switch-on of the count it belonged to
  uint64_t TickReturnedAt = 0, TickReturnedOf = 0;  // when a tick's handler returned, and when that tick began
  int WaitedSoundsPlaying = 0;
  uint64_t WaitedSoundEnd = 0;  // when the last waited sound ended
  // The game, as the checks saw it.
  std::set<std::string> Announced;  // words whose message line the game showed
  int AcceptBanners = 0;            // "WORD ACCEPTED" and "BEST WORD" banners of the game
  std::string Opponent;             // its opponent at the last check during it ("" solo)
  bool InGame = false;
  uint64_t BannerSince = 0;  // when the last banner began, while one shows between games
  // A practice game, from the first check that saw it running until the next game begins: its serial, and
  // the records as they stood then (they must stay so).
  uint64_t PracticeSerial = 0;
  std::string HiScoresAtPractice, BestWordFileAtPractice, BestWordEverAtPractice;
  int Hints = 0;  // hints the checks saw given, over the run
};

// Hooks for a driver that can see inside handlers: at each tick of the game clock (before its handler),
// and around each waited sound. A running clock must tick within kClockGapMs of its last tick or its
// start, unless a waited sound played meanwhile (the sound holds the window, as the game intends).
// A tick is never entered again while its handler runs, and that handler begins by pumping: a word
// submitted just then is accepted inside it, and the next tick waits for the acceptance's banner. A tick
// so held back may come up to kClockHeldGapMs after the last (one acceptance, with room), no later.
constexpr uint64_t kClockGapMs = 1100;
constexpr uint64_t kClockHeldGapMs = 2000;
void ClockTicked(TForm1& f, TWatch& watch);
void ClockTickReturned(TForm1& f, TWatch& watch, uint64_t began);
void WaitedSoundBegins(TWatch& watch);
void WaitedSoundEnds(TForm1& f, TWatch& watch);
// A banner may stay up between games this long, no longer.
constexpr uint64_t kBannerAfterGameMs = 3000;

// Reads the log entries since the last check (music, errors, game starts), then checks every invariant.
// Returns one line per broken invariant; empty when all hold.
std::vector<std::string> CheckInvariants(TForm1& f, TWatch& watch, const std::vector<std::string>& log);

// Single checks, for tests that want one of them.
bool BoardLooksDark(TForm1& f);  // every die in the paused look (live particle pixels left out)
bool BannerBlank(TForm1& f);     // the banner strip shows only spaces
bool CounterShows(TForm1& f, int left, int top, int row, int value);
