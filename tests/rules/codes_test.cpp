// Board codes, the daily board and what is kept of it: codes round trip, every single mistake in a code is
// refused and each kind of refusal says its own reason; the day's seed, the streak, the share line, the
// played boards and a typed board. The game's use of them is tested in codes_game_test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/boardcode.h"
#include "rules/daily.h"
#include "rules/dice.h"
#include "rules/game.h"

namespace {

// Checks the rules for shared boards by passing written-out texts to plain functions and comparing
// exact results, mostly in tables of cases walked by a loop. A language, a seed, a level and an
// optional score go through EncodeBoardCode to a text and back through DecodeBoardCode, which also
// gives the refusal and its reason; TPlayedBoards keeps its boards as such texts. Daily tries make
// the same trip between TDailyTry and lines. The samples here feed both the round trip and the
// search for mistakes, so a row added is tried in both. The tests build their own data and need no
// order among themselves.
const std::vector<TBoardCode> kSamples = {
    {"english", 0, 0},
    {"english", kBoardSeedMask, 5},
    {"italian", 0x123456789Aull, 3},
    {"norwegian", 1, 1},
    {"finnish", 0xFFFF000000ull, 2},
    {"danish", 0x00000FFFFFull, 4},
    {"english", 0x5555555555ull, 1, 412},
};

TEST(BoardCodes, RoundTripInTheirGroupsAndAsTypedCarelessly) {
  const std::string kSymbols = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  for (const TBoardCode& c : kSamples) {
    const std::string text = EncodeBoardCode(c);
    SCOPED_TRACE(text);
    // With no score find gives npos and substr takes the whole text, so the same line serves
    // samples with and without "+412".
    const std::string plain = text.substr(0, text.find('+'));
    ASSERT_EQ(plain.size(), 16u);  // 13 symbols in four groups
    EXPECT_EQ(plain[3], '-');
    EXPECT_EQ(plain[8], '-');
    EXPECT_EQ(plain[13], '-');
    for (size_t i = 2; i < plain.size(); ++i) {
      if (plain[i] != '-') {
        EXPECT_NE(kSymbols.find(plain[i]), std::string::npos) << "look-alike at " << i;
      }
    }
    std::string lower, spaced;
    for (char ch : text) {
      // The cast matters because tolower is undefined for a negative char.
      lower += char(std::tolower(static_cast<unsigned char>(ch)));
      spaced += ch == '-' ? ' ' : ch;
    }
    std::string bare;
    for (char ch : text)
      if (ch != '-') bare += ch;
    // Each form must read as the same code: small letters, blanks for dashes, no separators at
    // all, and blanks around it. A score's "+" stays in all of them, since it is what parts the
    // score from the code.
    for (const std::string& typed : {text, lower, spaced, bare, " " + text + " "}) {
      const TCodeReading r = DecodeBoardCode(typed);
      ASSERT_TRUE(r) << typed << ": " << r.Reason;
      EXPECT_EQ(r.Code.Language, c.Language);
      EXPECT_EQ(r.Code.Seed, c.Seed);
      EXPECT_EQ(r.Code.Level, c.Level);
      // Six of the samples give no score, so this also checks that a code without "+" reads back
      // as the field's default and not as a score of 0.
      EXPECT_EQ(r.Code.Score, c.Score);
      EXPECT_TRUE(HasBoardCodeShape(typed));
    }
  }
  EXPECT_EQ(EncodeBoardCode({"english", 7, 2, 412}).substr(0, 3), "EN3");  // version 1 reads 3
  // The score follows the 16 characters of the code proper, dashes included, so it begins at index
  // 16 and moves no symbol before it.
  EXPECT_EQ(EncodeBoardCode({"english", 7, 2, 412}).substr(16), "+412");
  // The seed is the code's 40 bits; more is cut.
  EXPECT_EQ(EncodeBoardCode({"english", kBoardSeedMask + 1 + 9, 2}), EncodeBoardCode({"english", 9, 2}));
}

TEST(BoardCodes, NeighbouringSeedsLookUnalike) {
  // 1000 and 1001 differ in their lowest bit alone. Written out plainly they would share nearly
  // all their symbols, and two different boards could be taken for one at a glance.
  const std::string a = EncodeBoardCode({"english", 1000, 1}), b = EncodeBoardCode({"english", 1001, 1});
  int differ = 0;
  // Compares indexes 4 to 14: the language and version before them are equal anyway, and the check
  // symbol at 15 would differ without proving anything. The dashes at 8 and 13 add 0, which leaves
  // nine symbols, of which four must differ.
  for (size_t i = 4; i < 15; ++i) differ += a[i] != b[i];
  EXPECT_GE(differ, 4) << a << " " << b;
}

TEST(BoardCodes, EverySingleMistakeIsRefused) {
  const std::string kTyped = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ01IO";
  for (const TBoardCode& c : kSamples) {
    TBoardCode plainCode = c;
    // Takes the score off the sample that has one, so that each position tried below is a symbol
    // of the code itself or a dash.
    plainCode.Score = -1;
    const std::string text = EncodeBoardCode(plainCode);
    std::string prefix = text.substr(0, 2);
    int tried = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '-') continue;
      for (char ch : kTyped) {
        if (ch == text[i]) continue;
        // In the language's letters 0 and 1 are read as the O and I they look like: the same code.
        if (i < 2 && ((ch == '0' && text[i] == 'O') || (ch == '1' && text[i] == 'I'))) continue;
        std::string typo = text;
        typo[i] = ch;
        const TCodeReading r = DecodeBoardCode(typo);
        // Must hold in the first three places too, where a typo can make another real language's
        // letters or another version's symbol: a wrong board is worse than a refusal. The message
        // shows what the typo was read as.
        EXPECT_FALSE(r) << typo << " read as " << EncodeBoardCode(r.Code) << " from " << text;
        EXPECT_FALSE(r.Reason.empty());
        ++tried;
      }
      // Two neighbouring symbols swapped.
      size_t j = i + 1 < text.size() && text[i + 1] == '-' ? i + 2 : i + 1;
      // The neighbour is sought across a dash: for i = 2 the dash at 3 is passed and j is 4. The
      // last symbol has no neighbour, and swapping two equal symbols changes nothing, so both are
      // left out.
      if (j < text.size() && text[i] != text[j]) {
        std::string swapped = text;
        std::swap(swapped[i], swapped[j]);
        EXPECT_FALSE(DecodeBoardCode(swapped)) << swapped << " from " << text;
      }
      // A symbol left out, or one too many.
      std::string shorter = text;
      // Leaves 12 symbols where 13 are needed. Dashes never get here, as the loop has passed over
      // them; a code without them is still good.
      shorter.erase(i, 1);
      EXPECT_FALSE(DecodeBoardCode(shorter)) << shorter;
      std::string longer = text;
      // Doubles the symbol, as a key pressed twice would, which makes 14.
      longer.insert(i, 1, text[i]);
      EXPECT_FALSE(DecodeBoardCode(longer)) << longer;
    }
    // Guards against loops that quietly try nothing. 13 symbols with 35 other characters each make
    // 455 typos, less at most two for the look-alikes in the language's letters.
    EXPECT_GT(tried, 300);
  }
}

// A code with a valid check made with other contents, as another version or a later game would make it.
std::string ForgedCode(const std::string& body) {
  // Search the check symbol that the decoder accepts as valid for the body.
  for (char ch : std::string("23456789ABCDEFGHJKLMNPQRSTUVWXYZ")) {
    // The body is the first 15 characters with their dashes, so the symbol added lands at index
    // 15, the place of the check.
    const std::string text = body + ch;
    // BadCheck is the one answer that moves the search on. Any other answer, a refusal or not,
    // means the decoder did not stop at the check, and the text is returned for the caller to
    // test.
    if (DecodeBoardCode(text).Refusal != TCodeRefusal::BadCheck) return text;
  }
  // When no symbol fits, the empty text makes the caller's row fail, since an empty code is
  // refused as Malformed with "NO CODE GIVEN".
  return {};
}

TEST(BoardCodes, EachKindOfRefusalHasItsOwnReason) {
  const std::string good = EncodeBoardCode({"english", 0x123456789Aull, 2});
  std::string badCheck = good;
  // Z, or Y where Z already stands, so the symbol is sure to be a different one.
  badCheck[15] = badCheck[15] == 'Z' ? 'Y' : 'Z';
  std::string otherVersion = good;
  // The old check symbol no longer matters: the table passes on the first 15 characters and
  // ForgedCode finds a new one.
  otherVersion[2] = '4';
  // The hand-written malformed rows have no computed check, so their fault must be reported ahead
  // of a bad check. A look-alike or strange character is named in the reason, and a score must
  // have digits after its "+", but not five of them.
  struct TCase {
    std::string text;
    TCodeRefusal refusal;
    std::string reason;
  } cases[] = {
      {"", TCodeRefusal::Malformed, "NO CODE GIVEN"},
      {"EN", TCodeRefusal::Malformed, "TOO SHORT FOR A CODE"},
      {"EN3-K7QF", TCodeRefusal::Malformed, "TOO SHORT FOR A CODE"},
      {good + "22", TCodeRefusal::Malformed, "TOO LONG FOR A CODE"},
      {"E33-K7QF-2M9X-4T", TCodeRefusal::Malformed, "MUST BEGIN WITH 2 LETTERS"},
      {"EN3-K7OF-2M9X-4T", TCodeRefusal::Malformed, "\"O\" IS NOT IN CODES"},
      {"EN3-K7QF-2M9X-4T!", TCodeRefusal::Malformed, "\"!\" IS NOT IN CODES"},
      {good + "+", TCodeRefusal::Malformed, "NO SCORE AFTER +"},
      {good + "+12345", TCodeRefusal::Malformed, "NO SCORE AFTER +"},
      {badCheck, TCodeRefusal::BadCheck, "MISTYPED: BAD CHECK"},
      // Another version's code of another length is that version's, never a mistyped one of ours.
      {"EN4-K7QF-2M9X-4TXY", TCodeRefusal::UnknownVersion, "FROM ANOTHER VERSION"},
      {ForgedCode(otherVersion.substr(0, 15)), TCodeRefusal::UnknownVersion, "FROM ANOTHER VERSION"},
      {ForgedCode("QQ" + good.substr(2, 13)), TCodeRefusal::UnknownLanguage, "UNKNOWN LANGUAGE QQ"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TCodeReading r = DecodeBoardCode(c.text);
    EXPECT_EQ(r.Refusal, c.refusal);
    EXPECT_EQ(r.Reason, c.reason);
  }
}

TEST(BoardCodes, NamesAreNoCodesAndCodesAreNoNames) {
  // The last name is 13 letters long, as many as a code has symbols, and uses letters that codes
  // use. Length and symbols alone therefore must not make a name a code.
  for (const char* name : {"ALICE", "JEAN-PIERRE", "MAXIMILIANUSXX", "NONAME", "", "ABCDEFGHJKLMN"})
    EXPECT_FALSE(HasBoardCodeShape(name)) << name;
  // The shape only says that a code was meant. "+X" holds no score, yet the text still counts as a
  // code, so that it can be refused as one and is not taken for a name.
  for (const char* code : {"EN3-K7QF-2M9X-4T", "en3k7qf2m9x4t", "EN3-K7QF-2M9X-4T+412", "EN3-K7QF-2M9X-4T+X"})
    EXPECT_TRUE(HasBoardCodeShape(code)) << code;
}

TEST(BoardCodes, EveryLanguageHasATagOfItsOwn) {
  const char* languages[] = {"african",   "czech",  "english", "french",  "italian", "japanese",
                             "norwegian", "polish", "german",  "spanish", "dutch",   "finnish",
                             "greek",     "latin",  "turkish", "swedish", "danish"};
  std::set<std::string> tags;
  for (const char* l : languages) {
    const std::string tag = LanguageTag(l);
    ASSERT_EQ(tag.size(), 2u) << l;
    EXPECT_EQ(LanguageOfTag(tag), l);
    tags.insert(tag);
  }
  // The set keeps equal tags once, so two languages sharing a tag would leave it smaller than the
  // list of 17.
  EXPECT_EQ(tags.size(), std::size(languages));
  EXPECT_EQ(EncodeBoardCode({"klingon", 1, 1}), "");
  // The samples use levels 0 to 5, so 6 is the first one too high. Like the unknown language
  // above, it gives an empty text and no exception.
  EXPECT_EQ(EncodeBoardCode({"english", 1, 6}), "");
}

// ---- Dates and the daily board ----

TEST(Daily, DatesCountDaysAcrossMonthsYearsAndLeapDays) {
  // Days are counted from 1970-01-01 and are negative before it. For 2000-02-29: 30 years of 365
  // days are 10950, 7 leap days make 10957 for January 1, and 59 more days give 11016.
  struct TCase {
    const char* text;
    int64_t day;
  } cases[] = {{"1970-01-01", 0},     {"1970-01-02", 1},     {"1969-12-31", -1},    {"2000-02-29", 11016},
               {"2000-03-01", 11017}, {"2027-01-03", 20821}, {"2026-12-31", 20818}, {"2024-02-29", 19782}};
  for (const TCase& c : cases) {
    const std::optional<TDate> d = ParseDate(c.text);
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(DayNumber(*d), c.day) << c.text;
    EXPECT_EQ(FormatDate(DateOfDay(c.day)), c.text);
  }
  // 2100 is divisible by 100 but not by 400, so it has no February 29, unlike 2000 above. The
  // widths are fixed at 4, 2 and 2 digits, and the year 0000 is refused.
  for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-1-03", "27-01-03", "2027-01-32",
                          "0000-01-01", "2027/01/03", ""})
    EXPECT_FALSE(ParseDate(bad)) << bad;
}

TEST(Daily, TheSeedComesFromTheDateAndTheLanguageAlone) {
  const TDate day = *ParseDate("2027-01-03"), next = *ParseDate("2027-01-04");
  EXPECT_EQ(DailySeed(day, "english"), DailySeed(day, "english"));
  EXPECT_NE(DailySeed(day, "english"), DailySeed(next, "english"));
  EXPECT_NE(DailySeed(day, "english"), DailySeed(day, "german"));
  // Within the mask the seed fits the 40 bits of a code. A larger one would be cut by
  // EncodeBoardCode, and the code would then name another board.
  EXPECT_LE(DailySeed(day, "english"), kBoardSeedMask);
  // Fixed for ever: a change here gives every player another board of the day than a friend's older game.
  EXPECT_EQ(DailySeed(day, "english"), DailySeed(DateOfDay(20821), "english"));
}

TEST(Daily, TheStreakCountsDaysInARowAndRestartsAfterAGap) {
  auto tries = [](std::vector<const char*> dates) {
    std::vector<TDailyTry> out;
    for (const char* d : dates) out.push_back({*ParseDate(d), "english"});
    return out;
  };
  const TDate today = *ParseDate("2027-01-03");
  // Today is day 20821. Tries on 20818, 20819 and 20820 still count 3, because today is not over;
  // with the last try on 20819 the day between is lost and the streak is 0.
  struct TCase {
    std::vector<const char*> dates;
    int streak;
  } cases[] = {
      {{}, 0},
      {{"2027-01-03"}, 1},
      {{"2027-01-01", "2027-01-02", "2027-01-03"}, 3},
      {{"2026-12-31", "2027-01-01", "2027-01-02"}, 3},  // today's try may still come
      {{"2026-12-30", "2026-12-31", "2027-01-01"}, 0},  // yesterday was missed
      {{"2026-12-29", "2026-12-30", "2027-01-02", "2027-01-03"}, 2},
      {{"2027-01-03", "2027-01-02", "2026-12-31"}, 2},  // in any order
  };
  for (const TCase& c : cases) EXPECT_EQ(DailyStreak(tries(c.dates), today), c.streak);
  // Two languages on one day are one day.
  std::vector<TDailyTry> two = tries({"2027-01-02", "2027-01-03"});
  // Today now has an English and a German try. Counting tries would give 3, counting days gives 2.
  two.push_back({today, "german"});
  EXPECT_EQ(DailyStreak(two, today), 2);
}

TEST(Daily, TheFileKeepsATryADayAndTheNewestThousand) {
  // The four numbers are the score, the words, the opponent's score and the level, in that order.
  const std::vector<std::string> lines = {"2027-01-02 english 300 20 310 2", "2027-01-03 german 412 23 380 5"};
  std::vector<TDailyTry> tries = ReadDailyLines(lines);
  ASSERT_EQ(tries.size(), 2u);
  EXPECT_EQ(tries[1].Language, "german");
  EXPECT_EQ(tries[1].Score, 412);
  EXPECT_EQ(tries[1].Words, 23);
  EXPECT_EQ(tries[1].OpponentScore, 380);
  EXPECT_EQ(tries[1].Level, 5);
  EXPECT_EQ(DailyLines(tries), lines);
  EXPECT_NE(FindDailyTry(tries, *ParseDate("2027-01-03"), "german"), nullptr);
  EXPECT_EQ(FindDailyTry(tries, *ParseDate("2027-01-03"), "english"), nullptr);
  // The same date and language replace the earlier try, so the size stays 2 and the score goes
  // from 412 to 500.
  KeepDailyTry(tries, {*ParseDate("2027-01-03"), "german", 500, 30, 100, 5});
  ASSERT_EQ(tries.size(), 2u);
  EXPECT_EQ(tries[1].Score, 500);

  std::vector<TDailyTry> many;
  // The day's index doubles as its score, so the scores read back tell which tries were kept. Of 0
  // to 1199 the oldest 200 go, which leaves 200 to 1199.
  for (int d = 0; d < 1200; ++d) many.push_back({DateOfDay(20000 + d), "english", d});
  const std::vector<std::string> kept = DailyLines(many);
  ASSERT_EQ(kept.size(), kDailyTriesKept);
  EXPECT_EQ(ReadDailyLines(kept).front().Score, 200);
  EXPECT_EQ(ReadDailyLines(kept).back().Score, 1199);
}

TEST(Daily, ADamagedLineIsNamed) {
  struct TCase {
    // A wrong count of fields or a number out of range quotes the whole line; a bad date or
    // language quotes that word alone. Level 7 has the right form and fails on its range.
    std::string line, error;
  } cases[] = {
      {"2027-01-03 english 412 23 380",
       "line 2: \"2027-01-03 english 412 23 380\" is not a date, a language and "
       "four numbers"},
      {"2027-01-03 english 412 23 380 2 9",
       "line 2: \"2027-01-03 english 412 23 380 2 9\" is not a date, a "
       "language and four numbers"},
      {"2027-02-30 english 412 23 380 2", "line 2: \"2027-02-30\" is not a date YYYY-MM-DD"},
      {"2027-01-03 klingon 412 23 380 2", "line 2: \"klingon\" is no language of the game"},
      {"2027-01-03 english 412 23 380 7", "line 2: \"2027-01-03 english 412 23 380 7\" has a number out of range"},
  };
  for (const TCase& c : cases) {
    try {
      ReadDailyLines({"2027-01-02 english 300 20 310 2", c.line});
      ADD_FAILURE() << c.line << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(Daily, TheShareLineIsOnePlainLine) {
  const TDate day = *ParseDate("2027-01-03");
  // The rows fix the choices of wording: a tie reads BEAT, one word is WORD, a streak shows at 2
  // and 4 but not at 0 or 1, and a try with level 0 and no opponent's score reads SOLO.
  struct TCase {
    TDailyTry t;
    int streak;
    std::string line;
  } cases[] = {
      {{day, "english", 412, 23, 380, 2}, 1, "GLIMMO DAILY 2027-01-03 ENGLISH 412 POINTS 23 WORDS BEAT MURGE 412-380"},
      {{day, "english", 412, 23, 412, 2},
       4,
       "GLIMMO DAILY 2027-01-03 ENGLISH 412 POINTS 23 WORDS BEAT MURGE 412-412 STREAK 4"},
      {{day, "english", 100, 1, 380, 2}, 0, "GLIMMO DAILY 2027-01-03 ENGLISH 100 POINTS 1 WORD LOST TO MURGE 100-380"},
      {{day, "german", 90, 5, 0, 0}, 2, "GLIMMO DAILY 2027-01-03 GERMAN 90 POINTS 5 WORDS SOLO STREAK 2"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DailyShareLine(c.t, "MURGE", c.streak), c.line);
}

// ---- The boards played ----

TEST(PlayedBoards, ABoardIsKnownWhateverTheOpponentAndTheOldestGoFirst) {
  TPlayedBoards played;
  played.Add({"english", 42, 1, 300});
  // Added at level 1 and asked for at level 5: the language and the seed make the board, the level
  // does not.
  EXPECT_TRUE(played.Contains({"english", 42, 5}));
  EXPECT_FALSE(played.Contains({"german", 42, 1}));
  EXPECT_FALSE(played.Contains({"english", 43, 1}));
  // Read back from its lines, without the score to beat.
  const TPlayedBoards again = TPlayedBoards::Read(played.Lines());
  EXPECT_TRUE(again.Contains({"english", 42, 1}));
  EXPECT_EQ(played.Lines()[0].find('+'), std::string::npos);

  // With seed 42 from above, six boards more than the limit go in, so the six oldest leave: 42 and
  // 1000 to 1004. Seed 1005 is then the oldest one kept.
  for (uint64_t s = 0; s < kPlayedBoardsKept + 5; ++s) played.Add({"english", 1000 + s, 1});
  EXPECT_EQ(played.Size(), kPlayedBoardsKept);
  EXPECT_FALSE(played.Contains({"english", 42, 1}));
  EXPECT_FALSE(played.Contains({"english", 1004, 1}));
  EXPECT_TRUE(played.Contains({"english", 1005, 1}));
  // Moves the oldest board to the end of the lines, so it would now be the last to be dropped.
  played.Add({"english", 1005, 1});  // played again: the newest now, not twice
  EXPECT_EQ(played.Size(), kPlayedBoardsKept);
  EXPECT_EQ(played.Lines().back(), EncodeBoardCode({"english", 1005, 1}));
}

TEST(PlayedBoards, ALineThatIsNoCodeIsNamedAndAnotherVersionsIsDropped) {
  const std::string code = EncodeBoardCode({"english", 42, 1});
  try {
    // The error carries the line number, the line itself and the decoder's own reason in brackets,
    // so a change of that reason shows here too.
    TPlayedBoards::Read({code, "EN3-XXXX"});
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "line 2: \"EN3-XXXX\" is not a board code (TOO SHORT FOR A CODE)");
  }
  // A line from another version is passed over and the rest is still read. Refusing it would lose
  // the whole list over one such board.
  EXPECT_EQ(TPlayedBoards::Read({"EN4-K7QF-2M9X-4TXY", code}).Size(), 1u);
  // Words are no other version's code, though their third letter could be a version.
  EXPECT_THROW(TPlayedBoards::Read({"not a code"}), std::runtime_error);
}

// ---- A board typed in ----

TEST(TypedBoards, TwentyFiveLettersOfTheLanguageInGroups) {
  const std::string english = "ESARIOTLNDUCPGMHBYFKWVZXJQ";
  // Blanks, dashes and small letters are allowed, and a refusal leaves the letters empty. The row
  // with "1" has only 24 letters, yet the wrong character is reported, not the count.
  struct TCase {
    std::string text, letters, reason;
  } cases[] = {
      {"ABCDE FGHIJ KLMNO PQRST UVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
      {"abcde-fghij-klmno-pqrst-uvwxy", "ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
      {"ABCDE FGHIJ KLMNO PQRST UVWX", "", "25 LETTERS NEEDED, NOT 24"},
      {"ABCDE FGHIJ KLMNO PQRST UVWXYZ", "", "25 LETTERS NEEDED, NOT 26"},
      {"ABCDE FGH1J KLMNO PQRST UVWXY", "", "\"1\" IS NO LETTER"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TTypedBoard b = ReadTypedBoard(c.text, english);
    EXPECT_EQ(b.Letters, c.letters);
    EXPECT_EQ(b.Reason, c.reason);
  }
  // This alphabet stops at X, so Y is the one letter of the board that it lacks.
  EXPECT_EQ(ReadTypedBoard("ABCDE FGHIJ KLMNO PQRST UVWXY", "ABCDEFGHIJKLMNOPQRSTUVWX").Reason,
            "NO \"Y\" IN THIS LANGUAGE");
  EXPECT_TRUE(HasTypedBoardShape("ABCDE FGHIJ KLMNO PQRST UVWXY"));
  EXPECT_FALSE(HasTypedBoardShape("EN3-K7QF-2M9X-4T"));
  EXPECT_FALSE(HasTypedBoardShape("ALICE"));
}

}  // namespace

// ---- A replay's game ----

namespace {
TEST(Replays, AWordOfAReplayNeverBecomesTheBestWordEver) {
  // Runs both ways with a new game each time: the word is accepted in both, so the flag alone
  // makes the difference. Without the true pass, a best word that is never reported would go
  // unnoticed.
  for (bool records : {true, false}) {
    TGame game;
    game.Start({42, 1, records});
    const TSubmitOutcome outcome = game.Submit("CAT", true, 0);
    EXPECT_EQ(outcome.Verdict, TVerdict::Accepted);
    EXPECT_EQ(outcome.NewBestEver, records);
  }
}
}  // namespace

// ---- The rules a code's version names ----

namespace {
// The deal of one seed, pinned: a change to the deal gives every code another board than its sender's. When
// this fails on purpose, bump kBoardCodeVersion (rules/boardcode.h) and write the new rows here.
TEST(BoardCodes, TheVersionsDealIsPinned) {
  // The rows below belong to version 1. After a bump the test stops here until they are written
  // anew.
  ASSERT_EQ(kBoardCodeVersion, 1);
  // Written out, not taken from a language, because the deal depends on the table as well as on
  // the seed. A change in a language's letter order then leaves this test alone.
  const TLetterTable table = {"E", "S", "A", "R", "I", "O", "T", "L", "N", "D", "U", "C", "P",
                              "G", "M", "H", "B", "Y", "F", "K", "W", "V", "Z", "X", "J", "Q"};
  const TBoard b = DealBoard(0x5A5A5A5A5Aull, table).Board;
  std::vector<std::string> rows;
  for (int r = 0; r < kBoardSide; ++r) {
    std::string row;
    // At takes the column first, then the row. The first row is KIITR, so At(1, 0) is I; with the
    // two exchanged the board would be compared turned over its diagonal.
    for (int c = 0; c < kBoardSide; ++c) row += b.At(c, r);
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"KIITR", "EOEEG", "NMEGE", "HGYDO", "MOACM"}));
}
}  // namespace
