// A game's seed fixes its board and its opponent's words, whatever the player does that the rules let
// change nothing; and a Play that cannot start its game leaves the window as it was.
#include <map>

#include "game_fixture.h"
#include "game_steps.h"
#include "known_board.h"
#include "rules/dice.h"
#include "rules/scoring.h"

namespace {

using steps::Click;
using steps::kPlay;

constexpr uint64_t kSeed = 0xC0FFEE1234ull;

struct Played {
  TBoard board;
  std::vector<std::pair<std::string, uint64_t>> came;  // the opponent's words, with the game time they came
};

// A game of the given seed against level 3, which skips words by its odds; `noise` is what the player does meanwhile.
// The rig's own seed sets the shared stream (tunes, particles, faces).
Played Play(uint64_t rigSeed, const std::string& noise) {
  GameRig rig(rigSeed);
  // The built english lists, so that the opponent has words to find.
  fs::remove_all(rig.dir / "data/english");
  fs::copy(fs::path(GLIMMO_GAME_DIR) / "data/english", rig.dir / "data/english", fs::copy_options::recursive);
  TForm1& f = rig.Start(3);
  f.SetNextGame({kSeed, 3, true});
  Played p;
  uint64_t began = 0;
  TTimer& probe = steps::Probe(rig, 1, [&] {
    if (!began && f.GameRunning) began = rig.backend.Ticks();
    // The first 50 s of game time: the scripts last longer when the player does more.
    while (p.came.size() < f.Game.CpuWords.size() && rig.backend.Ticks() - began < 50000)
      p.came.emplace_back(f.Game.CpuWords[p.came.size()].Word, rig.backend.Ticks() - began);
  });
  rig.Run(Click(kPlay) + noise + "wait 60000\n");
  probe.SetEnabled(false);
  p.board = f.BoardShown;
  EXPECT_TRUE(f.GameRunning);
  EXPECT_EQ(f.Game.Setup().Seed, kSeed);
  EXPECT_EQ(f.Game.Board, p.board) << "the game plays on the board it shows";
  return p;
}

TEST(Seed, TheBoardIsTheDealOfTheSeed) {
  GameRig rig;
  TForm1& f = rig.Start(1);
  f.SetNextGame({kSeed, 1, true});
  rig.Run(Click(kPlay) + "wait 3000\n");
  ASSERT_TRUE(f.GameRunning);
  EXPECT_EQ(f.BoardShown, DealBoard(kSeed, f.LetterTable).Board);
  EXPECT_FALSE(f.NextGame()) << "a given setup plays once";
}

TEST(Seed, ADrawnSeedFollowsTheSharedStreamSoAFixedSeedGivesAFixedGame) {
  auto board = [](uint64_t rigSeed) {
    GameRig rig(rigSeed);
    TForm1& f = rig.Start(1);
    rig.Run(Click(kPlay) + "wait 3000\n");
    EXPECT_EQ(f.BoardShown, DealBoard(f.Game.Setup().Seed, f.LetterTable).Board);
    EXPECT_LE(f.Game.Setup().Seed, kSeedMask);
    return f.BoardShown;
  };
  EXPECT_EQ(board(3), board(3));
  EXPECT_NE(board(3), board(4));
}

// Words in the order they came.
std::vector<std::string> Words(const Played& p) {
  std::vector<std::string> w;
  for (auto& [word, when] : p.came) w.push_back(word);
  return w;
}

TEST(Seed, TheOpponentsWordsAndTheirTimesDoNotDependOnWhatThePlayerDoesBesideTheRules) {
  if (!fs::exists(fs::path(GLIMMO_GAME_DIR) / "data/english/7.dic")) GTEST_SKIP() << "english is not built";
  // Pointer trails and the particles they make, a die picked (its sparkle draws from the shared stream),
  // clicks that pick nothing (a die out of reach, beside the board), the sound switches; and another
  // shared stream under it all.
  std::string noise = "wait 2500\nclick " + At(0, 0) + "\nwait 700\n";
  for (int i = 0; i < 60; ++i) {
    noise += "move " + std::to_string(kBoardLeft + 10 + 5 * i) + " " + std::to_string(kBoardTop + 20 + 4 * i) +
             "\nwait 30\n";
    if (i % 10 == 0) noise += "click " + At(4, 4) + "\nwait 700\nclick 20 20\nwait 700\n";
  }
  noise += Click(steps::kSpeaker) + "wait 300\n" + Click(steps::kSpeaker) + "wait 300\n";
  const Played idle = Play(1, "");
  const Played busy = Play(2, noise);
  EXPECT_EQ(busy.board, idle.board);
  ASSERT_GT(idle.came.size(), 10u) << "the opponent finds words in 50 s";
  EXPECT_EQ(busy.came.size(), idle.came.size());
  for (size_t i = 0; i < std::min(busy.came.size(), idle.came.size()); ++i)
    ASSERT_EQ(busy.came[i], idle.came[i]) << "word " << i;

  // A cancel's sound is waited for, and the opponent's search waits with it (it catches up only a
  // little at a time): its words come a little later, the same words in the same order.
  std::string cancels = "wait 2500\n";
  for (int i = 0; i < 6; ++i)
    cancels += "click " + At(i % 5, 2) + "\nwait 20\nrclick " + At(i % 5, 2) + "\nwait 2000\n";
  const Played cancelling = Play(3, cancels);
  const std::vector<std::string> idleWords = Words(idle), cancelWords = Words(cancelling);
  ASSERT_LE(cancelWords.size(), idleWords.size());
  EXPECT_GT(cancelWords.size() + 10, idleWords.size());
  EXPECT_EQ(cancelWords, std::vector<std::string>(idleWords.begin(), idleWords.begin() + long(cancelWords.size())));
  EXPECT_GT(cancelling.came.back().second, idle.came[cancelWords.size() - 1].second) << "later, by the sounds";
}

// ---- A Play that cannot start ----

TEST(Seed, APairListThatBrokeSinceStartUpLeavesTheWindowAsItWasAtPlay) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder in its place" : "removed");
    GameRig rig;
    TForm1& f = rig.Start(1);
    const int played = f.GamesPlayed;
    const std::string history = fs::exists(rig.dir / "data/history.dat") ? Slurp(rig.dir / "data/history.dat") : "";
    fs::remove(rig.dir / "data/english/valid.dic");
    if (folder) fs::create_directories(rig.dir / "data/english/valid.dic");
    rig.Log();
    rig.Run(Click(kPlay) + "wait 3000\n");
    const auto errors = GameRig::Only(rig.Log(), "{\"error\":");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data/english/valid.dic"), std::string::npos) << errors[0];
    EXPECT_FALSE(f.GameRunning);
    EXPECT_TRUE(f.b_go->Visible()) << "Play still works";
    EXPECT_FALSE(f.go_d->Visible());
    EXPECT_TRUE(f.Image2->Visible()) << "the quit mark still works";
    EXPECT_TRUE(f.Image5->Visible());
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_TRUE(f.Edit1->Enabled());
    EXPECT_EQ(f.GamesPlayed, played);
    EXPECT_EQ(fs::exists(rig.dir / "data/history.dat") ? Slurp(rig.dir / "data/history.dat") : "", history);
    // Mended, the next Play plays.
    fs::remove_all(rig.dir / "data/english/valid.dic");
    fs::copy_file(fs::path(GLIMMO_SOURCE_DIR) / "tests/fixtures/game/english/valid.dic",
                  rig.dir / "data/english/valid.dic");
    rig.Run(Click(kPlay) + "wait 3000\n");
    EXPECT_TRUE(f.GameRunning);
    EXPECT_EQ(f.GamesPlayed, played + 1);
  }
}

}  // namespace

namespace {

// Play clicked while a time-out's results are being made (their pump is the first one after Play came
// back): the new game goes on, and the end of the last one, still on the stack, leaves it alone.
TEST(GameEnd, PlayDuringTheResultsStartsAGameThatTheOldEndingLeavesAlone) {
  // The moment of the last pump before Play comes back, found by a first run; a click posted there is
  // handled by the results' pump.
  auto run = [](uint64_t clickAt, uint64_t* lastBeforePlay) {
    GameRig rig;
    TForm1& f = rig.Start(1);
    f.SetNextGame({kSeed, 1, false});  // a replay: no high-score entry, whose pumps would come between
    rig.Run(Click(kPlay) + "wait 3000\n");
    GivePlayer(f, "CAT");
    f.Game.PlayerWordCount = 1;
    f.Game.PlayerScore = ScoreOf("CAT");
    f.Game.SecondsLeft = 1;
    const uint64_t game = f.GameSerial();
    TTimer& probe = steps::Probe(rig, 1, [&] {
      if (!f.GameEnding() || f.GameSerial() != game) return;
      if (lastBeforePlay && !f.b_go->Visible()) *lastBeforePlay = rig.backend.Ticks();
      if (clickAt && rig.backend.Ticks() == clickAt) steps::PostClick(rig, 184, 424, clickAt + 1000);
    });
    rig.Run("wait 8000\n");
    probe.SetEnabled(false);
    struct {
      bool newGame, running, faces, reviewLink;
    } out{f.GameSerial() != game, f.GameRunning, f.animface->Enabled(), f.ReviewLink->Visible()};
    return out;
  };
  uint64_t last = 0;
  const auto plain = run(0, &last);
  ASSERT_GT(last, 0u);
  EXPECT_FALSE(plain.newGame);
  const auto clicked = run(last, nullptr);
  ASSERT_TRUE(clicked.newGame) << "the click did not start a game";
  EXPECT_TRUE(clicked.running);
  EXPECT_TRUE(clicked.faces) << "the old ending stopped the new game's portrait";
  EXPECT_FALSE(clicked.reviewLink) << "the old ending offered the review during the new game";
}

}  // namespace
