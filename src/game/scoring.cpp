// Word scores.
#include "rules/scoring.h"

#include <utility>

#include "app/form.h"

void TForm1::ScoreWord(const std::string& word) {
  Busy = true;
  WordScore = ScoreOf(word);
  Busy = false;
}

void TForm1::SubmitWord() {
  Busy = true;
  struct ClearBusy {
    bool& busy;
    ~ClearBusy() { busy = false; }
  } clearBusy{Busy};

  if (!GameRunning || WordLength < 3 || Game.SecondsLeft <= 0 || CurrentWord.empty()) return;
  // The word on the line is being accepted already (a second double click during its banner): it counts
  // once, by the acceptance that is running.
  if (acceptingSerial_ == wordSerial_) return;

  WordFound = false;
  if (WordLength >= 1 && WordLength <= 7) LookUpWord();
  if (!WordFound || CurrentWord.empty()) return;  // refused: the word stays built

  Timer2->Restart();
  // From here on the word is the one looked up; dice picked by nested clicks never join it. Looked up and
  // scored, the word counts, whatever its banners meet: the game holds it as pending, to be filed at the
  // end of this acceptance, or earlier, by the end of the game (time-out or Stop) handled inside them.
  const TSubmitOutcome outcome = lookedUp_;
  const std::string word = CurrentWord;
  const int score = outcome.Score;
  ScoreWord(word);  // the looking up and scoring are over: Busy no longer holds off a cancel
  const uint64_t serial = wordSerial_;
  // Every banner, message line and waited sound below pumps events. What follows the announcement runs
  // only while the word is still the one on the line: a cancel, Stop or a nested acceptance drops the line
  // (wordSerial_ moves on), and the word it dropped gets no message line and no bonus seconds.
  auto stillOn = [&] { return wordSerial_ == serial && !CurrentWord.empty() && Game.SecondsLeft > 0; };
  const uint64_t outerAccepting = acceptingSerial_;
  acceptingSerial_ = serial;
  struct Done {
    uint64_t& accepting;
    uint64_t previous;
    ~Done() { accepting = previous; }
  } done{acceptingSerial_, outerAccepting};

  if (stillOn()) {
    std::string digits = std::to_string(score);
    while (digits.size() < 3) digits = "0" + digits;
    for (int p = 1; p <= 3; ++p) {
      int d = digits[size_t(p - 1)] - '0';
      BurstPicture(scorefont, 16 * d, 16, 16, BoardLeft + 112 + 32 * (p - 1), 3);
    }
  }

  if (outcome.NewBestEver) {
    Timer2->Restart();
    BestWordEver = word;
    BestWordEverScore = score;
    ShowBestWord(Edit1->Text());
    ShowBanner("    BEST WORD");
    AddMessageLine("** BEST WORD **", 1);
    PlayEffect("wavs/bestword.wav", true);
  } else if (stillOn()) {
    ShowBanner("  WORD ACCEPTED");
  }

  // A pause during the acceptance leaves the word to it (see TogglePause): the game may be paused here.
  const uint64_t game = gameSerial_;
  auto gameOver = [&] { return game != gameSerial_ || (!GameRunning && !Paused); };
  if (stillOn()) {
    // Typing a message line pumps events, so the clock may run out or Stop be pressed meanwhile. What the
    // end of the game found is final then: no bonus seconds on a stopped clock, no particles after the
    // pool was emptied.
    AddMessageLine(word + " [" + std::to_string(score) + "]", 0);
    if (!gameOver() && wordSerial_ == serial) {
      ShowPlayerWord(word);
      if (const int bonus = outcome.BonusSeconds) {
        Game.AddBonus(bonus);
        BurstBonus();
        AddMessageLine(std::to_string(bonus) + " BONUS SECONDS", 1);
      }
    }
  }
  if (FileAcceptedWords() && !gameOver()) PlayEffect("wavs/accept.wav", false);
  // A word dropped meanwhile took the line with it; a new word built since stays. A game that ended
  // meanwhile has cleared the line, and its board lies under the results.
  if (wordSerial_ != serial || gameOver()) return;

  // The word is gone before the board is redrawn, so that a click handled during the redraw starts a
  // new word that stays.
  CurrentWord.clear();
  WordLength = 0;
  ClearWordLine();
  ResetPicks();
}

bool TForm1::FileAcceptedWords() {
  // Filed in the game first: the counters are drawn without pumping, but a steal or a new game must never
  // see a word half filed.
  const std::vector<TFoundWord> words = Game.FilePending();
  for (const TFoundWord& w : words) ListBox1->Add(w.Word);
  if (!words.empty()) {
    DrawPlayerWords(Game.PlayerWordCount);
    DrawPlayerScore(Game.PlayerScore);
    if (Game.Practice()) SetTimeBar(PracticeBar());
  }
  return !words.empty();
}
