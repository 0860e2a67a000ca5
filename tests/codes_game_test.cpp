// Board codes in the game: a code fixes the board and, with an idle player, the opponent's words and when
// it finds them; a code copied from the results and pasted in another game folder plays that board; bad
// codes are told and change nothing; play again, a code played twice and a second daily try are replays
// that enter no record; the daily board is the date's and the language's; the streak; the two files and
// their damage. The codes themselves are tested in rules/codes_test.
#include <algorithm>
#include <fstream>

#include "game_steps.h"
#include "platform/textfile.h"

namespace {

using steps::Message;

std::string Centre(const TControl* c) {
  return std::to_string(c->Left + c->Width / 2) + " " + std::to_string(c->Top + c->Height / 2);
}

// Clicks a control of the window, which must be showing.
void ClickOn(GameRig& rig, const TControl* c) {
  ASSERT_TRUE(c->Showing()) << c->Name;
  rig.Run("click " + Centre(c) + "\nwait 0\n");
}

std::vector<std::string> BoardRows(const TBoard& b) {
  std::vector<std::string> rows;
  for (int r = 0; r < kBoardSide; ++r) {
    std::string row;
    for (int c = 0; c < kBoardSide; ++c) row += b.At(c, r);
    rows.push_back(row);
  }
  return rows;
}

// What an idle player sees of a game to its time-out: the board, and the opponent's word count each second.
struct TIdleGame {
  std::vector<std::string> board;
  std::vector<int> cpuWordsBySecond;
  std::vector<std::string> cpuWords;
};
TIdleGame PlayIdle(GameRig& rig, TForm1& f) {
  steps::Play(rig);
  TIdleGame g;
  g.board = BoardRows(f.Game.Board);
  while (f.GameRunning) {
    steps::Tick(rig, f);
    g.cpuWordsBySecond.push_back(f.Game.CpuWordCount);
  }
  steps::Wait(rig, 3000);
  for (const TFoundWord& w : f.LastGame().CpuWords) g.cpuWords.push_back(w.Word);
  return g;
}

void Paste(GameRig& rig, const std::string& text) { rig.Run("paste " + text + "\nwait 0\n"); }

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kCode = EncodeBoardCode({"english", 0x5A5A5A5A5Aull, 3});

TEST(BoardCodeGames, TheSameCodeGivesTheSameBoardAndTheSameOpponentWordsAtTheSameTimes) {
  TIdleGame games[2];
  for (int run = 0; run < 2; ++run) {
    GameRig rig(run == 0 ? 11 : 977);  // the runs' own random draws differ
    TForm1& f = rig.Start(1);
    Paste(rig, kCode);
    EXPECT_EQ(f.OpponentLevel, 3);  // the code's opponent
    games[run] = PlayIdle(rig, f);
    EXPECT_EQ(f.ShownCode(), kCode);  // an idle player's 0 is nothing to beat
  }
  EXPECT_EQ(games[0].board, games[1].board);
  EXPECT_EQ(games[0].cpuWordsBySecond, games[1].cpuWordsBySecond);
  EXPECT_EQ(games[0].cpuWords, games[1].cpuWords);
  EXPECT_FALSE(games[0].cpuWords.empty());
  // Another seed is another board.
  GameRig rig(11);
  TForm1& f = rig.Start(1);
  Paste(rig, EncodeBoardCode({"english", 0x5A5A5A5A5Bull, 3}));
  EXPECT_NE(PlayIdle(rig, f).board, games[0].board);
}

TEST(BoardCodeGames, ACodeCopiedFromTheResultsAndPastedElsewherePlaysThatBoard) {
  std::string copied;
  std::vector<std::string> board;
  {
    GameRig rig(5);
    TForm1& f = rig.Start(2);
    steps::Play(rig);
    board = BoardRows(f.Game.Board);
    rig.Run("wait 150000\ntype quarl\nwait 40000\n");  // the opponent's words make results
    ASSERT_FALSE(f.GameRunning);
    ASSERT_TRUE(f.mess01->Visible());
    ClickOn(rig, f.CodeLink);
    copied = rig.backend.Clipboard;
    EXPECT_EQ(copied, f.ShownCode());
    EXPECT_TRUE(GameRig::Has(rig.Log(), Message("CODE COPIED", 1)));
    EXPECT_EQ(copied, EncodeBoardCode({"english", f.LastGame().Setup.Seed, 2, f.LastGame().PlayerScore}));
    // Ctrl+C copies it as well.
    rig.backend.Clipboard.clear();
    rig.Run("key ctrl+c\nwait 0\n");
    EXPECT_EQ(rig.backend.Clipboard, copied);
  }
  GameRig rig(6);
  TForm1& f = rig.Start(0);
  rig.backend.Clipboard = copied;
  rig.Run("key ctrl+v\nwait 0\n");
  const std::string score = copied.substr(copied.find('+') + 1);
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, Message(copied.substr(0, copied.find('+')), 0)));
  EXPECT_TRUE(GameRig::Has(log, Message("TO BEAT: " + score, 1)));
  EXPECT_EQ(f.OpponentLevel, 2);
  steps::Play(rig);
  EXPECT_EQ(BoardRows(f.Game.Board), board);
  EXPECT_TRUE(f.Game.Setup().Records);  // the first play of a code counts
  EXPECT_FALSE(GameRig::Has(rig.Log(), Message("REPLAY", 1)));
}

TEST(BoardCodeGames, ABadCodeIsToldWithItsReasonAndChangesNothing) {
  std::string badCheck = kCode;
  badCheck[5] = badCheck[5] == 'Z' ? 'Y' : 'Z';
  std::string version = "EN4" + kCode.substr(3) + "XY";
  struct TCase {
    std::string code, reason;
  } cases[] = {
      {badCheck, "MISTYPED: BAD CHECK"},
      {version, "FROM ANOTHER VERSION"},
      {"EN3-K7QF", "TOO SHORT FOR A CODE"},
      {EncodeBoardCode({"german", 42, 1}), "GERMAN IS NOT"},  // a real code; the fixture has english only
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.code);
    GameRig rig;
    TForm1& f = rig.Start(1);
    rig.Log();
    // Typed into the field the row offers, then Enter.
    ClickOn(rig, f.EnterCodeLink);
    ASSERT_TRUE(f.CodeEdit->Showing());
    rig.Run("type " + c.code + "\nkey enter\nwait 0\n");
    auto log = rig.Log();
    EXPECT_TRUE(GameRig::Has(log, Message("BAD CODE", 1)));
    std::string shown = c.code;
    for (char& ch : shown) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (shown.size() > 20) shown = shown.substr(0, 18) + "..";
    EXPECT_TRUE(GameRig::Has(log, Message(shown, 0)));
    EXPECT_TRUE(GameRig::Has(log, Message(c.reason, 0))) << testing::PrintToString(GameRig::Only(log, "message"));
    EXPECT_EQ(f.OpponentLevel, 1);
    steps::Play(rig);
    EXPECT_TRUE(f.Game.Setup().Records);
    EXPECT_NE(EncodeBoardCode({"english", f.Game.Setup().Seed, 1}), kCode);
  }
}

TEST(BoardCodeGames, TheLevelArrowsStillChooseAfterACode) {
  GameRig rig;
  TForm1& f = rig.Start(1);
  Paste(rig, kCode);
  ASSERT_EQ(f.OpponentLevel, 3);
  steps::Press(rig, steps::kLevelUp);
  steps::Play(rig);
  EXPECT_EQ(f.OpponentLevel, 4);
  EXPECT_EQ(EncodeBoardCode({"english", f.Game.Setup().Seed, 3}), kCode);  // the code's board
  EXPECT_EQ(f.Game.Setup().Level, 4);
}

TEST(BoardCodeGames, PlayAgainACodePlayedTwiceAndASecondDailyTryAreReplaysThatEnterNoRecord) {
  GameRig rig;
  // Every score enters this table: only a replay can keep out of it.
  WriteFile(rig.dir / "data/hiscores.dat", Crlf(std::vector<std::string>(20, "0")));
  TForm1& f = rig.Start(5);
  auto playAndSteal = [&] {
    rig.Run("wait 170000\ntype quarl\nwait 15000\n");
    ASSERT_FALSE(f.GameRunning);
    ASSERT_GT(f.LastGame().PlayerScore, 0);
  };
  auto entered = [&](const std::vector<std::string>& log) {
    return GameRig::Has(log, steps::Banner("    HIGH SCORE"));
  };
  // A first daily try counts.
  ClickOn(rig, f.DailyLink);
  steps::Play(rig);
  EXPECT_TRUE(f.Game.Setup().Records);
  const std::vector<std::string> daily = BoardRows(f.Game.Board);
  playAndSteal();
  EXPECT_TRUE(entered(rig.Log()));
  std::string table = ReadFile(rig.dir / "data/hiscores.dat");

  struct TCase {
    const char* name;
    std::function<void()> choose;
  } cases[] = {
      {"play again", [&] { ClickOn(rig, f.AgainLink); }},
      {"a second daily try",
       [&] {
         ClickOn(rig, f.DailyLink);
         steps::Play(rig);
       }},
      {"the daily board's code pasted",
       [&] {
         Paste(rig, EncodeBoardCode({"english", DailySeed(*ParseDate("2027-01-03"), "english"), 1}));
         steps::Play(rig);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.choose();
    ASSERT_TRUE(f.GameRunning);
    EXPECT_EQ(BoardRows(f.Game.Board), daily);
    EXPECT_FALSE(f.Game.Setup().Records);
    EXPECT_TRUE(GameRig::Has(rig.Log(), Message("REPLAY", 1)));
    playAndSteal();
    EXPECT_FALSE(entered(rig.Log()));
    EXPECT_EQ(ReadFile(rig.dir / "data/hiscores.dat"), table);
  }
  // The daily try kept is the first one's.
  const std::vector<std::string> lines = ReadLines("data/daily.dat", kRecordFileBound);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ReadDailyLines(lines)[0].Level, 5);
}

TEST(BoardCodeGames, TheDailyBoardIsTheDatesInEveryFolderAndAnotherTheNextDay) {
  auto dailyBoard = [](const std::string& date, uint64_t seed) {
    GameRig rig(seed);
    rig.backend.Date = date;
    TForm1& f = rig.Start(1);
    ClickOn(rig, f.DailyLink);
    EXPECT_TRUE(GameRig::Has(rig.Log(), Message("DAILY " + date, 1)));
    steps::Play(rig);
    EXPECT_TRUE(GameRig::Has(rig.Log(), Message("DAILY " + date, 1)));
    return BoardRows(f.Game.Board);
  };
  const auto first = dailyBoard("2027-01-03", 1);
  EXPECT_EQ(dailyBoard("2027-01-03", 2), first);
  EXPECT_NE(dailyBoard("2027-01-04", 1), first);
}

TEST(BoardCodeGames, TheStreakCountsDaysInARowAndRestartsAfterAGap) {
  GameRig rig;
  TForm1& f = rig.Start(0);
  auto dailyTry = [&](const char* date) {
    rig.backend.Date = date;
    ClickOn(rig, f.DailyLink);
    steps::Play(rig);
    steps::Press(rig, steps::kStop);
    steps::Wait(rig, 3000);
    // Shown when the daily board is chosen, and after its game.
    auto log = GameRig::Only(rig.Log(), "\"STREAK");
    if (log.size() > 2) log.resize(2);  // then the share line's part
    return log;
  };
  auto streak = [](int days) { return Message("STREAK " + std::to_string(days) + (days == 1 ? " DAY" : " DAYS"), 0); };
  EXPECT_EQ(dailyTry("2027-01-01"), (std::vector<std::string>{streak(0), streak(1)}));
  EXPECT_EQ(dailyTry("2027-01-02"), (std::vector<std::string>{streak(1), streak(2)}));
  EXPECT_EQ(dailyTry("2027-01-03"), (std::vector<std::string>{streak(2), streak(3)}));
  EXPECT_EQ(dailyTry("2027-01-05"), (std::vector<std::string>{streak(0), streak(1)}));
  // After a daily game its share line is a click away.
  ClickOn(rig, f.ShareLink);
  EXPECT_EQ(rig.backend.Clipboard, "GLIMMO DAILY 2027-01-05 ENGLISH 0 POINTS 0 WORDS SOLO");
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("SHARE LINE COPIED", 1)));
}

TEST(BoardCodeGames, TextPastedInTheNameBoxIsANameUnlessItHasACodesShape) {
  GameRig rig;
  TForm1& f = rig.Start(1);
  ASSERT_EQ(f.Focused(), f.Edit1);
  rig.Run("key ctrl+a\npaste zed\nwait 0\n");
  EXPECT_EQ(f.Edit1->Text(), "ZED");
  EXPECT_EQ(f.Focused(), f.Edit1);
  Paste(rig, kCode);
  EXPECT_EQ(f.Edit1->Text(), "ZED");
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message(kCode, 0)));
  steps::Play(rig);
  EXPECT_EQ(EncodeBoardCode({"english", f.Game.Setup().Seed, 3}), kCode);
}

TEST(BoardCodeGames, ABoardsLettersTypedInOpenItsReviewAndALetterOutsideTheLanguageIsRefused) {
  GameRig rig;
  TForm1& f = rig.Start(1);
  ClickOn(rig, f.EnterCodeLink);
  rig.Run("type cater stone aaaaa bbbbb ccccc\nkey enter\nwait 0\n");
  EXPECT_TRUE(f.ReviewOpen());
  EXPECT_GT(f.ReviewList->Count(), 0);
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("YOUR BOARD", 1)));

  // A language without a Q: its board cannot hold one.
  GameRig other;
  std::vector<std::string> letters = ReadLines("data/english/frequency.dat", kRecordFileBound);
  std::replace(letters.begin(), letters.end(), std::string("Q"), std::string("E"));
  WriteFile(other.dir / "data/english/frequency.dat", Crlf(letters));
  TForm1& g = other.Start(1);
  ClickOn(other, g.EnterCodeLink);
  other.Run("type cater stone aaaaa bbbbb cccqc\nkey enter\nwait 0\n");
  EXPECT_FALSE(g.ReviewOpen());
  auto log = other.Log();
  EXPECT_TRUE(GameRig::Has(log, Message("BAD BOARD", 1)));
  EXPECT_TRUE(GameRig::Has(log, Message("NO \\\"Q\\\" IN THIS", 0)))
      << testing::PrintToString(GameRig::Only(log, "mess"));
}

TEST(BoardCodeGames, ADamagedFileIsNamedThePlayGoesOnAndTheFileIsKept) {
  GameRig rig;
  const std::string damaged = kCode + "\r\nnot a code\r\n";
  WriteFile(rig.dir / "data/played.dat", damaged);
  WriteFile(rig.dir / "data/daily.dat", "2027-01-02 english 300 20 310 2\r\n");
  TForm1& f = rig.Start(1);
  auto log = rig.Log();
  EXPECT_EQ(GameRig::Only(log, "data/played.dat, line 2: \\\"not a code\\\" is not a board code").size(), 1u)
      << testing::PrintToString(GameRig::Only(log, "error"));
  // The other file and the records are read as usual; games play, a code is not taken for a replay.
  Paste(rig, kCode);
  steps::Play(rig);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.Game.Setup().Records);
  steps::Press(rig, steps::kStop);
  steps::Wait(rig, 3000);
  EXPECT_EQ(ReadFile(rig.dir / "data/played.dat"), damaged);
  ClickOn(rig, f.DailyLink);
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("STREAK 1 DAY", 0)));  // yesterday's try, read
}

// A code of another installed language plays in that language; the next game is the settings' again.
TEST(BoardCodeGames, ACodeOfAnotherInstalledLanguagePlaysInItsOwnForThatGame) {
  GameRig rig;
  fs::copy(rig.dir / "data/english", rig.dir / "data/german", fs::copy_options::recursive);
  TForm1& f = rig.Start(1);
  const std::string code = EncodeBoardCode({"german", 4242, 2});
  Paste(rig, code);
  EXPECT_TRUE(GameRig::Has(rig.Log(), Message("IN GERMAN", 0)));
  steps::Play(rig);
  EXPECT_EQ(f.Language, "german");
  steps::Press(rig, steps::kStop);
  steps::Wait(rig, 3000);
  EXPECT_EQ(f.ShownCode(), code);
  steps::Play(rig);
  EXPECT_EQ(f.Language, "english");
  EXPECT_EQ(f.SettingsShown().Language, "english");  // the settings never changed
}
}  // namespace
