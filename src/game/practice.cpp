// Practice in the window: its links under the word line's box, the hints shown in the message panel and
// on the dice, the bar of words found, and its end with the review. What practice is (no countdown, no
// bonus seconds or commands, no records, the opponent's whole game) is the game's (rules/game.h); what a
// hint says and shows is rules/practice.h's.
#include <algorithm>
#include <set>
#include <utility>

#include "app/form.h"

namespace {
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kGold = RGB(255, 200, 40);
constexpr int kLinkGap = 12;
constexpr int kTraceStepMs = 300;  // the whole path's hint lights a die this often
const char* const kPractice = "PRACTICE";
const char* const kPracticeOn = "PRACTICE: ON";
}  // namespace

void TForm1::CreatePracticeControls() {
  auto link = [&](const char* name, const std::string& caption, void (TForm1::*click)()) {
    return AddLinkLabel(name, kPracticeRow, caption, click);
  };
  PracticeLink = link("PracticeLink", kPractice, &TForm1::PracticeLinkClick);
  PracticeBoardLink = link("PracticeBoardLink", "PRACTICE THIS BOARD", &TForm1::PracticeBoardClick);
  HintLink = link("HintLink", "HINT (F7)", &TForm1::HintClick);
}

void TForm1::PlacePracticeRow() {
  const bool between = !GameRunning && !Paused && !gameEnding_ && startedUp_;
  const bool practising = (GameRunning || Paused) && Game.Practice();
  TFont f = PracticeLink->Font;
  f.Colour = practiceChosen_ ? kGold : kLime;
  PracticeLink->Font = f;
  PracticeLink->SetCaption(practiceChosen_ ? kPracticeOn : kPractice);
  PracticeLink->Width = TextWidth(f, PracticeLink->Caption());
  std::vector<TLabel*> shown;
  if (between) shown.push_back(PracticeLink);
  if (between && gameBoardKnown_) shown.push_back(PracticeBoardLink);
  if (practising) shown.push_back(HintLink);
  int width = 0;
  for (TLabel* l : shown) width += l->Width + (width ? kLinkGap : 0);
  int x = (kPracticeRow.Left + kPracticeRow.Right - width) / 2;
  for (TLabel* l : {PracticeLink, PracticeBoardLink, HintLink}) l->Hide();
  for (TLabel* l : shown) {
    l->Left = x;
    x += l->Width + kLinkGap;
    l->Show();
    l->Changed();
  }
}

void TForm1::PracticeLinkClick() {
  if (GameRunning || Paused || gameEnding_) return;
  practiceChosen_ = !practiceChosen_;
  PlacePracticeRow();
  ClearMessages();
  if (!practiceChosen_) {
    AddMessageLine("PRACTICE OFF", 1);
    return;
  }
  AddMessageLine("PRACTICE: NO CLOCK,", 1);
  AddMessageLine("NO RECORDS, HINTS", 0);
  AddMessageLine("ON F7 OR THE LINK", 0);
  AddMessageLine("PRESS PLAY", 1);
}

void TForm1::PracticeBoardClick() {
  if (GameRunning || Paused || gameEnding_ || !gameBoardKnown_ || !b_go->Visible()) return;
  practiceChosen_ = true;
  AgainLinkClick();
}

void TForm1::PreparePractice() {
  practiceWords_.clear();
  hintState_ = {};
  lastHint_ = {};
  if (!Game.Practice()) return;
  // A list that cannot be read leaves practice without its bar and hints; the game goes on.
  try {
    practiceWords_ = WordSolver().Solve(BoardShown);
  } catch (const std::exception& e) {
    App.Log(TLogNote{e.what()});
  }
  // The words the player banned are no words of theirs: never hinted at, never counted (as in the review).
  if (Game.Setup().OwnWords && ownRead_ && ownLanguage_ == Language) {
    const std::set<std::string>& banned = own_.BannedWords();
    std::erase_if(practiceWords_, [&](const TBoardWord& w) { return banned.count(w.Word) > 0; });
  }
  SetTimeBar(PracticeBar());
}

int TForm1::PracticeBar() const {
  // Out of the board's words in the lists, and the player's words of the wide or their own list besides,
  // as the review counts them.
  int total = int(practiceWords_.size());
  for (const TFoundWord& w : Game.PlayerWords)
    if (std::none_of(practiceWords_.begin(), practiceWords_.end(),
                     [&](const TBoardWord& b) { return b.Word == w.Word; }))
      ++total;
  return PracticeBarWidth(Game.PlayerWordCount, total, kTimeBar.Width());
}

void TForm1::HintClick() {
  if (!GameRunning || Paused || !Game.Practice()) return;
  std::vector<std::string> player, opponent;
  for (const TFoundWord& w : Game.PlayerWords) player.push_back(w.Word);
  for (const TFoundWord& w : Game.Pending) player.push_back(w.Word);  // being accepted: found already
  for (const TFoundWord& w : Game.CpuWords) opponent.push_back(w.Word);
  const THint hint = NextHint(practiceWords_, player, opponent, hintState_);
  lastHint_ = hint;
  if (hint.Step > 0) Game.CountHint();
  App.Log(TLogNote{"hint " + std::to_string(hint.Step) + (hint.Word.empty() ? "" : " " + hint.Word)});
  // Every line and every lit die pumps: the hint stops where the game stopped, or where a newer hint began.
  const uint64_t game = gameSerial_;
  const int asked = Game.HintsUsed;
  auto stillOn = [&] { return game == gameSerial_ && GameRunning && !Paused && Game.HintsUsed == asked; };
  DrawBoard(TBoardLook::Letters);  // the last hint's glow goes; the picked dice stay gold
  for (size_t i = 0; i < hint.Lines.size() && stillOn(); ++i) AddMessageLine(hint.Lines[i], i == 0 ? 1 : 0);
  for (const TBoardCell& cell : hint.Glow) {
    if (!stillOn()) return;
    if (BoardShownMarks.At(cell.Col, cell.Row) == '1') continue;  // picked: it shows gold already
    DrawLitDie(cell.Col, cell.Row);
    if (hint.Traced && stillOn()) WaitMs(kTraceStepMs);
  }
}

void TForm1::EndPractice() {
  // The review opens on the board just practised, and the panel tells the finds by length against it.
  const uint64_t game = gameSerial_;
  App.Guard([this] { OpenReview(); });
  if (game != gameSerial_ || !reviewOpen_) return;
  for (const std::string& line : PracticeTallyLines(review_)) {
    AddMessageLine(line, 0);
    if (game != gameSerial_) return;
  }
}
