#pragma once
// The computer opponent without the window: its levels, the paths it walks over its copy of the board,
// and the lists it scans (its pace: rules/opponent_pace.h). Values in, results out; the window drives them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/opponent_pace.h"

constexpr int kLevelCount = 6;  // 0 solo, 1 .. 5 the opponents

// One row of the level table, for a language of wordCount words.
struct TLevelRow {
  std::string Name;  // empty for the solo level, which keeps the name it had
  int MinLength = 0, MaxLength = 0;
  std::array<int, 8> Odds{};      // indexed by word length 3 .. 7
  std::array<bool, 8> OddsSet{};  // the slots the level sets; the others keep their values
};
// The row of level 0 .. 5; false for any other level, which changes nothing.
bool LevelRow(int level, int wordCount, TLevelRow& row);

// The odds n of the skip drawn for a candidate word of `length` (3 .. 7): the word is skipped unless a draw
// in 0 .. n - 1 gives 0. A level without odds for three letters (the strongest) skips nothing at any
// length, whatever odds the level before it left in the other slots. 0: nothing is drawn.
int CpuSkipOdds(const std::array<int, 8>& odds, int length);

// Step code 1 .. 8 (right, then clockwise) as a column and a row step.
int StepColumn(int code);
int StepRow(int code);

// Advances step codes like an odometer whose last digit turns fastest; false once the carry ran past the
// first code (every row has been visited).
bool AdvanceCodes(std::vector<int>& codes);

// The path of a row of step codes from a start cell: the letters gathered while it stays on the board
// without revisiting a cell, and the cells it marked.
struct TCpuPath {
  std::string Word;
  TBoard Marks;
  bool Valid = true;
};
TCpuPath BuildPath(const TBoard& letters, int startCol, int startRow, const std::vector<int>& codes);

// A list looked up by a scan from its first entry that stops at the first entry greater than the text
// sought. Only entries that no earlier entry exceeds can ever be found, so those are kept, already in
// order, and searched by halving. Gives the scan's answer on sorted and unsorted lists alike. Copies what
// it keeps: a handler nested in the search may load the lists afresh.
class TScanList {
 public:
  TScanList() = default;
  TScanList(const std::vector<std::string>& entries, size_t count);
  bool Contains(std::string_view text) const;

 private:
  std::vector<std::string> reachable_;
};

// The state of one search: pass, length, start cell and odometer. It steps one code row at a time and
// reports what the window must do next; it never pumps, draws or reads a clock.
class TCpuSearchCore {
 public:
  enum class TEvent {
    LoadWords,   // a new length begins: load its word list
    Row,         // a code row was examined: see Row()
    LengthDone,  // the 25 start cells of a length are done
    PassDone,    // every length of the pass is done; the next call starts a new pass
  };
  struct TRow {
    int Length = 0;
    std::string Word;
    TBoard Marks;
    bool Candidate = false;  // a path on the board whose first two letters start words
  };

  // pairs: the language's two-letter starts.
  TCpuSearchCore(const TBoard& letters, int minLength, int maxLength, const TScanList& pairs);
  // clockRunning false skips the lengths and start cells not begun; gameRunning false ends the current
  // start cell after its row.
  TEvent Next(bool clockRunning, bool gameRunning);
  const TRow& Row() const { return row_; }
  int Length() const { return length_; }
  int Pass() const { return pass_; }

 private:
  enum class TPhase { StartLength, StartCell, InCell };
  TBoard letters_;
  int minLength_, maxLength_;
  TScanList pairs_;
  TPhase phase_ = TPhase::StartLength;
  int pass_ = 0, length_ = 0, cell_ = 0;
  bool cellDone_ = false;
  std::vector<int> codes_;
  TRow row_;
};

// A search in progress, as the window steps it: its core, the word list of the length it searches, its
// pace, and when its next step is due.
struct TCpuSearchRun {
  TCpuSearchRun(const TBoard& board, int minLength, int maxLength, const TScanList& pairs, const TPaceRow& pace,
                uint64_t now)
      : Core(board, minLength, maxLength, pairs), Pace(pace, minLength, maxLength, now), Due(now) {}
  TCpuSearchCore Core;
  TScanList Words;
  TCpuPace Pace;
  uint64_t Due;
};

// The outcome line of the results.
std::string ResultOutcome(int opponentLevel, const std::string& opponentName, int cpuScore, int playerScore);
