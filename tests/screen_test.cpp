// What the screen shows, pixel for pixel against the sprite sheets: the message panel, the banner strip,
// the counters, both boards and the last-word strips.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "game_fixture.h"
#include "game_steps.h"

namespace {

using steps::SameCell;

// A started window whose idle timers keep off the surface, so that only the test draws.
class Screen : public testing::Test {
 protected:
  void SetUp() override {
    f = &rig.Start();
    f->Timer2->SetEnabled(false);
    f->Timer3->SetEnabled(false);
    rig.Log();
  }
  GameRig rig;
  TForm1* f = nullptr;
};

// ---- Message panel ----

// The panel as it must look: black, with `lines` (oldest first) on the rows 10 pixels apart up from 133.
TPicture ExpectedPanel(const TForm1& f, const std::vector<std::pair<std::string, int>>& lines) {
  TPicture p(1024, 768);
  size_t shown = std::min<size_t>(lines.size(), 8);
  for (size_t i = 0; i < shown; ++i) {
    const auto& [text, row] = lines[lines.size() - shown + i];
    int y = 133 - 10 * int(shown - 1 - i);
    for (size_t k = 0; k < text.size(); ++k)
      p.CopyRect(Bounds(365 + 8 * int(k), y, 8, 8), f.font, Bounds((text[k] - 32) * 8, row * 8, 8, 8));
  }
  return p;
}

testing::AssertionResult PanelIs(const TForm1& f, const TPicture& expected) {
  for (int y = 58; y < 143; ++y)
    for (int x = 360; x < 528; ++x)
      if (f.Surface.Pixel(x, y) != expected.Pixel(x, y))
        return testing::AssertionFailure() << "panel pixel " << x << "," << y << " is " << std::hex
                                           << f.Surface.Pixel(x, y) << ", expected " << expected.Pixel(x, y);
  return testing::AssertionSuccess();
}

TEST_F(Screen, MessagePanelKeepsEightLinesAndANinthPushesTheFirstOut) {
  const std::vector<std::pair<std::string, int>> lines = {
      // Code 127 is the cursor cell, a bar along the cell's bottom row: it shows where the rows go.
      {"FIRST \x7f\x7f LINE", 1},
      {"ABCDEFGHIJKLMNOPQRST", 0},  // 20 characters: the panel's full width
      {"abcdefghijklmnopqrst", 1},
      {"0123456789 !\"#$%&'()", 0},
      {"*+,-./:;<=>?@[\\]^_`", 1},
      {"uvwxyz{|}~\x7f", 0},
      {"Games Played : 12", 0},
      {"\x7f\x7fTIME OUT", 1},
      {"NINTH\x7f", 0}};
  f->ClearMessages();
  for (size_t i = 0; i < lines.size(); ++i) {
    f->AddMessageLine(lines[i].first, lines[i].second);
    std::vector<std::pair<std::string, int>> sofar(lines.begin(), lines.begin() + long(i) + 1);
    ASSERT_TRUE(PanelIs(*f, ExpectedPanel(*f, sofar))) << "after line " << i + 1;
  }
  EXPECT_FALSE(f->TypingBusy);
  EXPECT_FALSE(f->ScrollBusy);
}

// Lines come in UTF-8 (the update page's answer is typed unchanged): each character takes one cell, and one
// the font lacks takes the blank cell, so a 20-character line never runs past the panel.
TEST_F(Screen, MessagePanelGivesEveryCharacterOneCell) {
  const std::string e = "\xC3\xA9", euro = "\xE2\x82\xAC", clef = "\xF0\x9D\x84\x9E";
  struct Case {
    std::string typed;
    std::string shown;  // the same cells in the font's own characters
  } cases[] = {
      {e + "T" + e + " " + euro + "5", " T   5"},
      {clef + "A\tB\x01", " A B "},
      {e + e + e + e + e + e + e + e + e + e + euro + euro + euro + euro + euro + clef + clef + clef + clef + "Z",
       std::string(19, ' ') + "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    f->ClearMessages();
    const TPicture before = f->Surface;
    f->AddMessageLine(c.typed, 1);
    EXPECT_TRUE(PanelIs(*f, ExpectedPanel(*f, {{c.shown, 1}})));
    // Nothing is drawn beside the panel, where a cell per byte would reach.
    EXPECT_TRUE(SameCell(f->Surface, 528, 120, before, 528, 120, 300, 23));
  }
}

TEST_F(Screen, ClearMessagesBlanksThePanel) {
  f->AddMessageLine("SOMETHING", 0);
  f->ClearMessages();
  EXPECT_TRUE(PanelIs(*f, TPicture(1024, 768)));
}

struct DropCase {
  std::string name;
  int probeAfterMs;  // when the nested request comes
  bool typing;       // whether that falls into the typing (else the scrolling)
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DroppedLine : public Screen, public testing::WithParamInterface<DropCase> {};

// A line asked for from a handler nested in the scrolling or typing of another is dropped whole.
TEST_P(DroppedLine, NestedRequestNeitherScrollsNorTypes) {
  f->ClearMessages();
  f->AddMessageLine("ON TOP", 0);
  rig.Log();
  int fired = 0;
  bool wasTyping = false, wasScrolling = false;
  TTimer* probe = nullptr;
  probe = &steps::Probe(rig, GetParam().probeAfterMs, [&] {
    probe->SetEnabled(false);
    ++fired;
    wasTyping = f->TypingBusy;
    wasScrolling = f->ScrollBusy;
    f->AddMessageLine("DROPPED", 1);
  });
  const std::string line = "A LINE OF TWENTY CHR";
  f->AddMessageLine(line, 0);
  ASSERT_EQ(fired, 1);
  ASSERT_EQ(wasTyping, GetParam().typing);
  ASSERT_EQ(wasScrolling, !GetParam().typing);
  EXPECT_EQ(GameRig::Only(rig.Log(), "\"message\""), std::vector<std::string>{steps::Message(line, 0)});
  EXPECT_TRUE(PanelIs(*f, ExpectedPanel(*f, {{"ON TOP", 0}, {line, 0}})));
}

INSTANTIATE_TEST_SUITE_P(MessagePanel, DroppedLine,
                         testing::Values(DropCase{"WhileScrolling", 5, false}, DropCase{"WhileTyping", 30, true}),
                         [](const testing::TestParamInfo<DropCase>& i) { return i.param.name; });

// A clock tick's line during the typing of the game's own line: the time-out's "TIME OUT" is dropped when
// it falls into another line's typing.
TEST_F(Screen, TimeOutLineIsDroppedWhileAnotherLineIsTyped) {
  steps::Play(rig);
  f->Game.SecondsLeft = 1;
  // The tick comes while a long line is being typed: start typing just before it.
  uint64_t due = f->Timer1->Due();
  steps::Wait(rig, due - rig.backend.Ticks() - 30);
  rig.Log();
  f->AddMessageLine("TYPED AROUND A TICK", 0);
  EXPECT_EQ(f->Game.SecondsLeft, 0) << "the tick came inside the typing";
  auto log = rig.Log();
  EXPECT_FALSE(GameRig::Has(log, steps::Message("TIME OUT", 1)));
  EXPECT_TRUE(GameRig::Has(log, steps::Message("TYPED AROUND A TICK", 0)));
}

// ---- Banner strip ----

// Glyph cell of a banner character: digits 1-10, capitals 11-36, everything else the blank cell 0.
int Glyph(char c) {
  static const std::string glyphs = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  size_t at = glyphs.find(c);
  return c == 0 || at == std::string::npos ? 0 : int(at) + 1;
}

testing::AssertionResult StripShows(const TForm1& f, const std::string& text) {
  for (int i = 0; i < 18; ++i) {
    char c = size_t(i) < text.size() ? text[size_t(i)] : ' ';
    auto r = SameCell(f.Surface, 258 + 17 * i, 202, f.fontbmp, 16 * Glyph(c), 0, 16, 16);
    if (!r) return r << " (cell " << i << ", character '" << c << "')";
  }
  return testing::AssertionSuccess();
}

class BannerText : public Screen, public testing::WithParamInterface<std::string> {};

TEST_P(BannerText, ShowsItsFirstEighteenCharactersWithBlanksForUnknownOnes) {
  f->ShowBanner(GetParam());
  EXPECT_TRUE(StripShows(*f, GetParam().substr(0, 18)));
  f->ClearBanner();
  EXPECT_TRUE(StripShows(*f, ""));
}

INSTANTIATE_TEST_SUITE_P(BannerStrip, BannerText,
                         testing::Values("     TIME OUT", "", "ENGLISH     123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                         "0123456789", "lower case 1 A", "!?.,-:;@[`/ Z9", "   UNKNOWN WORD"),
                         CaseName());

TEST_F(Screen, BannerIsBlankedWhenTheBannerTimerRunsOut) {
  f->ShowBanner("        GO");
  f->Timer2->Restart();
  steps::Wait(rig, 1499);
  EXPECT_TRUE(StripShows(*f, "        GO"));
  steps::Wait(rig, 1);
  EXPECT_TRUE(StripShows(*f, ""));
  EXPECT_FALSE(f->Timer2->Enabled());
}

// ---- Counters ----

struct CounterCase {
  std::string name;
  std::function<void(TForm1&, int)> draw;
  int left, top, row, value;
  std::string digits;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class Counter : public Screen, public testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, DrawsItsDigitsFromTheCounterSheet) {
  const CounterCase& c = GetParam();
  c.draw(*f, c.value);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(
        SameCell(f->Surface, c.left + 48 * i, c.top, f->Image4, 48 * (c.digits[size_t(i)] - '0'), 48 * c.row, 48, 48))
        << "digit " << i;
}

const auto kPlayerScore = [](TForm1& f, int v) { f.DrawPlayerScore(v); };
const auto kPlayerWords = [](TForm1& f, int v) { f.DrawPlayerWords(v); };
const auto kCpuScore = [](TForm1& f, int v) { f.DrawCpuScore(v); };
const auto kCpuWords = [](TForm1& f, int v) { f.DrawCpuWords(v); };

INSTANTIATE_TEST_SUITE_P(Counters, Counter,
                         testing::Values(CounterCase{"PlayerScore7", kPlayerScore, 592, 37, 0, 7, "0007"},
                                         CounterCase{"PlayerScore12345", kPlayerScore, 592, 37, 0, 12345, "1234"},
                                         CounterCase{"PlayerWords305", kPlayerWords, 592, 119, 0, 305, "0305"},
                                         CounterCase{"CpuScore9876", kCpuScore, 808, 37, 1, 9876, "9876"},
                                         CounterCase{"CpuWords0", kCpuWords, 808, 119, 1, 0, "0000"},
                                         CounterCase{"CpuWords123456", kCpuWords, 808, 119, 1, 123456, "1234"}),
                         [](const testing::TestParamInfo<CounterCase>& i) { return i.param.name; });

TEST_F(Screen, ClearLastWordsBlanksBothStripsOnly) {
  f->Surface.FillRect({560, 190, 1024, 230}, RGB(200, 10, 10));
  f->ClearLastWords();
  for (int y = 190; y < 230; ++y)
    for (int x = 560; x < 1024; ++x) {
      bool inStrip = y >= 202 && y < 218 && ((x >= 592 && x < 784) || (x >= 808 && x < 1000));
      ASSERT_EQ(f->Surface.Pixel(x, y), inStrip ? 0u : RGB(200, 10, 10)) << x << "," << y;
    }
}

// ---- Boards ----

// Two boards that between them hold every letter A to Z.
const std::vector<std::vector<std::string>> kBoards = {{"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY"},
                                                       {"ZYXWV", "UTSRQ", "PONML", "KJIHG", "FEDCB"}};
// Marks as a pattern: "1" on the diagonal and the corners.
char MarkAt(int c, int r) { return c == r || (c % 4 == 0 && r % 4 == 0) ? '1' : '0'; }

struct BigBoardCase {
  int mode;
  bool dark;
};

void PrintTo(const BigBoardCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class BigBoard : public Screen, public testing::WithParamInterface<BigBoardCase> {};

TEST_P(BigBoard, DrawsEachDieFromItsLettersColumnAndItsMarksRow) {
  const TPicture& sheet = GetParam().dark ? f->dark : f->Image1;
  for (auto& rows : kBoards) {
    steps::SetBoard(f->BoardShown, rows);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 5; ++r) f->BoardShownMarks.At(c, r) = MarkAt(c, r);
    f->DrawBoard(TBoardLook(GetParam().mode));
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        int k = rows[size_t(r)][size_t(c)] - 'A', row = MarkAt(c, r) == '1' ? 2 : 1;
        EXPECT_TRUE(SameCell(f->Surface, 250 + 64 * c, 256 + 64 * r, sheet, 64 * k, 64 * row, 64, 64))
            << rows[size_t(r)][size_t(c)];
        EXPECT_TRUE(SameCell(f->backboard, 64 * c, 64 * r, sheet, 64 * k, 64 * row, 64, 64))
            << rows[size_t(r)][size_t(c)];
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, BigBoard, testing::Values(BigBoardCase{1, false}, BigBoardCase{2, true}),
                         [](const testing::TestParamInfo<BigBoardCase>& i) {
                           return "Mode" + std::to_string(i.param.mode);
                         });

// Which of a letter's cells (sheet, row) a drawn die shows; -1 when none.
int CellShown(const TPicture& surface, int x, int y, const std::vector<const TPicture*>& sheets, int k, int size,
              int rows) {
  for (size_t s = 0; s < sheets.size(); ++s)
    for (int row = 0; row < rows; ++row)
      if (SameCell(surface, x, y, *sheets[s], size * k, size * row, size, size)) return int(s) * rows + row;
  return -1;
}

TEST_F(Screen, RandomLooksIgnoreTheMarks) {
  // Every cell of a letter differs from its others, or the looks could not be told apart.
  for (const TPicture* sheet : {&f->Image1, &f->dark})
    for (int k = 0; k < 26; ++k)
      for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) ASSERT_FALSE(SameCell(*sheet, 64 * k, 64 * a, *sheet, 64 * k, 64 * b, 64, 64));
  for (int k = 0; k < 26; ++k)
    for (int a = 0; a < 5; ++a)
      for (int b = a + 1; b < 5; ++b)
        ASSERT_FALSE(SameCell(f->cpufound, 16 * k, 16 * a, f->cpufound, 16 * k, 16 * b, 16, 16));

  steps::SetBoard(f->BoardShown, kBoards[0]);
  steps::SetBoard(f->BoardCpu, kBoards[1]);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) f->BoardShownMarks.At(c, r) = f->BoardCpuMarks.At(c, r) = '1';

  // Each random look: where its board lies, the sheets its cells come from and the rows it may show.
  struct TRandomLook {
    const char* name;
    std::function<void()> draw;
    int board, top, size;
    std::vector<const TPicture*> sheets;
    int rows;
    std::set<int> shows;   // every die shows one of these, and over the rounds each of them comes up
    bool copiesBackboard;  // the hidden copy of the board is drawn too
  };
  const TRandomLook looks[] = {
      {"big board dealing: dark row 0 or 1",
       [&] { f->DrawBoard(TBoardLook::Dealing); },
       0,
       256,
       64,
       {&f->Image1, &f->dark},
       3,
       {3, 4},
       false},
      {"big board glitter: any row of either sheet",
       [&] { f->DrawBoard(TBoardLook::Glitter); },
       0,
       256,
       64,
       {&f->Image1, &f->dark},
       3,
       {0, 1, 2, 3, 4, 5},
       true},
      {"small board glitter: white, grey or dark",
       [&] { f->DrawCpuBoard(TSmallBoardLook::Glitter); },
       1,
       656,
       16,
       {&f->cpufound},
       5,
       {0, 1, 4},
       false},
      {"small board dealing: green by the mark or dark",
       [&] { f->DrawCpuBoard(TSmallBoardLook::Dealing); },
       1,
       656,
       16,
       {&f->cpufound},
       5,
       {3, 4},
       false},
  };
  std::vector<std::set<int>> seen(std::size(looks));
  for (int round = 0; round < 8; ++round)
    for (size_t i = 0; i < std::size(looks); ++i) {
      const TRandomLook& look = looks[i];
      look.draw();
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
          int k = kBoards[size_t(look.board)][size_t(r)][size_t(c)] - 'A';
          int x = 250 + look.size * c, y = look.top + look.size * r;
          int shown = CellShown(f->Surface, x, y, look.sheets, k, look.size, look.rows);
          EXPECT_TRUE(look.shows.count(shown)) << look.name << ", got " << shown;
          if (look.copiesBackboard) {
            EXPECT_TRUE(SameCell(f->backboard, 64 * c, 64 * r, f->Surface, x, y, 64, 64));
          }
          seen[i].insert(shown);
        }
    }
  // Over 200 dice each look comes up.
  for (size_t i = 0; i < std::size(looks); ++i) EXPECT_EQ(seen[i], looks[i].shows) << looks[i].name;
}

class UnknownBoardMode : public Screen, public testing::WithParamInterface<int> {};

TEST_P(UnknownBoardMode, DrawsNothingButStillHandlesEvents) {
  steps::SetBoard(f->BoardShown, kBoards[0]);
  f->Surface.FillBlack({250, 256, 570, 576});
  f->backboard.FillBlack({0, 0, 320, 320});
  int handled = 0;
  steps::Probe(rig, 1, [&] { ++handled; });
  rig.backend.Advance(5);  // the probe is due; only a pump can run it
  f->DrawBoard(TBoardLook(GetParam()));
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(steps::Grab(f->Surface, {250, 256, 570, 576}), std::vector<uint32_t>(320 * 320, 0));
  EXPECT_EQ(steps::Grab(f->backboard, {0, 0, 320, 320}), std::vector<uint32_t>(320 * 320, 0));
}

INSTANTIATE_TEST_SUITE_P(Boards, UnknownBoardMode, testing::Values(0, 5, -1, 1000), CaseName());

class SmallBoardByMarks : public Screen, public testing::WithParamInterface<int> {};

TEST_P(SmallBoardByMarks, ShowsGreyTilesAndTheMarkedPathInGreen) {
  for (auto& rows : kBoards) {
    steps::SetBoard(f->BoardCpu, rows);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 5; ++r) f->BoardCpuMarks.At(c, r) = MarkAt(c, r);
    f->DrawCpuBoard(TSmallBoardLook(GetParam()));
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        int k = rows[size_t(r)][size_t(c)] - 'A', row = MarkAt(c, r) == '1' ? 3 : 1;
        EXPECT_TRUE(SameCell(f->Surface, 250 + 16 * c, 656 + 16 * r, f->cpufound, 16 * k, 16 * row, 16, 16))
            << rows[size_t(r)][size_t(c)];
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, SmallBoardByMarks, testing::Values(0, 4, -1, 99), CaseName());

TEST_F(Screen, SmallBoardPausedLookIsAllDark) {
  steps::SetBoard(f->BoardCpu, kBoards[1]);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) f->BoardCpuMarks.At(c, r) = MarkAt(c, r);
  f->DrawCpuBoard(TSmallBoardLook::Dark);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_TRUE(SameCell(f->Surface, 250 + 16 * c, 656 + 16 * r, f->cpufound,
                           16 * (kBoards[1][size_t(r)][size_t(c)] - 'A'), 64, 16, 16));
}

struct LastWordCase {
  std::string name;
  bool player;
  std::string word;
};

void PrintTo(const LastWordCase& c, std::ostream* os) { *os << c.name; }

class LastWord : public Screen, public testing::WithParamInterface<LastWordCase> {};

TEST_P(LastWord, ShowsTheLettersAndTheScoreInItsSidesColours) {
  const LastWordCase& c = GetParam();
  const int strip = c.player ? 592 : 808, letters = c.player ? 600 : 816, digits = c.player ? 728 : 944;
  const int tileRow = c.player ? 0 : 3, digitRow = c.player ? 0 : 1;
  // Whatever the strips showed before goes.
  f->Surface.FillRect({592, 202, 1000, 218}, RGB(90, 90, 200));
  f->ScoreWord(c.word);
  std::string score = std::to_string(f->WordScore);
  while (score.size() < 3) score = "0" + score;
  ASSERT_EQ(score.size(), 3u);

  if (c.player) f->ShowPlayerWord(c.word);
  else f->ShowCpuWord(c.word);

  TPicture expected(1024, 768);
  for (size_t i = 0; i < c.word.size(); ++i)
    expected.CopyRect(Bounds(letters + 16 * int(i), 202, 16, 16), f->cpufound,
                      Bounds(16 * (c.word[i] - 'A'), 16 * tileRow, 16, 16));
  for (size_t j = 0; j < 3; ++j)
    expected.CopyRect(Bounds(digits + 16 * int(j), 202, 16, 16), f->littlenos,
                      Bounds(16 * (score[j] - '0'), 16 * digitRow, 16, 16));
  for (int y = 202; y < 218; ++y)
    for (int x = strip; x < strip + 192; ++x) ASSERT_EQ(f->Surface.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
  // The other side's strip is left alone.
  const int other = c.player ? 808 : 592;
  EXPECT_EQ(steps::Grab(f->Surface, {other, 202, other + 192, 218}), std::vector<uint32_t>(192 * 16, RGB(90, 90, 200)));
}

INSTANTIATE_TEST_SUITE_P(Boards, LastWord,
                         testing::Values(LastWordCase{"PlayerThreeLetters", true, "CAT"},
                                         LastWordCase{"PlayerSevenLetters", true, "JUKEBOX"},
                                         LastWordCase{"CpuFourLetters", false, "QUIZ"},
                                         LastWordCase{"CpuSixLetters", false, "ZEPHYR"}),
                         [](const testing::TestParamInfo<LastWordCase>& i) { return i.param.name; });

}  // namespace

namespace {

// ---- Hints ----

// A button's hint shows under the pointer but stops short of the BEST WORD heading below the buttons, from
// wherever on the button the pointer rests.
TEST(Hint, ShowsUnderTheButtonWithoutCoveringTheBestWordHeading) {
  struct Case {
    const char* name;
    const char* before;  // brings the button on screen
    int x, y;            // the button's bottom-left and bottom-right pixels are both tried
    int right;
    const char* hint;
  } cases[] = {
      {"Play between games", "", 168, 439, 199, "PLAY"},
      {"Stop in a game", "click 184 424\nwait 3000\n", 54, 439, 85, "STOP"},
      {"Pause in a game", "click 184 424\nwait 3000\n", 112, 439, 143, "PAUSE / RESUME"},
  };
  for (const Case& c : cases) {
    for (int x : {c.x, c.right}) {
      SCOPED_TRACE(std::string(c.name) + " at x " + std::to_string(x));
      GameRig rig;
      TForm1& f = rig.Start();
      rig.Run(std::string(c.before) + "move " + std::to_string(x) + " " + std::to_string(c.y) + "\nwait 600\n");
      ASSERT_EQ(f.TooltipText, c.hint);
      const TRect tip = f.TooltipRect();
      EXPECT_GT(tip.Bottom, c.y) << "the hint shows below the pointer";
      const TRect& h = kBestWordHeading;
      EXPECT_FALSE(tip.Left < h.Right && h.Left < tip.Right && tip.Top < h.Bottom && h.Top < tip.Bottom)
          << "hint " << tip.Left << "," << tip.Top << "-" << tip.Right << "," << tip.Bottom;
    }
  }
}

}  // namespace
