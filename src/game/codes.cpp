// Board codes, play again and the daily board. The rules (rules/boardcode.h, rules/daily.h) make and read
// the codes, the day's seed, the streak and the share line; this keeps the links and the code field, the
// clipboard and the two files, and hands the board chosen to the next Play as its setup. A board played
// before is a replay: its setup enters no record.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/form.h"
#include "platform/textfile.h"
#include "rules/records.h"

namespace {
const char* const kPlayedFile = "data/played.dat";
const char* const kDailyFile = "data/daily.dat";
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kWhite = RGB(255, 255, 255);
const uint32_t kFieldColour = RGB(40, 40, 64);
constexpr int kLinkGap = 12;
constexpr size_t kPanelChars = 20;  // the message panel's line
constexpr int kCodeFieldLength = 40;

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A text cut into the message panel's lines, at blanks where it can.
std::vector<std::string> PanelLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > kPanelChars) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, kPanelChars));
      word = word.substr(kPanelChars);
    }
    if (!line.empty() && line.size() + 1 + word.size() > kPanelChars) lines.push_back(std::exchange(line, {}));
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

void TForm1::CreateCodeControls() {
  auto link = [&](const char* name, const std::string& caption, void (TForm1::*click)()) {
    return AddLinkLabel(name, kBoardChoiceRow, caption, click);
  };
  CodeLink = link("CodeLink", "", &TForm1::CodeLinkClick);
  CodeLink->Top = kCodeRow.Top;
  ShareLink = link("ShareLink", "SHARE", &TForm1::ShareLinkClick);
  ShareLink->Top = kCodeRow.Top;
  AgainLink = link("AgainLink", "PLAY AGAIN", &TForm1::AgainLinkClick);
  DailyLink = link("DailyLink", "DAILY", &TForm1::DailyLinkClick);
  EnterCodeLink = link("EnterCodeLink", "ENTER CODE", &TForm1::EnterCodeClick);
  CodeEdit = &Add<TEdit>(nullptr, "CodeEdit", kCodeRow);
  CodeEdit->Font = {"Lucida Console", 11, kWhite, false, false};
  CodeEdit->Colour = kFieldColour;
  CodeEdit->CharCase = TCharCase::Upper;
  CodeEdit->MaxLength = kCodeFieldLength;
  CodeEdit->Hide();
  CodeEdit->OnKeyPress = [this](char& key) {
    if (key == 13) {
      key = 0;
      GiveTypedText(CodeEdit->Text());
    } else if (key == 27) {
      key = 0;
      CodeEdit->Hide();
      SetFocus(Edit1);
      PlaceCodeRow();
    }
  };
}

void TForm1::PlaceCodeRow() {
  // The first row: the code field while it is open, else the last game's code (and SHARE after a daily
  // game); the second: the choices, PLAY AGAIN once a game has been played.
  const bool between = !GameRunning && !Paused && startedUp_;
  const bool field = between && CodeEdit->Visible();
  CodeLink->SetCaption(codeShown_.empty() ? "" : "BOARD " + codeShown_);
  CodeLink->Width = TextWidth(CodeLink->Font, CodeLink->Caption());
  const bool share = between && !field && !shareLine_.empty();
  const int codeWidth = CodeLink->Width + (share ? kLinkGap + ShareLink->Width : 0);
  CodeLink->Left = (kCodeRow.Left + kCodeRow.Right - codeWidth) / 2;
  ShareLink->Left = CodeLink->Left + CodeLink->Width + kLinkGap;
  CodeLink->SetVisible(between && !field && !codeShown_.empty());
  ShareLink->SetVisible(share);
  CodeLink->Changed();
  ShareLink->Changed();

  std::vector<TLabel*> choices;
  if (gameBoardKnown_) choices.push_back(AgainLink);
  choices.push_back(DailyLink);
  choices.push_back(EnterCodeLink);
  int width = 0;
  for (TLabel* l : choices) width += l->Width + (width ? kLinkGap : 0);
  int x = (kBoardChoiceRow.Left + kBoardChoiceRow.Right - width) / 2;
  for (TLabel* l : {AgainLink, DailyLink, EnterCodeLink}) l->Hide();
  for (TLabel* l : choices) {
    l->Left = x;
    x += l->Width + kLinkGap;
    l->SetVisible(between);
    l->Changed();
  }
  PlacePracticeRow();
}

void TForm1::HideCodeRow() {
  for (TControl* c : std::initializer_list<TControl*>{CodeLink, ShareLink, AgainLink, DailyLink, EnterCodeLink,
                                                      PracticeLink, PracticeBoardLink})
    c->Hide();
  if (CodeEdit->Visible()) {
    CodeEdit->Hide();
    if (Focused() == CodeEdit) SetFocus(Edit1);
  }
}

TDate TForm1::Today() {
  // A system date the rules cannot read (it never should be) is taken as the first day of the calendar:
  // the daily board still comes, the same for the day.
  std::optional<TDate> d = ParseDate(App.Backend.LocalDate());
  return d ? *d : TDate{1970, 1, 1};
}

void TForm1::LoadBoardRecords() {
  homeLanguage_ = Language;
  // Damage in either file is told, with the file and its line; the game goes on, and the file is left as
  // it is for the player to mend or remove (it is never written over).
  auto read = [this](const char* path, const std::function<void(const std::vector<std::string>&)>& take) {
    try {
      take(PathExists(path) ? ReadLines(path, kRecordFileBound) : std::vector<std::string>());
      return true;
    } catch (const std::exception& e) {
      std::string what = e.what();
      if (what.rfind("line ", 0) == 0) what = std::string(path) + ", " + what;
      App.ShowError(what +
                    "\nThe game goes on; the file is kept as it is and not written until it is mended or "
                    "removed.");
      return false;
    }
  };
  playedRead_ = read(kPlayedFile, [this](const std::vector<std::string>& l) { played_ = TPlayedBoards::Read(l); });
  dailyRead_ = read(kDailyFile, [this](const std::vector<std::string>& l) { dailyTries_ = ReadDailyLines(l); });
  PlaceCodeRow();
  if (!StartCode.empty()) GiveCode(std::exchange(StartCode, {}));
}

void TForm1::UseLanguage(const std::string& language) {
  if (language == Language) return;
  const std::string before = Language;
  Language = language;
  try {
    LoadLetterTable();
    CountWords();
  } catch (...) {
    Language = before;  // the language's files could not be read: everything stays as it was
    LoadLetterTable();
    CountWords();
    throw;
  }
  SetOpponent(OpponentLevel);  // the level table follows the language's word count
}

void TForm1::RefuseCode(const std::string& text, const std::string& reason) {
  std::string shown = Upper(Trimmed(text));
  if (shown.size() > kPanelChars) shown = shown.substr(0, kPanelChars - 2) + "..";
  App.Log(TLogNote{"board code \"" + Trimmed(text) + "\" refused: " + reason});
  AddMessageLine("BAD CODE", 1);
  AddMessageLine(shown.empty() ? "(NOTHING)" : shown, 0);
  for (const std::string& line : PanelLines(reason)) AddMessageLine(line, 0);
}

void TForm1::GiveCode(const std::string& text) {
  if (GameRunning || Paused || gameEnding_) return;
  const TCodeReading r = DecodeBoardCode(text);
  if (!r) return RefuseCode(text, r.Reason);
  const TBoardCode& code = r.Code;
  const std::vector<std::string>& installed = ComboBox1->Items();
  if (std::find(installed.begin(), installed.end(), code.Language) == installed.end())
    return RefuseCode(text, Upper(code.Language) + " IS NOT INSTALLED");
  try {
    UseLanguage(code.Language);
  } catch (const std::exception& e) {
    App.ShowError(e.what());
    return RefuseCode(text, Upper(code.Language) + " CANNOT BE READ");
  }
  chosenBoard_ = TChosenBoard{code, false, played_.Contains(code), {}};
  if (CodeEdit->Visible()) HideCodeRow();
  // The code's level is where it starts; the arrows still change it before Play.
  if (OpponentLevel != code.Level) ChangeLevel(code.Level);
  PlaceCodeRow();
  SetFocus(Edit1);
  AddMessageLine("BOARD CODE", 1);
  AddMessageLine(EncodeBoardCode({code.Language, code.Seed, code.Level}), 0);
  if (code.Language != homeLanguage_) AddMessageLine("IN " + Upper(code.Language), 0);
  if (code.Score >= 0) AddMessageLine("TO BEAT: " + std::to_string(code.Score), 1);
  if (chosenBoard_ && chosenBoard_->Replay) AddMessageLine("PLAYED: A REPLAY", 0);
  AddMessageLine("PRESS PLAY", 1);
}

void TForm1::GiveTypedText(const std::string& text) {
  if (GameRunning || Paused || gameEnding_) return;
  if (!HasTypedBoardShape(text)) return GiveCode(text);
  std::string alphabet;
  for (const std::string& letter : LetterTable) alphabet += letter;
  const TTypedBoard board = ReadTypedBoard(text, alphabet);
  if (!board) {
    AddMessageLine("BAD BOARD", 1);
    for (const std::string& line : PanelLines(board.Reason)) AddMessageLine(line, 0);
    return;
  }
  HideCodeRow();
  PlaceCodeRow();
  OpenTypedBoard(board.Letters);
}

void TForm1::OpenTypedBoard(const std::string& letters) {
  // The review of a board of the player's own: every word it holds, none found by either side.
  CloseReview();
  TBoard b;
  for (int i = 0; i < kBoardCells; ++i) b.At(i % kBoardSide, i / kBoardSide) = letters[size_t(i)];
  reviewGame_ = {b, {}, {}, false, {}, {}};
  reviewAvailable_ = true;
  reviewOverResults_ = false;
  PlaceReviewLink(false);
  if (!Panel1->Visible()) ReviewLink->Show();
  ClearMessages();
  AddMessageLine("YOUR BOARD", 1);
  OpenReview();
}

void TForm1::PrepareBoard() {
  if (!chosenBoard_) {
    // A code of another language played in its own; the next game is the settings' language's again.
    if (Language != homeLanguage_ && !homeLanguage_.empty()) UseLanguage(homeLanguage_);
    return;
  }
  TGameSetup setup;
  setup.Seed = chosenBoard_->Code.Seed;
  setup.Level = OpponentLevel;
  setup.Records = !chosenBoard_->Replay;
  setup.OwnWords = false;  // the same game for everyone: the shipped lists alone
  SetNextGame(setup);
}

void TForm1::AnnounceBoard() {
  // Kept before anything pumps: the game's code, and the board as played.
  const TGameSetup& setup = Game.Setup();
  TChosenBoard board;
  if (chosenBoard_) board = *std::exchange(chosenBoard_, std::nullopt);
  board.Code = {Language, setup.Seed, setup.Level, board.Code.Score};
  board.Replay = !setup.Records;
  gameBoard_ = board;
  gameBoardKnown_ = true;
  codeShown_.clear();
  shareLine_.clear();
  HideCodeRow();
  played_.Add(board.Code);
  if (playedRead_) SaveRecordInPlay(kPlayedFile, played_.Lines(), playedReported_);
  if (board.Daily && !board.Replay) {
    // The day's one counted try is kept from its start: a second try, even after a quit, is a replay.
    KeepDailyTry(dailyTries_, {board.Date, Language, 0, 0, 0, setup.Level});
    if (dailyRead_) SaveRecordInPlay(kDailyFile, DailyLines(dailyTries_), dailyReported_);
  }
  const uint64_t game = gameSerial_;
  if (setup.Practice) AddMessageLine("PRACTICE, NO CLOCK", 1);
  else if (board.Replay) AddMessageLine("REPLAY", 1);
  if (game != gameSerial_) return;
  if (board.Daily) AddMessageLine("DAILY " + FormatDate(board.Date), 1);
  if (game != gameSerial_) return;
  AddMessageLine(EncodeBoardCode({Language, setup.Seed, setup.Level}), 0);
  if (game != gameSerial_) return;
  // Practice has no score to measure: a code's score to beat waits for a game against the clock.
  if (board.Code.Score >= 0 && !setup.Practice) AddMessageLine("TO BEAT: " + std::to_string(board.Code.Score), 1);
}

void TForm1::ShowCodeRow() {
  if (GameRunning || Paused || !gameBoardKnown_) return;
  const TGameSummary& g = lastGame_;
  TBoardCode code = gameBoard_.Code;
  // Nothing to beat in a score of 0, nor in practice's, made without the clock.
  code.Score = g.PlayerScore > 0 && !g.Setup.Practice ? g.PlayerScore : -1;
  codeShown_ = EncodeBoardCode(code);
  std::vector<std::string> lines;
  if (gameBoard_.Code.Score >= 0 && !g.Setup.Practice)
    lines.push_back(g.PlayerScore > gameBoard_.Code.Score ? "YOU BEAT " + std::to_string(gameBoard_.Code.Score)
                                                          : std::to_string(gameBoard_.Code.Score) + " NOT BEATEN");
  if (gameBoard_.Daily) {
    TDailyTry entry{gameBoard_.Date, Language, g.PlayerScore, g.PlayerWordCount, g.CpuScore, g.Setup.Level};
    if (!gameBoard_.Replay) {
      KeepDailyTry(dailyTries_, entry);
      if (dailyRead_) SaveRecordInPlay(kDailyFile, DailyLines(dailyTries_), dailyReported_);
    } else if (const TDailyTry* counted = FindDailyTry(dailyTries_, gameBoard_.Date, Language)) {
      entry = *counted;  // a replay shares the try that counted
    }
    const int streak = DailyStreak(dailyTries_, Today());
    shareLine_ = DailyShareLine(entry, OpponentName, streak);
    lines.push_back("STREAK " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"));
    for (const std::string& l : PanelLines(shareLine_)) lines.push_back(l);
  }
  PlaceCodeRow();
  const uint64_t game = gameSerial_;
  for (const std::string& l : lines) {
    AddMessageLine(l, 0);
    if (game != gameSerial_) return;
  }
}

void TForm1::CopyText(const std::string& text, const std::string& what) {
  if (text.empty()) return;
  App.Backend.SetClipboardText(text);
  App.Log(TLogNote{"copied: " + text});
  AddMessageLine(what + " COPIED", 1);
}

void TForm1::CodeLinkClick() { CopyText(codeShown_, "CODE"); }
void TForm1::ShareLinkClick() { CopyText(shareLine_, "SHARE LINE"); }

void TForm1::AgainLinkClick() {
  if (GameRunning || Paused || gameEnding_ || !gameBoardKnown_ || !b_go->Visible()) return;
  TChosenBoard again = gameBoard_;
  again.Code.Score = -1;
  again.Replay = true;
  // The board is played in the language it was dealt in, against the level chosen now.
  try {
    UseLanguage(again.Code.Language);
  } catch (const std::exception& e) {
    App.ShowError(e.what());
    return;
  }
  chosenBoard_ = again;
  PlayPressed();
}

void TForm1::DailyLinkClick() {
  if (GameRunning || Paused || gameEnding_) return;
  if (!homeLanguage_.empty() && Language != homeLanguage_) {
    try {
      UseLanguage(homeLanguage_);
    } catch (const std::exception& e) {
      App.ShowError(e.what());
      return;
    }
  }
  const TDate today = Today();
  const TBoardCode code{Language, DailySeed(today, Language), OpponentLevel};
  const TDailyTry* counted = FindDailyTry(dailyTries_, today, Language);
  chosenBoard_ = TChosenBoard{code, true, counted != nullptr || played_.Contains(code), today};
  const int streak = DailyStreak(dailyTries_, today);
  if (CodeEdit->Visible()) HideCodeRow();
  PlaceCodeRow();
  ClearMessages();
  AddMessageLine("DAILY " + FormatDate(today), 1);
  AddMessageLine("STREAK " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS"), 0);
  if (counted) {
    AddMessageLine("TODAY'S TRY: " + std::to_string(counted->Score), 0);
    AddMessageLine("AGAIN IS A REPLAY", 0);
  }
  AddMessageLine("PRESS PLAY", 1);
}

void TForm1::EnterCodeClick() {
  if (GameRunning || Paused || gameEnding_) return;
  CodeEdit->SetText("");
  CodeEdit->Show();
  PlaceCodeRow();
  SetFocus(CodeEdit);
  ClearMessages();
  AddMessageLine("TYPE A BOARD CODE,", 1);
  AddMessageLine("OR A BOARD'S 25", 0);
  AddMessageLine("LETTERS ROW BY ROW,", 0);
  AddMessageLine("THEN ENTER", 0);
}

bool TForm1::CodeKeyPreview(char key) {
  const bool between = !GameRunning && !Paused && !gameEnding_ && startedUp_;
  if (key == 3) {
    if (between) CodeLinkClick();
    return between;
  }
  if (key != 22) return false;
  if (!between) return true;  // nothing is pasted into a game
  const std::string text = Trimmed(App.Backend.ClipboardText());
  if (Focused() == Edit1 && !HasBoardCodeShape(text)) {
    // A name: typed into the name box as if its keys were pressed, so its rules apply.
    for (char c : text)
      if (c >= 32 && c < 127) {
        char k = c;
        Edit1->KeyPress(k);
      }
    return true;
  }
  if (HasTypedBoardShape(text)) GiveTypedText(text);
  else GiveCode(text);
  return true;
}
