#pragma once
// One game as a value: its setup and seed, the board, the words both sides found and what they scored, the
// clock's seconds and the bonus seconds, the best word of the game, the opponent's odds and its own random
// stream, the two typed commands, and the end of the game. The window feeds it and shows what it returns;
// it never pumps events, draws, plays a sound, reads a clock or opens a file.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/ownwords.h"
#include "rules/random.h"

// A game lasts three minutes; the clock never runs above that, not even with bonus seconds.
constexpr int kGameSeconds = 180;
// A six- or seven-letter word adds these seconds to the clock.
constexpr int kBonusSecondsSix = 5, kBonusSecondsSeven = 10;
// Neither side's score rises above this: the counters show four digits.
constexpr int kScoreCap = 9999;
// A game's seed holds 40 bits: enough boards for everyone, short enough for a code read out loud.
constexpr int kSeedBits = 40;
constexpr uint64_t kSeedMask = (uint64_t(1) << kSeedBits) - 1;

// What makes a game the same game: the seed fixes the board and the opponent's draws.
struct TGameSetup {
  uint64_t Seed = 0;
  int Level = 0;        // 0 solo, 1 .. 5 the opponents
  bool Records = true;  // false: a replay, which enters neither the high scores nor the best word ever
  // false: a board code or the daily board, the same game for everyone: the shipped lists alone, none of
  // the player's own words or bans.
  bool OwnWords = true;
  // Practice: no countdown (the clock runs, the seconds left stay), no bonus seconds, no typed commands,
  // never the records; hints may be asked for. The opponent, if one was chosen, stops after the seconds
  // of a whole game.
  bool Practice = false;
};

struct TFoundWord {
  std::string Word;
  int Score = 0;
  TWordList List = TWordList::Common;
  bool operator==(const TFoundWord&) const = default;
};

// What a submitted word came to.
enum class TVerdict {
  TooShort,         // fewer than three letters, or the clock has run out
  NotInList,        // "UNKNOWN WORD"
  FoundByYou,       // "ALREADY USED": the player's already (filed or still being accepted)
  FoundByOpponent,  // "ALREADY USED": the opponent's
  Accepted,
};
// What the window's lookup found in the language's two lists.
struct TListLookup {
  bool Common = false, Wide = false;
};

struct TSubmitOutcome {
  TVerdict Verdict = TVerdict::TooShort;
  int Score = 0;
  int BonusSeconds = 0;      // what the word would add to the clock (6 and 7 letters)
  bool NewBestEver = false;  // it beats the best word ever, so it becomes it
};

// The typed commands, recognised in the buffer of typed keys (letters in either case).
enum class TCommand { None, ExtraTime, Steal };
TCommand TypedCommand(const std::string& typed);

struct TStealOutcome {
  std::vector<TFoundWord> Words;  // moved from the opponent's list to the player's, in their order
  int Points = 0;                 // the opponent's score, added (capped) to the player's
  int Count = 0;                  // the opponent's word count, added to the player's
};

enum class TEndReason { TimeOut, Stop };

// What the results and the records need of a game that has ended.
struct TGameSummary {
  TEndReason Reason = TEndReason::TimeOut;
  TGameSetup Setup;
  TBoard Board;
  std::vector<TFoundWord> PlayerWords, CpuWords;
  int PlayerScore = 0, PlayerWordCount = 0, CpuScore = 0, CpuWordCount = 0;
  int BonusSeconds = 0;
  int SecondsPlayed = 0;  // the clock's seconds that ran: the game's length, bonus seconds included
  int HintsUsed = 0;      // practice's hints asked for
  std::string BestWord;
  int BestScore = 0;
  std::array<int, 8> PlayerLengths{};  // the player's words by length 3 .. 7
  std::vector<std::string> Refused;    // see TGame::Refused
  std::set<std::string> Banned;        // the player's bans the game played with
};

// The game keeps at most this many refused words.
constexpr size_t kRefusedKept = 20;

class TGame {
 public:
  TGame() = default;
  // A new game: everything of the last one is forgotten. The board is dealt by the window from the seed
  // (DealBoard) and handed in with SetBoard once the roll is over.
  void Start(const TGameSetup& setup);
  const TGameSetup& Setup() const { return setup_; }
  void SetBoard(const TBoard& board) { Board = board; }

  // The opponent's own draws: from the game's seed, never from the stream the particles and tunes use.
  int CpuRandom(int n) { return cpuStream_.Below(n); }

  // Judges a word built on the board; inList says whether the word lists hold it (the window reads them).
  // An accepted word counts from here on: it waits in Pending until FilePending files it, at the end of
  // its acceptance or by the end of the game, whichever comes first. bestEverScore is the best word
  // ever's score (a replay never beats it).
  TSubmitOutcome Submit(const std::string& word, bool inList, int bestEverScore) {
    return Submit(word, TListLookup{inList, false}, bestEverScore);
  }
  // The same with both lists: a word of either is accepted and scored alike, and so is one the player
  // added; a word the player banned is refused whatever the lists hold.
  TSubmitOutcome Submit(const std::string& word, TListLookup lists, int bestEverScore);
  // Files the words accepted and not yet filed, in order; gives them back for the window to show.
  std::vector<TFoundWord> FilePending();
  bool PendingHolds(const std::string& word) const;
  // The bonus seconds of an accepted word, added once its acceptance reaches them.
  void AddBonus(int seconds);

  // The player's own words count in this game (set after Start; a game whose setup leaves them out keeps
  // none).
  void UseOwnWords(const TOwnWords& own) {
    if (setup_.OwnWords) own_ = own;
  }
  bool Bans(const std::string& word) const { return own_.Banned(word); }
  bool Adds(const std::string& word) const { return own_.Added(word); }

  // The opponent takes a word it found on the board, unless either side holds it already or the player
  // banned it.
  bool CpuMayTake(const std::string& word) const;
  int CpuTake(const std::string& word, int score);  // gives its new score

  // One second of the clock; gives the seconds left. In practice the second passes and none is lost.
  int Tick();
  bool Practice() const { return setup_.Practice; }
  int SecondsRun() const { return secondsRun_; }
  // Whether the opponent still looks for words: always in a game against the clock, for the seconds of a
  // whole game in practice, so that it ends with what it would have had at the time-out.
  bool CpuPlays() const { return !setup_.Practice || secondsRun_ < kGameSeconds; }

  // The two typed commands (see TypedCommand); practice has none.
  TCommand Command(const std::string& typed) const;
  void ExtraTime();
  TStealOutcome Steal();

  // Practice's hints: counted, and free.
  void CountHint() { ++HintsUsed; }

  // The end of the game: the words still being accepted are filed first, then the summary is taken.
  TGameSummary Finish(TEndReason reason);

  bool HoldsPlayer(const std::string& word) const;
  bool HoldsCpu(const std::string& word) const;

  // The values, readable and settable by name: the window shows them, tests set up cases with them.
  TBoard Board;
  int SecondsLeft = kGameSeconds;
  int BonusSeconds = 0;
  int PlayerScore = 0, PlayerWordCount = 0;
  int CpuScore = 0, CpuWordCount = 0;
  int HintsUsed = 0;
  std::string GameBestWord;
  int GameBestScore = 0;
  std::vector<TFoundWord> PlayerWords, CpuWords;
  std::vector<TFoundWord> Pending;  // accepted, not yet filed
  // The words refused as in no list (never those refused as found already), each once, in the order
  // tried, at most kRefusedKept: the review offers them to be added.
  std::vector<std::string> Refused;

 private:
  TGameSetup setup_;
  TRandomStream cpuStream_;
  TOwnWords own_;
  int secondsRun_ = 0;
};
