// The game log as lines (reading by the header's names, bad lines kept, the bound) and the figures the
// statistics screen draws from it.
#include "rules/gamelog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The literals join into one line of 29 names. Their order is the order of the fields in a new
// line, and the bad lines below are counted against it: score is the sixth field.
const std::string kHeader =
    "when,seconds,language,level,opponent,score,words,opponent_score,opponent_words,board_3,board_4,board_5,"
    "board_6,board_7,found_3,found_4,found_5,found_6,found_7,bonus_seconds,best_word,best_score,longest_word,ended,"
    "board_code,daily,replay,practice,hints";

// The values not given are fixed and valid, so a test changes just the fields it is about. Words
// are a tenth of the score, rounded down: 310 gives 31, and 42 gives 4.
TGameRecord Game(const std::string& when, int level, int score, int opponentScore) {
  TGameRecord g;
  g.When = when;
  g.Seconds = 180;
  g.Language = "english";
  g.Level = level;
  // Level 0 is a game without an opponent and has no name. Levels 1 to 4 share one name here,
  // which is enough for these tests.
  g.Opponent = level == 0 ? "" : level == 5 ? "GENIUS" : "ZOBBO";
  g.Score = score;
  g.Words = score / 10;
  g.OpponentScore = opponentScore;
  g.OpponentWords = opponentScore / 10;
  // Both arrays run from three-letter words at index 0 to seven-letter words at index 4, as the
  // board_3 to board_7 columns do.
  g.BoardWords = {40, 30, 20, 10, 5};
  g.FoundWords = {8, 6, 2, 1, 0};
  g.BestWord = "QUIZ";
  g.BestScore = 22;
  g.LongestWord = "STONES";
  g.Ended = "timeout";
  return g;
}

TEST(GameLog, TheHeaderNamesEveryColumnAndALineReadsBackAsTheGame) {
  EXPECT_EQ(EmptyGameLogLines(), std::vector<std::string>{kHeader});
  TGameRecord g = Game("2027-01-03T14:05:09", 5, 310, 420);
  g.BonusSeconds = 15;
  g.Ended = "stop";
  g.Opponent = "A \"B\", C";  // quoted, and read back whole
  g.BoardCode = "EN3-K7QF-2M9X-4T";
  g.Daily = 1;
  const std::string line = GameLogLine(GameLogColumns(), g);
  // The opponent holds a comma and quotes, so the field is wrapped in quotes and each quote inside
  // is doubled. The closing 1,0,0,0 is daily, replay, practice and hints.
  EXPECT_EQ(line,
            "2027-01-03T14:05:09,180,english,5,\"A \"\"B\"\", C\",310,31,420,42,40,30,20,10,5,8,6,2,1,0,15,QUIZ,22,"
            "STONES,stop,EN3-K7QF-2M9X-4T,1,0,0,0");
  TGameLog log = ReadGameLogLines({kHeader, line});
  ASSERT_EQ(log.Lines.size(), 1u);
  // Game is empty for a line that did not read, so it is asserted before it is dereferenced, and
  // the line's own error is printed.
  ASSERT_TRUE(log.Lines[0].Game) << log.Lines[0].Error;
  EXPECT_EQ(*log.Lines[0].Game, g);
  EXPECT_EQ(log.BadLines, 0);
  // Board counts that are not known are left empty, and read back as not known.
  g.BoardWords = {-1, -1, -1, -1, -1};
  TGameLog unknown = ReadGameLogLines({kHeader, GameLogLine(GameLogColumns(), g)});
  ASSERT_TRUE(unknown.Lines[0].Game);
  EXPECT_EQ(unknown.Lines[0].Game->BoardWords, g.BoardWords);
}

TEST(GameLog, ColumnsAreFoundByNameSoOlderAndLaterLogsRead) {
  // A log of an older version: fewer columns, in another order. Its lines read, and the rewrite adds
  // this version's columns to the header's end without touching the old lines.
  const std::vector<std::string> older = {"score,when,level", "120,2026-12-31T23:59:00,2"};
  TGameLog log = ReadGameLogLines(older);
  ASSERT_TRUE(log.Lines[0].Game) << log.Lines[0].Error;
  EXPECT_EQ(log.Lines[0].Game->Score, 120);
  EXPECT_EQ(log.Lines[0].Game->Level, 2);
  EXPECT_EQ(log.Lines[0].Game->BoardWords[0], -1);  // not in the file: not known
  const TGameRecord g = Game("2027-01-03T10:00:00", 0, 50, 0);
  // The result is the whole new file: the header, the old lines as they stood, then the new game.
  std::vector<std::string> out = GameLogLinesWith(log, g);
  ASSERT_EQ(out.size(), 3u);
  // The old names keep their places, so the old fields still lie under the right ones. The missing
  // names follow in this version's order, skipping when and level, which are already there.
  EXPECT_EQ(out[0].rfind("score,when,level,seconds,language,opponent,", 0), 0u) << out[0];
  EXPECT_EQ(out[1], older[1]);
  // The old line now has three fields under a much longer header. It must still read, so fields
  // missing at the end of a line are no error.
  TGameLog again = ReadGameLogLines(out);
  ASSERT_EQ(again.Lines.size(), 2u);
  ASSERT_TRUE(again.Lines[1].Game) << again.Lines[1].Error;
  EXPECT_EQ(*again.Lines[1].Game, g);
  EXPECT_EQ(again.Lines[0].Game->Score, 120);

  // A later version's column (unknown here) is kept in the header and left empty in a new line.
  TGameLog later = ReadGameLogLines({kHeader + ",mood", GameLogLine(GameLogColumns(), g) + ",3"});
  ASSERT_TRUE(later.Lines[0].Game) << later.Lines[0].Error;
  std::vector<std::string> laterOut = GameLogLinesWith(later, g);
  EXPECT_EQ(laterOut[0], kHeader + ",mood");
  // The new line ends in a comma, an empty field for mood, so it has as many fields as the header
  // has names.
  EXPECT_EQ(laterOut[2], GameLogLine(GameLogColumns(), g) + ",");
}

struct BadLine {
  const char* line;
  const char* error;  // part of what the error says
};

// One case per kind of damage: missing fields, dates, numbers, ranges, quoting, control
// characters, too many fields and flags.
TEST(GameLog, LinesThatDoNotReadAreNamedCountedAndKeptAsTheyStand) {
  const std::string good = GameLogLine(GameLogColumns(), Game("2027-01-03T10:00:00", 1, 90, 80));
  // Several cases stop right after the score. Later fields may be missing without an error, so the
  // message is about the damage in the case and not about the short line.
  const BadLine kCases[] = {
      {"", "needs its when and its score"},
      {"2027-01-03T10:00:00,180", "needs its when and its score"},
      {"yesterday,180,english,1,ZOBBO,90", "\"yesterday\" is no date and time"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,9x", "\"9x\" is not a decimal number"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,-4", "score \"-4\" is out of range"},
      {"2027-01-03T10:00:00,180,english,9,ZOBBO,90", "level \"9\" is no level"},
      {"2027-01-03T10:00:00,180,english,1,\"ZOBBO,90", "a quoted field is not closed"},
      {"2027-01-03T10:00:00,180,english,1,\"ZOBBO\"X,90", "text follows a closing quote"},
      {"2027-01-03T10:00:00,180,english,1,ZOB\x01,90", "control character"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,90,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,QUIZ,1,QUIZ,timeout,x,0,0,0,0,y",
       "31 fields, but the header names 29"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,90,9,80,8,,,,,,,,,,,,,,,timeout,,yes",
       "daily \"yes\" is neither 0 nor 1"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,90,9,80,8,,,,,,,,,,,,,,,stop,,,,2",
       "practice \"2\" is neither 0 nor 1"},
      {"2027-01-03T10:00:00,180,english,1,ZOBBO,90,9,80,8,,,,,,,,,,,,,,,quit", "neither timeout nor stop"},
  };
  for (const BadLine& c : kCases) {
    SCOPED_TRACE(c.line);
    TGameLog log = ReadGameLogLines({kHeader, good, c.line, good});
    ASSERT_EQ(log.Lines.size(), 3u);
    EXPECT_FALSE(log.Lines[1].Game);
    EXPECT_EQ(log.BadLines, 1);
    EXPECT_EQ(log.FirstError.rfind("line 3: ", 0), 0u) << log.FirstError;
    EXPECT_NE(log.FirstError.find(c.error), std::string::npos) << log.FirstError;
    EXPECT_TRUE(log.Lines[0].Game && log.Lines[2].Game);
    std::vector<std::string> out = GameLogLinesWith(log, Game("2027-01-04T10:00:00", 0, 1, 0));
    // Five lines: the header, the three that were read and the new game. The bad one is written
    // back unchanged, so a player's damaged line is not lost by the next save.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2], c.line);
  }
}

TEST(GameLog, AFirstLineThatNamesNoColumnsIsReadAsAGameUnderANewHeader) {
  const std::string good = GameLogLine(GameLogColumns(), Game("2027-01-03T10:00:00", 1, 90, 80));
  // A game line, names in capitals, a repeated name, a header without when, and an open quote.
  // Each fails as a header, so column names are matched in their exact case.
  const std::vector<std::string> headers = {good, "WHEN,SCORE", "when,when", "score,seconds", "\"when"};
  for (const std::string& first : headers) {
    SCOPED_TRACE(first);
    TGameLog log = ReadGameLogLines({first, good});
    EXPECT_TRUE(log.HeaderMissing);
    EXPECT_EQ(log.FirstError.rfind("line 1: ", 0), 0u) << log.FirstError;
    ASSERT_EQ(log.Lines.size(), 2u);
    // The first line is kept as an entry of its own instead of being lost as a failed header. Its
    // number in the error is still 1, as no header stands above it.
    EXPECT_EQ(log.Lines[0].Text, first);
    EXPECT_TRUE(log.Lines[1].Game);
    std::vector<std::string> out = GameLogLinesWith(log, Game("2027-01-04T10:00:00", 0, 1, 0));
    EXPECT_EQ(out[0], kHeader);
    EXPECT_EQ(out[1], first);
  }
  TGameLog empty = ReadGameLogLines({});
  // A file with no lines is a new log, not a damaged one: it takes this version's columns and
  // reports no missing header.
  EXPECT_FALSE(empty.HeaderMissing);
  EXPECT_EQ(empty.Columns, GameLogColumns());
  EXPECT_EQ(GameLogLinesWith(empty, Game("2027-01-04T10:00:00", 0, 1, 0)).size(), 2u);
}

TEST(GameLog, KeepsTheLastTenThousandLinesTheOldestGoingFirstBadOnesAlike) {
  std::vector<std::string> lines{kHeader, "a bad line, the oldest"};
  // The loop starts at 1 because the bad line already takes one place. Header aside, the log is
  // then exactly full, and the next game must push one line out.
  for (size_t i = 1; i < kGameLogKeep; ++i)
    lines.push_back(GameLogLine(GameLogColumns(), Game("2027-01-03T10:00:00", 0, int(i), 0)));
  TGameLog log = ReadGameLogLines(lines);
  ASSERT_EQ(log.Lines.size(), kGameLogKeep);
  EXPECT_EQ(log.BadLines, 1);
  std::vector<std::string> out = GameLogLinesWith(log, Game("2027-01-04T10:00:00", 0, 77777, 0));
  ASSERT_EQ(out.size(), kGameLogKeep + 1);
  // The bad line was lines[1] and the oldest, so it goes first and lines[2] moves up. The header
  // does not count towards the limit, hence the + 1 above.
  EXPECT_EQ(out[1], lines[2]);
  EXPECT_EQ(ReadGameLogLines(out).Lines.back().Game->Score, 77777);
  // A longer file is read from its last lines: the others would go at the next game.
  lines.insert(lines.begin() + 1, 5, "older still");
  TGameLog longer = ReadGameLogLines(lines);
  EXPECT_EQ(longer.Lines.size(), kGameLogKeep);
  EXPECT_EQ(longer.Lines.front().Text, "a bad line, the oldest");
}

// ---- Figures ----

TEST(GameFigures, OfAFixtureLog) {
  std::vector<std::string> lines{kHeader};
  // A record becomes text at once, so it can be changed and added again later, as happens with
  // first at the end of the fixture.
  auto add = [&](TGameRecord g) { lines.push_back(GameLogLine(GameLogColumns(), g)); };
  TGameRecord first = Game("2027-01-01T09:00:00", 1, 100, 50);  // a win
  first.Seconds = 200;
  add(first);
  lines.push_back("not a game");
  TGameRecord second = Game("2027-01-01T10:00:00", 1, 60, 90);  // a loss
  second.LongestWord = "STRANGE";
  second.BestWord = "JAZZ";
  second.BestScore = 40;
  add(second);
  add(Game("2027-01-01T11:00:00", 5, 300, 300));              // a tie: the results call it the player's
  TGameRecord solo = Game("2027-01-01T12:00:00", 0, 300, 0);  // equals the best: the first keeps it
  solo.BoardWords = {-1, -1, -1, -1, -1};                     // left out of the board's share
  solo.Words = 99;
  add(solo);
  lines.push_back("2027-01-01T13:00:00,,,,,");  // only the when: read, but no score
  // Practice, untimed: its hints and its time count, its score, words and level nowhere else.
  TGameRecord practice = Game("2027-01-01T14:00:00", 1, 900, 0);
  practice.Practice = 1;
  practice.Hints = 3;
  practice.Seconds = 1000;
  practice.Words = 200;
  practice.LongestWord = "QUARTZY";
  practice.BestWord = "QUARTZY";
  practice.BestScore = 90;
  add(practice);
  TGameRecord second_practice = Game("2027-01-01T15:00:00", 0, 10, 0);
  second_practice.Practice = 1;
  second_practice.Hints = 2;
  add(second_practice);
  first.Hints = 1;  // a hint in a timed game (a hand-edited line) counts too
  // This game is dated before all the others but stands last in the file. Its score comes last in
  // Scores, so the figures follow the order of the lines and not the dates.
  first.When = "2027-01-01T08:00:00";
  add(first);

  const TGameFigures f = GameFigures(ReadGameLogLines(lines));
  // Seven lines read as games, the two practice games among them. The two bad lines are counted
  // apart.
  EXPECT_EQ(f.Games, 7);
  EXPECT_EQ(f.PracticeGames, 2);
  // 3 and 2 from the practice games and 1 from the timed one.
  EXPECT_EQ(f.HintsUsed, 6);
  EXPECT_EQ(f.BadLines, 2);
  // The first game counts twice with 200 seconds, three games have the usual 180, and the practice
  // games add 1000 and 180.
  EXPECT_EQ(f.SecondsPlayed, 2 * 200 + 3 * 180 + 1000 + 180);
  EXPECT_EQ(f.Scores, (std::vector<int>{100, 60, 300, 300, 100}));
  ASSERT_EQ(f.Average.size(), 5u);
  // Each average takes in the games up to its own place: (100 + 60) / 2 is 80, and (100 + 60 + 300
  // + 300) / 4 is 190.
  EXPECT_DOUBLE_EQ(f.Average[1], 80.0);
  EXPECT_DOUBLE_EQ(f.Average[3], 190.0);
  // Two games have 300. The earlier one, at index 2, keeps the title, and BestGame below names its
  // date for the same reason.
  EXPECT_EQ(f.BestAt, 2);
  EXPECT_EQ(f.SoloGames, 1);
  ASSERT_EQ(f.Levels.size(), 5u);
  // Levels[0] is level 1, so the index is the level less one; level 0 has no entry and is counted
  // in SoloGames. The first game, added twice, makes the two wins.
  EXPECT_EQ(f.Levels[0].Name, "ZOBBO");
  EXPECT_EQ(f.Levels[0].Wins, 2);
  EXPECT_EQ(f.Levels[0].Losses, 1);
  EXPECT_EQ(f.Levels[4].Name, "GENIUS");
  EXPECT_EQ(f.Levels[4].Wins, 1);
  EXPECT_EQ(f.Levels[2].Wins + f.Levels[2].Losses, 0);
  // Five timed games less the one with unknown board counts. The sums follow from the four that
  // are left: 4 * 40 is 160 words on the board and 4 * 8 is 32 found.
  EXPECT_EQ(f.ShareGames, 4);
  EXPECT_EQ(f.OnBoard, (std::array<int, 5>{160, 120, 80, 40, 20}));
  EXPECT_EQ(f.Found, (std::array<int, 5>{32, 24, 8, 4, 0}));
  EXPECT_EQ(f.BestGame.Value, 300);
  EXPECT_EQ(f.BestGame.When, "2027-01-01T11:00:00");
  // The 99 words of the solo game win here, although it was left out of the board's share. The
  // practice game's 200 words and its QUARTZY do not compete.
  EXPECT_EQ(f.MostWords.Value, 99);
  EXPECT_EQ(f.LongestWord.Word, "STRANGE");
  EXPECT_EQ(f.BestWord.Word, "JAZZ");
  EXPECT_EQ(f.BestWord.Value, 40);
}

TEST(GameFigures, OfAnEmptyLogAndOfASingleGame) {
  const TGameFigures none = GameFigures(ReadGameLogLines({kHeader}));
  EXPECT_EQ(none.Games, 0);
  EXPECT_TRUE(none.Scores.empty());
  // -1 means that there is no best game. 0 would not do, as it is a valid index and a valid score;
  // a reader must test for it before using BestAt.
  EXPECT_EQ(none.BestAt, -1);
  EXPECT_EQ(none.BestGame.Value, -1);
  EXPECT_EQ(none.ShareGames, 0);

  const TGameFigures one =
      GameFigures(ReadGameLogLines({kHeader, GameLogLine(GameLogColumns(), Game("2027-01-01T09:00:00", 0, 42, 0))}));
  EXPECT_EQ(one.Games, 1);
  EXPECT_EQ(one.Scores, std::vector<int>{42});
  EXPECT_EQ(one.Average, std::vector<double>{42.0});
  EXPECT_EQ(one.BestAt, 0);
  EXPECT_EQ(one.SoloGames, 1);
  // A solo game counts in the share as long as its board counts are known. In the fixture above it
  // was left out for its -1 values, not for the lack of an opponent.
  EXPECT_EQ(one.ShareGames, 1);
  EXPECT_EQ(one.BestGame.Value, 42);
}

TEST(GameFigures, AReplayCountsInTheLineAndTheBarsButSetsNoBest) {
  TGameRecord replay = Game("2027-01-01T10:00:00", 1, 500, 20);
  replay.Replay = 1;
  replay.LongestWord = "STRANGE";
  const TGameFigures f =
      GameFigures(ReadGameLogLines({kHeader, GameLogLine(GameLogColumns(), Game("2027-01-01T09:00:00", 1, 80, 90)),
                                    GameLogLine(GameLogColumns(), replay)}));
  EXPECT_EQ(f.Scores, (std::vector<int>{80, 500}));
  // The replay's 500 is in the list at index 1, but the mark stays on the 80 at index 0. BestAt is
  // therefore not simply the place of the highest score shown.
  EXPECT_EQ(f.BestAt, 0);
  EXPECT_EQ(f.Levels[0].Wins, 1);
  EXPECT_EQ(f.Levels[0].Losses, 1);
  EXPECT_EQ(f.BestGame.Value, 80);
  EXPECT_EQ(f.LongestWord.Word, "STONES");
}

TEST(GameFigures, TheScoreLineShowsTheLastHundredGamesTheShareTheLastFifty) {
  std::vector<std::string> lines{kHeader};
  // The score is the game's number, so the figures show which games were taken: of 0 to 129, the
  // last hundred are 30 to 129.
  for (int i = 0; i < 130; ++i) {
    TGameRecord g = Game("2027-01-01T09:00:00", 0, i, 0);
    g.BoardWords = {10, 10, 10, 10, 10};
    g.FoundWords = {i < 80 ? 0 : 1, 0, 0, 0, 0};  // the last fifty found one three-letter word each
    lines.push_back(GameLogLine(GameLogColumns(), g));
  }
  const TGameFigures f = GameFigures(ReadGameLogLines(lines));
  ASSERT_EQ(f.Scores.size(), 100u);
  EXPECT_EQ(f.Scores.front(), 30);
  // BestAt counts within the hundred scores shown, not within the log: game 129 is at index 99.
  EXPECT_EQ(f.BestAt, 99);
  // The average looks back over ten games and reaches behind the first one shown. Cutting the list
  // to a hundred before averaging would give 30 here instead of 25.5.
  EXPECT_DOUBLE_EQ(f.Average.front(), 25.5);  // games 21 .. 30
  EXPECT_EQ(f.ShareGames, 50);
  EXPECT_EQ(f.Found[0], 50);
  // 50 games with 10 words each make 500. An older game let in would raise this sum, though it
  // would leave Found[0] at 50.
  EXPECT_EQ(f.OnBoard[0], 500);
}

TEST(GameFigures, PlayedTimeReads) {
  // Minutes are rounded down, so 59 seconds are 0 MIN. From one hour on they take two digits:
  // 11100 is 3 * 3600 + 300, so 3 H 05 MIN. Hours are not turned into days.
  const std::pair<int64_t, const char*> kCases[] = {{0, "0 MIN"},          {59, "0 MIN"},
                                                    {2700, "45 MIN"},      {3600, "1 H 00 MIN"},
                                                    {11100, "3 H 05 MIN"}, {360000, "100 H 00 MIN"}};
  for (auto [s, text] : kCases) EXPECT_EQ(PlayedTime(s), text) << s;
}

}  // namespace
