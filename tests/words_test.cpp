// Word lists, the lookup of a built word, scoring and the acceptance of a word, on a known board.
#include <fstream>
#include <stdexcept>

#include "known_board.h"
#include "rules/scoring.h"

namespace {

const std::string kAccept = Effect("wavs/accept.wav", false);

// Binary mode keeps the bytes as given, so the CR LF, lone CR and NUL bytes in the cases below
// reach the disk unchanged. An existing file is replaced whole, and a new one is created when the
// name is free.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The entries of the log that show, say or play something: banners, message lines and effects.
std::vector<std::string> Shown(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  // Searching backwards from position 0 matches at the very start or not at all, so an entry that
  // merely mentions a banner further on is left out. The order of the log is kept, and the tests
  // compare it exactly.
  for (auto& e : log)
    if (e.rfind("{\"banner\"", 0) == 0 || e.rfind("{\"message\"", 0) == 0 || e.rfind("{\"effect\"", 0) == 0)
      out.push_back(e);
  return out;
}

// ---- Word lists ----

TEST(WordLists, CountWordsLeavesOutTheLastLineOfEachList) {
  struct Case {
    const char* what;
    std::string lists[5];  // 3.dic to 7.dic
    int count;
    // Left out in the cases that are counted, where it stays nullptr and the test expects a
    // number.
    const char* refused = nullptr;  // the list the count is refused for
  };
  // The count is the number of lines less one for each list. The first case has 1+2+3+4+5 = 15
  // lines, so 10. In the second the closing empty line is the one left out, which gives 2+1+1+1+1
  // = 6. A last line without its end is still a line: ACT and CAT make 1, and the four lists of
  // one line add 0. CR alone and LF alone both end a line: 1+1+0+0+1 = 3.
  const Case cases[] = {
      {"lists of 1 to 5 lines",
       {"ACT\r\n", "CART\r\nDATE\r\n", "CRATE\r\nHEART\r\nSTARE\r\n", "RESTED\r\nSTATER\r\nTREATS\r\nTRADES\r\n",
        "CRATERS\r\nSTARTED\r\nTRADERS\r\nRETARDS\r\nDARTERS\r\n"},
       10},
      {"lists that end with an empty line",
       {"ACT\r\nCAT\r\n\r\n", "CART\r\n\r\n", "CRATE\r\n\r\n", "RESTED\r\n\r\n", "CRATERS\r\n\r\n"},
       6},
      {"a list without a final line end", {"ACT\r\nCAT", "CART\r\n", "CRATE\r\n", "RESTED\r\n", "CRATERS\r\n"}, 1},
      {"CR alone and LF alone", {"ACT\rCAT\r", "CART\nDATE\n", "CRATE\r", "RESTED\n", "CRATERS\rSTARTED\r"}, 3},
      // Nothing to play with: the count is refused, naming the first such list.
      {"empty lists", {"", "", "", "", ""}, 0, "3.dic"},
      {"a list of empty lines", {"ACT\r\n", "\r\n\r\n", "CRATE\r\n", "RESTED\r\n", "CRATERS\r\n"}, 0, "4.dic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    // The lists are replaced after start-up has already counted the rig's own, so a right answer
    // below can come only from reading the files again. lists[0] holds length 3, hence n - 3.
    for (int n = 3; n <= 7; ++n) WriteFile(rig.dir / "data/english" / (std::to_string(n) + ".dic"), c.lists[n - 3]);
    if (!c.refused) {
      EXPECT_EQ(f.CountWords(), c.count);
      EXPECT_EQ(f.WordCount, c.count);
      continue;
    }
    // ADD_FAILURE marks the test failed but does not throw, so a count that wrongly goes ahead is
    // reported and the remaining cases still run.
    try {
      f.CountWords();
      ADD_FAILURE() << "counted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("data/english/") + c.refused + ": no words in capitals of the language's alphabet");
    }
  }
}

// A wide list may hold no words of its length (a language with further words of some lengths only), but
// one the game cannot read is refused at start-up like a common list.
TEST(WordLists, AWideListMayBeEmptyButNotUnreadable) {
  struct Case {
    const char* what;
    std::string more;
    const char* refused;  // the fault named, or nullptr when the count goes ahead
  };
  // The UTF-16 text carries its length, 14 bytes: 2 for the mark, 8 for KITH and 4 for the line
  // end. Without it the string would stop at the first NUL, and the case would test three bytes.
  const Case cases[] = {
      {"empty", "", nullptr},
      {"line ends only", "\r\n\r\n", nullptr},
      {"a byte-order mark only", "\xEF\xBB\xBF", nullptr},
      {"words", "KITH\r\nPONG\r\n", nullptr},
      {"small letters", "kith\r\npong\r\n", "no words in capitals of the language's alphabet"},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "K\0I\0T\0H\0\r\0\n\0",
                   14),
       "it is UTF-16 text, which the game does not read: save it as UTF-8, one word a line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    // Taken before the wide list is written. The count must come back to the same number even with
    // KITH and PONG in 4.more, so words of a wide list do not add to it.
    const int count = f.WordCount;
    WriteFile(rig.dir / "data/english/4.more", c.more);
    if (!c.refused) {
      EXPECT_EQ(f.CountWords(), count);
      continue;
    }
    try {
      f.CountWords();
      ADD_FAILURE() << "counted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("data/english/4.more: ") + c.refused);
    }
  }
}

TEST(WordLists, StartUpCountsTheWordsAndShowsTheCount) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  // 11 + 8 + 5 + 3 + 6 lines, less one per list.
  EXPECT_EQ(f.WordCount, 28);
  EXPECT_EQ(f.LanguageLine(), "ENGLISH         28");
}

TEST(WordLists, AMissingListIsAnErrorThatNamesIt) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  // Removed only after start-up, so the form already holds a good count of 28 that the failed
  // count must leave alone.
  fs::remove(rig.dir / "data/english/5.dic");
  try {
    f.CountWords();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("data/english/5.dic"), std::string::npos) << e.what();
  }
  EXPECT_EQ(f.WordCount, 28) << "no count is stored";

  // 5.dic is still missing here, so an error that names valid.dic shows that loading the pair
  // starts fails over its own file.
  fs::remove(rig.dir / "data/english/valid.dic");
  try {
    f.LoadPairStarts();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("data/english/valid.dic"), std::string::npos) << e.what();
  }
}

TEST(WordLists, LoadPairStartsTakesTheFirstTwoCharactersOfEachLine) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> entries;  // from entry 0; the next entry must keep what it held
  };
  // A line shorter than two characters gives what it has, so D stays a single letter. An empty
  // file still writes entry 0, as an empty string, and leaves entry 1 alone.
  const Case cases[] = {
      {"lines of three, one and two characters", "ABC\r\nD\r\nEF\r\n", {"AB", "D", "EF"}},
      {"a last line without its end", "AB\r\nCD", {"AB", "CD"}},
      {"an empty file", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    WriteFile(rig.dir / "data/english/valid.dic", c.file);
    // A marker that none of the case files contain, so an entry that still holds it was not
    // written by the load.
    std::fill(f.PairStarts.begin(), f.PairStarts.end(), "??");
    f.LoadPairStarts();
    EXPECT_EQ(std::vector<std::string>(f.PairStarts.begin(), f.PairStarts.begin() + long(c.entries.size())), c.entries);
    // The entry just past the last one loaded: after three lines, entry 3 must still hold the
    // marker. Loading a shorter file therefore does not clear what lies behind it.
    EXPECT_EQ(f.PairStarts[c.entries.size()], "??");
  }
}

TEST(WordLists, LoadPairStartsStoresTheFirst2000Lines) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  std::string file;
  auto line = [](int i) { return std::string{char('A' + i / 26 % 26), char('A' + i % 26), 'X'}; };
  // One hundred lines more than the table takes. The surplus must be ignored without an error and
  // without making the table grow.
  for (int i = 0; i < 2100; ++i) file += line(i) + "\r\n";
  WriteFile(rig.dir / "data/english/valid.dic", file);
  f.LoadPairStarts();
  ASSERT_EQ(f.PairStarts.size(), 2000u);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(f.PairStarts[size_t(i)], line(i).substr(0, 2)) << "entry " << i;
}

// ---- Lookup ----

TEST(WordLookup, RefusedWordsShowWhyAndStayBuilt) {
  struct Case {
    const char* what;
    TCellPath path;
    std::vector<std::string> playerWords, cpuWords;  // in the found-word lists beforehand
    std::vector<std::string> shown;
  };
  const std::string unknown = Banner("   UNKNOWN WORD"), used = Banner("   ALREADY USED");
  const std::string unknownWav = Effect("wavs/unknown.wav", false), invalidWav = Effect("wavs/invalid.wav", false);
  // The word's own list is asked before the found words: STA, unknown and also held by the
  // opponent, gives UNKNOWN WORD alone. A word found by both sides gives one ALREADY USED, not
  // two.
  const Case cases[] = {
      {"not in its list", kSta, {}, {}, {unknown, unknownWav}},
      {"found by the player", kCat, {"ACT", "CAT", "TEA"}, {}, {used, invalidWav}},
      {"found by the opponent", kCat, {}, {"ART", "CAT"}, {used, invalidWav}},
      // A word is refused once, for the first reason that holds.
      {"found by both", kCat, {"CAT"}, {"CAT"}, {used, invalidWav}},
      {"not in its list and found by the opponent", kSta, {}, {"STA"}, {unknown, unknownWav}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    for (auto& w : c.playerWords) GivePlayer(f, w);
    for (auto& w : c.cpuWords) GiveCpu(f, w);
    rig.Run(Clicks(c.path));
    // The dice are compared with how they looked while the word was built but not yet submitted,
    // so a refusal may neither release them nor change their picture.
    auto looks = rig.Looks();
    // Taking the log here drops the entries of the clicks that built the word. What is compared
    // next comes from the double click alone.
    rig.Log();
    rig.Run("dblclick " + At(c.path.back().first, c.path.back().second) + "\nwait 1000\n");
    EXPECT_EQ(Shown(rig.Log()), c.shown);
    EXPECT_FALSE(f.WordFound);
    EXPECT_FALSE(f.Busy);
    std::string word;
    // A path holds column then row, while the known board is indexed by row first.
    for (auto [col, row] : c.path) word += kKnownRows[row][col];
    EXPECT_EQ(f.CurrentWord, word);
    EXPECT_EQ(f.WordLength, 3);
    EXPECT_TRUE(rig.WordLineShows(word));
    EXPECT_EQ(rig.Looks(), looks);
    // The list may hold only the words put there beforehand; a refused word must not be filed.
    EXPECT_EQ(f.ListBox1->Items().size(), c.playerWords.size());
    EXPECT_EQ(f.Game.PlayerScore, 0);
    EXPECT_EQ(f.Game.PlayerWordCount, 0);
  }
}

TEST(WordLookup, ARefusedWordCanGrowIntoAWord) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  // A best score far above any word used here keeps the word from becoming the best word ever,
  // which would add its own banner, message and a sound that is waited for. Many tests below set
  // it for the same reason.
  f.BestWordEverScore = 1000;
  rig.Run(Submit(kSta) + "wait 1000\n");
  ASSERT_EQ(f.CurrentWord, "STA");
  // One more die is enough because STA is still built: R at (2, 1) makes it STAR. Had the refusal
  // cleared the line, this would be a single die, and fewer than three do nothing.
  rig.Run(Submit({{2, 1}}) + "wait 1000\n");
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"STAR"});
  EXPECT_EQ(f.Game.PlayerScore, 12);
}

TEST(WordLookup, WithEffectsOffRefusalsAreSilent) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  rig.Run("click 184 328\nwait 100\n");  // effects off
  ASSERT_TRUE(f.SoundOff);
  rig.Run("click 184 424\nwait 3000\n");
  // Starting the game by clicks gives a board of its own, so the known letters are written over it
  // before any word is built. At takes the column first, the known rows the row first.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) f.BoardShown.At(c, r) = kKnownRows[r][c];
  GiveCpu(f, "CAT");
  rig.Log();
  // STA stays built after its refusal and holds the A and T that CAT needs, so the right click
  // must cancel it before CAT can be clicked.
  rig.Run(Submit(kSta) + "wait 1000\nrclick " + At(4, 4) + "\nwait 100\n" + Submit(kCat) + "wait 1000\n");
  auto log = rig.Log();
  // Shown lets effects through as well, so equality with two banners proves that neither refusal,
  // nor the cancel between them, logged a sound.
  EXPECT_EQ(Shown(log), (std::vector<std::string>{Banner("   UNKNOWN WORD"), Banner("   ALREADY USED")}));
  EXPECT_EQ(f.CurrentWord, "CAT");
}

TEST(WordLookup, OnlyAWholeLineOfCapitalsMatches) {
  struct Case {
    const char* what;
    std::string list;  // 3.dic
    bool accepted;
  };
  // The lookup compares whole lines, so a blank, small letters or a longer word do not match. It
  // does take in the last line, with or without its end, although the word count leaves that line
  // out.
  const Case cases[] = {
      {"the word with a blank after it", "ACT\r\nCAT \r\nDOG\r\n", false},
      {"the word with a blank before it", "ACT\r\n CAT\r\nDOG\r\n", false},
      {"the word in small letters", "ACT\r\ncat\r\nDOG\r\n", false},
      {"a longer word that begins with it", "ACT\r\nCATS\r\nDOG\r\n", false},
      {"the word on the first line", "CAT\r\nDOG\r\n", true},
      {"the word on the last line", "ACT\r\nCAT\r\n", true},
      {"the word on a last line without its end", "ACT\r\nCAT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEverScore = 1000;
    // Written with the game already running: the submission must look in the file as it is now,
    // not in a list kept from start-up.
    WriteFile(rig.dir / "data/english/3.dic", c.list);
    rig.Run(Submit(kCat) + "wait 1000\n");
    auto log = rig.Log();
    if (c.accepted) {
      EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
    } else {
      EXPECT_TRUE(f.ListBox1->Items().empty());
      EXPECT_TRUE(GameRig::Has(log, Banner("   UNKNOWN WORD")));
      EXPECT_EQ(f.CurrentWord, "CAT");
    }
  }
}

TEST(WordLookup, TheShippedListsLastWordIsFound) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  // The known board cannot spell TEN along this path, so the N is put in place by hand.
  f.BoardShown.At(4, 2) = 'N';
  rig.Run(Submit({{3, 1}, {3, 2}, {4, 2}}) + "wait 1000\n");  // TEN, the last line of 3.dic
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"TEN"});
}

TEST(WordLookup, AListThatCannotBeReadEndsTheSubmissionWithAnErrorNamingIt) {
  // A missing list and a folder under its name fail to open for different reasons. Both must end
  // in one error that gives the path and the reason, and leave the form ready for input with the
  // word still built.
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder in its place" : "missing");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEverScore = 1000;
    const fs::path list = rig.dir / "data/english/3.dic", away = rig.dir / "data/english/3.dic.away";
    fs::rename(list, away);
    if (folder) fs::create_directory(list);
    rig.Run(Submit(kCat) + "wait 1000\n");
    auto errors = GameRig::Only(rig.Log(), "\"error\"");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data/english/3.dic: cannot be opened"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(folder ? "folder" : "No such file"), std::string::npos) << errors[0];
    EXPECT_TRUE(f.ListBox1->Items().empty());
    EXPECT_FALSE(f.WordFound);
    EXPECT_FALSE(f.Busy);
    EXPECT_EQ(f.CurrentWord, "CAT");
    EXPECT_EQ(f.WordLength, 3);
    EXPECT_TRUE(rig.WordLineShows("CAT"));

    // With the list back, the same word goes through.
    fs::remove(list);
    // The remove before this clears the empty folder in one round and does nothing in the other.
    // It has to come first, since a file cannot be renamed onto a folder.
    fs::rename(away, list);
    // A double click on the last die is all it takes, because CAT stayed built through the error.
    rig.Run("dblclick " + At(1, 0) + "\nwait 1000\n");
    EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  }
}

// ---- Scoring ----

// The window scores a word by the rule and leaves nothing busy behind.
TEST(WordScoring, TheWindowTakesTheLengthRule) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  // No game has to be running: the form is only started, and the word is passed in rather than
  // built from dice.
  f.ScoreWord("PLACARD");
  EXPECT_EQ(f.WordScore, 170);
  EXPECT_FALSE(f.Busy);
}

// ---- Acceptance ----

TEST(WordAccept, AnAcceptedWordIsScoredShownAndFiled) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  f.BestWordEver = "ZYZZYVA";
  rig.Run(Clicks(kCat));
  rig.Log();
  rig.Run("dblclick " + At(1, 0) + "\nwait 1000\n");
  // The order matters as much as the entries: banner, then the message with the score, then the
  // sound. A score of 5 is below the 1000 set above, so no best-word entries come between.
  EXPECT_EQ(Shown(rig.Log()), (std::vector<std::string>{Banner("  WORD ACCEPTED"), Message("CAT [5]", 0), kAccept}));
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  EXPECT_EQ(f.Game.PlayerScore, 5);
  EXPECT_EQ(f.Game.PlayerWordCount, 1);
  EXPECT_EQ(f.Game.GameBestWord, "CAT");
  EXPECT_EQ(f.Game.GameBestScore, 5);
  EXPECT_EQ(f.BestWordEver, "ZYZZYVA");
  EXPECT_EQ(f.Game.BonusSeconds, 0);
  EXPECT_TRUE(rig.CounterShows(592, 37, 5));
  EXPECT_TRUE(rig.CounterShows(592, 119, 1));
  // The last-word strip: white letters from x 600, the score's three digits from x 728.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Shows(f.Surface, 600 + 16 * i, 202, f.cpufound, 16 * ("CAT"[i] - 'A'), 0, 16, 16)) << i;
  // The score is padded with zeros to three digits, so 5 is drawn as 005.
  for (int j = 0; j < 3; ++j)
    EXPECT_TRUE(Shows(f.Surface, 728 + 16 * j, 202, f.littlenos, 16 * ("005"[j] - '0'), 0, 16, 16)) << j;
  // Three letters of 16 pixels end at x 648 and the digits begin at x 728. The gap must be black,
  // or letters of a longer word shown earlier would remain.
  EXPECT_TRUE(IsBlack(f.Surface, {648, 202, 728, 218}));
  // The word is gone from the board and the word line.
  EXPECT_EQ(f.CurrentWord, "");
  EXPECT_EQ(f.WordLength, 0);
  EXPECT_TRUE(f.FirstPick);
  EXPECT_TRUE(rig.WordLineShows(""));
  EXPECT_EQ(rig.Looks(), (std::vector<std::string>{"11111", "11111", "11111", "11111", "11111"}));
  EXPECT_FALSE(f.Busy);

  // A second word adds up, and the list keeps itself sorted.
  rig.Run(Submit({{1, 0}, {2, 1}, {2, 0}}) + "wait 1000\n");                                 // TRA: no word
  // The refused TRA still holds the same three dice, so the right click frees them before ART is
  // built from them in reverse. ART is worth 3, which takes the score from 5 to 8.
  rig.Run("rclick 100 700\nwait 100\n" + Submit({{2, 0}, {2, 1}, {1, 0}}) + "wait 1000\n");  // ART
  EXPECT_EQ(f.ListBox1->Items(), (std::vector<std::string>{"ART", "CAT"}));
  EXPECT_EQ(f.Game.PlayerScore, 8);
  EXPECT_EQ(f.Game.PlayerWordCount, 2);
  EXPECT_EQ(f.Game.GameBestWord, "CAT") << "the first of equal or lower scores stays";
  EXPECT_TRUE(rig.CounterShows(592, 37, 8));
  EXPECT_TRUE(rig.CounterShows(592, 119, 2));
}

TEST(WordAccept, LongWordsEarnBonusSeconds) {
  struct Case {
    const char* what;
    TCellPath path;
    int before, after, bonus;
    std::string line, bonusLine;
  };
  // The clock is held at 180 seconds, but the bonus is reported in full: 178 + 5 stops at 180
  // while BonusSeconds and the message still say 5, and 175 + 10 stops there as well.
  const Case cases[] = {
      {"six dice", kTreats, 100, 105, 5, "TREATS [61]", "5 BONUS SECONDS"},
      {"seven dice", kStarted, 100, 110, 10, "STARTED [130]", "10 BONUS SECONDS"},
      {"six dice at 178 seconds", kTreats, 178, 180, 5, "TREATS [61]", "5 BONUS SECONDS"},
      {"seven dice at 175 seconds", kStarted, 175, 180, 10, "STARTED [130]", "10 BONUS SECONDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEverScore = 1000;
    // Starting just after a tick leaves nearly a whole interval for the clicks and the acceptance.
    // A tick in between would take a second off and spoil the exact comparison with the expected
    // time.
    rig.AfterTick();
    uint64_t nextTick = f.Timer1->Due();
    f.Game.SecondsLeft = c.before;
    rig.Log();
    std::string script;
    // Short waits of 10 ms between the clicks keep even the seven dice well inside one clock
    // interval.
    for (auto [col, row] : c.path) script += "click " + At(col, row) + "\nwait 10\n";
    rig.Run(script);
    for (TParticle& p : f.Particles) p.Active = 0;  // room for the whole burst
    rig.Run("dblclick " + At(c.path.back().first, c.path.back().second) + "\n");
    ASSERT_LT(rig.backend.Ticks(), nextTick) << "the clock ticked during the acceptance";
    EXPECT_EQ(f.Game.SecondsLeft, c.after);
    EXPECT_EQ(f.Game.BonusSeconds, c.bonus);
    auto messages = GameRig::Only(rig.Log(), "\"message\"");
    EXPECT_EQ(messages, (std::vector<std::string>{Message(c.line, 0), Message(c.bonusLine, 1)}));
    int bonusParticles = 0;
    // The three conditions pick out the pixels of the falling BONUS from the other particles, such
    // as those of the score.
    for (const TParticle& p : f.Particles) bonusParticles += p.Active && p.Kind == 0 && p.FallSpeed == 2;
    // The word BONUS falls: all its 501 pixels but the first, which meets slot 0 taken by the score.
    EXPECT_EQ(bonusParticles, 500);
  }
}

TEST(WordAccept, TheScoreIsHeldAt9999) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  // TREATS is worth 61, so the sum would be 10051. The score stops at 9999, and the word is filed
  // all the same.
  f.Game.PlayerScore = 9990;
  rig.Run(Submit(kTreats) + "wait 1000\n");
  ASSERT_EQ(f.ListBox1->Items(), std::vector<std::string>{"TREATS"});
  EXPECT_EQ(f.Game.PlayerScore, 9999);
  EXPECT_TRUE(rig.CounterShows(592, 37, 9999));
}

TEST(WordAccept, AHigherScoreThanTheBestWordEverReplacesIt) {
  struct Case {
    int bestBefore;
    bool newBest;
  };
  // CAT is worth 5. A best of 4 is beaten, while an equal 5 is not, so the older word keeps its
  // place on a tie.
  const Case cases[] = {{0, true}, {4, true}, {5, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("best word ever worth " + std::to_string(c.bestBefore));
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEver = "OLD";
    f.BestWordEverScore = c.bestBefore;
    rig.Run(Clicks(kCat));
    rig.Log();
    // The wait is longer than elsewhere because a new best word holds the acceptance up until its
    // sound has ended, and the word's own message and sound come only after that.
    rig.Run("dblclick " + At(1, 0) + "\nwait 3000\n");
    auto shown = Shown(rig.Log());
    if (c.newBest) {
      // The best-word sound is played to its end before the word's own line.
      EXPECT_EQ(shown, (std::vector<std::string>{Banner("    BEST WORD"), Message("** BEST WORD **", 1),
                                                 Effect("wavs/bestword.wav", true), Message("CAT [5]", 0), kAccept}));
      EXPECT_EQ(f.BestWordEver, "CAT");
      EXPECT_EQ(f.BestWordEverScore, 5);
    } else {
      EXPECT_EQ(shown, (std::vector<std::string>{Banner("  WORD ACCEPTED"), Message("CAT [5]", 0), kAccept}));
      EXPECT_EQ(f.BestWordEver, "OLD");
      EXPECT_EQ(f.BestWordEverScore, c.bestBefore);
    }
    EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  }
}

TEST(WordAccept, FewerThanThreeDiceDoNothingAtAll) {
  for (const TCellPath& path : {TCellPath{{1, 1}}, TCellPath{{1, 1}, {2, 0}}}) {
    SCOPED_TRACE(std::to_string(path.size()) + " dice");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run(Clicks(path));
    auto looks = rig.Looks();
    rig.Log();
    rig.Run("dblclick " + At(path.back().first, path.back().second) + "\nwait 1000\n");
    // Not even a refusal is logged: a word this short is turned away before any banner or sound,
    // and its dice stay picked.
    EXPECT_TRUE(rig.Log().empty());
    EXPECT_EQ(f.WordLength, int(path.size()));
    EXPECT_EQ(rig.Looks(), looks);
    EXPECT_TRUE(f.ListBox1->Items().empty());
  }
}

TEST(WordAccept, ADoubleClickOnAFreeNeighbourAddsItThenSubmits) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  // Only C and A are clicked beforehand. The double click must first pick the T at (1, 0), making
  // three dice, and then submit; in the other order two dice would do nothing.
  rig.Run(Clicks({{1, 1}, {2, 0}}) + "dblclick " + At(1, 0) + "\nwait 1000\n");
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
}

// A second double click on the same word, or other input, handled while the acceptance still runs.
TEST(WordAccept, AWordIsNeverCountedTwice) {
  struct Case {
    int bestBefore;  // 0: the word becomes the best word ever, and the wait for its sound is long
    int delay;       // ms from the first double click to the second
  };
  // The delays fall at different points of the acceptance. Those with a best score of 0 reach much
  // further, up to 1900 ms, since the best-word sound stretches it.
  const Case cases[] = {{1000, 100}, {1000, 250}, {1000, 350}, {1000, 400}, {1000, 420},
                        {0, 100},    {0, 300},    {0, 1000},   {0, 1900}};
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.bestBefore) + ", second double click after " + std::to_string(c.delay));
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    f.BestWordEverScore = c.bestBefore;
    rig.Run(Clicks(kCat));
    rig.Log();
    std::string at = At(1, 0);
    // The script waits 50 ms less than the delay named in the case, so a delay must be at least
    // 50.
    rig.Run("dblclick " + at + "\nwait " + std::to_string(c.delay - 50) + "\ndblclick " + at + "\nwait 3000\n");
    auto log = rig.Log();
    EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
    EXPECT_EQ(f.Game.PlayerScore, 5);
    EXPECT_EQ(f.Game.PlayerWordCount, 1);
    EXPECT_EQ(GameRig::Count(log, kAccept), 1);
    EXPECT_EQ(GameRig::Count(log, Message("CAT [5]", 0)), 1);
    // The second double click must be ignored, not looked up again: a lookup would find CAT
    // already filed and show this banner.
    EXPECT_FALSE(GameRig::Has(log, Banner("   ALREADY USED")));
    EXPECT_TRUE(rig.CounterShows(592, 119, 1));
  }
}

TEST(WordAccept, DicePickedDuringTheAcceptanceAreDropped) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  rig.Run(Clicks(kCat));
  // (0, 0) touches the last die of CAT: picked while the banner scrolls, it makes CATS for a while.
  rig.Run("dblclick " + At(1, 0) + "\nwait 100\nclick " + At(0, 0) + "\nwait 1000\n");
  auto log = rig.Log();
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  EXPECT_TRUE(GameRig::Has(log, Message("CAT [5]", 0)));
  EXPECT_EQ(f.Game.PlayerScore, 5);
  EXPECT_EQ(f.CurrentWord, "");
  EXPECT_EQ(f.WordLength, 0);
  // The die at (0, 0) is released too, though it was picked after the submission; a mark left on
  // it would belong to no word.
  EXPECT_EQ(rig.Marks(), (std::vector<std::string>{"00000", "00000", "00000", "00000", "00000"}));
}

// Once "WORD ACCEPTED" showed, the word counts: a cancel during its acceptance only clears the line.
TEST(WordAccept, ACancelDuringTheAcceptanceClearsTheLineButTheWordCounts) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  rig.Run(Clicks(kCat));
  rig.Log();
  rig.Run("dblclick " + At(1, 0) + "\nwait 100\nrclick 100 700\nwait 1000\n");
  auto log = rig.Log();
  // Proves that the cancel really was handled while the acceptance ran, so the checks that follow
  // are about a word that was cancelled and still counts.
  EXPECT_TRUE(GameRig::Has(log, Effect("wavs/cancel.wav", true)));
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  EXPECT_EQ(f.Game.PlayerScore, ScoreOf("CAT"));
  EXPECT_EQ(f.Game.PlayerWordCount, 1);
  EXPECT_TRUE(GameRig::Has(log, kAccept));
  EXPECT_EQ(f.CurrentWord, "");
  EXPECT_EQ(f.WordLength, 0);
}

}  // namespace
