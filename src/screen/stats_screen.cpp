// The statistics screen between games: its link, the picture over the board and the lists, its keys, and
// clearing the history. The figures come from the log's core; the picture from DrawStatistics.
#include "app/form.h"
#include "platform/textfile.h"
#include "rules/opponent.h"

namespace {
const char* const kGameLog = "data/games.csv";
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kWhite = RGB(255, 255, 255);
constexpr char kEscape = 27;
}  // namespace

void TForm1::CreateStatsControls() {
  auto link = [&](const char* name, const TRect& r, const std::string& caption, TAlignment align) {
    TLabel* l = &Add<TLabel>(nullptr, name, r);
    l->Font = {"Lucida Console", 11, kLime, true, true};
    l->Colour = 0;
    l->Alignment = align;
    l->HandCursor = true;
    l->SetCaption(caption);
    return l;
  };
  StatsLink = link("StatsLink", kStatsLink, "STATISTICS (F2)", TAlignment::Center);
  StatsLink->Transparent = true;  // over the background's starry sky
  StatsLink->Hint = "YOUR GAMES OVER TIME";
  StatsLink->OnClick = [this] { StatsLinkClick(); };

  // Created after everything it covers, so that it lies above them and a click on it reaches it alone.
  StatsImage = &Add<TImage>(nullptr, "StatsImage", kStatsArea);
  StatsImage->Picture = &statsPicture_;
  StatsImage->Stretch = false;
  StatsImage->Hide();
  StatsImage->OnClick = [this] { CloseStatistics(); };

  StatsClear = link("StatsClear", kStatsClearLink, "CLEAR HISTORY", TAlignment::Right);
  StatsClear->Colour = RGB(4, 6, 24);
  StatsClear->Hide();
  StatsClear->OnClick = [this] { AskClearHistory(); };
  StatsAsk = &Add<TLabel>(nullptr, "StatsAsk", kStatsAsk);
  StatsAsk->Font = {"Lucida Console", 11, kWhite, true, false};
  StatsAsk->Colour = RGB(4, 6, 24);
  StatsAsk->Alignment = TAlignment::Right;
  StatsAsk->Hide();
  StatsYes = link("StatsYes", kStatsYes, "YES, CLEAR", TAlignment::Center);
  StatsYes->Colour = RGB(4, 6, 24);
  StatsYes->Hide();
  StatsYes->OnClick = [this] { ClearHistory(); };
  StatsNo = link("StatsNo", kStatsNo, "NO, KEEP", TAlignment::Center);
  StatsNo->Colour = RGB(4, 6, 24);
  StatsNo->Hide();
  StatsNo->OnClick = [this] { KeepHistory(); };
}

bool TForm1::StatsKeyPreview(char key) {
  if (!statsOpen_) return false;
  if (key == kEscape) CloseStatistics();
  return true;  // nothing typed reaches the name box under the screen
}

void TForm1::ToggleStatistics() {
  if (statsOpen_) CloseStatistics();
  else OpenStatistics();
}

void TForm1::StatsLinkClick() { OpenStatistics(); }

void TForm1::OpenStatistics() {
  // Between games only: not in a game, nor while it ends, nor under the settings panel or before start-up.
  if (statsOpen_ || GameRunning || Paused || gameEnding_ || !b_go->Visible() || Panel1->Visible()) return;
  statsOpen_ = true;
  DrawStatsScreen();
  StatsImage->Show();
  ShowStatsQuestion(false);
}

void TForm1::CloseStatistics() {
  if (!statsOpen_) return;
  statsOpen_ = false;
  for (TControl* c :
       {static_cast<TControl*>(StatsImage), static_cast<TControl*>(StatsClear), static_cast<TControl*>(StatsAsk),
        static_cast<TControl*>(StatsYes), static_cast<TControl*>(StatsNo)})
    c->Hide();
}

void TForm1::DrawStatsScreen() {
  std::string error;
  TGameLog log;
  try {
    log = ReadGameLogLines(PathExists(kGameLog) ? ReadLines(kGameLog, kGameLogBound) : std::vector<std::string>{});
  } catch (const std::exception& e) {
    error = e.what();
    ReportGameLog(error);
  }
  statsReadable_ = error.empty();
  statsFigures_ = GameFigures(log);
  std::vector<std::string> names;
  for (int level = 1; level < kLevelCount; ++level) {
    TLevelRow row;
    names.push_back(LevelRow(level, WordCount, row) ? row.Name : "");
  }
  // The daily board's streak, from its own file (read at start-up); unknown when that could not be read.
  const int streak = dailyRead_ ? DailyStreak(dailyTries_, Today()) : -1;
  statsTexts_ = DrawStatistics(statsPicture_, statsFigures_, error, names, streak);
  StatsImage->Changed();
}

void TForm1::ShowStatsQuestion(bool asking) {
  StatsClear->SetVisible(statsOpen_ && !asking && statsReadable_ && statsFigures_.Games + statsFigures_.BadLines > 0);
  StatsAsk->SetVisible(statsOpen_ && asking);
  StatsYes->SetVisible(statsOpen_ && asking);
  StatsNo->SetVisible(statsOpen_ && asking);
}

void TForm1::AskClearHistory() {
  if (!statsOpen_) return;
  const int games = statsFigures_.Games, bad = statsFigures_.BadLines;
  std::string ask = "FORGET ALL " + std::to_string(games) + (games == 1 ? " GAME" : " GAMES");
  if (bad > 0) ask += " AND " + std::to_string(bad) + (bad == 1 ? " BAD LINE" : " BAD LINES");
  StatsAsk->SetCaption(ask + "?");
  ShowStatsQuestion(true);
}

void TForm1::KeepHistory() { ShowStatsQuestion(false); }

void TForm1::ClearHistory() {
  if (!statsOpen_) return;
  try {
    WriteLines(kGameLog, EmptyGameLogLines());
  } catch (const std::exception& e) {
    App.ShowError(std::string(e.what()) + "\nThe history is kept as it was.");
  }
  if (!statsOpen_) return;  // the box pumped events: the screen may have closed meanwhile
  DrawStatsScreen();
  ShowStatsQuestion(false);
}
