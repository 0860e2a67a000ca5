// Typing a word onto the board, as values: the path each key leaves, and when the game's end swallows keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/keymap.h"
#include "rules/typing.h"

namespace {

TBoard Rows(const std::vector<std::string>& rows) {
  TBoard b;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) b.At(c, r) = rows[size_t(r)][size_t(c)];
  return b;
}

// CAT runs along the top row, once.
const std::vector<std::string> kOnePath = {"CATQQ", "QQQQQ", "QQQQQ", "QQQQQ", "QQQQQ"};
// S (0); T at 1 and at 5; A at 6 touches S and both Ts; O at 10 touches only the T at 5.
const std::vector<std::string> kTwoPaths = {"STQQQ", "TAQQQ", "OQQQQ", "QQQQQ", "QQQQQ"};
// O and E touch (0, 1); a lone O at 24 touches no E.
const std::vector<std::string> kTwoDice = {"OEQQQ", "QQQQQ", "QQQQQ", "QQQQQ", "QQQQO"};
const std::vector<std::string> kAllA = {"AAAAA", "AAAAA", "AAAAA", "AAAAA", "AAAAA"};

// One key: letters typed (Type), Backspace, or a click on a cell the board lets the player pick.
struct Step {
  enum Kind { Type, Back, Click } What;
  std::string Letters;
  int Cell;
  std::vector<int> Cells;  // the word's dice afterwards
  int Clicked;
  bool Refused;  // the key left the word as it was
};
Step T(const std::string& l, std::vector<int> cells, int clicked = 0) {
  return {Step::Type, l, 0, std::move(cells), clicked, false};
}
Step Refused(const std::string& l, std::vector<int> cells, int clicked = 0) {
  return {Step::Type, l, 0, std::move(cells), clicked, true};
}
Step Back(std::vector<int> cells, int clicked = 0) { return {Step::Back, "", 0, std::move(cells), clicked, false}; }
Step Click(int cell, std::vector<int> cells) {
  int n = int(cells.size());
  return {Step::Click, "", cell, std::move(cells), n, false};
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Step> steps;
};

TEST(TypingOnTheBoard, EachKeyLeavesTheWordOnTheDiceTheTableSays) {
  const Case cases[] = {
      {"a word with one path", kOnePath, {T("C", {0}), T("A", {0, 1}), T("T", {0, 1, 2})}},
      {"of two paths the first in reading order, then another where no path extends the shown one",
       kTwoPaths,
       {T("S", {0}), T("T", {0, 1}), T("O", {0, 5, 10})}},
      {"of two paths the one that extends the shown path, though the other comes first in reading order",
       kTwoPaths,
       {T("S", {0}), T("T", {0, 1}), T("O", {0, 5, 10}), Back({0, 5}), T("A", {0, 5, 6})}},
      {"a letter no path takes, and a die that would be used twice",
       kOnePath,
       {T("C", {0}), Refused("Z", {0}), T("A", {0, 1}), Refused("C", {0, 1}), T("T", {0, 1, 2})}},
      {"no eighth die", kAllA, {T("AAAAAAA", {0, 1, 2, 3, 4, 8, 7}), Refused("A", {0, 1, 2, 3, 4, 8, 7})}},
      {"Backspace to nothing, and once more",
       kOnePath,
       {T("C", {0}), T("A", {0, 1}), Back({0}), Back({}), Back({}), T("C", {0})}},
      {"typing after clicking goes on from the clicked dice",
       kTwoPaths,
       {Click(0, {0}), Click(5, {0, 5}), T("O", {0, 5, 10}, 2), Refused("T", {0, 5, 10}, 2), T("A", {0, 5, 10, 6}, 2)}},
      {"clicked dice are never traced another way",
       kTwoPaths,
       {Click(0, {0}), Click(1, {0, 1}), Refused("O", {0, 1}, 2), Back({0}, 1), T("T", {0, 1}, 1),
        T("O", {0, 5, 10}, 1)}},
      {"clicking after typing fixes the typed dice",
       kTwoPaths,
       {T("S", {0}), Click(1, {0, 1}), Refused("O", {0, 1}, 2), Back({0}, 1), T("T", {0, 1}, 1)}},
      {"a letter of two dice is traced whole or refused whole",
       kTwoDice,
       {T("OE", {0, 1}), Back({0}), Back({}), T("O", {0}), Refused("OE", {0})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBoard board = Rows(c.rows);
    TTypedWord word;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const TTypedWord before = word;
      if (s.What == Step::Type) {
        std::optional<TTypedWord> next = TypeLetters(board, word, s.Letters);
        EXPECT_EQ(!next, s.Refused);
        if (next) word = *next;
      } else if (s.What == Step::Back) {
        word = TakeBackLetter(word);
      } else {
        word = ClickedDie(word, s.Cell);
      }
      EXPECT_EQ(word.Cells, s.Cells);
      EXPECT_EQ(word.Clicked, s.Clicked);
      if (s.Refused) {
        EXPECT_EQ(word, before);
      }
    }
  }
}

TEST(TypingOnTheBoard, ClickedDiceThatSpellNothingOfTheBoardAreRefused) {
  // A click count beyond the path is no word to type after.
  EXPECT_FALSE(TraceTyped(Rows(kOnePath), {0}, 2, "A"));
  EXPECT_EQ(TraceTyped(Rows(kOnePath), {0, 1}, 2, ""), (std::vector<int>{0, 1}));
}

TEST(TypingOnTheBoard, ALetterSpellsWhatTheLanguagesListsSpell) {
  struct {
    const char *language, *typed, *spelled;
  } cases[] = {
      {"english", "c", "C"},
      {"english", "Q", "Q"},
      {"danish", "\xC3\xB8", "OE"},     // ø
      {"danish", "\xC3\x98", "OE"},     // Ø
      {"danish", "\xC3\xA5", "AA"},     // å
      {"norwegian", "\xC3\xA6", "AE"},  // æ
      {"german", "\xC3\xBC", "UE"},     // ü
      {"german", "\xC3\x9F", "SS"},     // ß
      {"swedish", "\xC3\xB6", "O"},     // ö: only German spells it with two dice
      {"french", "\xC3\xA9", "E"},      // é
      {"polish", "\xC5\x82", "L"},      // ł
      {"english", "1", ""},
      {"english", " ", ""},
      {"english", "\xC3\x97", ""},      // the times sign
      {"english", "\xE2\x82\xAC", ""},  // the euro sign
      {"english", "\xC3", ""},          // half a character
  };
  for (auto& c : cases) EXPECT_EQ(TypedSpelling(c.language, c.typed), c.spelled) << c.language << " " << c.typed;
}

TEST(KeyGrace, KeysGoNowhereWhileTheGameEndsAndForASecondAfter) {
  struct {
    bool ending;
    uint64_t endedAt, now;
    bool nowhere;
  } cases[] = {
      {false, 0, 5000, false},      // no game has ended
      {true, 0, 5000, true},        // the end's banner and sound run
      {false, 5000, 5000, true},    // just ended
      {false, 5000, 5999, true},    // within the second
      {false, 5000, 6000, false},   // the second is over
      {false, 5000, 90000, false},  // long after
  };
  for (auto& c : cases)
    EXPECT_EQ(KeysGoNowhere(c.ending, c.endedAt, c.now), c.nowhere) << c.ending << " " << c.endedAt << " " << c.now;
}

TEST(KeyMap, EveryKeyOnTheHelpLinesDoesSomethingInItsPhaseAndNoKeyDoesTwoThings) {
  for (const TKeyBinding& b : KeyBindings()) {
    EXPECT_EQ(ActionOfKey(b.Key, b.Phase), b.Action) << b.Key;
    EXPECT_NE(b.Action, TKeyAction::None) << b.Key;
  }
  EXPECT_EQ(ActionOfKey("F3", TKeyPhase::InGame), TKeyAction::None);  // no review while a game runs
  EXPECT_EQ(ActionOfKey("Q", TKeyPhase::BetweenGames), TKeyAction::None);
}

}  // namespace
