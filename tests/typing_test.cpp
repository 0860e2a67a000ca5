// Playing from the keyboard on the headless window: words typed onto a known board, the typed commands
// among them, the grace after a game, and every key of the help.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "known_board.h"

namespace {

using steps::Effects;

// The cells of a path, as the typing rule numbers them.
std::vector<int> Cells(const TCellPath& path) {
  std::vector<int> out;
  for (auto [c, r] : path) out.push_back(CellOf(c, r));
  return out;
}

const std::string kRefusal = Effect("wavs/invalid.wav", false);

// Known board: STAXQ / ZCRTZ / ZZZEZ / ZZDZA / ZZZST.
TEST(TypingWords, TypedLettersPickTheDiceClickingWouldAndEnterSendsTheWord) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run("type cat\nwait 0\n");
  EXPECT_EQ(f.CurrentWord, "CAT");
  EXPECT_EQ(f.TypedWord.Cells, Cells(kCat));
  EXPECT_EQ(rig.Marks(), (std::vector<std::string>{"01100", "01000", "00000", "00000", "00000"}));
  EXPECT_EQ(rig.Look(1, 1), 2);  // picked, as a click shows it
  EXPECT_TRUE(rig.WordLineShows("CAT"));
  EXPECT_EQ(GameRig::Count(rig.Log(), Effect("wavs/sellet.wav", false)), 3);
  rig.Run("key enter\nwait 3000\n");
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  EXPECT_EQ(f.CurrentWord, "");
  EXPECT_EQ(f.WordLength, 0);
}

TEST(TypingWords, EachKeyOfAWordDoesWhatTheTableSays) {
  struct Case {
    const char* name;
    std::string script;
    std::string word;  // on the line afterwards
    std::vector<int> cells;
    std::vector<std::string> effects;  // among the log's
    std::string banner;                // shown, when not empty
  } cases[] = {
      {"a letter no path takes is not added",
       "type cx\n",
       "C",
       {CellOf(1, 1)},
       {Effect("wavs/sellet.wav", false), kRefusal},
       ""},
      {"a die already in the word is no path", "type catc\n", "CAT", Cells(kCat), {kRefusal}, ""},
      {"Backspace takes back the last letter", "type cat\nkey backspace\n", "CA", {CellOf(1, 1), CellOf(2, 0)}, {}, ""},
      {"Backspace to nothing, and once more",
       "type c\nkey backspace\nkey backspace\ntype s\n",
       "S",
       {CellOf(0, 0)},
       {},
       ""},
      {"Escape cancels as the right button", "type cat\nkey escape\n", "", {}, {Effect("wavs/cancel.wav", true)}, ""},
      {"Enter on a word the lists refuse keeps it built",
       "type sta\nkey enter\n",
       "STA",
       Cells(kSta),
       {Effect("wavs/unknown.wav", false)},
       "   UNKNOWN WORD"},
      {"Enter on two letters sends nothing", "type st\nkey enter\n", "ST", {CellOf(0, 0), CellOf(1, 0)}, {}, ""},
      {"typing goes on from clicked dice", Clicks({{0, 0}}) + "type tarted\n", "STARTED", Cells(kStarted), {}, ""},
      {"typing after a click never traces the clicked dice another way",
       // S then T clicked at the top; E (3, 2) touches neither, so it is refused though S T E has no path.
       Clicks({{0, 0}, {1, 0}}) + "type e\n",
       "ST",
       {CellOf(0, 0), CellOf(1, 0)},
       {kRefusal},
       ""},
      {"a click after typed letters goes on from the last picked die",
       "type sta\n" + Clicks({{2, 1}}) + "type ted\n",
       "STARTED",
       Cells(kStarted),
       {},
       ""},
      {"a letter with an accent types as the list spells it",
       "type cr\xC3\xA9\n",
       "CRE",
       {CellOf(1, 1), CellOf(2, 1), CellOf(3, 2)},
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run(c.script + "wait 0\n");
    auto log = rig.Log();
    EXPECT_EQ(f.CurrentWord, c.word);
    EXPECT_EQ(f.WordLength, int(c.word.size()));
    EXPECT_EQ(f.TypedWord.Cells, c.cells);
    EXPECT_TRUE(rig.WordLineShows(c.word));
    for (const std::string& e : c.effects) EXPECT_TRUE(GameRig::Has(log, e)) << e;
    if (c.effects.empty()) {
      EXPECT_FALSE(GameRig::Has(log, kRefusal));
    }
    if (!c.banner.empty()) {
      EXPECT_TRUE(GameRig::Has(log, Banner(c.banner)));
    }
    EXPECT_TRUE(f.ListBox1->Items().empty());
  }
}

TEST(TypingWords, AClickedWordSentByEnterAndATypedWordByDoubleClick) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.Run(Clicks(kCat) + "key enter\nwait 3000\n");
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
  rig.Run("type treats\nwait 100\ndblclick " + At(3, 4) + "\nwait 3000\n");
  EXPECT_EQ(f.ListBox1->Items(), (std::vector<std::string>{"CAT", "TREATS"}));
}

// A typist goes on with the next word while the last one is accepted: the keys typed during its banners
// count once the acceptance is over, in their order.
TEST(TypingWords, KeysTypedWhileAWordIsJudgedCountAfterItInTheirOrder) {
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> listed;
    std::string word;  // on the line afterwards
  } cases[] = {
      {"the next word, sent",
       "type cat\nkey enter\nwait 50\ntype treats\nkey enter\nwait 6000\n",
       {"CAT", "TREATS"},
       ""},
      {"the next word, being typed", "type cat\nkey enter\nwait 50\ntype trea\nwait 6000\n", {"CAT"}, "TREA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run(c.script);
    EXPECT_EQ(f.ListBox1->Items(), c.listed);
    EXPECT_EQ(f.CurrentWord, c.word);
    EXPECT_TRUE(rig.WordLineShows(c.word));
  }
}

// The typed commands see every key the board does; a command that fires takes away the dice its letters
// traced, and leaves a word it did not trace.
TEST(TypingWords, ATypedCommandThatTracedLettersLeavesNoWord) {
  struct Case {
    const char* name;
    std::string before;
    std::string word;  // afterwards
  } cases[] = {
      // Q (4, 0) is traced, U is refused, and the steal fires at the L.
      {"traced by its own letters", "", ""},
      // The Z in the bottom-left corner clicked first: no letter of the command touches it, and it stays.
      {"a clicked die it never touched", Clicks({{0, 4}}), "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    rig.Run(c.before + "type quarl\nwait 0\n");
    auto log = rig.Log();
    EXPECT_TRUE(GameRig::Has(log, Banner("  STEALING WORDS")));
    EXPECT_EQ(f.CurrentWord, c.word);
    EXPECT_EQ(f.WordLength, int(c.word.size()));
    EXPECT_TRUE(rig.WordLineShows(c.word));
    EXPECT_EQ(f.CheatKeys, "");
  }
}

TEST(KeyGrace, KeysAtTheBuzzerNeitherRenameNorPlayAndAfterASecondEnterPlays) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.Game.SecondsLeft = 1;
  // Keys while the end's banner and sound run, and again the moment the end is over.
  bool typedAfterEnd = false;
  steps::Probe(rig, 10, [&] {
    if (typedAfterEnd || f.GameEnding() || f.GameEndedAt() == 0) return;
    typedAfterEnd = true;
    for (char c : {'X', 'Y', char(13)}) {
      TInputEvent e;
      e.Type = TInputEvent::Key;
      e.Char = c;
      e.Time = rig.backend.Ticks();
      rig.app.Post(e);
    }
  });
  const uint64_t due = f.Timer1->Due();
  rig.Run("wait " + std::to_string(due - rig.backend.Ticks() + 40) + "\ntype cat\nkey enter\nwait 3000\n");
  ASSERT_TRUE(GameRig::Has(rig.Log(), Banner("     TIME OUT")));
  ASSERT_TRUE(typedAfterEnd);
  EXPECT_FALSE(f.GameRunning);
  EXPECT_EQ(f.Edit1->Text(), "NONAME");
  EXPECT_EQ(f.Focused(), f.Edit1);
  ASSERT_GE(rig.backend.Ticks(), f.GameEndedAt() + kKeyGraceMs);
  rig.Run("key enter\nwait 3000\n");
  EXPECT_TRUE(f.GameRunning);
}

// ---- Every key of the help ----

// Runs a key as a scripted run does, or, for a key that may end the program, at once.
void Press(GameRig& rig, const std::string& key) {
  if (key == "ctrl+q") {
    TInputEvent e;
    e.Type = TInputEvent::Shortcut;
    e.Text = "CTRL+Q";
    e.Time = rig.backend.Ticks();
    rig.app.Post(e);
    rig.app.PumpEvents();
    return;
  }
  rig.Run("key " + key + "\nwait 0\n");
}

struct KeyCase {
  TKeyAction action;
  std::string key;                             // as a script names it
  std::function<void(GameRig&, TForm1&)> act;  // presses the key and checks what it did
};

TEST(HelpKeys, EveryKeyBetweenGamesDoesWhatTheHelpSays) {
  const KeyCase cases[] = {
      {TKeyAction::Play, "enter",
       [](GameRig& rig, TForm1& f) {
         f.SetFocus(nullptr);  // not from the name box: from anywhere, the help screen open
         Press(rig, "f1");
         rig.Run("key enter\nwait 3000\n");
         EXPECT_TRUE(f.GameRunning);
         EXPECT_FALSE(f.HelpPanel->Showing());  // the new board is not covered
       }},
      {TKeyAction::LevelDown, "left",
       [](GameRig& rig, TForm1& f) {
         const int before = f.OpponentLevel;
         Press(rig, "left");
         EXPECT_EQ(f.OpponentLevel, before == 0 ? kLevelCount - 1 : before - 1);
       }},
      {TKeyAction::LevelUp, "right",
       [](GameRig& rig, TForm1& f) {
         const int before = f.OpponentLevel;
         Press(rig, "right");
         EXPECT_EQ(f.OpponentLevel, (before + 1) % kLevelCount);
       }},
      {TKeyAction::Help, "f1",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f1");
         EXPECT_TRUE(f.HelpPanel->Showing());
         Press(rig, "f1");
         EXPECT_FALSE(f.HelpPanel->Showing());
       }},
      {TKeyAction::Statistics, "f2",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f2");
         EXPECT_TRUE(f.StatsOpen());
         Press(rig, "f2");
         EXPECT_FALSE(f.StatsOpen());
       }},
      {TKeyAction::Review, "f3",
       [](GameRig& rig, TForm1& f) {
         steps::Play(rig);
         steps::Press(rig, steps::kStop);
         steps::Wait(rig, kKeyGraceMs);
         Press(rig, "f3");
         EXPECT_TRUE(f.ReviewOpen());
         Press(rig, "f3");
         EXPECT_FALSE(f.ReviewOpen());
       }},
      {TKeyAction::Settings, "f4",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f4");
         EXPECT_TRUE(f.Panel1->Showing());
         Press(rig, "f4");
         EXPECT_FALSE(f.Panel1->Showing());
       }},
      {TKeyAction::Sound, "f5",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f5");
         EXPECT_TRUE(f.SoundOff);
         EXPECT_TRUE(f.woff->Showing());
         Press(rig, "f5");
         EXPECT_FALSE(f.SoundOff);
       }},
      {TKeyAction::Music, "f6",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f6");
         EXPECT_TRUE(f.MusicOff);
         EXPECT_TRUE(f.noff->Showing());
         Press(rig, "f6");
         EXPECT_FALSE(f.MusicOff);
       }},
      {TKeyAction::Quit, "ctrl+q",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "ctrl+q");
         EXPECT_TRUE(rig.app.Terminated());
         EXPECT_TRUE(f.ShuttingDown);
       }},
  };
  std::vector<TKeyAction> tested;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    GameRig rig;
    TForm1& f = rig.Start(1);
    ASSERT_EQ(f.KeyPhase(), TKeyPhase::BetweenGames);
    c.act(rig, f);
    tested.push_back(c.action);
  }
  // Every key the help lists for between games is among them.
  for (const TKeyBinding& b : KeyBindings())
    if (b.Phase == TKeyPhase::BetweenGames) {
      EXPECT_NE(std::find(tested.begin(), tested.end(), b.Action), tested.end()) << b.Key;
    }
}

TEST(HelpKeys, EveryKeyDuringAGameDoesWhatTheHelpSaysAndTheKeysBetweenGamesDoNothing) {
  const KeyCase cases[] = {
      {TKeyAction::Submit, "enter",
       [](GameRig& rig, TForm1& f) {
         rig.Run("type cat\nkey enter\nwait 3000\n");
         EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});
       }},
      {TKeyAction::TakeBack, "backspace",
       [](GameRig& rig, TForm1& f) {
         rig.Run("type cat\nkey backspace\nwait 0\n");
         EXPECT_EQ(f.CurrentWord, "CA");
       }},
      {TKeyAction::Cancel, "escape",
       [](GameRig& rig, TForm1& f) {
         rig.Run("type cat\nkey escape\nwait 0\n");
         EXPECT_EQ(f.CurrentWord, "");
       }},
      {TKeyAction::Pause, "space",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "space");
         EXPECT_TRUE(f.Paused);
         EXPECT_FALSE(f.Timer1->Enabled());
         Press(rig, "space");
         EXPECT_FALSE(f.Paused);
         EXPECT_TRUE(f.GameRunning);
       }},
      {TKeyAction::Help, "f1",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f1");
         EXPECT_TRUE(f.HelpPanel->Showing());
         Press(rig, "f1");
         EXPECT_FALSE(f.HelpPanel->Showing());
       }},
      {TKeyAction::Sound, "f5",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f5");
         EXPECT_TRUE(f.SoundOff);
       }},
      {TKeyAction::Music, "f6",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f6");
         EXPECT_TRUE(f.MusicOff);
       }},
      {TKeyAction::Stop, "ctrl+end",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "ctrl+end");
         EXPECT_FALSE(f.GameRunning);
         EXPECT_TRUE(f.b_go->Showing());
       }},
      {TKeyAction::Hint, "f7",
       [](GameRig& rig, TForm1& f) {
         Press(rig, "f7");  // a hint in practice only (tests/practice_game_test); nothing against the clock
         EXPECT_EQ(f.Game.HintsUsed, 0);
         EXPECT_TRUE(f.GameRunning);
       }},
      {TKeyAction::None, "f3 f4 left right ctrl+q",
       [](GameRig& rig, TForm1& f) {
         const int level = f.OpponentLevel;
         for (const char* key : {"f3", "f4", "left", "right", "ctrl+q"}) Press(rig, key);
         EXPECT_TRUE(f.GameRunning);
         EXPECT_EQ(f.OpponentLevel, level);
         EXPECT_FALSE(f.Panel1->Showing());
         EXPECT_FALSE(f.ReviewOpen());
         EXPECT_FALSE(rig.app.Terminated());
       }},
  };
  std::vector<TKeyAction> tested;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    ASSERT_EQ(f.KeyPhase(), TKeyPhase::InGame);
    c.act(rig, f);
    tested.push_back(c.action);
  }
  for (const TKeyBinding& b : KeyBindings())
    if (b.Phase == TKeyPhase::InGame) {
      EXPECT_NE(std::find(tested.begin(), tested.end(), b.Action), tested.end()) << b.Key;
    }
}

TEST(HelpKeys, TheHelpLineShowsThePhasesKeys) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  EXPECT_EQ(f.HelpLineLabel->Caption(), HelpLine(TKeyPhase::InGame));
  EXPECT_NE(f.HelpLineLabel->Caption().find("CTRL+END STOP"), std::string::npos);
  steps::Press(rig, steps::kStop);
  EXPECT_EQ(f.HelpLineLabel->Caption(), HelpLine(TKeyPhase::BetweenGames));
  EXPECT_NE(f.HelpLineLabel->Caption().find("F1 HELP"), std::string::npos);
}

}  // namespace

namespace {

// Whether the composed window shows the focus frame's yellow anywhere in a rectangle.
bool ShowsFocusFrame(TForm1& f, const TRect& r) {
  TPicture shown;
  f.Compose(shown);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (shown.Pixel(x, y) == RGB(255, 255, 0)) return true;
  return false;
}

TEST(HelpKeys, TheSettingsPanelIsWorkedFromTheKeysAndTheFocusedOptionIsFramed) {
  GameRig rig;
  TForm1& f = rig.Start(1);
  ASSERT_TRUE(f.RadioButton1->Checked());
  rig.Run("key f4\nwait 0\nkey down\nkey down\nwait 0\n");
  ASSERT_TRUE(f.Panel1->Showing());
  EXPECT_EQ(f.Focused(), f.RadioButton2);
  EXPECT_TRUE(ShowsFocusFrame(f, f.RadioButton2->ScreenRect()));
  EXPECT_FALSE(ShowsFocusFrame(f, f.RadioButton1->ScreenRect()));
  rig.Run("key space\nwait 0\n");
  EXPECT_TRUE(f.RadioButton2->Checked());
  EXPECT_FALSE(f.RadioButton1->Checked());
  // Up from the first option wraps to OK; Enter closes the panel, and the name box has the keys again.
  rig.Run("key up\nkey up\nkey up\nwait 0\n");
  EXPECT_EQ(f.Focused(), f.Button1);
  rig.Run("key enter\nwait 0\n");
  EXPECT_FALSE(f.Panel1->Showing());
  EXPECT_EQ(f.Focused(), f.Edit1);
  EXPECT_FALSE(f.GameRunning);
  rig.Run("key enter\nwait 3000\n");
  EXPECT_TRUE(f.GameRunning);
}

}  // namespace
