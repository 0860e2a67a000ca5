// The computer opponent in a game: the search, the level arrows and the results after a game.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "game_steps.h"
#include "known_board.h"
#include "rules/opponent.h"
#include "rules/opponent_pace.h"
#include "rules/scoring.h"
#include "word_search.h"

namespace {

using steps::Effect;

// ---- The search in a game ----

// Every word of the lists traceable on the known board, found by walking it cell by cell.
std::set<std::string> WordsOnKnownBoard(int minLength, int maxLength) {
  std::set<std::string> dictionary;
  for (int n = minLength; n <= maxLength; ++n) {
    std::ifstream in(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english" / (std::to_string(n) + ".dic"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) dictionary.insert(line);
    }
  }
  std::set<std::string> found;
  bool used[5][5] = {};
  std::function<void(int, int, std::string)> walk = [&](int c, int r, std::string word) {
    word += kKnownRows[r][c];
    used[c][r] = true;
    if (int(word.size()) >= minLength && dictionary.count(word)) found.insert(word);
    if (int(word.size()) < maxLength)
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
          int nc = c + dc, nr = r + dr;
          if (nc >= 0 && nc < 5 && nr >= 0 && nr < 5 && !used[nc][nr]) walk(nc, nr, word);
        }
    used[c][r] = false;
  };
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) walk(c, r, "");
  return found;
}

std::set<std::string> Items(const TListBox* list) { return {list->Items().begin(), list->Items().end()}; }

// Where each word of lengths 3 .. maxLength first lies in the first pass of the search of `level` (lengths,
// start cells in reading order, odometer), in milliseconds after the search began, at the level's pace.
std::map<std::string, double> DueTimes(const TBoard& letters, int level, int maxLength) {
  const TPaceRow pace = PaceRow(level);
  std::map<std::string, double> due;
  for (int n = 3; n <= maxLength; ++n) {
    uint64_t index = 0;
    for (int cell = 0; cell < 25; ++cell) {
      std::vector<int> codes(size_t(n - 1), 1);
      do {
        TCpuPath p = BuildPath(letters, cell % 5, cell / 5, codes);
        if (p.Valid) due.emplace(p.Word, double(RowDueInPass(pace, 3, n, index)));
        ++index;
      } while (AdvanceCodes(codes));
    }
  }
  return due;
}

// The words of the known board that a search of `level` without skips has taken after ms, of lengths up
// to maxLength.
std::set<std::string> WordsDueBy(int level, int maxLength, double ms) {
  TBoard letters;
  steps::SetBoard(letters, {kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  auto due = DueTimes(letters, level, maxLength);
  std::set<std::string> out;
  for (auto& w : WordsOnKnownBoard(3, maxLength))
    if (due.at(w) < ms) out.insert(w);
  return out;
}

class OpponentRig : public KnownBoardRig {
 public:
  // A game against `level` on the known board, paused: the search starts afresh on it at the resume.
  TForm1& PausedOnKnownBoard(int level) { return PausedOn(level, kKnownRows); }
  TForm1& PausedOn(int level, const char* const (&rows)[5]) {
    TForm1& f = Start(level);
    Run("click 184 424\nwait 2500\nclick 128 424\nwait 700\n");  // the resume must not be a double click
    EXPECT_TRUE(f.Paused);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) f.BoardShown.At(c, r) = rows[r][c];
    f.ListBox1->Clear();
    f.ListBox2->Clear();
    f.Game.PlayerWords.clear();
    f.Game.CpuWords.clear();
    f.Game.CpuScore = f.Game.CpuWordCount = 0;
    Log();
    return f;
  }
  // Resumes and plays on for ms, noting when each of the opponent's words came.
  std::map<std::string, uint64_t> Resume(uint64_t ms) {
    TForm1& f = *form;
    std::map<std::string, uint64_t> came;
    resumedAt = backend.Ticks();
    TTimer& probe = steps::Probe(*this, 1, [&] {
      for (auto& w : f.ListBox2->Items()) came.emplace(w, backend.Ticks() - resumedAt);
    });
    Run("click 128 424\nwait " + std::to_string(ms) + "\n");
    probe.SetEnabled(false);
    return came;
  }
  uint64_t resumedAt = 0;
};

// The fixture's lists hold 29 words, so every level's odds fall to 0: no word is skipped.
TEST(Search, TakesEveryWordOfItsLengthsOnTheBoardAndKeepsTheCountersRight) {
  struct Case {
    int level;
    uint64_t ms;  // level 1: a whole pass of three and four letters; level 5: those, at 30 s a length
  } cases[] = {{1, 2200}, {5, 59000}};
  for (const Case& c : cases) {
    const int level = c.level;
    OpponentRig rig;
    TForm1& f = rig.PausedOnKnownBoard(level);
    rig.Resume(c.ms);
    EXPECT_EQ(Items(f.ListBox2), WordsOnKnownBoard(3, 4)) << "level " << level;
    int sum = 0;
    for (auto& w : f.ListBox2->Items()) sum += ScoreOf(w);
    EXPECT_EQ(f.Game.CpuScore, sum);
    EXPECT_EQ(f.Game.CpuWordCount, int(f.ListBox2->Items().size()));
    EXPECT_TRUE(rig.CounterShows(592, 37, f.Game.PlayerScore)) << "the player's counters are untouched";
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_EQ(GameRig::Only(rig.Log(), "\"error\""), std::vector<std::string>{});
  }
}

TEST(Search, LongerWordsComeWhenTheirLengthIsReached) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  rig.Resume(102000);  // three to five letters in 100 s, and most of the first cell of six
  auto expected = WordsDueBy(5, 6, 102000);
  EXPECT_EQ(Items(f.ListBox2), expected);
  EXPECT_TRUE(expected.count("STATER")) << "the first six-letter word lies in the first cell";
}

TEST(Search, IsPacedWordByWord) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  // Three and four letters, before the banner at two minutes left holds the search up.
  auto came = rig.Resume(55000);
  auto due = DueTimes(f.BoardShown, 5, 4);
  ASSERT_EQ(came.size(), WordsDueBy(5, 4, 55000).size());
  for (auto& [word, at] : came) {
    ASSERT_TRUE(due.count(word)) << word;
    EXPECT_NEAR(double(at), due[word], 2.0) << word;
  }
}

// A board rich in words of every length, with lists that hold exactly its words: too few for any odds, so
// the opponent skips none, and its rhythm comes from its pace alone.
constexpr const char* kRichRows[5] = {"SLATE", "RINGS", "TEARS", "DOMEN", "PLACE"};

TEST(Search, LeavesTheFirstTenSecondsAtLevelThreeMostlyToThePlayer) {
  OpponentRig rig;
  for (auto& e : fs::directory_iterator(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/rich_board")) {
    fs::remove(rig.dir / "data/english" / e.path().filename());  // Windows' runtime will not overwrite
    fs::copy_file(e.path(), rig.dir / "data/english" / e.path().filename());
  }
  TForm1& f = rig.PausedOn(3, kRichRows);
  ASSERT_EQ(f.CpuOdds[3], 0) << "the fixture's lists are small enough to leave level 3 without a skip";
  auto came = rig.Resume(200000);
  ASSERT_FALSE(f.GameRunning) << "the game ran to its time-out";
  const TLists lists = ReadLists(rig.dir / "data/english");
  std::set<std::string> sixOrFewer;
  for (int n = 3; n <= 6; ++n) sixOrFewer.insert(lists[size_t(n - 3)].begin(), lists[size_t(n - 3)].end());
  ASSERT_EQ(Items(f.ListBox2), sixOrFewer) << "it took every word of its lengths";
  const auto early = std::count_if(came.begin(), came.end(), [](auto& c) { return c.second < 10000; });
  EXPECT_GT(early, 0) << "the player has company from the start";
  EXPECT_LE(double(early), 0.15 * double(came.size())) << early << " of " << came.size();
}

TEST(Search, NeverTakesAWordEitherSideHasAndNoneTwiceOverManyPasses) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(1);
  GivePlayer(f, "CAT");
  GiveCpu(f, "TEA");
  rig.Resume(10000);  // five passes of lengths 3 and 4
  auto expected = WordsOnKnownBoard(3, 4);
  ASSERT_TRUE(expected.count("CAT") && expected.count("TEA"));
  expected.erase("CAT");
  EXPECT_EQ(Items(f.ListBox2), expected);
  EXPECT_EQ(f.ListBox2->Items().size(), expected.size()) << "no word twice";
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
}

TEST(Search, ScoreStopsAt9999WhileTheCountRises) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  f.Game.CpuScore = 9990;
  rig.Resume(59000);
  EXPECT_EQ(f.Game.CpuScore, 9999);
  EXPECT_EQ(f.Game.CpuWordCount, int(WordsDueBy(5, 4, 59000).size()));
}

// In a game each length is skipped by its own odds, and only while the level has odds for three letters.
TEST(Search, EachLengthIsSkippedByItsOwnOddsBehindTheThreeLetterGate) {
  constexpr int kNever = 1000000000;  // a draw of 0 in this many: the word is skipped
  const struct {
    const char* what;
    int odds3, odds4;
    std::set<size_t> lengths;  // the lengths whose words are taken
  } cases[] = {
      {"three letters taken, four skipped", 1, kNever, {3}},
      {"three letters skipped, four taken", kNever, 1, {4}},
      {"no odds for three letters: nothing skipped", 0, kNever, {3, 4}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpponentRig rig;
    TForm1& f = rig.PausedOnKnownBoard(1);
    f.CpuOdds[3] = c.odds3;
    f.CpuOdds[4] = c.odds4;
    rig.Resume(2200);  // every path of three and four letters
    std::set<std::string> expected;
    for (auto& w : WordsOnKnownBoard(3, 4))
      if (c.lengths.count(w.size())) expected.insert(w);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Items(f.ListBox2), expected);
  }
}

TEST(Search, EmptyWordFileGivesNoWordOfItsLength) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  Put(rig.dir / "data/english/4.dic", "");
  rig.Resume(100000);  // three to five letters
  auto expected = WordsDueBy(5, 5, 100000);
  std::erase_if(expected, [](const std::string& w) { return w.size() == 4; });
  EXPECT_EQ(Items(f.ListBox2), expected);
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"error\""), std::vector<std::string>{});
}

TEST(Search, MissingWordFileEndsTheSearchAndTheClockRunsOn) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(1);
  fs::remove(rig.dir / "data/english/4.dic");
  rig.Resume(1000);
  auto errors = GameRig::Only(rig.Log(), "\"error\"");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/english/4.dic"), std::string::npos) << errors[0];
  EXPECT_EQ(Items(f.ListBox2), WordsOnKnownBoard(3, 3)) << "the three-letter words came before the error";
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_TRUE(f.GameRunning);
  // The game goes on to its time-out without the opponent.
  rig.Run("wait 200000\n");
  EXPECT_FALSE(f.GameRunning);
  EXPECT_EQ(f.Game.SecondsLeft, 0);
}

TEST(Search, ResumeStartsAgainAtTheShortestLengthAndTheTopLeftCell) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  rig.Resume(65000);  // into the five-letter paths
  rig.Run("click 128 424\nwait 700\n");
  ASSERT_TRUE(f.Paused);
  f.ListBox2->Clear();
  f.Game.CpuWords.clear();
  auto came = rig.Resume(29000);  // most of the three-letter paths, at their pace from the resume
  EXPECT_EQ(Items(f.ListBox2), WordsDueBy(5, 3, 29000));
  EXPECT_FALSE(came.empty());
  auto due = DueTimes(f.BoardShown, 5, 3);
  for (auto& [word, at] : came) EXPECT_NEAR(double(at), due[word], 2.0) << word;
}

TEST(Search, SoloGameHasNoSearchAndLeavesTheOpponentsCountersAlone) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(0);
  auto before = steps::Grab(f.Surface, {808, 37, 1000, 167});
  rig.Resume(3000);
  EXPECT_TRUE(f.ListBox2->Items().empty());
  EXPECT_EQ(steps::Grab(f.Surface, {808, 37, 1000, 167}), before);
}

// A quick player: Stop, the solo level and Play again, all inside the events the running search handles.
// The new game is solo, so its Play returns at once into the old search, which must not search on.
TEST(Search, AnOldSearchTakesNothingInTheGameAfterIt) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  bool done = false;
  TTimer* probe = nullptr;
  probe = &steps::Probe(rig, 500, [&] {
    if (done || !f.GameRunning) return;
    done = true;
    probe->SetEnabled(false);
    f.b_stopClick();
    f.rightClick();  // 5 -> 0: solo
    f.b_goClick();
  });
  rig.Run("click 128 424\nwait 10000\n");
  ASSERT_TRUE(done);
  EXPECT_EQ(f.OpponentLevel, 0);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_TRUE(f.ListBox2->Items().empty());
  EXPECT_EQ(f.Game.CpuScore, 0);  // a solo game zeroes the opponent's score but leaves its count as it was
}

// ---- The level arrows ----

const char* kLess = "70 376";
const char* kRight = "128 376";

TEST(LevelArrows, CycleBothWaysDrawingThePortraitAndTheCounters) {
  GameRig rig;
  TForm1& f = rig.Start(GameRig::kStartUpLevel);
  ASSERT_EQ(f.OpponentLevel, 1);
  EXPECT_EQ(f.OpponentName, "ZOBBO");
  struct Step {
    const char* where;
    int level;
    const char* name;
  } walk[] = {{kLess, 0, "ZOBBO"},   {kLess, 5, "GENIUS"}, {kLess, 4, "MURGE"},  {kRight, 5, "GENIUS"},
              {kRight, 0, "GENIUS"}, {kRight, 1, "ZOBBO"}, {kRight, 2, "KWIMP"}, {kRight, 3, "TOLV"}};
  for (const Step& s : walk) {
    GivePlayer(f, "CAT");
    GiveCpu(f, "TEA");
    rig.Log();
    rig.Run(std::string("click ") + s.where + "\nwait 700\n");
    EXPECT_EQ(f.OpponentLevel, s.level);
    EXPECT_EQ(f.OpponentName, s.name) << "solo keeps the name it had";
    EXPECT_TRUE(f.ListBox1->Items().empty());
    EXPECT_TRUE(f.ListBox2->Items().empty());
    EXPECT_TRUE(GameRig::Has(rig.Log(), Effect("wavs/sellet.wav", false)));
    EXPECT_TRUE(steps::SameCell(f.Surface, 54, 280, f.players, 90 * s.level, 0, 1, 106)) << "portrait of " << s.level;
    EXPECT_TRUE(steps::SameCell(f.Surface, 145, 280, f.players, 90 * s.level + 89, 0, 1, 106)) << "stretched to 92";
    // The opponent's counters: blank for solo, 0000 in green otherwise.
    const int digit = s.level == 0 ? 10 : 0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(steps::SameCell(f.Surface, 808 + 48 * k, 37, f.Image4, 48 * digit, 48, 48, 48)) << s.level;
      EXPECT_TRUE(steps::SameCell(f.Surface, 808 + 48 * k, 119, f.Image4, 48 * digit, 48, 48, 48)) << s.level;
    }
  }
}

TEST(LevelArrows, EveryPressCountsEvenWithinTheDoubleClickTime) {
  const std::string up = steps::kLevelUp, down = steps::kLevelDown;
  auto click = [](const std::string& where, int waitMs) {
    return "click " + where + "\nwait " + std::to_string(waitMs) + "\n";
  };
  struct Case {
    std::string script;
    int level;
  } cases[] = {
      {"dblclick " + up + "\nwait 700\n", 3},
      {click(up, 200) + click(up, 700), 3},
      {click(up, 100) + click(up, 100) + click(up, 700), 4},
      {"dblclick " + down + "\nwait 700\n", 5},
      {click(up, 100) + click(down, 700), 1},
  };
  for (const Case& c : cases) {
    GameRig rig;
    TForm1& f = rig.Start(GameRig::kStartUpLevel);
    ASSERT_EQ(f.OpponentLevel, 1);
    rig.Log();
    rig.Run(c.script);
    EXPECT_EQ(f.OpponentLevel, c.level) << c.script;
    TLevelRow row;
    LevelRow(c.level, f.WordCount, row);
    EXPECT_EQ(f.CpuMaxLength, row.MaxLength) << c.script;
    EXPECT_TRUE(steps::SameCell(f.Surface, 54, 280, f.players, 90 * c.level, 0, 1, 106)) << c.script;
    // Each press steps once, with its sound.
    const int presses = int(std::count(c.script.begin(), c.script.end(), '\n')) / 2 +
                        int(c.script.find("dblclick") != std::string::npos);
    EXPECT_EQ(GameRig::Count(rig.Log(), Effect("wavs/sellet.wav", false)), presses) << c.script;
  }
}

TEST(LevelArrows, DoNothingWhileAGameRuns) {
  GameRig rig;
  TForm1& f = rig.Start(0);
  steps::Play(rig);
  ASSERT_TRUE(f.GameRunning);
  rig.Log();
  rig.Run(std::string("click ") + kLess + "\nwait 700\nclick " + kRight + "\nwait 700\n");
  EXPECT_EQ(f.OpponentLevel, 0);
  EXPECT_FALSE(GameRig::Has(rig.Log(), Effect("wavs/sellet.wav", false)));
}

TEST(LevelArrows, StartUpNamesTheOpponentInTheGamesFirstLine) {
  GameRig rig;
  TForm1& f = rig.Start(GameRig::kStartUpLevel);
  EXPECT_EQ(f.OpponentName, "ZOBBO");
  EXPECT_EQ(f.CpuOdds[3], f.WordCount / 50);
  rig.Log();
  rig.Run("click 184 424\nwait 2500\nclick 70 424\nwait 3000\n");
  EXPECT_TRUE(GameRig::Has(rig.Log(), steps::Message(f.Edit1->Text() + " VS ZOBBO", 1)));
}

// ---- Results ----

TEST(ResultsScreen, TimedOutGameShowsTheResultsAndStopShowsNone) {
  for (bool stop : {false, true}) {
    OpponentRig rig;
    TForm1& f = rig.PausedOnKnownBoard(1);
    GivePlayer(f, "TREATS");
    f.Game.PlayerWordCount = 1;
    f.Game.PlayerScore = 5;
    f.Game.GameBestWord = "TREATS";
    f.Game.GameBestScore = 5;
    f.Game.BonusSeconds = 5;
    rig.Run(stop ? "click 128 424\nwait 3000\nclick 70 424\nwait 4000\n" : "click 128 424\nwait 200000\n");
    ASSERT_FALSE(f.GameRunning);
    std::vector<TLabel*> labels{f.mess01, f.mess03, f.mess05, f.mess06, f.free, f.mess08, f.mess10, f.mess13};
    for (TLabel* l : labels) EXPECT_EQ(l->Visible(), !stop) << l->Name;
    if (stop) continue;
    EXPECT_EQ(f.mess03->Caption(), "ZOBBO BEAT YOUR SCORE");
    EXPECT_EQ(f.mess05->Caption(), "YOUR BEST WORD WAS : TREATS");
    EXPECT_EQ(f.mess06->Caption(), "WHICH SCORED YOU 5 POINTS");
    EXPECT_EQ(f.free->Caption(), "SIX LETTER WORDS : 1");
    EXPECT_EQ(f.mess08->Caption(), "SEVEN LETTER WORDS : 0");
    EXPECT_EQ(f.mess10->Caption(), "BONUS SECONDS : 5");
    EXPECT_FALSE(f.Timer3->Enabled()) << "no glitter over the results";
    EXPECT_FALSE(f.animface->Enabled());
    EXPECT_TRUE(steps::SameCell(f.Surface, 54, 280, f.players, 90, 0, 1, 106)) << "face 0 after the game";
    // The next roll hides them.
    rig.Run("click 184 424\nwait 2500\nclick 70 424\nwait 4000\n");
    for (TLabel* l : labels) EXPECT_FALSE(l->Visible()) << l->Name;
  }
}

TEST(ResultsScreen, NoWordFoundMeansNoResultsAndTheBoardGlitters) {
  OpponentRig rig;
  TForm1& f = rig.PausedOnKnownBoard(5);
  rig.Run("click 128 424\nwait 200000\n");
  ASSERT_FALSE(f.GameRunning);
  EXPECT_FALSE(f.ListBox2->Items().empty());
  EXPECT_FALSE(f.mess03->Visible());
  EXPECT_TRUE(f.Timer3->Enabled());
}

}  // namespace
