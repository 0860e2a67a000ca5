/*
 * Builds the game's window, connects its events, and writes its whole state out as JSON. The
 * constructor makes the controls and timers first and wires handlers to them last, because the
 * wiring goes through the pointers that the earlier steps fill. Controls are kept by the window,
 * and the members set here are plain pointers into it. Later controls lie over earlier ones, so
 * the order of creation is also the order of stacking. Most handlers are small lambdas that
 * capture the form and call one of its methods, while the dump at the end reads the same fields,
 * timers and controls without going through the screen.
 */
#include "app/form.h"

#include "net/page.h"
#include "platform/json.h"
#include "platform/sheets.h"

namespace {
const uint32_t kLime = RGB(0, 255, 0);
const uint32_t kYellow = RGB(255, 255, 0);
// The settings panel's link to the site: its usual letter size, and the smallest it shrinks to for a long host.
constexpr int kLinkFontSize = 8, kLinkFontMinSize = 5;
const uint32_t kWhite = RGB(255, 255, 255);
const uint32_t kRed = RGB(255, 0, 0);
}  // namespace

// The order matters: WireEvents dereferences every control and timer pointer it connects, so it
// has to come after CreateControls and the AddTimer calls. A new timer or control needs its
// creation placed before that last call. The names given to the timers are also their keys in
// DumpJson.
TForm1::TForm1(TApplication& app) : App(app) {
  Title = "Glimmo Deluxe";
  LoadPictures();
  CreateControls();
  Timer1 = &App.AddTimer("Timer1", 1000);
  Timer2 = &App.AddTimer("Timer2", 1500);
  Timer3 = &App.AddTimer("Timer3", 200);
  animface = &App.AddTimer("animface", 1200);
  startsprites = &App.AddTimer("startsprites", 20);
  Timer4 = &App.AddTimer("Timer4", 3000);
  WireEvents();
}

// The application is only referred to by the form and can live on after it. Both callbacks capture
// this, so they are emptied here; left in place, the event loop would call into a destroyed form.
TForm1::~TForm1() {
  App.WorkDue = nullptr;
  App.WorkStep = nullptr;
}

// Each handler captures this and forwards to a method. WorkDue and WorkStep belong together: the
// first answers whether the search has work, the second does some of it. Both are undone in the
// destructor, so another callback set on App here would need clearing there too.
void TForm1::WireEvents() {
  // The opponent's search is the event loop's work.
  App.WorkDue = [this] { return CpuSearchDue(); };
  App.WorkStep = [this] { CpuSearchStep(); };
  OnCloseRequest = [this] { FormCloseRequest(); };
  b_go->OnClick = [this] { b_goClick(); };
  b_stop->OnClick = [this] { b_stopClick(); };
  b_pause->OnClick = [this] { b_pauseClick(); };
  // The key is passed on by reference, so a character changed by the handler is changed for the
  // caller as well. FormKeyPress below works the same way, while FormKeyPreview gets a copy and
  // answers with its return value instead.
  Edit1->OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  won->OnClick = [this] { wonClick(); };
  woff->OnClick = [this] { woffClick(); };
  non->OnClick = [this] { nonClick(); };
  noff->OnClick = [this] { noffClick(); };
  Timer1->OnTimer = [this] { Timer1Timer(); };
  Timer2->OnTimer = [this] { Timer2Timer(); };
  Timer3->OnTimer = [this] { Timer3Timer(); };
  Timer4->OnTimer = [this] { Timer4Timer(); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnKeyPreview = [this](char key) { return FormKeyPreview(key); };
  OnShortcut = [this](const std::string& key) { FormShortcut(key); };
  OnNavKey = [this](TNavKey key) { FormNavKey(key); };
  OnLetter = [this](const std::string& utf8) { FormLetter(utf8); };
  mess13->OnClick = [this] { mess13Click(); };
  Label3->OnClick = [this] { Label3Click(); };
  animface->OnTimer = [this] { animfaceTimer(); };
  less->OnClick = [this] { lessClick(); };
  right->OnClick = [this] { rightClick(); };
  // A player clicking an arrow twice quickly means two levels, not a double click: every press counts.
  less->OnDblClick = [this] { lessClick(); };
  right->OnDblClick = [this] { rightClick(); };
  startsprites->OnTimer = [this] { MoveSprites(); };
  // Acts on the press and not on a completed click, and drops the button and position, so the
  // handler cannot tell which button was used. Image3 further down does pass its button on, but
  // not the position.
  Image2->OnMouseDown = [this](TMouseButton, int, int) { Image2MouseDown(); };
  Image5->OnClick = [this] { Image5Click(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Image3->OnClick = [this] { Image3Click(); };
  Image3->OnDblClick = [this] { Image3DblClick(); };
  Image3->OnMouseDown = [this](TMouseButton b, int, int) { Image3MouseDown(b); };
  Image3->OnMouseMove = [this](int x, int y) { Image3MouseMove(x, y); };
}

void TForm1::LoadPictures() { ShareBackground(Sheet("Image3")); }

// Creates the controls from the bottom of the stack to the top, and sets which of them are visible
// at the start. Anything inserted in the middle ends up under all that follows, which decides what
// is seen where rectangles overlap.
void TForm1::CreateControls() {
  // Covers the whole client area and is added first, so that every other control lies above it.
  Image3 = &Add<TImage>(nullptr, "Image3", 0, 0, ClientWidth, ClientHeight);

  // Results, over the board; hidden until a game has timed out.
  auto result = [&](const char* name, int y, uint32_t colour, int size, bool bold) {
    // All result lines share the left edge and width of the results area, so centring puts them on
    // one axis; only the top, colour, size and weight differ from line to line.
    TLabel& l = Add<TLabel>(nullptr, name, kResultsArea.Left, y, kResultsArea.Width(), kResultsLineHeight);
    l.Font = {"Lucida Console", size, colour, bold, false};
    l.Alignment = TAlignment::Center;
    l.Colour = 0;
    l.Hide();
    return &l;
  };
  mess01 = result("mess01", kResultsTitleTop, kRed, 19, true);
  mess01->SetCaption("R E S U L T S");
  mess03 = result("mess03", kResultsOutcomeTop, kYellow, 16, true);
  mess05 = result("mess05", kResultsBestWordTop, kWhite, 16, false);
  mess06 = result("mess06", kResultsBestScoreTop, kWhite, 16, false);
  free = result("free", kResultsSixesTop, kWhite, 16, false);
  mess08 = result("mess08", kResultsSevensTop, kWhite, 16, false);
  mess10 = result("mess10", kResultsBonusTop, kWhite, 16, false);
  mess13 = result("mess13", kResultsLinkTop, kLime, 16, true);
  mess13->Font.Underline = true;
  mess13->HandCursor = true;
  mess13->Hint = "CLICK TO VISIT WEBSITE";

  ListBox1 = &Add<TListBox>(nullptr, "ListBox1", kPlayerWordList);
  ListBox1->Font = {"MS Sans Serif", 11, kWhite, false, false};
  ListBox1->Colour = RGB(0, 0, 32);
  ListBox2 = &Add<TListBox>(nullptr, "ListBox2", kCpuWordList);
  ListBox2->Font = {"MS Sans Serif", 11, kLime, false, false};
  ListBox2->Colour = RGB(0, 32, 0);

  Edit1 = &Add<TEdit>(nullptr, "Edit1", kNameBox);
  Edit1->Font = {"Lucida Console", 24, kWhite, false, false};
  Edit1->Colour = 0;
  Edit1->MaxLength = 6;
  Edit1->CharCase = TCharCase::Upper;
  // The placeholder has six letters, exactly the MaxLength set above. A longer default would not
  // fit the limit that typed names must keep.
  Edit1->SetText("NONAME");
  Edit1->Hint = "ENTER YOUR NAME HERE";

  time2 = &Add<TImage>(nullptr, "time2", kTimeBar);
  time2->Picture = &pic_time2;

  // Each game button is an active picture with an inactive one lying over it while shown.
  auto button = [&](const char* name, const TRect& r, const TPicture& pic, const char* hint) {
    TImage& b = Add<TImage>(nullptr, name, r);
    // Only the address is stored, so the picture must outlive the control. The pic_ members do; a
    // temporary would also bind to the const reference, and would leave the pointer dangling.
    b.Picture = &pic;
    b.Hint = hint;
    return &b;
  };
  b_go = button("b_go", kPlayButton, pic_b_go, "PLAY");
  // Shares the rectangle of b_go and is created after it, so it covers it while shown. The same
  // holds for the other pairs: swapping the two creation lines would put the active picture on
  // top.
  go_d = button("go_d", kPlayButton, pic_go_d, "");
  b_stop = button("b_stop", kStopButton, pic_b_stop, "STOP");
  stop_d = button("stop_d", kStopButton, pic_stop_d, "");
  b_pause = button("b_pause", kPauseButton, pic_b_pause, "PAUSE / RESUME");
  pause_d = button("pause_d", kPauseButton, pic_pause_d, "");
  Image5 = button("Image5", kSettingsButton, pic_Image5, "");
  Image6 = button("Image6", kSettingsButton, pic_Image6, "");
  won = button("won", kEffectsSwitch, pic_won, "");
  woff = button("woff", kEffectsSwitch, pic_woff, "");
  non = button("non", kMusicSwitch, pic_non, "");
  noff = button("noff", kMusicSwitch, pic_noff, "");
  b_go->HandCursor = b_stop->HandCursor = b_pause->HandCursor = Image5->HandCursor = true;
  won->HandCursor = woff->HandCursor = non->HandCursor = noff->HandCursor = true;
  // The starting state: play, stop and pause show their inactive pictures, since the active ones
  // are hidden and the covers are not. Settings starts active because its cover Image6 is hidden,
  // and both switches start with won and non showing.
  b_go->Hide();
  b_stop->Hide();
  b_pause->Hide();
  Image6->Hide();
  woff->Hide();
  noff->Hide();

  less = &Add<TImage>(nullptr, "less", kLevelDownArrow);
  right = &Add<TImage>(nullptr, "right", kLevelUpArrow);
  less->HandCursor = right->HandCursor = true;
  Image2 = &Add<TImage>(nullptr, "Image2", kQuitMark);
  Image2->HandCursor = true;

  // The configuration panel, over the board.
  Panel1 = &Add<TPanel>(nullptr, "Panel1", kBoardArea);
  Panel1->Colour = 0;
  Panel1->Hide();
  auto label = [&](const char* name, int x, int y, int w, int h, TFont f) {
    TLabel& l = Add<TLabel>(Panel1, name, x, y, w, h);
    l.Font = f;
    l.Alignment = TAlignment::Center;
    l.Colour = 0;
    return &l;
  };
  Label2 = label("Label2", 8, 2, 305, 33, {"Courier New", 24, kWhite, true, false});
  Label2->SetCaption("CoNfIgUrAtIoN");
  Label1 = label("Label1", 8, 32, 313, 17, {"Courier New", 11, kLime, false, false});
  // The literals are joined at compile time, so GLIMMO_VERSION must be a macro that expands to a
  // string literal; a variable would not compile here.
  Label1->SetCaption("GLIMMO DELUXE VERSION " GLIMMO_VERSION);
  auto group = [&](const char* name, int x, int y, int w, int h, const char* caption) {
    TGroupBox& g = Add<TGroupBox>(Panel1, name, x, y, w, h);
    g.Font = {"Courier New", 12, kWhite, true, false};
    g.Caption = caption;
    return &g;
  };
  auto radio = [&](TGroupBox* g, const char* name, int y, const char* caption) {
    // Positions count from the group's own corner. The width follows the group: in one 153 wide
    // the button is 129 wide and runs from 16 to 145, and in one 97 wide it is 73 wide and ends at
    // 89, so 8 are left at the right edge both times.
    TRadioButton& r = Add<TRadioButton>(g, name, 16, y, g->Width - 24, 16);
    r.Font = {"Courier New", 15, kWhite, false, false};
    r.Caption = caption;
    return &r;
  };
  GroupBox2 = group("GroupBox2", 24, 56, 153, 65, " LANGUAGE ");
  GroupBox4 = group("GroupBox4", 184, 56, 97, 65, " UPDATE ");
  RadioButton1 = radio(GroupBox4, "RadioButton1", 24, "Yes");
  RadioButton2 = radio(GroupBox4, "RadioButton2", 40, "No");
  RadioButton1->SetChecked(true);
  GroupBox1 = group("GroupBox1", 24, 128, 153, 65, " DISPLAY ");
  RadioButton9 = radio(GroupBox1, "RadioButton9", 24, "Full Screen");
  RadioButton10 = radio(GroupBox1, "RadioButton10", 40, "Window");
  RadioButton10->SetChecked(true);
  GroupBox3 = group("GroupBox3", 184, 128, 97, 65, " ALPHABLEND ");
  abyes = radio(GroupBox3, "abyes", 24, "Yes");
  abno = radio(GroupBox3, "abno", 40, "No");
  abno->SetChecked(true);
  Label4 = label("Label4", 16, 232, 297, 33, {"Courier New", 11, kLime, false, false});
  Label4->WordWrap = true;
  Label4->SetCaption("CHANGES WILL TAKE EFFECT THE NEXT TIME GLIMMO DELUXE IS LOADED.");
  Button2 = &Add<TButton>(Panel1, "Button2", 24, 280, 81, 25);
  Button2->Font = {"Small Fonts", 8, 0, false, false};
  Button2->Caption = "RESET SCORES";
  Label3 = label("Label3", 112, 288, 105, 17, {"Small Fonts", kLinkFontSize, kYellow, true, true});
  Label3->HandCursor = true;
  Label3->Hint = "CLICK HERE TO VISIT";
  Button1 = &Add<TButton>(Panel1, "Button1", kPanelOkButton);
  Button1->Font = {"Courier New", 19, 0, true, false};
  Button1->Caption = "OK";
  Button1->Default = true;

  // The language box belongs to the window, lying over the panel's LANGUAGE group.
  ComboBox1 = &Add<TComboBox>(nullptr, "ComboBox1", 288, 336, 121, 25);
  ComboBox1->Font = {"Courier New", 15, 0, false, false};
  ComboBox1->CharCase = TCharCase::Lower;
  ComboBox1->SetText("english");
  // Not being a child of Panel1, the box does not follow the panel's visibility. It has to be
  // shown and hidden along with the panel, separately.
  ComboBox1->Hide();

  // Hands the member to a function that assigns to that same member, which leaves its value as it
  // was. The call is made for its other effect, filling in the captions of mess13 and Label3, so
  // both must already exist.
  SetSiteAddress(SiteAddress);
  CreateReviewControls();
  CreateKeyControls();
  CreateCodeControls();
  CreatePracticeControls();
  CreateStatsControls();  // its screen lies above everything it covers
}

// Makes a hidden, underlined link that calls the given method of this form when clicked. The
// caller must show it when it is wanted.
TLabel* TForm1::AddLinkLabel(const char* name, const TRect& place, const std::string& caption,
                             void (TForm1::*click)()) {
  TLabel* l = &Add<TLabel>(nullptr, name, place);
  l->Font = {"Lucida Console", 11, kLime, false, true};
  l->Colour = 0;
  l->HandCursor = true;
  l->SetCaption(caption);
  // Replaces the width given in place by that of the text, so the hand cursor and the clicks do
  // not reach into empty space beside it. The font has to be set before this, as the measure
  // depends on it.
  l->Width = TextWidth(l->Font, caption);
  l->Hide();
  // The method pointer is captured by value, because the parameter is gone by the time a click
  // arrives.
  l->OnClick = [this, click] { (this->*click)(); };
  return l;
}

// Stores the address and refreshes both links that show its host, so the captions stay in step
// with SiteAddress. Assigning the member directly would leave the old host on screen.
void TForm1::SetSiteAddress(const std::string& url) {
  SiteAddress = url;
  // The links show the host in capitals.
  std::string caps;
  // The cast is needed because toupper is undefined for negative values, which a plain char holds
  // for bytes above 127 where char is signed.
  for (char c : SiteHost(url)) caps += char(std::toupper(static_cast<unsigned char>(c)));
  mess13->SetCaption(caps);
  // The settings panel's link is narrow: a long host name is shown in smaller letters, never cut.
  TFont font = Label3->Font;
  // Starts again from the usual size on each call, so a short host that follows a long one gets
  // its full size back. The loop below then goes down one size at a time, from 8 to 5 at the
  // furthest.
  font.Size = kLinkFontSize;
  while (font.Size > kLinkFontMinSize && TextWidth(font, caps) > Label3->Width) --font.Size;
  Label3->Font = font;
  Label3->SetCaption(caps);
}

namespace {
// Writes a board as an array of strings, one per row from the top, although At takes the column
// first.
void BoardRows(TJson& j, const char* name, const TBoard& b) {
  j.Key(name).BeginArray();
  for (int r = 0; r < kBoardSide; ++r) {
    std::string row;
    // An empty cell holds 0 and is written as a space, so every string keeps the full row length
    // and a letter's index is still its column. A row holding A, nothing, C begins "A C".
    for (int c = 0; c < kBoardSide; ++c) row += b.At(c, r) ? b.At(c, r) : ' ';
    j.Value(row);
  }
  j.EndArray();
}

// Takes any container whose elements can be made into a std::string; the explicit conversion also
// admits types such as string_view that do not convert by themselves.
template <class C>
void Strings(TJson& j, const char* name, const C& list) {
  j.Key(name).BeginArray();
  for (auto& s : list) j.Value(std::string(s));
  j.EndArray();
}
}  // namespace

// Builds one JSON object by hand: each Key must be followed by exactly one value, and each Begin
// needs its End in the right order. The keys are written out as literals, so renaming a member
// does not change the output, but editing a literal does.
std::string TForm1::DumpJson() {
  TJson j;
  j.BeginObject();
  j.Field("SecondsLeft", Game.SecondsLeft).Field("GameRunning", GameRunning).Field("Paused", Paused);
  Strings(j, "LetterTable", LetterTable);
  Strings(j, "Dice", Dice);
  BoardRows(j, "BoardShown", BoardShown);
  BoardRows(j, "BoardShownMarks", BoardShownMarks);
  BoardRows(j, "BoardCpu", BoardCpu);
  BoardRows(j, "BoardCpuMarks", BoardCpuMarks);
  j.Field("GamesPlayed", GamesPlayed);
  j.Field("CurrentWord", CurrentWord).Field("WordLength", WordLength).Field("FirstPick", FirstPick);
  j.Field("LastCol", LastCol).Field("LastRow", LastRow).Field("MouseX", MouseX).Field("MouseY", MouseY);
  j.Field("PlayerScore", Game.PlayerScore).Field("PlayerWordCount", Game.PlayerWordCount).Field("WordScore", WordScore);
  j.Field("GameBestWord", Game.GameBestWord).Field("GameBestScore", Game.GameBestScore);
  j.Field("BonusSeconds", Game.BonusSeconds).Field("Busy", Busy).Field("WordFound", WordFound);
  j.Field("Practice", Game.Practice()).Field("HintsUsed", Game.HintsUsed);
  // The start list up to its last filled entry.
  size_t used = PairStarts.size();
  while (used > 0 && PairStarts[used - 1].empty()) --used;
  // Only the empty tail is dropped. With "AB", "", "CD" and then nothing but empty entries, used
  // is 3 and the gap in the middle stays, so each entry keeps its index. A list with no filled
  // entry gives an empty array.
  Strings(j, "PairStarts", std::vector<std::string>(PairStarts.begin(), PairStarts.begin() + long(used)));
  j.Field("WordCount", WordCount).Field("CheatKeys", CheatKeys);
  j.Field("CpuScore", Game.CpuScore).Field("CpuWordCount", Game.CpuWordCount);
  j.Field("LengthWords", int(LengthWords.size()));  // a whole word list: its size only
  j.Field("OpponentLevel", OpponentLevel).Field("OpponentName", OpponentName);
  j.Field("CpuMinLength", CpuMinLength).Field("CpuMaxLength", CpuMaxLength);
  j.Key("CpuOdds").BeginArray();
  for (int v : CpuOdds) j.Value(v);
  j.EndArray();
  j.Key("HiScoreRows").BeginArray();
  for (auto& row : HiScoreRows) j.BeginArray().Value(row.Name).Value(row.Score).EndArray();
  j.EndArray();
  j.Field("BestWordEver", BestWordEver).Field("BestWordEverBy", BestWordEverBy);
  j.Field("BestWordEverScore", BestWordEverScore);
  j.Field("Language", Language).Field("FullScreen", FullScreen).Field("AlphaBlendSetting", AlphaBlendSetting);
  j.Field("SoundOff", SoundOff).Field("MusicOff", MusicOff).Field("UpdateWaiting", UpdateWaiting);
  j.Field("ShuttingDown", ShuttingDown);
  auto display = [&](const char* name, const TDisplayRecord& d) {
    j.Key(name).BeginArray().Value(d.Width).Value(d.Height).Value(d.BitsPerPixel).Value(d.RefreshRate).EndArray();
  };
  display("DisplayMode", DisplayMode);
  display("SavedDisplay", SavedDisplay);
  j.Field("BoardLeft", BoardLeft).Field("BoardTop", BoardTop);
  j.Field("CpuBoardLeft", CpuBoardLeft).Field("CpuBoardTop", CpuBoardTop);
  // The particle pool: the live particles as [slot, X, Y, Colour, Kind, FallSpeed].
  j.Key("Particles").BeginArray();
  for (size_t i = 0; i < Particles.size(); ++i) {
    // Inactive slots are skipped, so the place in the array is not the slot number; that is why i
    // is written first. With only slots 0 and 5 live, there are two entries, starting with 0 and
    // 5.
    const TParticle& p = Particles[i];
    if (p.Active)
      j.BeginArray().Value(int(i)).Value(p.X).Value(p.Y).Value(p.Colour).Value(p.Kind).Value(p.FallSpeed).EndArray();
  }
  j.EndArray();
  j.Field("TypingBusy", TypingBusy).Field("ScrollBusy", ScrollBusy);
  j.Key("review").BeginObject();
  j.Field("open", reviewOpen_).Field("view", ReviewViewName(reviewView_)).Field("sort", ReviewSortName(reviewSort_));
  // The stored index counts from 0 and the output from 1, which leaves 0 free to mean that there
  // is no path. The first of three paths gives path 1 and paths 3.
  j.Field("path", reviewPaths_.empty() ? 0 : int(reviewPath_) + 1).Field("paths", int(reviewPaths_.size()));
  j.EndObject();
  // The statistics screen and the figures it drew last (read from the log when it opened).
  j.Key("statistics").BeginObject();
  j.Field("open", statsOpen_).Field("games", statsFigures_.Games).Field("badLines", statsFigures_.BadLines);
  j.Field("best", statsFigures_.BestGame.Value).Field("seconds", int(statsFigures_.SecondsPlayed));
  j.EndObject();

  // The clipboard of the headless backend: what a copy put there, for the scenario runner to read.
  if (App.Backend.Headless()) j.Field("Clipboard", App.Backend.ClipboardText());
  // The board codes: the last game's code, the board chosen for the next Play, the daily try's share line.
  j.Key("codes").BeginObject();
  // The code and both flags below are read only while gameBoardKnown_ is set; otherwise they come
  // out as an empty string and false, whatever gameBoard_ still holds.
  j.Field("shown", codeShown_).Field("game", gameBoardKnown_ ? EncodeBoardCode(gameBoard_.Code) : std::string());
  j.Field("replay", gameBoardKnown_ && gameBoard_.Replay).Field("daily", gameBoardKnown_ && gameBoard_.Daily);
  // chosenBoard_ may be empty, so it is tested before each access; no choice gives an empty code
  // and a false chosenReplay.
  j.Field("chosen", chosenBoard_ ? EncodeBoardCode(chosenBoard_->Code) : std::string());
  j.Field("chosenReplay", chosenBoard_ && chosenBoard_->Replay).Field("share", shareLine_);
  // Worked out from the current date at the moment of the dump, so the same tries can give another
  // streak on another day.
  j.Field("streak", DailyStreak(dailyTries_, Today())).Field("played", int(played_.Size()));
  j.EndObject();

  j.Key("timers").BeginObject();
  // Timer names become keys of one object, so they must differ from each other, and so must the
  // control names below.
  for (auto& t : App.Timers()) j.Field(t->Name, t->Enabled());
  j.EndObject();

  j.Key("controls").BeginObject();
  for (auto& c : AllControls()) {
    j.Key(c->Name).BeginObject();
    c->Dump(j);
    // Compared by address, so just the time bar gets this extra field. It has to be written before
    // EndObject to land inside that control's own object.
    if (c.get() == time2) j.Field("width", time2->Width);
    j.EndObject();
  }
  j.EndObject();

  j.Key("log").BeginArray();
  for (const TLogEntry& entry : App.TakeLog()) WriteLogEntry(j, entry);
  j.EndArray();
  j.EndObject();
  return j.Str();
}
