// The player's own words without a window: their file's lines, the lookup of a word against the two lists
// and the player's words, what the opponent may take, the words a game refused, and the review's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/ownwords.h"
#include "rules/review.h"
#include "rules/scoring.h"
#include "rules/solver.h"

namespace {

TOwnWords Own(const std::vector<std::string>& lines) { return TOwnWords::Read(lines); }

// ---- The file ----

TEST(OwnWords, ReadsAddAndBanLinesTheLastOfAWordCountingAndWritesThemSorted) {
  const TOwnWords own = Own({"ADD PONG", "", "BAN YOB", "ADD KITH", "BAN PONG", "ADD YOB"});
  EXPECT_EQ(own.AddedWords(), (std::set<std::string>{"KITH", "YOB"}));
  EXPECT_EQ(own.BannedWords(), (std::set<std::string>{"PONG"}));
  EXPECT_EQ(own.Lines(), (std::vector<std::string>{"ADD KITH", "ADD YOB", "BAN PONG"}));
  EXPECT_EQ(Own(own.Lines()).Lines(), own.Lines());
  EXPECT_TRUE(Own({}).Lines().empty());
}

TEST(OwnWords, ALineThatIsNoEntryIsRefusedNamingItsLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* error;
  };
  const Case cases[] = {
      {{"ADD PONG", "add kith"}, "line 2: \"add kith\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"ADD PO"}, "line 1: \"ADD PO\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"BAN PROBITY1"}, "line 1: \"BAN PROBITY1\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"BAN PROBITYS"}, "line 1: \"BAN PROBITYS\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"ADD  PONG"}, "line 1: \"ADD  PONG\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"KEEP PONG"}, "line 1: \"KEEP PONG\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"ADD \xc3\x86SIR"}, "line 1: \"ADD \\xC3\\x86SIR\" is not ADD or BAN and a word of 3 to 7 capitals"},
      {{"ADD"}, "line 1: \"ADD\" is not ADD or BAN and a word of 3 to 7 capitals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      Own(c.lines);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

// Every word of 3 to 7 capitals, numbered.
std::string NthWord(size_t n) {
  std::string w = "AAA";
  for (size_t k = 0; k < 3; ++k, n /= 26) w[2 - k] = char('A' + n % 26);
  return w;
}

TEST(OwnWords, HoldsAtMostItsBoundOfWords) {
  std::vector<std::string> lines;
  for (size_t n = 0; n < kOwnWordsMax; ++n) lines.push_back("ADD " + NthWord(n));
  TOwnWords full = Own(lines);
  // Full: a new word is refused, a word it holds can still change its kind.
  EXPECT_FALSE(full.Add(NthWord(kOwnWordsMax)));
  EXPECT_FALSE(full.Ban(NthWord(kOwnWordsMax)));
  EXPECT_TRUE(full.Ban(NthWord(0)));
  EXPECT_TRUE(full.Banned(NthWord(0)) && !full.Added(NthWord(0)));
  lines.push_back("BAN " + NthWord(kOwnWordsMax));
  try {
    Own(lines);
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "line 2001: more than 2000 words");
  }
  EXPECT_FALSE(TOwnWords().Add("PO"));
  EXPECT_FALSE(TOwnWords().Ban("pong"));
  EXPECT_EQ(OwnWordsFile("english"), "data/ownwords-english.dat");
}

// ---- A game with both lists and the player's own words ----

TGame GameWith(const TOwnWords& own, bool ownWords = true) {
  TGame g;
  TGameSetup setup;
  setup.Seed = 7;
  setup.OwnWords = ownWords;
  g.Start(setup);
  g.UseOwnWords(own);
  return g;
}

TEST(OwnWords, AWordOfEitherListOrThePlayersOwnIsAcceptedAndScoredAlikeAndABannedOneNever) {
  const TOwnWords own = Own({"ADD KITH", "BAN YOB", "BAN PONG"});
  struct Case {
    const char* word;
    TListLookup lists;
    TVerdict verdict;
    TWordList list = TWordList::Common;
  };
  const Case cases[] = {
      {"CAT", {true, false}, TVerdict::Accepted, TWordList::Common},
      {"FLOES", {false, true}, TVerdict::Accepted, TWordList::Wide},
      {"KITH", {false, false}, TVerdict::Accepted, TWordList::Own},
      {"KITH", {false, true}, TVerdict::Accepted, TWordList::Wide},
      {"QXZ", {false, false}, TVerdict::NotInList},
      {"YOB", {false, true}, TVerdict::NotInList},  // banned: whatever the lists hold
      {"PONG", {true, false}, TVerdict::NotInList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TGame g = GameWith(own);
    const TSubmitOutcome out = g.Submit(c.word, c.lists, 0);
    EXPECT_EQ(out.Verdict, c.verdict);
    if (c.verdict != TVerdict::Accepted) {
      EXPECT_EQ(g.Refused, std::vector<std::string>{c.word});
      continue;
    }
    EXPECT_EQ(out.Score, ScoreOf(c.word));
    ASSERT_EQ(g.FilePending(), (std::vector<TFoundWord>{{c.word, ScoreOf(c.word), c.list}}));
    EXPECT_EQ(g.PlayerScore, ScoreOf(c.word));
    EXPECT_EQ(g.PlayerWordCount, 1);
    EXPECT_TRUE(g.Refused.empty());
  }
}

TEST(OwnWords, AGameThatLeavesThemOutPlaysTheShippedListsAlone) {
  const TOwnWords own = Own({"ADD KITH", "BAN PONG"});
  TGame g = GameWith(own, false);
  EXPECT_EQ(g.Submit("KITH", TListLookup{}, 0).Verdict, TVerdict::NotInList);
  EXPECT_EQ(g.Submit("PONG", TListLookup{true, false}, 0).Verdict, TVerdict::Accepted);
  EXPECT_TRUE(g.CpuMayTake("ACT") && !g.Bans("PONG") && !g.Adds("KITH"));
}

TEST(OwnWords, TheOpponentNeverTakesABannedWord) {
  TGame g = GameWith(Own({"BAN PONG"}));
  EXPECT_FALSE(g.CpuMayTake("PONG"));
  EXPECT_TRUE(g.CpuMayTake("PING"));
  g.Submit("PING", TListLookup{true, false}, 0);
  g.FilePending();
  EXPECT_FALSE(g.CpuMayTake("PING"));
}

TEST(OwnWords, TheGameKeepsTheWordsRefusedAsInNoListEachOnceBoundedNeverThoseFoundAlready) {
  TGame g = GameWith({});
  g.Submit("CAT", TListLookup{true, false}, 0);
  g.FilePending();
  g.Submit("CAT", TListLookup{true, false}, 0);  // already found
  g.Submit("QXZ", TListLookup{}, 0);
  g.Submit("ZZ", TListLookup{}, 0);  // too short
  g.Submit("QXZ", TListLookup{}, 0);
  g.Submit("JQX", TListLookup{}, 0);
  EXPECT_EQ(g.Refused, (std::vector<std::string>{"QXZ", "JQX"}));
  for (size_t n = 0; n < 2 * kRefusedKept; ++n) g.Submit(NthWord(n + 1000), TListLookup{}, 0);
  EXPECT_EQ(g.Refused.size(), kRefusedKept);
  EXPECT_EQ(g.Finish(TEndReason::Stop).Refused, g.Refused);
  // A new game forgets them.
  g.Start({});
  EXPECT_TRUE(g.Refused.empty());
}

// ---- The review ----

TBoard Board(const char* letters) {
  TBoard b;
  for (int i = 0; i < kBoardCells; ++i) b.At(i % kBoardSide, i / kBoardSide) = letters[i];
  return b;
}

TEST(OwnWords, TheReviewMarksThePlayersWordsOfTheWideListAndLeavesBannedWordsOutOfTheMissed) {
  // STAXQ / ZCRTZ / ...: CAT and ACT in the common list; SCAT of the wide list and TAX of the player's own,
  // found by the player; ACT banned and found by nobody, ART banned and found by the opponent.
  const TBoard board = Board("STAXQZCRTZZZZEZZZDZAZZZST");
  const std::vector<TBoardWord> common = {{"CAT", {{1, 1}, {2, 0}, {1, 0}}, ScoreOf("CAT")},
                                          {"ACT", {{2, 0}, {1, 1}, {1, 0}}, ScoreOf("ACT")},
                                          {"ART", {{2, 0}, {2, 1}, {3, 1}}, ScoreOf("ART")},
                                          {"RAT", {{2, 1}, {2, 0}, {1, 0}}, ScoreOf("RAT")}};
  TReviewedGame game{
      board,          {{"CAT", ScoreOf("CAT")}, {"SCAT", ScoreOf("SCAT"), TWordList::Wide}, {"TAX", 9, TWordList::Own}},
      {"ART"},        true,
      {"ACT", "ART"}, {"STA"}};
  const TReview r = MakeReview(common, game);
  std::map<std::string, TReviewItem> items;
  for (const TReviewItem& i : r.Items) items[i.Word.Word] = i;
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items["SCAT"].Finder, TFinder::Player);
  EXPECT_EQ(items["SCAT"].Word.Path, AllPaths(board, "SCAT").front());
  EXPECT_TRUE(PathSpells(board, items["SCAT"].Word.Path, "SCAT"));
  EXPECT_EQ(items["TAX"].Word.Score, 9);
  EXPECT_EQ(ReviewLine(items["SCAT"]), "SCAT   *  " + std::to_string(ScoreOf("SCAT")));
  EXPECT_EQ(ReviewLine(items["TAX"]), "TAX    +   9");
  EXPECT_EQ(ReviewLine(items["ACT"]), "ACT    -   " + std::to_string(ScoreOf("ACT")));
  EXPECT_EQ(ReviewLine(items["CAT"]), "CAT        " + std::to_string(ScoreOf("CAT")));
  // The missed words: RAT alone (ACT banned, ART banned though the opponent took it before).
  std::vector<std::string> missed;
  for (int i : ReviewOrder(r, TReviewView::Missed, TReviewSort::Alphabet))
    missed.push_back(r.Items[size_t(i)].Word.Word);
  EXPECT_EQ(missed, std::vector<std::string>{"RAT"});
  // Found: 3 of 5 (the banned word nobody found is not counted), every accepted word with its score.
  EXPECT_EQ(r.Found, 3);
  EXPECT_EQ(r.Total, 5);
  EXPECT_EQ(r.FoundPoints, ScoreOf("CAT") + ScoreOf("SCAT") + 9);
  EXPECT_EQ(ReviewLengthLine(r), "3: 2 OF 4 \u00b7 4: 1 OF 1");
  // In the solver's order: highest score first.
  for (size_t i = 1; i < r.Items.size(); ++i) EXPECT_GE(r.Items[i - 1].Word.Score, r.Items[i].Word.Score);

  // The refused words offered: those not added since; none in a game that left the player's words out.
  TOwnWords own;
  EXPECT_EQ(AddableWords(game, own, 6), std::vector<std::string>{"STA"});
  own.Add("STA");
  EXPECT_TRUE(AddableWords(game, own, 6).empty());
  game.OwnWords = false;
  EXPECT_TRUE(AddableWords(game, TOwnWords(), 6).empty());
}

}  // namespace
