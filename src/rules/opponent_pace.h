#pragma once
// When each piece of the opponent's search happens in game time. The search walks its lengths in turn, and
// the rows of a length grow eightfold from one length to the next: at one even rate the short words all
// came in the first seconds and the long ones never ended. Instead each length gets a share of game time
// per pass, over which its rows are spread evenly. Values in, results out: the window gives the time and
// waits as long as told.
#include <array>
#include <cstdint>

// The rows one pass examines for a word length: 25 start cells, eight codes for every step after the first.
uint64_t PassRows(int length);

// The even rate, in rows per second of game time: the pace of the weak levels and of seven-letter words.
constexpr uint64_t kCpuRowsPerSecond = 8000;
// The game time of one pass over a length's rows at the even rate.
uint64_t EvenMs(int length);

// How one level spreads its search: the game time of one pass over each length (indexed 3 .. 7; 0 is the
// even rate). A length whose time outlasts the game is never finished; its time only sets how fast its
// rows come.
struct TPaceRow {
  std::array<uint64_t, 8> LengthMs{};
};
// The row of level 1 .. 5; an empty row (everything at the even rate) for any other level.
TPaceRow PaceRow(int level);
// The game time of one pass over one length; 0 outside 3 .. 7.
uint64_t LengthMs(const TPaceRow& pace, int length);
// The game time of one whole pass over minLength .. maxLength.
uint64_t PassMs(const TPaceRow& pace, int minLength, int maxLength);
// When row `row` (0-based, in the search's order) of `length` is due, in ms after its pass began.
uint64_t RowDueInPass(const TPaceRow& pace, int minLength, int length, uint64_t row);

// A search that fell behind (a slow machine, a waited effect) catches up at most this much time at once;
// the rest of its lag moves it later, as if it had begun later.
constexpr uint64_t kCpuCatchUpMs = 100;

// The pace of one search from its start at startMs: pass after pass, each as long as the first, so a game
// made longer by bonus seconds or extra time holds more of the same rhythm. A search never outlives a
// pause (the resume starts a new one at the shortest length), so the time given is only ever running
// game time.
class TCpuPace {
 public:
  TCpuPace(const TPaceRow& pace, int minLength, int maxLength, uint64_t startMs);
  // One more row of `length` in pass `pass` examined at nowMs; returns the ms until the next row is due
  // (0: at once).
  uint64_t RowDone(int pass, int length, uint64_t nowMs);

 private:
  TPaceRow pace_;
  int minLength_, maxLength_;
  uint64_t start_;
  int pass_ = -1, length_ = 0;
  uint64_t rows_ = 0;
};
