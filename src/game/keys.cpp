// Keys typed at the window: a short buffer in which two typed words are recognised, words typed onto the
// board, and the controls on keys with their help.
#include <algorithm>

#include "app/form.h"

namespace {
// A line of text that the pointer falls through: the help line lies on the background the window is
// dragged by.
class TPassiveLabel : public TLabel {
 public:
  using TLabel::TLabel;
  bool TakesClicks() const override { return false; }
};

const uint32_t kHelpGrey = RGB(150, 160, 190);
const uint32_t kHelpWhite = RGB(255, 255, 255);
}  // namespace

void TForm1::CreateKeyControls() {
  HelpLineLabel = &Add<TPassiveLabel>(nullptr, "HelpLine", kHelpLine);
  HelpLineLabel->Font = {"Lucida Console", 10, kHelpGrey, false, false};
  HelpLineLabel->Alignment = TAlignment::Center;
  HelpLineLabel->Transparent = true;
  HelpPanel = &Add<TPanel>(nullptr, "HelpPanel", kHelpScreen);
  HelpPanel->Colour = 0;
  const std::vector<std::string> lines = HelpScreen();
  for (size_t i = 0; i < lines.size(); ++i) {
    TLabel& l = Add<TLabel>(HelpPanel, "HelpPanelLine" + std::to_string(i), 12, 8 + kHelpScreenLineHeight * int(i),
                            kHelpScreen.Width() - 24, kHelpScreenLineHeight);
    const bool heading = lines[i][0] != ' ';
    l.Font = {"Lucida Console", 10, heading ? RGB(255, 255, 0) : kHelpWhite, heading, false};
    l.Colour = 0;
    l.SetCaption(lines[i]);
    HelpPanelLines.push_back(&l);
  }
  HelpPanel->Hide();
  ShowHelpLine();
}

TKeyPhase TForm1::KeyPhase() const { return GameRunning || Paused ? TKeyPhase::InGame : TKeyPhase::BetweenGames; }

void TForm1::ShowHelpLine() {
  HelpLineLabel->SetCaption(HelpLine(KeyPhase()));
  HelpPanel->Hide();  // a game begins or ends: the board and the results are not to be covered
}

void TForm1::ToggleHelp() {
  if (HelpPanel->Visible()) HelpPanel->Hide();
  else HelpPanel->Show();
}

bool TForm1::FormKeyPreview(char key) {
  if (KeysGoNowhere(gameEnding_, gameEndedAt_, App.Now())) return true;
  if (StatsKeyPreview(key)) return true;
  if (PanelKey(key)) return true;
  // Ctrl+C and Ctrl+V belong to the board codes; the code field keeps the keys typed into it.
  if (CodeKeyPreview(key)) return true;
  return Focused() != CodeEdit && ReviewKeyPreview(key);
}

std::vector<TControl*> TForm1::PanelOptions() const {
  return {ComboBox1, RadioButton1, RadioButton2, RadioButton9, RadioButton10, abyes, abno, Button2, Button1};
}

void TForm1::FormNavKey(TNavKey key) {
  if (!Panel1->Visible()) {
    ReviewNavKey(key);
    return;
  }
  if (key != TNavKey::Up && key != TNavKey::Down) return;
  const std::vector<TControl*> options = PanelOptions();
  const auto at = std::find(options.begin(), options.end(), Focused());
  int i = at == options.end() ? -1 : int(at - options.begin());
  const int n = int(options.size());
  i = key == TNavKey::Down ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
  SetFocus(options[size_t(i)]);
}

bool TForm1::PanelKey(char key) {
  if (!Panel1->Visible() || key != ' ') return false;
  if (auto* radio = dynamic_cast<TRadioButton*>(Focused())) {
    radio->SetChecked(true);
    return true;
  }
  if (Focused() == Button1 || Focused() == Button2) {
    auto* button = static_cast<TButton*>(Focused());
    if (button->OnClick) button->OnClick();
    return true;
  }
  return false;
}

void TForm1::FormShortcut(const std::string& key) {
  if (KeysGoNowhere(gameEnding_, gameEndedAt_, App.Now())) return;
  // Each key does what its control's click does, while that control is there to be clicked.
  switch (ActionOfKey(key, KeyPhase())) {
    case TKeyAction::Help: ToggleHelp(); break;
    case TKeyAction::Statistics: ToggleStatistics(); break;
    case TKeyAction::Review:
      if (ReviewLink->Showing()) ReviewLinkClick();
      break;
    case TKeyAction::Settings:
      if (Panel1->Visible()) {
        Button1Click();
      } else if (Image5->Showing()) {
        Image5Click();
        SetFocus(ComboBox1);  // the first option the arrows move
      }
      break;
    case TKeyAction::Sound:
      if (won->Showing()) wonClick();
      else if (woff->Showing()) woffClick();
      break;
    case TKeyAction::Music:
      if (non->Showing()) nonClick();
      else if (noff->Showing()) noffClick();
      break;
    case TKeyAction::LevelDown:
    case TKeyAction::LevelUp: {
      const bool up = ActionOfKey(key, KeyPhase()) == TKeyAction::LevelUp;
      if (Panel1->Visible() && Focused() == ComboBox1) {
        // In the settings panel the arrows choose the language when its box is focused.
        const std::vector<std::string>& items = ComboBox1->Items();
        if (items.empty()) break;
        auto at = std::find(items.begin(), items.end(), ComboBox1->Text());
        int i = at == items.end() ? 0 : int(at - items.begin()) + (up ? 1 : -1);
        ComboBox1->SetText(items[size_t(std::clamp(i, 0, int(items.size()) - 1))]);
      } else if (up && right->Showing()) {
        rightClick();
      } else if (!up && less->Showing()) {
        lessClick();
      }
      break;
    }
    case TKeyAction::Quit:
      if (Image2->Showing()) Image2MouseDown();
      break;
    case TKeyAction::Stop:
      if (b_stop->Showing()) b_stopClick();
      break;
    case TKeyAction::Hint:
      if (HintLink->Showing()) HintClick();
      break;
    // Typed keys (Enter, Space...) never arrive here.
    default: break;
  }
}

void TForm1::FormLetter(const std::string& utf8) {
  if (KeyPhase() != TKeyPhase::InGame) return;
  const std::string letters = TypedSpelling(Language, utf8);
  if (letters.empty()) return;
  if (Busy || AcceptanceRunning()) {
    for (char c : letters) WordKey(c);  // held, a die each
    return;
  }
  TypeOnBoard(letters);
}

void TForm1::WordKey(char key) {
  // Keys typed while a word is judged (its lookup and acceptance pump events) wait for the judgement to
  // end and then count in their order: a typist goes on with the next word during the banner. Keys typed
  // while held ones are replayed join the end of the queue.
  if (Busy || AcceptanceRunning() || replayingKeys_ || !heldKeys_.empty()) {
    if (heldKeys_.empty()) heldGame_ = gameSerial_;
    heldKeys_ += key;
    if (!Busy && !AcceptanceRunning()) ReplayHeldKeys();
    return;
  }
  ActOnWordKey(key);
}

void TForm1::ActOnWordKey(char key) {
  if (std::isalpha(static_cast<unsigned char>(key))) {
    TypeOnBoard(TypedSpelling(Language, std::string(1, key)));
  } else if (key == 13) {
    if (Game.SecondsLeft > 0) SubmitWord();
    ReplayHeldKeys();
  } else if (key == 8) {
    TakeBackLetter();
  } else if (key == 27) {
    CancelWord();
  }
}

void TForm1::ReplayHeldKeys() {
  if (replayingKeys_) return;  // the replay below this call goes on with them
  replayingKeys_ = true;
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{replayingKeys_};
  while (!heldKeys_.empty() && !Busy && !AcceptanceRunning()) {
    // Keys held for a game that has ended, or that is paused now, go.
    if (heldGame_ != gameSerial_ || !GameRunning || !(Game.SecondsLeft > 0 && Timer1->Enabled())) {
      heldKeys_.clear();
      return;
    }
    const char key = heldKeys_[0];
    heldKeys_.erase(0, 1);
    ActOnWordKey(key);
  }
}

void TForm1::TypeOnBoard(const std::string& letters) {
  // As a click picks: only while the clock runs, and never into a word being judged.
  if (!(Game.SecondsLeft > 0 && Timer1->Enabled()) || Busy || AcceptanceRunning()) return;
  const TTypedWord word = WordOnBoard();
  std::optional<TTypedWord> next;
  if (int(word.Cells.size()) == WordLength) next = TypeLetters(BoardShown, word, letters);
  if (!next) {
    // The board gives no sound for a die it cannot pick; a typist, who does not watch every die, hears
    // the refusal a word gets.
    PlayEffect("wavs/invalid.wav", false);
    return;
  }
  ++tracedInBurst_;
  ShowTypedWord(*next);
}

void TForm1::TakeBackLetter() {
  if (!(Game.SecondsLeft > 0 && Timer1->Enabled()) || Busy || AcceptanceRunning() || WordLength == 0) return;
  const TTypedWord next = ::TakeBackLetter(WordOnBoard());
  if (next.Cells.empty()) {
    ClearWordLine();
    WordLength = 0;
    ResetPicks();
    return;
  }
  ShowTypedWord(next);
}

void TForm1::ShowTypedWord(const TTypedWord& word) {
  if (word.Cells.empty()) return;
  // The whole word changes before anything is drawn, as a click's pick does: a click handled inside the
  // drawing goes on from the word's last die.
  for (int r = 0; r < kBoardSide; ++r)
    for (int c = 0; c < kBoardSide; ++c) BoardShownMarks.At(c, r) = '0';
  for (int cell : word.Cells) BoardShownMarks.At(CellCol(cell), CellRow(cell)) = '1';
  TypedWord = word;
  CurrentWord = PathLetters(BoardShown, word.Cells);
  WordLength = int(word.Cells.size());
  FirstPick = word.Cells.empty();
  if (!word.Cells.empty()) {
    LastCol = CellCol(word.Cells.back());
    LastRow = CellRow(word.Cells.back());
  }
  ClearWordLine();
  DrawPick(LastCol, LastRow);  // its redraw of the board shows every picked die
}

void TForm1::DropTracedCommand() {
  if (tracedInBurst_ == 0 || WordLength == 0) return;
  tracedInBurst_ = 0;
  ClearWordLine();
  WordLength = 0;
  ResetPicks();
}

void TForm1::FormKeyPress(char key) {
  // Switching on a running timer keeps its count: the buffer empties three seconds after a burst's first key.
  if (CheatKeys.empty()) tracedInBurst_ = 0;
  Timer4->SetEnabled(true);
  CheatKeys += key;
  // The buffer sees every key; during a game the same keys build the word on the board.
  if (KeyPhase() == TKeyPhase::InGame) {
    if (std::isalpha(static_cast<unsigned char>(key)) || key == 13 || key == 8 || key == 27) WordKey(key);
    else if (key == ' ') b_pauseClick();
  } else if (key == 13 && b_go->Showing()) {
    b_goClick();
  } else if (key == 27 && HelpPanel->Visible()) {
    HelpPanel->Hide();
  }
  if (Game.Command(CheatKeys) == TCommand::ExtraTime) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    Game.ExtraTime();
    DropTracedCommand();  // its redraw pumps: the clock is set back first
    Timer2->Restart();
    ShowBanner(" EXTRA TIME CHEAT");
    PlayEffect("wavs/accept.wav", true);
    PlayEffect("wavs/beat.wav", true);
    PlayEffect("wavs/accept.wav", true);
  }
  // Keys typed during the banner above may have filled the buffer again: it is looked at afresh.
  if (Game.Command(CheatKeys) == TCommand::Steal) {
    Timer4->SetEnabled(false);
    CheatKeys.clear();
    // The words move before the banner (and the redraw of the dropped word) pumps: an end of the game
    // handled inside it counts them, in the records and the results alike.
    const uint64_t game = gameSerial_;
    const TStealOutcome stolen = Game.Steal();
    DropTracedCommand();
    Timer2->Restart();
    ShowBanner("  STEALING WORDS");
    if (game != gameSerial_) return;  // a new game began in the banner: its board and lists are its own
    for (const TFoundWord& w : stolen.Words) ListBox1->Add(w.Word);
    ListBox2->Clear();
    DrawPlayerWords(Game.PlayerWordCount);
    DrawCpuWords(0);
    DrawCpuScore(0);
    DrawPlayerScore(Game.PlayerScore);
    ClearLastWords();
    for (int i = 0; i < 3; ++i) PlayEffect("wavs/accept.wav", true);
  }
}

void TForm1::Timer4Timer() {
  Timer4->SetEnabled(false);
  CheatKeys.clear();
}
