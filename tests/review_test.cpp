// The review after a game on the headless backend: its link, the list of every word of the board with
// who found it, the path of a chosen word, and the way back to the game's screens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include <functional>

#include "file_bytes.h"
#include "game_steps.h"
#include "known_board.h"
#include "rules/scoring.h"
#include "rules/solver.h"
#include "word_search.h"

namespace {

const std::string kLink = steps::Centre(kReviewLink);  // the review link's middle over the results
// The link under the board: reading BACK in the review, or SEE EVERY WORD over the glitter.
const std::string kLinkUnderBoard = steps::Centre(kReviewLinkUnderBoard);
const std::string& kBack = kLinkUnderBoard;
const std::string kLess = steps::Centre(kLevelDownArrow);
const std::string kConfig = "184 280";  // the settings button
const char* kOk = "515 548";            // the settings panel's OK
const std::string& kPlay = steps::kPlay;
const std::string& kPause = steps::kPause;
const std::string& kStop = steps::kStop;

const uint32_t kWhite = RGB(255, 255, 255), kLime = RGB(0, 255, 0), kGrey = RGB(128, 128, 128);

const fs::path kFixture = fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english";

TBoard KnownBoard() {
  TBoard b;
  steps::SetBoard(b, {kKnownRows[0], kKnownRows[1], kKnownRows[2], kKnownRows[3], kKnownRows[4]});
  return b;
}

// The words the opponent's exhaustive search finds on a board with the fixture's lists.
std::set<std::string> SearchWords(const TBoard& board) {
  std::set<std::string> out;
  for (auto& [word, marks] : ExhaustiveSearch(board, ReadLists(kFixture), FixtureLines(kFixture / "valid.dic")))
    out.insert(word);
  return out;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The word of a review line (its text before the gap).
std::string WordOf(const std::string& line) { return line.substr(0, line.find(' ')); }

class ReviewRig : public KnownBoardRig {
 public:
  // A game on `rows` (the known board unless given) against `level`, laid while paused; then `play`
  // (script lines) runs with the clock going, and the game goes on to its time-out.
  TForm1& TimedOut(int level, const std::string& play, const std::vector<std::string>& rows = {}) {
    TForm1& f = Start(level);
    Run(std::string("click ") + kPlay + "\nwait 2500\nclick " + kPause + "\nwait 700\n");
    EXPECT_TRUE(f.Paused);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        f.BoardShown.At(c, r) = f.BoardCpu.At(c, r) = rows.empty() ? kKnownRows[r][c] : rows[size_t(r)][size_t(c)];
    // The resume and the whole game in one run: the opponent searches for as long as the run lasts.
    Run(std::string("click ") + kPause + "\nwait 700\n" + play + "wait 190000\n");
    EXPECT_FALSE(f.GameRunning);
    EXPECT_EQ(f.Game.SecondsLeft, 0);
    Log();
    return f;
  }
  void Click(const std::string& where) {
    Run("click " + where + "\nwait " + std::to_string(steps::kPastDoubleClick) + "\n");
  }

  // The window point of item i of the review list, when it is shown.
  std::string ItemAt(int i) {
    TForm1& f = *form;
    const int rowH = TextHeight(f.ReviewList->Font), rows = f.ReviewList->RowsShown();
    const int shown = i - f.ReviewList->TopIndex();
    const int colW = f.ReviewList->Width / f.ReviewList->Columns;
    return std::to_string(kReviewList.Left + (shown / rows) * colW + 20) + " " +
           std::to_string(kReviewList.Top + 2 + (shown % rows) * rowH + rowH / 2);
  }

  // Word and colour of each line of the review list.
  std::map<std::string, uint32_t> Colours() {
    std::map<std::string, uint32_t> out;
    for (int i = 0; i < form->ReviewList->Count(); ++i)
      out[WordOf(form->ReviewList->Items()[size_t(i)])] = form->ReviewList->ItemColour(i);
    return out;
  }

  // Dice in the picked look ('2'), others in the normal look ('1').
  std::vector<std::string> LooksOfPath(const std::vector<TBoardCell>& path) {
    std::vector<std::string> out(5, "11111");
    for (auto p : path) out[size_t(p.Row)][size_t(p.Col)] = '2';
    return out;
  }

  // What each die of the review's board shows, read off the window: '.' the normal look; a digit, the
  // picked look with that place of the word in the corner digit inside the die; '?' anything else.
  std::vector<std::string> Places() {
    TForm1& f = *form;
    const TPicture& screen = f.Surface;
    std::vector<std::string> out;
    for (int r = 0; r < 5; ++r) {
      std::string row;
      for (int c = 0; c < 5; ++c) {
        const int k = f.BoardShown.At(c, r) - 'A';
        const int x0 = f.BoardLeft + 64 * c, y0 = f.BoardTop + 64 * r;
        const TRect digit = Bounds(x0 + kPathDigitInset, y0 + kPathDigitInset, kPathDigitSize, kPathDigitSize);
        auto dieIs = [&](int look, bool skipDigit) {
          for (int j = 0; j < 64; ++j)
            for (int i = 0; i < 64; ++i)
              if (!(skipDigit && digit.Contains(x0 + i, y0 + j)) &&
                  screen.Pixel(x0 + i, y0 + j) != f.Image1.Pixel(64 * k + i, 64 * look + j))
                return false;
          return true;
        };
        char shown = '?';
        if (dieIs(1, false)) shown = '.';
        else if (dieIs(2, true))
          for (int d = 1; d <= 9; ++d)
            if (Shows(screen, digit.Left, digit.Top, f.littlenos, kPathDigitSize * d, 0, kPathDigitSize,
                      kPathDigitSize))
              shown = char('0' + d);
        row += shown;
      }
      out.push_back(row);
    }
    return out;
  }
  static std::vector<std::string> PlacesOfPath(const std::vector<TBoardCell>& path) {
    std::vector<std::string> out(5, ".....");
    for (size_t i = 0; i < path.size(); ++i) out[size_t(path[i].Row)][size_t(path[i].Col)] = char('1' + i);
    return out;
  }
  // The index of a word in the review list, -1 when not listed.
  int IndexOf(const std::string& word) {
    const auto& items = form->ReviewList->Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (WordOf(items[i]) == word) return int(i);
    return -1;
  }
  // The runner's dump of the window (it takes the log since the last dump).
  std::string Dump() { return form->DumpJson(); }
};

TEST(Review, ListsEveryWordTheSearchFindsInTheFindersColoursWithCountsThatAddUp) {
  ReviewRig rig;
  // Against the first level, which takes every word of three and four letters on this board, the
  // player finding two long ones.
  TForm1& f = rig.TimedOut(1, Submit(kTreats) + "wait 700\n" + Submit(kStarted));
  const std::vector<std::string> player = f.ListBox1->Items(), opponent = f.ListBox2->Items();
  ASSERT_EQ(player, (std::vector<std::string>{"STARTED", "TREATS"}));
  ASSERT_FALSE(opponent.empty());
  ASSERT_TRUE(f.mess01->Visible()) << "the results are shown";

  // The link lies in the results' free row, above the web link.
  EXPECT_TRUE(f.ReviewLink->Visible());
  EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
  EXPECT_EQ(f.ReviewLink->ScreenRect().Top, 520);
  EXPECT_LE(f.mess10->ScreenRect().Bottom, 520);
  EXPECT_GE(f.mess13->ScreenRect().Top, f.ReviewLink->ScreenRect().Bottom);
  EXPECT_TRUE(f.ReviewLink->HandCursor);
  EXPECT_EQ(f.ControlAt(410, 529), f.ReviewLink);

  const int playerScore = f.Game.PlayerScore, cpuScore = f.Game.CpuScore;
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_EQ(f.ReviewLink->Caption(), "BACK");
  // It moved under the board, clear of the bottom row's dice.
  EXPECT_GE(f.ReviewLink->ScreenRect().Top, f.BoardTop + 320);
  EXPECT_EQ(f.ControlAt(410, 529), f.Image3);
  EXPECT_EQ(f.ControlAt(410, 587), f.ReviewLink);
  EXPECT_EQ(f.ReviewLink->Width, TextWidth(f.ReviewLink->Font, "BACK") + 16);
  EXPECT_TRUE(f.ReviewList->Visible());
  EXPECT_EQ(f.ControlAt(700, 400), f.ReviewList) << "the review lies over the found-word lists";

  // Exactly the search's words, highest score first, each in its finder's colour.
  const auto colours = rig.Colours();
  std::set<std::string> listed;
  for (auto& [w, c] : colours) listed.insert(w);
  EXPECT_EQ(listed, SearchWords(KnownBoard()));
  EXPECT_EQ(colours.size(), size_t(f.ReviewList->Count())) << "no word twice";
  int previous = 1 << 30, found = 0, foundPoints = 0, allPoints = 0;
  for (const std::string& line : f.ReviewList->Items()) {
    const std::string w = WordOf(line);
    const int score = ScoreOf(w);
    EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), std::to_string(score)) << line;
    EXPECT_LE(score, previous) << line;
    previous = score;
    const bool mine = std::count(player.begin(), player.end(), w) > 0;
    const bool its = std::count(opponent.begin(), opponent.end(), w) > 0;
    EXPECT_EQ(colours.at(w), mine ? kWhite : its ? kLime : kGrey) << w;
    allPoints += score;
    if (mine) {
      ++found;
      foundPoints += score;
    }
  }
  EXPECT_EQ(found, 2);
  EXPECT_TRUE(colours.count("CRATE") && colours.at("CRATE") == kGrey) << "five letters: beyond the first level";
  // The counts in the message panel.
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, Message("FOUND 2 OF " + std::to_string(colours.size()), 0)));
  EXPECT_TRUE(
      GameRig::Has(log, Message(std::to_string(foundPoints) + " OF " + std::to_string(allPoints) + " POINTS", 0)));

  // The board shows its dice in the normal look, the results are hidden and nothing glitters.
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
  EXPECT_FALSE(f.mess01->Visible() || f.mess03->Visible() || f.mess13->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  rig.Run("wait 1000\n");
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
  // Nothing of the game changed.
  EXPECT_EQ(f.ListBox1->Items(), player);
  EXPECT_EQ(f.ListBox2->Items(), opponent);
  EXPECT_EQ(f.Game.PlayerScore, playerScore);
  EXPECT_EQ(f.Game.CpuScore, cpuScore);
}

TEST(Review, AChosenWordLightsExactlyItsPathByClickOrArrowKeys) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  const auto words = TWordSolver(ReadLists(kFixture)).Solve(KnownBoard());
  ASSERT_EQ(f.ReviewList->Count(), int(words.size()));
  ASSERT_GE(words.size(), 3u);

  // The path the review gives each listed word: the solver's.
  auto pathAt = [&](int i) {
    const std::string w = WordOf(f.ReviewList->Items()[size_t(i)]);
    for (const TBoardWord& bw : words)
      if (bw.Word == w) return bw.Path;
    ADD_FAILURE() << w << " is no word of the board";
    return std::vector<TBoardCell>{};
  };

  // A click on the third line.
  rig.Click(rig.ItemAt(2).c_str());
  EXPECT_EQ(f.ReviewList->ItemIndex(), 2);
  EXPECT_EQ(rig.Places(), rig.PlacesOfPath(pathAt(2)));

  // The arrow keys go on from there, and stop at either end; the name box, which has the focus, and the
  // typed keys see none of them.
  const std::string name = f.Edit1->Text(), typed = f.CheatKeys;
  ASSERT_EQ(f.Focused(), f.Edit1);
  struct Step {
    const char* key;
    int index;
  } walk[] = {{"down", 3}, {"up", 2}, {"up", 1}, {"up", 0}, {"up", 0}};
  for (const Step& s : walk) {
    rig.Run(std::string("key ") + s.key + "\nwait 0\n");
    EXPECT_EQ(f.ReviewList->ItemIndex(), s.index) << s.key;
    EXPECT_EQ(rig.Places(), rig.PlacesOfPath(pathAt(s.index))) << s.key;
  }
  for (size_t i = 1; i < words.size() + 2; ++i) rig.Run("key down\nwait 0\n");
  EXPECT_EQ(f.ReviewList->ItemIndex(), int(words.size()) - 1);
  EXPECT_EQ(rig.Places(), rig.PlacesOfPath(pathAt(int(words.size()) - 1)));
  EXPECT_EQ(f.Edit1->Text(), name);
  EXPECT_EQ(f.CheatKeys, typed);
}

TEST(Review, EveryPathItGivesIsOneAPlayerCanClick) {
  // Each word's path, clicked in a new game on the same board, is accepted.
  ReviewRig rig;
  TForm1& f = rig.Play();
  const auto words = TWordSolver(ReadLists(kFixture)).Solve(KnownBoard());
  ASSERT_FALSE(words.empty());
  std::string script;
  for (const TBoardWord& w : words) {
    TCellPath path;
    for (auto p : w.Path) path.emplace_back(p.Col, p.Row);
    script += Submit(path) + "wait 3000\n";
  }
  rig.Run(script);
  std::set<std::string> expected;
  for (auto& w : words) expected.insert(w.Word);
  EXPECT_EQ(std::set<std::string>(f.ListBox1->Items().begin(), f.ListBox1->Items().end()), expected);
}

TEST(Review, BackReturnsToTheResultsAndTheNextPlayToTheGameScreen) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  const auto resultsLook = steps::Grab(f.Surface, kResultsArea);
  rig.Click(kLink);
  rig.Run("key down\nwait 0\n");
  ASSERT_TRUE(f.ReviewOpen());

  rig.Click(kBack);
  EXPECT_FALSE(f.ReviewOpen());
  EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
  EXPECT_EQ(f.ControlAt(410, 529), f.ReviewLink);
  EXPECT_FALSE(f.ReviewList->Visible());
  for (TLabel* l : {f.mess01, f.mess03, f.mess05, f.mess06, f.free, f.mess08, f.mess10, f.mess13})
    EXPECT_TRUE(l->Visible()) << l->Name;
  EXPECT_EQ(steps::Grab(f.Surface, kResultsArea), resultsLook) << "the board area is black again";
  EXPECT_FALSE(f.Timer3->Enabled()) << "the results do not glitter";

  // Open again, then Play: the review and its link go, the new game has the screen.
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  steps::Play(rig);
  EXPECT_TRUE(f.GameRunning);
  EXPECT_FALSE(f.ReviewOpen());
  EXPECT_FALSE(f.ReviewList->Visible());
  EXPECT_FALSE(f.ReviewLink->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  EXPECT_EQ(f.ControlAt(700, 300), f.ListBox1);
  EXPECT_FALSE(f.mess01->Visible());
  // The arrow keys do nothing in a game.
  rig.Run("key down\nwait 0\n");
  EXPECT_EQ(f.ReviewList->ItemIndex(), -1);
}

// After Stop and after a time-out without a word, the board glitters and the link lies under it, clear of
// the dice; the review stops the glitter and Back starts it again.
TEST(Review, UnderTheGlitteringBoardAfterStopAndAfterATimeOutWithoutAWord) {
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stop" : "time-out");
    ReviewRig rig;
    TForm1& f = stop ? rig.Play() : rig.TimedOut(0, "");
    if (stop) {
      rig.Run(Submit(kCat) + "wait 700\nclick " + kStop + "\nwait 3000\n");
      ASSERT_FALSE(f.GameRunning);
    }
    EXPECT_FALSE(f.mess01->Visible()) << "no results";
    EXPECT_TRUE(f.Timer3->Enabled());
    EXPECT_TRUE(f.ReviewLink->Visible());
    EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
    EXPECT_EQ(f.ControlAt(410, 587), f.ReviewLink);
    EXPECT_FALSE(Overlap(f.ReviewLink->ScreenRect(), kBoardArea)) << "the bottom row of dice shows";
    EXPECT_FALSE(Overlap(f.ReviewLink->ScreenRect(), kWordLine));
    EXPECT_EQ(f.ControlAt(410, 529), f.Image3);
    rig.Log();

    rig.Click(kLinkUnderBoard);
    ASSERT_TRUE(f.ReviewOpen());
    EXPECT_FALSE(f.Timer3->Enabled());
    EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
    const size_t all = SearchWords(KnownBoard()).size();
    EXPECT_TRUE(
        GameRig::Has(rig.Log(), Message("FOUND " + std::string(stop ? "1" : "0") + " OF " + std::to_string(all), 0)));
    EXPECT_EQ(rig.Colours().count("CAT") ? rig.Colours().at("CAT") : 0u, stop ? kWhite : kGrey);

    rig.Click(kBack);
    EXPECT_FALSE(f.ReviewOpen());
    EXPECT_TRUE(f.Timer3->Enabled());
    EXPECT_TRUE(f.ReviewLink->Visible()) << "the glitter goes on above it";
    EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
    EXPECT_EQ(f.ControlAt(410, 587), f.ReviewLink);
  }
}

TEST(Review, ABoardWithoutAnyWordGivesAnEmptyList) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, "", {"QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ"});
  rig.Click(kLinkUnderBoard);  // no results: the link lies under the board
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_EQ(f.ReviewList->Count(), 0);
  auto log = rig.Log();
  EXPECT_TRUE(GameRig::Has(log, Message("FOUND 0 OF 0", 0)));
  EXPECT_TRUE(GameRig::Has(log, Message("0 OF 0 POINTS", 0)));
  rig.Run("key down\nwait 0\nkey up\nwait 0\n");
  EXPECT_EQ(f.ReviewList->ItemIndex(), -1);
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
}

TEST(Review, ALevelChangeOrTheSettingsPanelEndIt) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  const std::vector<std::string> player = f.ListBox1->Items();
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());

  // A change of level: back to the results; the link stays and still reviews the game's lists.
  rig.Click(kLess);
  EXPECT_FALSE(f.ReviewOpen());
  EXPECT_FALSE(f.ReviewList->Visible());
  EXPECT_TRUE(f.mess01->Visible());
  EXPECT_TRUE(f.ReviewLink->Visible());
  EXPECT_TRUE(f.ListBox1->Items().empty()) << "the level change empties the lists, as it always has";
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_EQ(rig.Colours().at("CAT"), kWhite) << "the game's own finds";

  // The settings panel: the review ends and the link hides until the panel closes.
  rig.Click(kConfig);
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_FALSE(f.ReviewOpen());
  EXPECT_FALSE(f.ReviewList->Visible());
  EXPECT_FALSE(f.ReviewLink->Visible());
  rig.Click(kOk);
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_TRUE(f.ReviewLink->Visible());
  EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
  EXPECT_EQ(f.ControlAt(410, 529), f.ReviewLink) << "in the results' free row";
  EXPECT_FALSE(f.Timer3->Enabled()) << "the results do not glitter";
}

TEST(Review, AnUnreadableWordListIsReportedAndChangesNothing) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  fs::remove(rig.dir / "data/english/5.dic");
  rig.Click(kLink);
  auto errors = GameRig::Only(rig.Log(), "\"error\"");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/english/5.dic"), std::string::npos) << errors[0];
  EXPECT_FALSE(f.ReviewOpen());
  EXPECT_FALSE(f.ReviewList->Visible());
  EXPECT_TRUE(f.mess01->Visible());
  EXPECT_EQ(f.ReviewLink->Caption(), "SEE EVERY WORD");
  // The game goes on as before.
  steps::Play(rig);
  EXPECT_TRUE(f.GameRunning);
}

// The list as the player sees it: its words in order.
std::vector<std::string> ListedWords(TForm1& f) {
  std::vector<std::string> out;
  for (const std::string& line : f.ReviewList->Items()) out.push_back(WordOf(line));
  return out;
}

TEST(Review, ViewsOnTheirKeysOrLinksAndSortsOnTheirHeadingsListTheirWordsAndTotals) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(1, Submit(kTreats) + "wait 700\n" + Submit(kStarted));
  const std::vector<std::string> player = f.ListBox1->Items(), opponent = f.ListBox2->Items();
  ASSERT_FALSE(opponent.empty());
  const std::string name = f.Edit1->Text();
  ASSERT_EQ(f.Focused(), f.Edit1) << "the name box has the focus after a game";
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  const std::vector<std::string> all = ListedWords(f);
  EXPECT_NE(rig.Dump().find("\"review\":{\"open\":1,\"view\":\"ALL\",\"sort\":\"SCORE\""), std::string::npos);

  auto mine = [&](const std::string& w) { return std::count(player.begin(), player.end(), w) > 0; };
  auto its = [&](const std::string& w) { return std::count(opponent.begin(), opponent.end(), w) > 0; };
  struct Case {
    const char* Key;
    const char* View;
    std::function<bool(const std::string&)> Holds;
  };
  const Case cases[] = {
      {"2", "MISSED", [&](const std::string& w) { return !mine(w); }},
      {"3", "FOUND", mine},
      {"4", "OPPONENT'S", its},
      {"1", "ALL", [](const std::string&) { return true; }},
  };
  for (const Case& c : cases) {
    rig.Run(std::string("type ") + c.Key + "\nwait 0\n");
    EXPECT_NE(rig.Dump().find(std::string("\"view\":\"") + c.View + "\""), std::string::npos) << c.View;
    std::vector<std::string> expected;
    int points = 0;
    for (const std::string& w : all)
      if (c.Holds(w)) {
        expected.push_back(w);
        points += ScoreOf(w);
      }
    EXPECT_EQ(ListedWords(f), expected) << c.View << ": the view keeps the order by score";
    EXPECT_EQ(f.ReviewTally->Caption(), std::string(c.View) + " " + std::to_string(expected.size()) +
                                            (expected.size() == 1 ? " WORD, " : " WORDS, ") + std::to_string(points) +
                                            " POINTS");
  }
  EXPECT_EQ(f.Edit1->Text(), name) << "the view keys never reach the name box";

  // The links do what the keys do.
  rig.Click(steps::Centre(f.ReviewViewLinks[1]->ScreenRect()));
  EXPECT_EQ(f.ReviewView(), TReviewView::Missed);
  // The sort headings: by length, longest first, then A to Z.
  rig.Click(steps::Centre(f.ReviewSortLinks[1]->ScreenRect()));
  EXPECT_EQ(f.ReviewSort(), TReviewSort::Length);
  std::vector<std::string> missed = ListedWords(f);
  EXPECT_TRUE(std::is_sorted(missed.begin(), missed.end(), [](auto& a, auto& b) { return a.size() > b.size(); }));
  rig.Click(steps::Centre(f.ReviewSortLinks[2]->ScreenRect()));
  missed = ListedWords(f);
  EXPECT_TRUE(std::is_sorted(missed.begin(), missed.end()));
  EXPECT_NE(rig.Dump().find("\"view\":\"MISSED\",\"sort\":\"A-Z\""), std::string::npos);
  // The finds by length: the player's two long words against the board's.
  const std::string lengths = f.ReviewLengths->Caption();
  EXPECT_NE(lengths.find("6: 1 OF "), std::string::npos) << lengths;
  EXPECT_NE(lengths.find("7: 1 OF "), std::string::npos) << lengths;
  EXPECT_NE(lengths.find("3: 0 OF "), std::string::npos) << lengths;

  // Closed, the review takes no key: a digit goes to the name box again.
  rig.Click(kBack);
  ASSERT_FALSE(f.ReviewOpen());
  rig.Run("key backspace\nwait 0\ntype 2\nwait 0\n");
  ASSERT_FALSE(f.Edit1->Text().empty());
  EXPECT_EQ(f.Edit1->Text().back(), '2') << "the name box has its keys back";
  // Nothing of the game changed.
  EXPECT_EQ(f.ListBox1->Items(), player);
  EXPECT_EQ(f.ListBox2->Items(), opponent);
}

TEST(Review, TheWheelAndThePageKeysMoveALongList) {
  ReviewRig rig;
  // Every three-letter string is a word: a board of 25 letters holds hundreds of them, more than a page.
  std::string lines;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      for (char c = 'A'; c <= 'Z'; ++c) lines += std::string{a, b, c} + "\r\n";
  Put(rig.dir / "data/english/3.dic", lines);
  TForm1& f = rig.TimedOut(0, "", {"ABCDE", "FGHIJ", "KLMNO", "PQRST", "UVWXY"});
  rig.Click(kLinkUnderBoard);  // a game without a word shows the link under the board
  ASSERT_TRUE(f.ReviewOpen());
  const int rows = f.ReviewList->RowsShown(), page = rows * kReviewColumns, count = f.ReviewList->Count();
  ASSERT_GT(count, 3 * page) << "the list is longer than three screens";
  const std::string name = f.Edit1->Text();
  const int thumb0 = f.ReviewScrollThumb->Left;
  const std::string overList = steps::Centre(kReviewList);

  rig.Run("wheel " + overList + " -1\nwait 0\n");
  EXPECT_EQ(f.ReviewList->TopIndex(), rows) << "a step down scrolls a column";
  EXPECT_GT(f.ReviewScrollThumb->Left, thumb0) << "the scroll bar follows";
  rig.Run("wheel " + overList + " 3\nwait 0\n");
  EXPECT_EQ(f.ReviewList->TopIndex(), 0) << "and stops at the top";
  rig.Run("wheel 100 100 -1\nwait 0\n");
  EXPECT_EQ(f.ReviewList->TopIndex(), 0) << "the wheel elsewhere does not scroll the list";

  struct Step {
    const char* Key;
    int Index;
  };
  const int last = count - 1;
  const Step walk[] = {{"pagedown", page}, {"pagedown", 2 * page}, {"pageup", page}, {"end", last}, {"home", 0}};
  for (const Step& s : walk) {
    rig.Run(std::string("key ") + s.Key + "\nwait 0\n");
    EXPECT_EQ(f.ReviewList->ItemIndex(), s.Index) << s.Key;
    const int top = f.ReviewList->TopIndex();
    EXPECT_TRUE(s.Index >= top && s.Index < top + page) << s.Key << ": the chosen word is in sight";
    EXPECT_EQ(rig.Places(), rig.PlacesOfPath(AllPaths(f.BoardShown, WordOf(f.ReviewList->Items()[size_t(s.Index)]))[0]))
        << s.Key;
  }
  rig.Run("key end\nwait 0\n");
  EXPECT_EQ(f.ReviewScrollThumb->Left + f.ReviewScrollThumb->Width, kReviewScrollBar.Width())
      << "the bar shows the end";
  EXPECT_EQ(f.Edit1->Text(), name);
}

TEST(Review, TheChosenWordsPathIsNumberedAndSpaceOrASecondClickStepsThroughItsOthers) {
  ReviewRig rig;
  // CAT three ways: along the top row, or through the A below to either T; SETS with two S dice, its
  // first S on the left.
  TForm1& f = rig.TimedOut(0, "", {"CATZZ", "ZAZZZ", "ZTZZZ", "ZZZZZ", "SETSZ"});
  Put(rig.dir / "data/english/4.dic", "SETS\r\n");
  rig.Click(kLinkUnderBoard);
  ASSERT_TRUE(f.ReviewOpen());
  const int cat = rig.IndexOf("CAT"), sets = rig.IndexOf("SETS");
  ASSERT_GE(cat, 0);
  ASSERT_GE(sets, 0);
  // In the solver's order: from C, right before down-right; from the lower A, down before up-right.
  const std::vector<std::vector<TBoardCell>> paths = {
      {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 1}, {2, 0}}};
  ASSERT_EQ(AllPaths(f.BoardShown, "CAT"), paths);

  rig.Click(rig.ItemAt(sets));
  EXPECT_EQ(rig.Places(), rig.PlacesOfPath({{0, 4}, {1, 4}, {2, 4}, {3, 4}})) << "1 on the left S, 4 on the right";
  EXPECT_EQ(f.ReviewHelp->Caption().find("PATH"), std::string::npos) << "one path: the keys' help stays";

  struct Step {
    std::string Script;
    int Path;
    const char* What;
  };
  const Step steps[] = {
      {"click " + rig.ItemAt(cat) + "\nwait 600\n", 0, "a click chooses the word: its first path"},
      {"key space\nwait 0\n", 1, "Space: the next path"},
      {"click " + rig.ItemAt(cat) + "\nwait 600\n", 2, "a second click on the word: the next"},
      {"key space\nwait 0\n", 0, "after the last, the first"},
      // A quick pair of clicks: the first steps, the second arrives as a double click and steps too.
      {"dblclick " + rig.ItemAt(cat) + "\nwait 600\n", 2, "a double click steps twice"},
  };
  for (const Step& s : steps) {
    rig.Run(s.Script);
    EXPECT_EQ(f.ReviewList->ItemIndex(), cat) << s.What;
    EXPECT_EQ(rig.Places(), rig.PlacesOfPath(paths[size_t(s.Path)])) << s.What;
    EXPECT_EQ(f.ReviewHelp->Caption().substr(0, 11), "PATH " + std::to_string(s.Path + 1) + " OF 3") << s.What;
  }
  EXPECT_NE(rig.Dump().find("\"path\":3,\"paths\":3"), std::string::npos);
  EXPECT_EQ(f.Edit1->Text().find(' '), std::string::npos) << "Space never reached the name box";
}

TEST(Review, TheChosenWordsMeaningAndItsLinkFromTheLanguagesFiles) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  Put(rig.dir / "data/english/meanings.txt",
      "CAT\tfeline mammal usually having thick soft fur and no ability to roar\n"
      "ACT\ta legal document codifying the result of deliberations of a committee or society or "
      "legislative body; something that people do or cause to happen and go on and on and on and on\n");
  Put(rig.dir / "data/english/spellings.txt", "CAT\tcat\r\n");
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_TRUE(GameRig::Only(rig.Log(), "\"note\"").empty()) << "good files give no note";

  rig.Click(rig.ItemAt(rig.IndexOf("CAT")));
  std::string meaning = f.ReviewMeaning->Caption();
  std::replace(meaning.begin(), meaning.end(), '\n', ' ');
  EXPECT_EQ(meaning, "CAT: feline mammal usually having thick soft fur and no ability to roar");
  ASSERT_TRUE(f.ReviewLookUp->Visible());
  rig.Click(steps::Centre(f.ReviewLookUp->ScreenRect()));
  EXPECT_EQ(rig.backend.OpenedUrls, std::vector<std::string>{"https://en.wiktionary.org/wiki/cat"});
  EXPECT_EQ(f.ReviewHelp->Caption().find("NO PROGRAM"), std::string::npos);
  // On a system with no program to open addresses the help line says so, and the review stays.
  rig.backend.NoOpener = true;
  rig.Click(steps::Centre(f.ReviewLookUp->ScreenRect()));
  EXPECT_EQ(rig.backend.OpenedUrls.size(), 2u);
  EXPECT_EQ(f.ReviewHelp->Caption(), "NO PROGRAM HERE OPENS WEB PAGES");
  EXPECT_TRUE(f.ReviewOpen());
  rig.backend.NoOpener = false;

  // A long meaning keeps to two lines that fit the panel, ending in dots.
  rig.Click(rig.ItemAt(rig.IndexOf("ACT")));
  const std::string act = f.ReviewMeaning->Caption();
  const size_t nl = act.find('\n');
  ASSERT_NE(nl, std::string::npos) << act;
  EXPECT_EQ(act.find('\n', nl + 1), std::string::npos) << act;
  EXPECT_EQ(act.substr(act.size() - 3), "...");
  for (const std::string& line : {act.substr(0, nl), act.substr(nl + 1)})
    EXPECT_LE(TextWidth(f.ReviewMeaning->Font, line), kReviewMeaning.Width()) << line;
  EXPECT_FALSE(f.ReviewLookUp->Visible()) << "no source spelling, no link";

  // A word the file lacks says so.
  rig.Click(rig.ItemAt(rig.IndexOf("EAT")));
  EXPECT_EQ(f.ReviewMeaning->Caption(), "EAT: NO MEANING AVAILABLE");
}

TEST(Review, AMissingOrDamagedMeaningsFileIsNamedInTheLogAndTheReviewWorks) {
  struct Case {
    const char* Name;
    const char* Text;  // null: no file
    const char* Problem;
    std::function<void(const fs::path&)> Plant;  // what lies there instead of a file, if anything
  };
  const Case cases[] = {
      {"missing", nullptr, "data/english/meanings.txt", nullptr},
      {"damaged", "CAT\tfeline\nthis line has no tab\n", "data/english/meanings.txt, line 2", nullptr},
      {"not UTF-8", "CAT\tfel\xffine\n", "data/english/meanings.txt, line 1: not UTF-8", nullptr},
#ifndef _WIN32  // Windows' pipes are refused by the same check (windows_platform_test)
      // Read whole, so that a pipe may not hang the game,
      {"a named pipe", nullptr, "data/english/meanings.txt: cannot be opened (it is a named pipe",
       [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
#endif
      // nor a huge file take its memory.
      {"far too large", nullptr, "data/english/meanings.txt: cannot be read (it is too large",
       [](const fs::path& p) {
         Put(p, "");
         fs::resize_file(p, uint64_t(2) << 30);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ReviewRig rig;
    TForm1& f = rig.TimedOut(0, Submit(kCat));
    if (c.Text) Put(rig.dir / "data/english/meanings.txt", c.Text);
    if (c.Plant) {
      fs::remove(rig.dir / "data/english/meanings.txt");
      c.Plant(rig.dir / "data/english/meanings.txt");
    }
#ifndef _WIN32    // no alarm signal there: a hang shows as the suite's own time-out
    ::alarm(10);  // a read that blocks ends the test, not the suite
#endif
    rig.Click(kLink);
    ASSERT_TRUE(f.ReviewOpen());
    const auto notes = GameRig::Only(rig.Log(), "\"note\"");
    ASSERT_GE(notes.size(), 1u);
    EXPECT_NE(notes[0].find(c.Problem), std::string::npos) << notes[0];
    EXPECT_TRUE(GameRig::Only(rig.Log(), "\"error\"").empty()) << "no error box: the meanings are optional";
    rig.Click(rig.ItemAt(rig.IndexOf("CAT")));
    EXPECT_EQ(f.ReviewMeaning->Caption(), "CAT: NO MEANING AVAILABLE");
    EXPECT_EQ(rig.Places(), rig.PlacesOfPath(AllPaths(f.BoardShown, "CAT")[0])) << "the path still shows";
#ifndef _WIN32
    ::alarm(0);
#endif
    if (c.Text) {
      EXPECT_EQ(Slurp(rig.dir / "data/english/meanings.txt"), c.Text) << "the file is left as it was";
    }
  }
}

}  // namespace
