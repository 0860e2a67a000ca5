// The game model: what a word, a tick, a command and the end of a game do to the game's values.
#include "rules/game.h"

#include <algorithm>
#include <cctype>

#include "rules/scoring.h"

namespace {
// The opponent's stream is the seed's own, apart from the deal's: the same seed, another salt.
constexpr uint64_t kCpuStreamSalt = 0x6F70706F6E656E74ull;

bool Holds(const std::vector<TFoundWord>& words, const std::string& word) {
  return std::any_of(words.begin(), words.end(), [&](const TFoundWord& w) { return w.Word == word; });
}

std::string Capitals(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// The whole buffer must equal the command; extra keys before or after it give None.
TCommand TypedCommand(const std::string& typed) {
  const std::string keys = Capitals(typed);
  if (keys == "WOFT") return TCommand::ExtraTime;
  if (keys == "QUARL") return TCommand::Steal;
  return TCommand::None;
}

// Assigning a fresh TGame also clears the own words, the refused words and the seconds run, so
// UseOwnWords has to be called after this.
void TGame::Start(const TGameSetup& setup) {
  const TBoard board = Board;  // the board lies there until the roll deals the next one
  *this = TGame();
  Board = board;
  setup_ = setup;
  setup_.Seed &= kSeedMask;
  if (setup_.Practice) setup_.Records = false;  // an untimed game is never measured against timed ones
  cpuStream_ = TRandomStream(setup_.Seed ^ kCpuStreamSalt);
}

bool TGame::HoldsPlayer(const std::string& word) const { return Holds(PlayerWords, word); }
bool TGame::HoldsCpu(const std::string& word) const { return Holds(CpuWords, word); }
bool TGame::PendingHolds(const std::string& word) const { return Holds(Pending, word); }

// The checks run in a fixed order and the first that applies decides the verdict. Only an accepted
// word changes the score later, through Pending; a word in no list is noted in Refused.
TSubmitOutcome TGame::Submit(const std::string& word, TListLookup lists, int bestEverScore) {
  TSubmitOutcome out;
  // The default verdict, TooShort, also answers words of more than seven letters and any word once
  // the clock is at 0.
  if (word.size() < 3 || word.size() > 7 || SecondsLeft <= 0) return out;
  const bool banned = own_.Banned(word);
  // A word in both lists is marked Common. Own is right for what passes the next test with neither
  // list holding it, since the player must have added it.
  const TWordList list = lists.Common ? TWordList::Common : lists.Wide ? TWordList::Wide : TWordList::Own;
  if (banned || (!lists.Common && !lists.Wide && !own_.Added(word))) {
    out.Verdict = TVerdict::NotInList;
    if (Refused.size() < kRefusedKept && std::find(Refused.begin(), Refused.end(), word) == Refused.end())
      Refused.push_back(word);
    return out;
  }
  // Pending words count as found, or a word could be entered twice before FilePending files the
  // first.
  if (HoldsPlayer(word) || PendingHolds(word)) {
    out.Verdict = TVerdict::FoundByYou;
    return out;
  }
  if (HoldsCpu(word)) {
    out.Verdict = TVerdict::FoundByOpponent;
    return out;
  }
  out.Score = ScoreOf(word);
  if (out.Score == 0) return out;
  out.Verdict = TVerdict::Accepted;
  // The bonus is only reported here; the clock changes when AddBonus is called with it.
  if (!setup_.Practice)
    out.BonusSeconds = word.size() == 6 ? kBonusSecondsSix : word.size() == 7 ? kBonusSecondsSeven : 0;
  out.NewBestEver = setup_.Records && out.Score > bestEverScore;
  Pending.push_back({word, out.Score, list});
  return out;
}

std::vector<TFoundWord> TGame::FilePending() {
  std::vector<TFoundWord> words;
  // The swap empties Pending before filing, so a second call finds nothing and no word is scored
  // twice.
  words.swap(Pending);
  for (const TFoundWord& w : words) {
    // The cap applies after each word: 9990 plus 50 stays at 9999.
    PlayerScore = std::min(kScoreCap, PlayerScore + w.Score);
    // The first of two words with the same score stays the game's best.
    if (w.Score > GameBestScore) {
      GameBestScore = w.Score;
      GameBestWord = w.Word;
    }
    PlayerWords.push_back(w);
    PlayerWordCount = PlayerWordCount + 1;
  }
  return words;
}

void TGame::AddBonus(int seconds) {
  if (setup_.Practice) return;
  // The clock stops at 180 while BonusSeconds takes the full amount: with 178 left, a bonus of 5
  // gives 180 and still records 5.
  SecondsLeft = std::min(kGameSeconds, SecondsLeft + seconds);
  BonusSeconds = BonusSeconds + seconds;
}

bool TGame::CpuMayTake(const std::string& word) const {
  return !HoldsCpu(word) && !HoldsPlayer(word) && !own_.Banned(word);
}

// Nothing is checked here, so the caller asks CpuMayTake first to keep a word from being listed
// twice.
int TGame::CpuTake(const std::string& word, int score) {
  CpuWords.push_back({word, score});
  CpuWordCount = CpuWordCount + 1;
  CpuScore = std::min(kScoreCap, CpuScore + score);
  return CpuScore;
}

// Seconds run are counted in practice too, since CpuPlays uses them to stop the opponent after
// 180.
int TGame::Tick() {
  if (!setup_.Practice) SecondsLeft = SecondsLeft - 1;
  ++secondsRun_;
  return SecondsLeft;
}

TCommand TGame::Command(const std::string& typed) const {
  return setup_.Practice ? TCommand::None : TypedCommand(typed);
}

void TGame::ExtraTime() {
  if (!setup_.Practice) SecondsLeft = kGameSeconds;
}

// Points and Count are copied before the opponent's values are zeroed. Points is the uncapped
// share: 9000 plus 1500 leaves the player at 9999 while Points says 1500. The game's best word is
// not touched.
TStealOutcome TGame::Steal() {
  TStealOutcome out;
  if (setup_.Practice) return out;
  out.Words.swap(CpuWords);
  out.Points = CpuScore;
  out.Count = CpuWordCount;
  PlayerWords.insert(PlayerWords.end(), out.Words.begin(), out.Words.end());
  PlayerWordCount += CpuWordCount;
  CpuWordCount = 0;
  PlayerScore = std::min(kScoreCap, PlayerScore + CpuScore);
  CpuScore = 0;
  return out;
}

TGameSummary TGame::Finish(TEndReason reason) {
  // Must come before the copies below, or words still waiting would be missing from the lists, the
  // score and the best word.
  FilePending();
  TGameSummary s;
  s.Reason = reason;
  s.Setup = setup_;
  s.Board = Board;
  s.PlayerWords = PlayerWords;
  s.CpuWords = CpuWords;
  s.PlayerScore = PlayerScore;
  s.PlayerWordCount = PlayerWordCount;
  s.CpuScore = CpuScore;
  s.CpuWordCount = CpuWordCount;
  s.BonusSeconds = BonusSeconds;
  s.SecondsPlayed = secondsRun_;
  s.HintsUsed = HintsUsed;
  s.BestWord = GameBestWord;
  s.BestScore = GameBestScore;
  s.Refused = Refused;
  s.Banned = own_.BannedWords();
  for (const TFoundWord& w : PlayerWords)
    if (w.Word.size() >= 3 && w.Word.size() <= 7) ++s.PlayerLengths[w.Word.size()];
  return s;
}
