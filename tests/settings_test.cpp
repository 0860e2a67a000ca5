// The settings file, the installed languages and the configuration panel.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "game_fixture.h"
#include "game_steps.h"
#include "read_only.h"
#include "rules/records.h"

namespace {

// A second playable language: the english fixture under another name.
void InstallCopyOfEnglish(GameRig& rig, const std::string& name) {
  fs::copy(rig.dir / "data/english", rig.dir / "data" / name, fs::copy_options::recursive);
}

using steps::ErrorIn;
using steps::PressQuitArea;

const fs::path kIni = "data/glimmo.ini";

// Window points of the panel's controls (the panel lies at 250,256).
const char* kConfig = "click 184 280\n";
const char* kOk = "click 515 548\n";
const char* kPlay = "click 184 424\n";
const char* kFullScreen = "click 300 415\n";  // RadioButton9 in the DISPLAY group
const char* kBlendYes = "click 460 415\n";    // abyes in the ALPHABLEND group
const char* kUpdateNo = "click 460 359\n";    // RadioButton2 in the UPDATE group
const char* kComboText = "click 300 348\n";

// ---- Reading the file at start-up ----

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // none: no settings file at all
  bool fullScreen;
  std::string language;
  int left, top;
  std::string player;
  bool blendYes, updateYes;
  std::string blendSetting;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadSettings : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettings, SetsModeLanguagePositionNameAndChoices) {
  const LoadCase& c = GetParam();
  GameRig rig;
  InstallCopyOfEnglish(rig, "french");
  if (c.file) Put(rig.dir / kIni, *c.file);
  rig.backend.SetDisplayMode({1920, 1080, 32, 75});
  TForm1& f = rig.Start();
  ASSERT_EQ(ErrorIn(rig.Log()), "");
  ASSERT_TRUE(f.b_go->Visible()) << "start-up did not finish";

  EXPECT_EQ(f.FullScreen, c.fullScreen);
  EXPECT_EQ(f.RadioButton9->Checked(), c.fullScreen);
  EXPECT_EQ(f.RadioButton10->Checked(), !c.fullScreen);
  auto mode = rig.backend.CurrentDisplayMode();
  if (c.fullScreen)
    EXPECT_EQ(std::vector<int>({mode.Width, mode.Height, mode.Bits, mode.Rate}), std::vector<int>({1024, 768, 16, 60}));
  else
    EXPECT_EQ(std::vector<int>({mode.Width, mode.Height, mode.Bits, mode.Rate}),
              std::vector<int>({1920, 1080, 32, 75}));
  EXPECT_EQ(f.Language, c.language);
  EXPECT_EQ(f.ComboBox1->Text(), c.language);
  EXPECT_EQ(rig.backend.WindowLeft(), c.left);
  EXPECT_EQ(rig.backend.WindowTop(), c.top);
  EXPECT_EQ(f.Edit1->Text(), c.player);
  EXPECT_EQ(f.abyes->Checked(), c.blendYes);
  EXPECT_EQ(f.abno->Checked(), !c.blendYes);
  EXPECT_EQ(f.RadioButton1->Checked(), c.updateYes);
  EXPECT_EQ(f.RadioButton2->Checked(), !c.updateYes);
  EXPECT_EQ(f.AlphaBlendSetting, c.blendSetting);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoadSettings,
    testing::Values(LoadCase{"NoFile", std::nullopt, false, "english", 0, 0, "NONAME", false, true, ""},
                    LoadCase{"WindowOnly", "window\r\n", false, "english", 0, 0, "NONAME", false, true, ""},
                    LoadCase{"FullScreenOnly", "fullscreen\r\n", true, "english", 0, 0, "NONAME", false, true, ""},
                    // A file of one line has that line stand in for the missing second.
                    LoadCase{"OnlyALanguageName", "French\r\n", true, "french", 0, 0, "NONAME", false, true, ""},
                    LoadCase{"EmptyFile", "", true, "english", 0, 0, "NONAME", false, true, ""},
                    LoadCase{"CapitalsInTheFirstTwoLines", "WINDOW\r\nFrench\r\n", false, "french", 0, 0, "NONAME",
                             false, true, ""},
                    LoadCase{"AnythingButWindowIsFullScreen", "window \r\nenglish\r\n", true, "english", 0, 0, "NONAME",
                             false, true, ""},
                    LoadCase{"CapitalYesCountsAsNo", "window\r\nenglish\r\n-20\r\n35\r\nANNA\r\nYes\r\nYes\r\n", false,
                             "english", -20, 35, "ANNA", false, false, "Yes"},
                    LoadCase{"SmallYes", "fullscreen\r\nenglish\r\n10\r\n20\r\nBOB\r\nyes\r\nno\r\n", true, "english",
                             10, 20, "BOB", true, false, "yes"},
                    LoadCase{"CrAloneEndsTheLines", "window\renglish\r40\r50\rANNA\rno\rno\r", false, "english", 40, 50,
                             "ANNA", false, false, "no"},
                    LoadCase{"FiveLines", "window\r\nenglish\r\n12\r\n34\r\nZOE\r\n", false, "english", 12, 34, "ZOE",
                             false, true, ""},
                    LoadCase{"FourLinesLeaveTheNameEmpty", "window\r\nenglish\r\n12\r\n34\r\n", false, "english", 12,
                             34, "", false, true, ""},
                    LoadCase{"SixLines", "window\r\nenglish\r\n1\r\n2\r\nAL\r\nyes\r\n", false, "english", 1, 2, "AL",
                             true, true, "yes"},
                    LoadCase{"UnknownLanguage", "window\r\nklingon\r\n0\r\n0\r\nANNA\r\nno\r\nno\r\n", false, "english",
                             0, 0, "ANNA", false, false, "no"},
                    LoadCase{"NameTakenAsItStands", "window\r\nenglish\r\n0\r\n0\r\nab c9\r\n", false, "english", 0, 0,
                             "ab c9", false, true, ""},
                    LoadCase{"LineFeedsAndNoLastEnding", "window\nfrench\n5\n6\nBOB\nyes\nyes", false, "french", 5, 6,
                             "BOB", true, true, "yes"},
                    // An editor's byte-order mark is no part of the first line.
                    LoadCase{"ByteOrderMark", "\xEF\xBB\xBFwindow\r\nenglish\r\n", false, "english", 0, 0, "NONAME",
                             false, true, ""},
                    // A place no display shows (a monitor unplugged) gives way to the main display's corner; a piece
                    // large enough to grab keeps the place.
                    LoadCase{"OffEveryScreen", "window\r\nenglish\r\n2500\r\n-900\r\nANNA\r\n", false, "english", 0, 0,
                             "ANNA", false, true, ""},
                    LoadCase{"OnlyASliverOnScreen", "window\r\nenglish\r\n1900\r\n100\r\nANNA\r\n", false, "english", 0,
                             0, "ANNA", false, true, ""},
                    LoadCase{"AGrabbablePieceOnScreen", "window\r\nenglish\r\n1880\r\n1040\r\nANNA\r\n", false,
                             "english", 1880, 1040, "ANNA", false, true, ""},
                    LoadCase{"LinesAfterTheSeventhIgnored",
                             "window\r\nenglish\r\n0\r\n0\r\nANNA\r\nno\r\nyes\r\n9\r\njunk\r\n", false, "english", 0,
                             0, "ANNA", false, true, "no"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string file;
  int line;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadPosition : public testing::TestWithParam<BadCase> {};

TEST_P(BadPosition, StopsStartUpNamingFileAndLine) {
  GameRig rig;
  Put(rig.dir / kIni, GetParam().file);
  TForm1& f = rig.Start();
  std::string error = ErrorIn(rig.Log());
  EXPECT_NE(error.find("data/glimmo.ini, line " + std::to_string(GetParam().line)), std::string::npos) << error;
  EXPECT_FALSE(f.b_go->Visible());
  EXPECT_TRUE(f.go_d->Visible());
  rig.Run(std::string(kPlay) + "wait 1000\n");
  EXPECT_FALSE(f.GameRunning);
}

INSTANTIATE_TEST_SUITE_P(Settings, BadPosition,
                         testing::Values(BadCase{"ThreeLines", "window\r\nenglish\r\n5\r\n", 4},
                                         BadCase{"LeftNotANumber", "window\r\nenglish\r\nleft\r\n0\r\nANNA\r\n", 3},
                                         BadCase{"TopEmpty", "window\r\nenglish\r\n5\r\n\r\nANNA\r\n", 4},
                                         BadCase{"TopNotWhole", "window\r\nenglish\r\n5\r\n4.5\r\nANNA\r\n", 4}),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(Settings, KnownLanguageWithoutItsFolderFailsAtItsFirstFile) {
  GameRig rig;
  Put(rig.dir / kIni, "window\r\ngerman\r\n");
  TForm1& f = rig.Start();
  EXPECT_EQ(f.Language, "german");
  EXPECT_EQ(f.ComboBox1->Text(), "german");
  EXPECT_NE(ErrorIn(rig.Log()).find("data/german/"), std::string::npos) << ErrorIn(rig.Log());
  EXPECT_FALSE(f.b_go->Visible());
}

TEST(Settings, FourLinesLeaveTheNameEmptyAndPlayWaitsForOne) {
  GameRig rig;
  Put(rig.dir / kIni, "window\r\nenglish\r\n0\r\n0\r\n");
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  ASSERT_EQ(f.Edit1->Text(), "");
  int played = f.GamesPlayed;
  rig.Run(std::string(kPlay) + "wait 3000\n");
  EXPECT_FALSE(f.GameRunning);
  EXPECT_EQ(f.GamesPlayed, played);
  EXPECT_TRUE(f.Timer3->Enabled());
  EXPECT_TRUE(f.b_go->Visible());
  rig.Run("click 100 240\ntype ANNA\nwait 0\n" + std::string(kPlay) + "wait 1000\n");
  EXPECT_TRUE(f.GameRunning);
}

TEST(Settings, APlaceOnAnyDisplayStaysAndOneOnAnUnpluggedDisplayMoves) {
  const std::vector<TRect> two = {Bounds(0, 0, 1920, 1080), Bounds(1920, -200, 1280, 1024)};
  struct Case {
    int left, top;
    std::vector<TRect> displays;
    int wantLeft, wantTop;
  };
  const Case cases[] = {
      {2200, -100, two, 2200, -100},  // on the second display
      {2200, -100, {two[0]}, 0, 0},   // the second display is gone
      {1800, 500, two, 1800, 500},    // across both
      {-1000, 900, {}, -1000, 900},   // nothing known of the displays: the place stands
      {5000, 5000, {Bounds(-1280, 0, 1280, 1024), two[0]}, -1280, 0},  // the first display's corner
  };
  for (const Case& c : cases) {
    int left = c.left, top = c.top;
    KeepOnDisplays(left, top, kWindowWidth, kWindowHeight, c.displays);
    EXPECT_EQ(std::make_pair(left, top), std::make_pair(c.wantLeft, c.wantTop)) << c.left << "," << c.top;
  }
}

// ---- Installed languages ----

struct FoldersCase {
  std::vector<std::string> folders;  // besides english
  std::vector<std::string> listed;
};
void PrintTo(const FoldersCase& c, std::ostream* os) {
  *os << "english";
  for (const std::string& f : c.folders) *os << " " << f;
}
class FindLanguages : public testing::TestWithParam<FoldersCase> {};

TEST_P(FindLanguages, ListsTheKnownFoldersSorted) {
  GameRig rig;
  for (auto& name : GetParam().folders) fs::create_directories(rig.dir / "data" / name);
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  EXPECT_EQ(f.ComboBox1->Items(), GetParam().listed);
  EXPECT_EQ(f.ComboBox1->Text(), "english");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FindLanguages,
    testing::Values(FoldersCase{{}, {"english"}}, FoldersCase{{"french"}, {"english", "french"}},
                    // Found in table order, listed alphabetically; unknown folders and files are no languages.
                    FoldersCase{{"swedish", "dutch", "african", "klingon", "French", "danish"},
#ifdef _WIN32  // names that differ only in case are one folder there
                                {"african", "danish", "dutch", "english", "french", "swedish"}}),
#else
                                {"african", "danish", "dutch", "english", "swedish"}}),
#endif
    CaseName());

TEST(Settings, FileNamedLikeALanguageIsNoLanguage) {
  GameRig rig;
  Put(rig.dir / "data/french", "not a folder");
  TForm1& f = rig.Start();
  EXPECT_EQ(f.ComboBox1->Items(), std::vector<std::string>{"english"});
}

// ---- The configuration panel ----

class Panel : public testing::Test {
 protected:
  void SetUp() override {
    f = &rig.Start();
    ASSERT_TRUE(f->b_go->Visible()) << "start-up did not finish";
    rig.Log();
  }
  void ExpectOpen(bool open) {
    EXPECT_EQ(f->Panel1->Visible(), open);
    EXPECT_EQ(f->ComboBox1->Visible(), open);
    EXPECT_EQ(f->Image5->Visible(), !open);
    EXPECT_EQ(f->Image6->Visible(), open);
    EXPECT_EQ(f->b_go->Visible(), !open);
    EXPECT_EQ(f->go_d->Visible(), open);
    EXPECT_EQ(f->Timer3->Enabled(), !open);
  }
  GameRig rig;
  TForm1* f = nullptr;
};

TEST_F(Panel, OpensOverTheBoardAndOkClosesItWritingSevenLines) {
  ExpectOpen(false);
  rig.Run(std::string(kConfig) + "wait 0\n");
  ExpectOpen(true);
  EXPECT_FALSE(fs::exists(rig.dir / kIni));
  // Play shows only its disabled look: a click there starts nothing.
  rig.Run(std::string(kPlay) + "wait 2000\n");
  EXPECT_FALSE(f->GameRunning);
  EXPECT_FALSE(f->Timer3->Enabled());

  rig.Run(std::string(kOk) + "wait 0\n");
  ExpectOpen(false);
  EXPECT_EQ(ErrorIn(rig.Log()), "");
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
}

TEST_F(Panel, OkSavesTheChoicesMadeTheWindowPositionAndTheName) {
  rig.backend.SetWindowPos(40, -5);
  f->Edit1->SetText("ZOE");
  rig.Run(std::string(kConfig) + kFullScreen + kBlendYes + kUpdateNo + "wait 0\n");
  EXPECT_TRUE(f->RadioButton9->Checked());
  EXPECT_TRUE(f->abyes->Checked());
  EXPECT_TRUE(f->RadioButton2->Checked());
  rig.Run(std::string(kOk) + "wait 0\n");
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"fullscreen", "english", "40", "-5", "ZOE", "yes", "no"}));
  // The choices wait for the next start.
  EXPECT_FALSE(f->FullScreen);
  EXPECT_EQ(f->AlphaBlendSetting, "");
}

// Opened and closed over a game's results, the panel leaves them as the time-out left them: the labels on
// the black board area, with no glitter until the next game.
TEST_F(Panel, OkOverTheResultsLeavesThemWithoutGlitter) {
  rig.Run(std::string(kPlay) + "wait 5000\n");
  GivePlayer(*f, "ANT");
  f->Game.PlayerWordCount = 1;
  rig.Run("wait 200000\n");
  ASSERT_TRUE(f->mess01->Visible()) << "the results are shown";
  const auto results = steps::Grab(f->Surface, kResultsArea);

  rig.Run(std::string(kConfig) + "wait 0\n");
  ExpectOpen(true);
  rig.Run(std::string(kOk) + "wait 1000\n");
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_FALSE(f->Timer3->Enabled());
  for (TLabel* l : {f->mess01, f->mess03, f->mess05, f->mess06, f->free, f->mess08, f->mess10, f->mess13})
    EXPECT_TRUE(l->Visible()) << l->Name;
  EXPECT_EQ(steps::Grab(f->Surface, kResultsArea), results);

  // The next game takes the board area back as always.
  rig.Run(std::string(kPlay) + "wait 0\n");
  EXPECT_TRUE(f->GameRunning);
  EXPECT_FALSE(f->mess01->Visible());
}

// A double click on OK: the first click closes the panel, and the second must not follow the maker's site
// link that the closed panel uncovered (its click opens the site and ends the program).
TEST_F(Panel, ADoubleClickOnOkDoesNotFollowTheLinkBeneathIt) {
  rig.Run(std::string(kPlay) + "wait 5000\n");
  GivePlayer(*f, "ANT");
  f->Game.PlayerWordCount = 1;
  rig.Run("wait 200000\n");
  ASSERT_TRUE(f->mess13->Visible()) << "the results and their link are shown";
  rig.Run(std::string(kConfig) + "wait 0\n");
  ExpectOpen(true);
  // A point of OK over the link.
  const TRect ok = f->Button1->ScreenRect(), link = f->mess13->ScreenRect();
  const int x = std::max(ok.Left, link.Left) + 2, y = std::max(ok.Top, link.Top) + 2;
  ASSERT_TRUE(ok.Contains(x, y) && link.Contains(x, y)) << "OK lies over the link";
  rig.Run("dblclick " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1000\n");
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_TRUE(rig.backend.OpenedUrls.empty());
  EXPECT_FALSE(rig.app.Terminated());
  // Half a second later a click there is a click of the link's own.
  rig.Run("click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\n");
  EXPECT_EQ(rig.backend.OpenedUrls.size(), 1u);
}

TEST(Settings, ChoicesSavedThroughThePanelComeBackAtTheNextStart) {
  std::string saved;
  {
    GameRig rig;
    InstallCopyOfEnglish(rig, "french");
    TForm1& f = rig.Start();
    ASSERT_TRUE(f.b_go->Visible());
    rig.backend.SetWindowPos(-8, 16);
    f.Edit1->SetText("ZOE");
    rig.Run(std::string(kConfig) + kBlendYes + kUpdateNo + "wait 0\n");
    f.ComboBox1->SetText("french");
    rig.Run(std::string(kOk) + "wait 0\n");
    saved = Slurp(rig.dir / kIni);
  }
  GameRig next;
  Put(next.dir / kIni, saved);
  InstallCopyOfEnglish(next, "french");
  TForm1& g = next.Start();
  ASSERT_TRUE(g.b_go->Visible());
  EXPECT_EQ(g.Language, "french");
  EXPECT_EQ(next.backend.WindowLeft(), -8);
  EXPECT_EQ(next.backend.WindowTop(), 16);
  EXPECT_EQ(g.Edit1->Text(), "ZOE");
  EXPECT_TRUE(g.abyes->Checked());
  EXPECT_TRUE(g.RadioButton2->Checked());
  EXPECT_FALSE(g.FullScreen);
  next.Run(std::string(kConfig) + kOk + "wait 0\n");
  EXPECT_EQ(Slurp(next.dir / kIni), saved);
}

TEST(Settings, LanguagePickedFromTheListIsSaved) {
  // Only folders count for the list: empty ones are enough.
  GameRig rig;
  fs::create_directories(rig.dir / "data/french");
  fs::create_directories(rig.dir / "data/dutch");
  TForm1& f = rig.Start();
  ASSERT_EQ(f.ComboBox1->Items(), (std::vector<std::string>{"dutch", "english", "french"}));
  rig.Run(std::string(kConfig) + "click 404 348\nwait 0\n");  // the arrow opens the list
  ASSERT_TRUE(f.ComboBox1->DroppedDown());
  TRect list = f.ComboBox1->DropDownRect();
  int rowH = (list.Height() - 2) / 3;
  rig.Run("click " + std::to_string(list.Left + 10) + " " + std::to_string(list.Top + 1 + 2 * rowH + rowH / 2) +
          "\nwait 0\n");
  EXPECT_EQ(f.ComboBox1->Text(), "french");
  EXPECT_EQ(f.Language, "english");  // from the next start on
  rig.Run(std::string(kOk) + "wait 0\n");
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"window", "french", "0", "0", "NONAME", "no", "yes"}));
}

TEST(Settings, TypedLanguageIsSavedAsTypedAndReadAsEnglishNextTime) {
  std::string saved;
  {
    GameRig rig;
    TForm1& f = rig.Start();
    ASSERT_TRUE(f.b_go->Visible());
    rig.Run(std::string(kConfig) + kComboText +
            "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
            "key backspace\ntype KLINGON\nwait 0\n" +
            kOk + "wait 0\n");
    saved = Slurp(rig.dir / kIni);
    EXPECT_EQ(saved, Crlf({"window", "klingon", "0", "0", "NONAME", "no", "yes"}));
  }
  GameRig next;
  Put(next.dir / kIni, saved);
  TForm1& g = next.Start();
  ASSERT_TRUE(g.b_go->Visible());
  EXPECT_EQ(g.Language, "english");
  next.Run(std::string(kConfig) + kOk + "wait 0\n");
  EXPECT_EQ(Slurp(next.dir / kIni), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
}

TEST(Settings, UnknownLanguageIsSavedBackAsTheBoxShowsIt) {
  GameRig rig;
  Put(rig.dir / kIni, Crlf({"window", "klingon", "3", "4", "ANNA", "yes", "no"}));
  TForm1& f = rig.Start();
  ASSERT_TRUE(f.b_go->Visible());
  rig.Run(std::string(kConfig) + kOk + "wait 0\n");
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"window", "english", "3", "4", "ANNA", "yes", "no"}));
}

TEST_F(Panel, EnterPressesOkAndStartsNoGame) {
  ASSERT_EQ(f->Focused(), f->Edit1);
  int played = f->GamesPlayed;
  rig.Run(std::string(kConfig) + "key enter\nwait 3000\n");
  ExpectOpen(false);
  EXPECT_FALSE(f->GameRunning);
  EXPECT_EQ(f->GamesPlayed, played);
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"window", "english", "0", "0", "NONAME", "no", "yes"}));
  // With the panel closed the same key in the name box starts a game.
  rig.Run("key enter\nwait 1000\n");
  EXPECT_TRUE(f->GameRunning);
}

TEST_F(Panel, QuitWhileOpenSavesTheChoicesMadeInIt) {
  rig.Run(std::string(kConfig) + kFullScreen + "wait 0\n");
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"fullscreen", "english", "0", "0", "NONAME", "no", "yes"}));
  // The program started in window mode: quitting gives back no display mode.
  EXPECT_FALSE(f->FullScreen);
}

// After a start-up that failed, a save writes only the lines start-up read or the player changed; every
// other line stays as the file holds it (the file is written with LF endings, so a line rewritten shows).
struct AfterFailedStart {
  const char* name;
  std::string history;  // a bad one fails start-up before the settings are read
  std::string ini;
  const char* choose;  // clicks in the panel
  std::string want;    // the file after OK
};
void PrintTo(const AfterFailedStart& c, std::ostream* os) { *os << c.name; }

class OkAfterFailedStart : public testing::TestWithParam<AfterFailedStart> {};

TEST_P(OkAfterFailedStart, WritesOnlyTheLinesReadOrChanged) {
  const AfterFailedStart& c = GetParam();
  GameRig rig;
  Put(rig.dir / "data/history.dat", c.history);
  Put(rig.dir / kIni, c.ini);
  TForm1& f = rig.Start();
  ASSERT_NE(ErrorIn(rig.Log()), "") << "start-up did not fail";
  rig.Run(std::string(kConfig) + c.choose + "wait 0\n");
  ASSERT_TRUE(f.Panel1->Visible());
  rig.Run(std::string(kOk) + "wait 0\n");
  EXPECT_EQ(ErrorIn(rig.Log()), "");
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_EQ(Slurp(rig.dir / kIni), c.want);
  // The quit mark keeps to the same rule.
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / kIni), c.want);
}

const std::string kGoodIni = "window\nfrench\n10\n20\nANNA\nyes\nno\n";

INSTANTIATE_TEST_SUITE_P(
    Settings, OkAfterFailedStart,
    testing::Values(AfterFailedStart{"NothingReadNothingChanged", "bad\r\n", kGoodIni, "", kGoodIni},
                    AfterFailedStart{"NothingReadOneChoiceChanged", "bad\r\n", kGoodIni, kFullScreen,
                                     "fullscreen\r\nfrench\r\n10\r\n20\r\nANNA\r\nyes\r\nno\r\n"},
                    AfterFailedStart{"ReadUpToABadPlace", "3\r\n", "window\nfrench\nleft\n0\nANNA\nyes\nno\n", "",
                                     "window\r\nfrench\r\nleft\r\n0\r\nANNA\r\nyes\r\nno\r\n"},
                    AfterFailedStart{"ReadUpToABadPlaceThenTheLastLineChanged", "3\r\n", "window\nfrench\nleft\n",
                                     kUpdateNo, "window\r\nfrench\r\nleft\r\n0\r\nNONAME\r\nno\r\nno\r\n"}),
    [](const testing::TestParamInfo<AfterFailedStart>& info) { return std::string(info.param.name); });

class OkBlocked : public Panel, public testing::WithParamInterface<bool> {};

// A settings file that cannot be written never traps the player behind the panel: the error names the
// file and the real reason, the panel closes, Play works, and the choice is still saved at the quit.
TEST_P(OkBlocked, FailedWriteShowsWhyClosesThePanelAndKeepsTheChoice) {
  const bool readOnlyFolder = GetParam();
  rig.Run(std::string(kConfig) + kFullScreen + "wait 0\n");
  std::optional<TReadOnlyFolder> readOnly;
  std::string reason = "it is a folder";
  if (readOnlyFolder) {
    readOnly.emplace(rig.dir / "data");
    if (!readOnly->Why().empty()) GTEST_SKIP() << readOnly->Why();
#ifndef _WIN32
    reason = ::geteuid() == 0 ? "Read-only file system" : "Permission denied";
#else
    reason = "Permission denied";  // Windows refuses a folder it may not write as access denied
#endif
  } else {
    fs::create_directories(rig.dir / kIni / "in_the_way");
  }
  rig.Run(std::string(kOk) + "wait 0\n");
  std::string error = ErrorIn(rig.Log());
  EXPECT_NE(error.find("data/glimmo.ini: cannot be written"), std::string::npos) << error;
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  ExpectOpen(false);
  EXPECT_EQ(fs::is_directory(rig.dir / kIni), !readOnlyFolder);
  EXPECT_EQ(fs::exists(rig.dir / kIni), !readOnlyFolder);

  rig.Run(std::string(kPlay) + "wait 3000\n");
  EXPECT_TRUE(f->GameRunning);
  rig.Run("click " + steps::kStop + "\nwait 3000\n");
  ASSERT_FALSE(f->GameRunning);

  if (readOnly) readOnly->Release();
  else fs::remove_all(rig.dir / kIni);
  PressQuitArea(rig);
  EXPECT_TRUE(rig.app.Terminated());
  EXPECT_EQ(Slurp(rig.dir / kIni), Crlf({"fullscreen", "english", "0", "0", "NONAME", "no", "yes"}));
}

INSTANTIATE_TEST_SUITE_P(Settings, OkBlocked, testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadOnlyFolder" : "FolderInTheWay"; });

}  // namespace
