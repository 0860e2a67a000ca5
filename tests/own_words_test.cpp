// The wide word lists and the player's own words in the window: the lookup of a built word against both
// lists and the player's file, what the opponent takes, the review's marks, its BAN and ADD, a code's game
// with the shipped lists alone, and the player's file when it cannot be read.
#include <fstream>
#include <iterator>

#include "game_steps.h"
#include "known_board.h"
#include "rules/boardcode.h"
#include "rules/scoring.h"

namespace {

// SCAT and TAX can be traced on the known board; STA too, which no list holds.
const TCellPath kScat = {{0, 0}, {1, 1}, {2, 0}, {1, 0}};
const TCellPath kTax = {{1, 0}, {2, 0}, {3, 0}};
const TCellPath kAct = {{2, 0}, {1, 1}, {1, 0}};
const char* const kOwnFile = "data/ownwords-english.dat";

// A word submitted, then dropped with a right click (a refused word stays built).
std::string Try(const TCellPath& path) { return Submit(path) + "wait 700\nrclick 100 700\nwait 100\n"; }

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Centre(const TControl* c) {
  return std::to_string(c->Left + c->Width / 2) + " " + std::to_string(c->Top + c->Height / 2);
}

class OwnWordsRig : public KnownBoardRig {
 public:
  // The files of a case: the wide lists of 3 and 4 letters and the player's file ("": none).
  void Files(const std::string& wide3, const std::string& wide4, const std::string& own) {
    if (!wide3.empty()) Put(dir / "data/english/3.more", wide3);
    if (!wide4.empty()) Put(dir / "data/english/4.more", wide4);
    if (!own.empty()) Put(dir / kOwnFile, own);
  }
  // A whole game against `level` on the known board (laid while paused), `play` run with the clock
  // going, to its time-out. `before` runs before Play (a code given).
  TForm1& TimedOut(int level, const std::string& play, const std::string& before = "") {
    TForm1& f = form ? *form : Start(level);  // a second game goes on in the same window
    if (!before.empty()) Run(before);
    Run(std::string("click ") + steps::kPlay + "\nwait 2500\nclick " + steps::kPause + "\nwait 700\n");
    EXPECT_TRUE(f.Paused);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        f.BoardShown.At(c, r) = f.BoardCpu.At(c, r) = f.Game.Board.At(c, r) = kKnownRows[r][c];
    Run(std::string("click ") + steps::kPause + "\nwait 700\n" + play + "wait 190000\n");
    EXPECT_FALSE(f.GameRunning);
    Log();
    return f;
  }
  void ClickOn(const TControl* c) {
    ASSERT_TRUE(c->Showing()) << c->Name;
    Run("click " + Centre(c) + "\nwait " + std::to_string(steps::kPastDoubleClick) + "\n");
  }
  // Chooses a word of the review's list with a click on its line.
  void Choose(const std::string& word) {
    TForm1& f = *form;
    const auto& items = f.ReviewList->Items();
    int i = 0;
    while (i < int(items.size()) && items[size_t(i)].substr(0, items[size_t(i)].find(' ')) != word) ++i;
    ASSERT_LT(i, int(items.size())) << word << " is not listed";
    const int rowH = TextHeight(f.ReviewList->Font), rows = f.ReviewList->RowsShown();
    const int shown = i - f.ReviewList->TopIndex(), colW = f.ReviewList->Width / f.ReviewList->Columns;
    Run("click " + std::to_string(kReviewList.Left + (shown / rows) * colW + 20) + " " +
        std::to_string(kReviewList.Top + 2 + (shown % rows) * rowH + rowH / 2) + "\nwait " +
        std::to_string(steps::kPastDoubleClick) + "\n");
    ASSERT_EQ(f.ReviewList->ItemIndex(), i);
  }
  // The review's lines of a view (1-4), as listed.
  std::vector<std::string> View(char key) {
    Run(std::string("type ") + key + "\nwait 0\n");
    return form->ReviewList->Items();
  }
  static bool Lists(const std::vector<std::string>& lines, const std::string& word) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.substr(0, l.find(' ')) == word; });
  }
};

TEST(OwnWords, AWordIsLookedUpInTheCommonListTheWideListAndThePlayersOwnWords) {
  struct Case {
    const char* what;
    std::string wide4, own;
    TCellPath path;
    const char* word;
    bool accepted;
    TWordList list = TWordList::Common;
  };
  const Case cases[] = {
      {"only in the common list", "SCAT\r\n", "", kCat, "CAT", true, TWordList::Common},
      {"only in the wide list", "SCAT\r\n", "", kScat, "SCAT", true, TWordList::Wide},
      {"without a wide list, as before", "", "", kScat, "SCAT", false},
      {"in neither", "SCAT\r\n", "", kSta, "STA", false},
      {"added by the player", "SCAT\r\n", "ADD STA\r\n", kSta, "STA", true, TWordList::Own},
      {"banned by the player", "SCAT\r\n", "BAN CAT\r\nADD STA\r\n", kCat, "CAT", false},
      {"banned, though the wide list holds it", "SCAT\r\n", "BAN SCAT\r\n", kScat, "SCAT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnWordsRig rig;
    rig.Files("", c.wide4, c.own);
    TForm1& f = rig.Play();
    // The word count and so the opponent's odds are the common list's alone.
    EXPECT_EQ(f.WordCount, 28);
    rig.Run(Submit(c.path) + "wait 3000\n");
    const auto log = rig.Log();
    if (c.accepted) {
      ASSERT_EQ(f.Game.PlayerWords, (std::vector<TFoundWord>{{c.word, ScoreOf(c.word), c.list}}));
      EXPECT_EQ(f.Game.PlayerScore, ScoreOf(c.word));
      EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{c.word});
      EXPECT_TRUE(f.Game.Refused.empty());
    } else {
      EXPECT_TRUE(f.Game.PlayerWords.empty());
      EXPECT_TRUE(GameRig::Has(log, Banner("   UNKNOWN WORD")));
      EXPECT_EQ(f.Game.Refused, std::vector<std::string>{c.word});
    }
  }
}

TEST(OwnWords, TheOpponentTakesNoWordOfTheWideListNorABannedOneAndTheReviewMarksAndOffersThem) {
  OwnWordsRig rig;
  rig.Files("TAX\r\n", "SCAT\r\n", "BAN ACT\r\n");
  // The first level takes every word of three and four letters of its list on this board.
  TForm1& f = rig.TimedOut(1, Try(kScat) + Try(kSta) + Try(kSta) + Try(kAct) + Try(kScat));
  const std::vector<std::string> opponent = f.ListBox2->Items();
  EXPECT_TRUE(std::count(opponent.begin(), opponent.end(), "CAT")) << "it takes the common list's words";
  for (const char* w : {"TAX", "SCAT", "ACT"}) EXPECT_FALSE(std::count(opponent.begin(), opponent.end(), w)) << w;
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"SCAT"});
  // Refused as in no list: STA once, and ACT (banned); SCAT the second time was refused as found already.
  EXPECT_EQ(f.LastGame().Refused, (std::vector<std::string>{"STA", "ACT"}));
  // The results and the statistics count it: one word, of a board whose words are the common list's and it.
  EXPECT_EQ(f.LastGame().PlayerWordCount, 1);
  const TGameRecord record = f.GameRecordOf(f.LastGame());
  EXPECT_EQ(record.Words, 1);
  EXPECT_EQ(record.FoundWords[4 - kLogMinLength], 1);

  rig.Run("click " + steps::Centre(kReviewLink) + "\nwait 700\n");
  ASSERT_TRUE(f.ReviewOpen());
  const std::vector<std::string> all = rig.View('1');
  const auto scat = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("SCAT ", 0) == 0; });
  ASSERT_NE(scat, all.end());
  EXPECT_EQ(*scat, "SCAT   *  " + std::to_string(ScoreOf("SCAT")));
  EXPECT_EQ(f.ReviewList->ItemColour(int(scat - all.begin())), RGB(255, 255, 255));
  EXPECT_FALSE(OwnWordsRig::Lists(all, "TAX")) << "a wide word nobody found is never listed";
  EXPECT_TRUE(OwnWordsRig::Lists(all, "ACT")) << "listed, marked as banned";
  // The statistics' board counts are the review's: the common list's words and the player's wide ones.
  const std::string lengths = f.ReviewLengths->Caption();
  EXPECT_NE(lengths.find("3: 0 OF " + std::to_string(record.BoardWords[3 - kLogMinLength]) + " \u00b7 4: 1 OF " +
                         std::to_string(record.BoardWords[4 - kLogMinLength])),
            std::string::npos)
      << lengths;
  const std::vector<std::string> missed = rig.View('2');
  EXPECT_FALSE(missed.empty());
  for (const char* w : {"TAX", "SCAT", "ACT"}) EXPECT_FALSE(OwnWordsRig::Lists(missed, w)) << w;

  // The refused words offered to add: STA, and ACT (adding lifts its ban).
  ASSERT_EQ(f.ReviewAddable(), (std::vector<std::string>{"STA", "ACT"}));
  EXPECT_TRUE(f.ReviewRefusedTitle->Showing());
  EXPECT_EQ(f.ReviewAddWords[0]->Caption(), "STA");
  EXPECT_FALSE(f.ReviewAddLinks[2]->Showing());
  EXPECT_LE(f.ReviewList->ScreenRect().Bottom, f.ReviewRefusedTitle->ScreenRect().Top);

  // Ban a missed word: it leaves the missed words, and the file keeps it.
  rig.View('1');
  rig.Choose("CAT");
  ASSERT_TRUE(f.ReviewBan->Showing());
  EXPECT_EQ(f.ReviewBan->Caption(), "BAN THIS WORD");
  rig.ClickOn(f.ReviewBan);
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "BAN ACT\r\nBAN CAT\r\n");
  EXPECT_EQ(f.ReviewBan->Caption(), "LIFT THE BAN");
  EXPECT_FALSE(OwnWordsRig::Lists(rig.View('2'), "CAT"));
  rig.View('1');
  rig.Choose("CAT");
  rig.ClickOn(f.ReviewBan);  // and lifted again
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "BAN ACT\r\n");
  rig.ClickOn(f.ReviewBan);
  ASSERT_EQ(Bytes(rig.dir / kOwnFile), "BAN ACT\r\nBAN CAT\r\n");

  // ADD: the word is the player's from the next game on.
  rig.ClickOn(f.ReviewAddLinks[0]);
  EXPECT_EQ(f.ReviewAddLinks[0]->Caption(), "ADDED");
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "ADD STA\r\nBAN ACT\r\nBAN CAT\r\n");
  rig.ClickOn(f.ReviewAddLinks[0]);  // once is enough
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "ADD STA\r\nBAN ACT\r\nBAN CAT\r\n");
  EXPECT_EQ(f.WordCount, 28) << "the start-up count stays the common list's";
}

TEST(OwnWords, TheNextGameCountsTheWordsAddedAndRefusesThoseBanned) {
  OwnWordsRig rig;
  rig.Files("", "", "ADD STA\r\nBAN CAT\r\n");
  TForm1& f = rig.TimedOut(1, Try(kSta) + Try(kCat));
  EXPECT_EQ(f.LastGame().PlayerWords, (std::vector<TFoundWord>{{"STA", ScoreOf("STA"), TWordList::Own}}));
  EXPECT_EQ(f.LastGame().Refused, std::vector<std::string>{"CAT"});
  const std::vector<std::string> opponent = f.ListBox2->Items();
  EXPECT_FALSE(std::count(opponent.begin(), opponent.end(), "CAT"));
  EXPECT_TRUE(std::count(opponent.begin(), opponent.end(), "ACT"));
  rig.Run("click " + steps::Centre(kReviewLink) + "\nwait 700\n");
  EXPECT_EQ(rig.View('3'), std::vector<std::string>{"STA    +   " + std::to_string(ScoreOf("STA"))});
}

TEST(OwnWords, ABoardCodesGameIsPlayedWithTheShippedListsAloneAndOffersNeitherBanNorAdd) {
  OwnWordsRig rig;
  rig.Files("", "", "ADD STA\r\nBAN CAT\r\n");
  const std::string code = EncodeBoardCode({"english", 0x123456789Aull, 0});
  TForm1& f = rig.TimedOut(0, Try(kSta) + Try(kCat), "paste " + code + "\nwait 0\n");
  EXPECT_FALSE(f.LastGame().Setup.OwnWords);
  EXPECT_EQ(f.LastGame().PlayerWords, (std::vector<TFoundWord>{{"CAT", ScoreOf("CAT")}}));
  EXPECT_EQ(f.LastGame().Refused, std::vector<std::string>{"STA"});
  rig.Run("click " + steps::Centre(kReviewLink) + "\nwait 700\n");
  ASSERT_TRUE(f.ReviewOpen());
  EXPECT_TRUE(f.ReviewAddable().empty());
  EXPECT_FALSE(f.ReviewRefusedTitle->Showing());
  rig.Choose("ACT");
  EXPECT_FALSE(f.ReviewBan->Showing());
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "ADD STA\r\nBAN CAT\r\n");
}

TEST(OwnWords, ADamagedFileIsNamedOnceAndTheGamePlaysTheShippedListsWithoutWritingIt) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  std::string many;
  for (int n = 0; n <= 2000; ++n)
    many += std::string("ADD ") + char('A' + n / 676) + char('A' + n / 26 % 26) + char('A' + n % 26) + "\r\n";
  const Case cases[] = {
      {"a line that is no entry", "ADD STA\r\nBAN cat\r\n", "data/ownwords-english.dat, line 2: "},
      {"UTF-16",
       std::string("\xff\xfe"
                   "A\0D\0D\0",
                   8),
       "data/ownwords-english.dat, line 1: "},
      {"too many words", many, "data/ownwords-english.dat, line 2001: more than 2000 words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnWordsRig rig;
    rig.Files("", "", c.bytes);
    TForm1& f = rig.Start(0);  // solo: CAT is the player's to take
    const auto errors = GameRig::Only(rig.Log(), "{\"error\":");
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("shipped word lists"), std::string::npos) << errors[0];
    EXPECT_FALSE(f.OwnWordsRead());
    rig.TimedOut(GameRig::kStartUpLevel, Try(kSta) + Try(kCat));
    EXPECT_EQ(f.LastGame().PlayerWords, (std::vector<TFoundWord>{{"CAT", ScoreOf("CAT")}}));
    rig.Run("click " + steps::Centre(kReviewLink) + "\nwait 700\n");
    EXPECT_TRUE(f.ReviewAddable().empty());
    EXPECT_TRUE(GameRig::Only(rig.Log(), "{\"error\":").empty()) << "told once";
    EXPECT_EQ(Bytes(rig.dir / kOwnFile), c.bytes) << "never written over";
  }
}

}  // namespace

namespace {

TEST(OwnWords, AFileThatCannotBeWrittenIsToldOnceAndItsChangesHoldForTheRun) {
  OwnWordsRig rig;
  rig.Files("", "", "BAN ACT\r\n");
  fs::permissions(rig.dir / kOwnFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TForm1& f = rig.TimedOut(0, Try(kSta));
  rig.ClickOn(f.ReviewLink);  // under the board: a game without a word shows no results
  ASSERT_TRUE(f.ReviewOpen());
  rig.Choose("CAT");
  rig.ClickOn(f.ReviewBan);
  rig.ClickOn(f.ReviewAddLinks[0]);  // STA
  const auto errors = GameRig::Only(rig.Log(), "{\"error\":");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("data/ownwords-english.dat: cannot be written (Permission denied)"), std::string::npos)
      << errors[0];
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "BAN ACT\r\n");
  // The next game of the run plays with them.
  rig.TimedOut(0, Try(kSta) + Try(kCat));
  EXPECT_EQ(f.LastGame().PlayerWords, (std::vector<TFoundWord>{{"STA", ScoreOf("STA"), TWordList::Own}}));
  EXPECT_EQ(f.LastGame().Refused, std::vector<std::string>{"CAT"});
  EXPECT_TRUE(GameRig::Only(rig.Log(), "{\"error\":").empty());
  // Writable again, the quit mark writes them.
  fs::permissions(rig.dir / kOwnFile, fs::perms::owner_write, fs::perm_options::add);
  steps::PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Bytes(rig.dir / kOwnFile), "ADD STA\r\nBAN ACT\r\nBAN CAT\r\n");
}

TEST(OwnWords, NoFileIsMadeForAPlayerWhoNeverBansOrAdds) {
  OwnWordsRig rig;
  rig.TimedOut(0, Try(kSta));
  steps::PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_FALSE(fs::exists(rig.dir / kOwnFile));
}

}  // namespace
