// Building a word with the mouse on a known board: which clicks pick a die, what the board and the word
// line then show, nested clicks, and the right-button cancel.
#include "known_board.h"

namespace {

const std::string kSellet = Effect("wavs/sellet.wav", false);
const std::string kCancel = Effect("wavs/cancel.wav", true);

// Marked cells, word, length and the gold dice on the window must all tell the same story.
void ExpectConsistent(KnownBoardRig& rig, const std::string& word) {
  TForm1& f = *rig.form;
  EXPECT_EQ(f.CurrentWord, word);
  EXPECT_EQ(f.WordLength, int(word.size()));
  int marked = 0;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r)
      if (f.BoardShownMarks.At(c, r) == '1') {
        ++marked;
        EXPECT_NE(word.find(f.BoardShown.At(c, r)), std::string::npos) << "marked die " << c << "," << r;
        EXPECT_EQ(rig.Look(c, r), 2) << "marked die " << c << "," << r << " should be gold";
      }
  EXPECT_EQ(marked, int(word.size()));
  EXPECT_TRUE(rig.WordLineShows(word));
}

TEST(WordPicks, APickTurnsTheDieGoldAndLightsItsFreeNeighbours) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run(Clicks({{1, 1}}));
  EXPECT_EQ(rig.Log(), std::vector<std::string>{kSellet});
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"00011", "02011", "00011", "11111", "11111"}));
  ExpectConsistent(rig, "C");
  EXPECT_FALSE(f.FirstPick);

  // The next die must touch the last one; the die already picked stays gold, not lit.
  rig.Run(Clicks({{2, 0}}));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"10201", "12001", "11111", "11111", "11111"}));
  ExpectConsistent(rig, "CA");
  EXPECT_EQ(f.LastCol, 2);
  EXPECT_EQ(f.LastRow, 0);
}

TEST(WordPicks, ADieThatDoesNotTouchTheLastOneIsIgnored) {
  KnownBoardRig rig;
  rig.Play();
  rig.Run(Clicks({{1, 1}}));
  rig.Log();
  rig.Run(Clicks({{3, 3}, {4, 4}, {3, 0}, {1, 3}}));
  EXPECT_TRUE(rig.Log().empty()) << "a refused click makes no sound";
  ExpectConsistent(rig, "C");
  rig.Run(Clicks({{2, 2}}));
  ExpectConsistent(rig, "CZ");
}

TEST(WordPicks, NoDieOfTheWordIsTakenTwice) {
  KnownBoardRig rig;
  rig.Play();
  rig.Run(Clicks(kCat));
  auto looks = rig.Looks();
  rig.Log();
  // The last die again (later than a double click), then the first and the second, which both touch it.
  rig.Run("wait 600\n" + Clicks({{1, 0}}) + "wait 600\n" + Clicks({{1, 1}, {2, 0}}));
  EXPECT_TRUE(rig.Log().empty());
  ExpectConsistent(rig, "CAT");
  EXPECT_EQ(rig.Looks(), looks);
}

TEST(WordPicks, SevenDiceAtMostAndNothingLitAfterTheSeventh) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run(Clicks(TCellPath(kStarted.begin(), kStarted.end() - 1)));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"22211", "11220", "11020", "11000", "11111"}));
  rig.Run(Clicks({kStarted.back()}));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"22211", "11221", "11121", "11211", "11111"}));
  rig.Log();
  rig.Run(Clicks({{1, 3}, {2, 4}, {1, 2}, {3, 3}}));
  EXPECT_TRUE(rig.Log().empty());
  ExpectConsistent(rig, "STARTED");
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"22211", "11221", "11121", "11211", "11111"}));

  // A double click now submits the seven letters.
  f.BestWordEverScore = 1000;
  rig.Run("dblclick " + At(1, 3) + "\nwait 100\n");
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"STARTED"});
}

TEST(WordPicks, TheBoardsLeftAndTopPixelLinesAreOutside) {
  struct Case {
    int x, y;
    int col, row;  // -1: nothing picked
  };
  const Case cases[] = {
      {250, 288, -1, -1}, {251, 288, 0, 0},   {200, 288, -1, -1},  // left edge; left of it
      {282, 256, -1, -1}, {282, 257, 0, 0},   {282, 200, -1, -1},  // top edge; above it
      {569, 288, 4, 0},   {570, 288, -1, -1},                      // right edge
      {282, 575, 0, 4},   {282, 576, -1, -1},                      // bottom edge
      {313, 319, 0, 0},   {314, 320, 1, 1},                        // the last pixel of a cell, the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 100\n");
    if (c.col < 0) {
      EXPECT_EQ(f.WordLength, 0);
      EXPECT_TRUE(f.FirstPick);
      EXPECT_TRUE(rig.Log().empty());
    } else {
      EXPECT_EQ(f.LastCol, c.col);
      EXPECT_EQ(f.LastRow, c.row);
      ExpectConsistent(rig, std::string(1, kKnownRows[c.row][c.col]));
    }
  }
}

TEST(WordPicks, NoPickWhileTheClockStands) {
  {
    SCOPED_TRACE("before the first game");
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    rig.Log();
    rig.Run(Clicks({{0, 0}, {1, 1}}));
    EXPECT_TRUE(GameRig::Only(rig.Log(), "sellet").empty());
    EXPECT_EQ(f.WordLength, 0);
    EXPECT_EQ(f.CurrentWord, "");
  }
  {
    SCOPED_TRACE("during the roll");
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    rig.Log();
    rig.Run("click 184 424\nwait 1000\n" + Clicks({{0, 0}, {1, 1}}) + "wait 2000\n");
    ASSERT_TRUE(f.Timer1->Enabled());
    EXPECT_TRUE(GameRig::Only(rig.Log(), "sellet").empty());
    EXPECT_EQ(f.WordLength, 0);
    EXPECT_TRUE(f.FirstPick);
  }
  {
    SCOPED_TRACE("while paused");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run(Clicks({{1, 1}}) + "click 128 424\nwait 600\n");
    ASSERT_TRUE(f.Paused);
    EXPECT_EQ(f.CurrentWord, "") << "pausing drops the word";
    rig.Log();
    rig.Run(Clicks({{0, 0}, {1, 1}}));
    EXPECT_TRUE(rig.Log().empty());
    EXPECT_EQ(f.WordLength, 0);
    // Resumed, the same click picks.
    rig.Run("click 128 424\nwait 600\n" + Clicks({{0, 0}}));
    ExpectConsistent(rig, "S");
  }
  {
    SCOPED_TRACE("after the time-out");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.Game.SecondsLeft = 1;
    rig.Run("wait 1500\n");
    ASSERT_FALSE(f.Timer1->Enabled());
    rig.Log();
    rig.Run(Clicks({{0, 0}, {1, 1}}));
    EXPECT_TRUE(GameRig::Only(rig.Log(), "sellet").empty());
    EXPECT_EQ(f.WordLength, 0);
  }
}

TEST(WordPicks, TheFirstDieOfAWordMayLieAnywhere) {
  {
    SCOPED_TRACE("after a cancel");
    KnownBoardRig rig;
    rig.Play();
    rig.Run(Clicks({{0, 0}, {1, 0}}) + "rclick " + At(3, 3) + "\nwait 600\n" + Clicks({{4, 4}}));
    ExpectConsistent(rig, "T");
  }
  {
    SCOPED_TRACE("after an accepted word");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEverScore = 1000;
    rig.Run(Submit(kCat) + "wait 1000\n" + Clicks({{4, 4}}));
    ASSERT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
    ExpectConsistent(rig, "T");
  }
}

TEST(WordPicks, AClickPicksWherePointerWasLastSeen) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run("move 100 100\nwait 10\n");
  EXPECT_EQ(f.MouseX, 100);
  EXPECT_EQ(f.MouseY, 100);
  rig.Run("move " + At(2, 2) + "\nwait 10\nmove 1000 700\nwait 10\n");
  EXPECT_EQ(f.MouseX, 1000);
  EXPECT_EQ(f.MouseY, 700);

  // Back over die (0, 0); then a press and release that carry another position without a move.
  rig.Run("move " + At(0, 0) + "\nwait 10\n");
  steps::PostClick(rig, 100, 700);
  rig.Run("wait 10\n");
  ExpectConsistent(rig, "S");
}

// Clicks handled inside the drawing of an earlier pick are judged against the die that pick took.
TEST(WordPicks, NestedClicksKeepWordLengthAndMarksTogether) {
  struct Case {
    const char* what;
    TCellPath clicks;  // all at the same moment
    std::string word;
  };
  const Case cases[] = {
      {"a neighbour of the first die", {{1, 1}, {2, 0}}, "CA"},
      {"a die far from the first", {{1, 1}, {3, 3}}, "C"},
      {"a die of the word again", {{1, 1}, {2, 0}, {1, 0}, {2, 0}}, "CAT"},
      {"seven dice and an eighth", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 3}, {1, 3}}, "STARTED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    rig.Play();
    std::string script;
    for (auto [col, row] : c.clicks) script += "click " + At(col, row) + "\n";
    rig.Run(script + "wait 100\n");
    ExpectConsistent(rig, c.word);
    EXPECT_EQ(GameRig::Count(rig.Log(), kSellet), int(c.word.size()));
  }
}

TEST(WordCancel, RightClickDropsTheWord) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run(Clicks({{1, 1}, {2, 0}}));
  rig.Log();
  rig.Run("rclick " + At(4, 4) + "\nwait 100\n");
  EXPECT_EQ(rig.Log(), std::vector<std::string>{kCancel});
  EXPECT_EQ(rig.Marks(), (std::vector<std::string>{"00000", "00000", "00000", "00000", "00000"}));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"11111", "11111", "11111", "11111", "11111"}));
  ExpectConsistent(rig, "");
  EXPECT_TRUE(f.FirstPick);
}

TEST(WordCancel, RightClickWhileTheLookupRunsIsIgnored) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run(Clicks(kSta));
  rig.Log();
  // The second press of the double click comes 50 ms after the first and starts the lookup, whose
  // banner scrolls for a while; the right click falls inside it.
  rig.Run("dblclick " + At(2, 0) + "\nwait 100\nrclick " + At(4, 4) + "\nwait 600\n");
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, Banner("   UNKNOWN WORD")));
  EXPECT_FALSE(GameRig::Has(log, kCancel));
  ExpectConsistent(rig, "STA");
  EXPECT_FALSE(f.Busy);

  rig.Run("rclick " + At(4, 4) + "\nwait 100\n");
  EXPECT_TRUE(GameRig::Has(rig.Log(), kCancel));
  ExpectConsistent(rig, "");
}

TEST(WordCancel, RightClickWithoutAWordDoesNothing) {
  {
    SCOPED_TRACE("between games");
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    auto marks = rig.Marks();
    rig.Log();
    rig.Run("rclick " + At(2, 2) + "\nwait 600\nrclick 100 700\nwait 600\n");
    EXPECT_TRUE(rig.Log().empty());
    EXPECT_EQ(f.WordLength, 0);
    EXPECT_EQ(rig.Marks(), marks);
  }
  {
    SCOPED_TRACE("during a game");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    bool firstPick = f.FirstPick;
    rig.Run("rclick " + At(2, 2) + "\nwait 600\n");
    EXPECT_TRUE(rig.Log().empty());
    EXPECT_EQ(f.FirstPick, firstPick);
    ExpectConsistent(rig, "");
  }
}

// The cancel sound is waited for; a click made meanwhile is handled once the board is being redrawn. By
// then the old word is gone, so the click starts a new word wherever it lands.
TEST(WordCancel, AClickDuringTheCancelSoundStartsANewWord) {
  struct Case {
    const char* what;
    std::pair<int, int> during;  // clicked while the cancel sound plays
    std::pair<int, int> after;   // clicked later: must touch the die clicked meanwhile
    std::string word;
    std::vector<std::string> looks;
  };
  const Case cases[] = {
      {"next to the last die of the dropped word, then far from it",
       {1, 0},
       {4, 4},
       "T",
       {"02011", "00011", "11111", "11111", "11111"}},
      {"far from the dropped word, then a neighbour",
       {4, 4},
       {3, 4},
       "TS",
       {"11111", "11111", "11111", "11000", "11022"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    rig.Play();
    rig.Run(Clicks({{1, 1}, {2, 0}}) + "rclick " + At(3, 3) + "\nwait 50\nclick " +
            At(c.during.first, c.during.second) + "\nwait 600\n" + Clicks({c.after}));
    ExpectConsistent(rig, c.word);
    EXPECT_EQ(rig.Looks(), c.looks);
  }
}

}  // namespace
