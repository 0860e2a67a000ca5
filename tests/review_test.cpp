// The review after a game on the headless backend: its link, the list of every word of the board with
// who found it, the path of a chosen word, and the way back to the game's screens.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "rules/scoring.h"
#include "rules/solver.h"
#include "game_steps.h"
#include "known_board.h"
#include "word_search.h"

namespace {

const std::string kLink = steps::Centre(kReviewLink);  // the review link's middle
const char* kBack = "410 587";                         // the link in the review, under the board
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
    EXPECT_EQ(f.SecondsLeft, 0);
    Log();
    return f;
  }
  void Click(const std::string& where) { Run("click " + where + "\nwait " + std::to_string(steps::kPastDoubleClick) + "\n"); }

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

  const int playerScore = f.PlayerScore, cpuScore = f.CpuScore;
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_EQ(f.ReviewLink->Caption(), "BACK");
  // It moved under the board, clear of the bottom row's dice.
  EXPECT_GE(f.ReviewLink->ScreenRect().Top, f.BoardTop + 320);
  EXPECT_EQ(f.ControlAt(410, 529), f.Image3);
  EXPECT_EQ(f.ControlAt(410, 587), f.ReviewLink);
  EXPECT_TRUE(f.ReviewList->Visible());
  EXPECT_EQ(f.ControlAt(700, 300), f.ReviewList) << "the review lies over the found-word lists";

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
  EXPECT_TRUE(GameRig::Has(log, Message(std::to_string(foundPoints) + " OF " + std::to_string(allPoints) + " POINTS", 0)));

  // The board shows its dice in the normal look, the results are hidden and nothing glitters.
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
  EXPECT_FALSE(f.mess01->Visible() || f.mess03->Visible() || f.mess13->Visible());
  EXPECT_FALSE(f.Timer3->Enabled());
  rig.Run("wait 1000\n");
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
  // Nothing of the game changed.
  EXPECT_EQ(f.ListBox1->Items(), player);
  EXPECT_EQ(f.ListBox2->Items(), opponent);
  EXPECT_EQ(f.PlayerScore, playerScore);
  EXPECT_EQ(f.CpuScore, cpuScore);
}

TEST(Review, AChosenWordLightsExactlyItsPathByClickOrArrowKeys) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, Submit(kCat));
  rig.Click(kLink);
  ASSERT_TRUE(f.ReviewOpen());
  const auto words = TWordSolver(ReadLists(kFixture)).Solve(KnownBoard());
  ASSERT_EQ(f.ReviewList->Count(), int(words.size()));
  ASSERT_GE(words.size(), 3u);

  // A click on the third line.
  rig.Click(rig.ItemAt(2).c_str());
  EXPECT_EQ(f.ReviewList->ItemIndex(), 2);
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath(words[2].Path)) << words[2].Word;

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
    EXPECT_EQ(rig.Looks(), rig.LooksOfPath(words[size_t(s.index)].Path)) << words[size_t(s.index)].Word;
  }
  for (size_t i = 1; i < words.size() + 2; ++i) rig.Run("key down\nwait 0\n");
  EXPECT_EQ(f.ReviewList->ItemIndex(), int(words.size()) - 1);
  EXPECT_EQ(rig.Looks(), rig.LooksOfPath(words.back().Path)) << words.back().Word;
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

// After Stop and after a time-out without a word, the board glitters beneath the link; the review stops
// the glitter and Back starts it again.
TEST(Review, OverTheGlitterAfterStopAndAfterATimeOutWithoutAWord) {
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
    EXPECT_EQ(f.ControlAt(410, 529), f.ReviewLink);
    rig.Log();

    rig.Click(kLink);
    ASSERT_TRUE(f.ReviewOpen());
    EXPECT_FALSE(f.Timer3->Enabled());
    EXPECT_EQ(rig.Looks(), rig.LooksOfPath({}));
    const size_t all = SearchWords(KnownBoard()).size();
    EXPECT_TRUE(GameRig::Has(rig.Log(), Message("FOUND " + std::string(stop ? "1" : "0") + " OF " + std::to_string(all), 0)));
    EXPECT_EQ(rig.Colours().count("CAT") ? rig.Colours().at("CAT") : 0u, stop ? kWhite : kGrey);

    rig.Click(kBack);
    EXPECT_FALSE(f.ReviewOpen());
    EXPECT_TRUE(f.Timer3->Enabled());
    EXPECT_TRUE(f.ReviewLink->Visible()) << "the glitter goes on beneath it";
  }
}

TEST(Review, ABoardWithoutAnyWordGivesAnEmptyList) {
  ReviewRig rig;
  TForm1& f = rig.TimedOut(0, "", {"QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ"});
  rig.Click(kLink);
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
  EXPECT_TRUE(f.Timer3->Enabled());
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

}  // namespace
