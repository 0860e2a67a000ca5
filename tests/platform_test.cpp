// The platform's rules the game relies on: timers, mouse routing and double clicks, repaint on hide,
// virtual time, nested pumps and errors at the handler boundary.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <process.h>  // getpid
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/headless_backend.h"
#include "platform/logged_audio.h"

namespace {

// Members are built in this order and destroyed in reverse: the audio and the application take the
// backend by reference, so it must come before both. The window is attached only in the
// constructor body, once all four exist.
struct Rig {
  THeadlessBackend backend;
  THeadlessAudio audio{backend};
  TApplication app{backend, audio};
  TWindow window;
  Rig() {
    app.MainWindow = &window;
    app.Recording = true;
  }
  // The event is only handed to the application here, so a test must pump, wait or run before it
  // checks what the handlers did. The time is a stamp chosen by the caller and does not move the
  // clock.
  void Post(TInputEvent::Kind kind, int x, int y, uint64_t time, TMouseButton b = TMouseButton::Left) {
    TInputEvent e;
    e.Type = kind;
    e.X = x;
    e.Y = y;
    e.Time = time;
    e.Button = b;
    app.Post(e);
  }
  // Move, press and release share one stamp, so the gap between two clicks is just the difference
  // of their times: 100 and 150 are 50 ms apart even while the virtual clock stays at 0.
  void Click(int x, int y, uint64_t time) {
    Post(TInputEvent::MouseMove, x, y, time);
    Post(TInputEvent::MouseDown, x, y, time);
    Post(TInputEvent::MouseUp, x, y, time);
  }
};

TEST(Timers, EnablingARunningTimerKeepsItsCountButOffAndOnRestartsIt) {
  Rig rig;
  TTimer& t = rig.app.AddTimer("T", 1000);
  std::vector<uint64_t> fired;
  t.OnTimer = [&] { fired.push_back(rig.app.Now()); };
  // Starts the count at 0, so the first firing is due at 1000.
  t.SetEnabled(true);
  rig.app.WaitMs(600);
  t.SetEnabled(true);  // already running: no restart
  rig.app.WaitMs(600);
  // The clock stands at 1200. Had the second enabling restarted the count at 600, the timer would
  // be due at 1600 and nothing would have fired yet.
  ASSERT_EQ(fired, (std::vector<uint64_t>{1000}));
  rig.app.WaitMs(400);  // now 1600
  // The running count would have fired at 2000. Restarting at 1600 moves that to 1600 + 1000 =
  // 2600, and the one after, 3600, lies beyond the end of the wait at 3100.
  t.Restart();
  rig.app.WaitMs(1500);  // until 3100
  EXPECT_EQ(fired, (std::vector<uint64_t>{1000, 2600}));
}

TEST(Timers, AnOverdueTimerFiresOnceAndCountsAnewFromThen) {
  Rig rig;
  TTimer& t = rig.app.AddTimer("T", 100);
  int count = 0;
  t.OnTimer = [&] { ++count; };
  t.SetEnabled(true);
  // Sets the clock directly instead of waiting, because a wait would pump and let the timer fire
  // on time at 100, 200 and so on.
  rig.backend.SetNow(1050);  // ten intervals missed while nothing pumped
  rig.app.PumpEvents();
  EXPECT_EQ(count, 1);
  // The new interval counts from the late firing, 1050 + 100, and not from the old grid, which
  // would give 1100.
  EXPECT_EQ(t.Due(), 1150u);
}

TEST(Timers, AHandlerIsNotEnteredAgainWhileItRuns) {
  Rig rig;
  TTimer& t = rig.app.AddTimer("T", 100);
  int depth = 0, deepest = 0, calls = 0;
  t.OnTimer = [&] {
    ++depth;
    ++calls;
    deepest = std::max(deepest, depth);
    // The first call comes at 100 and its nested wait lasts until 1100, leaving 100 ms of the
    // outer wait for another firing. Later calls return at once, so only the first can be caught
    // re-entering.
    if (calls == 1) rig.app.WaitMs(1000);  // pumps for ten intervals
    --depth;
  };
  t.SetEnabled(true);
  rig.app.WaitMs(1200);
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(calls, 2);  // it fires again once the long run is over
}

TEST(VirtualTime, MovesOnlyWhenTheProgramWaits) {
  Rig rig;
  // Pumping takes no virtual time however often it is done, so a loop that waits for a moment to
  // arrive has to call WaitMs to get there.
  for (int i = 0; i < 100000; ++i) rig.app.PumpEvents();
  EXPECT_EQ(rig.app.Now(), 0u);
  rig.app.WaitMs(250);
  EXPECT_EQ(rig.app.Now(), 250u);
  rig.app.WaitMs(0);  // still handles events once, takes no time
  EXPECT_EQ(rig.app.Now(), 250u);
}

TEST(VirtualTime, AnEffectPlayedToItsEndTakesItsLength) {
  Rig rig;
  // A 0.5 s mono 8 kHz 16-bit WAV.
  // A name of this run's own, removed after: runs side by side never share it.
  std::string path = testing::TempDir() + "glimmo_half_" + std::to_string(::getpid()) + ".wav";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    // Both helpers write the value's bytes as the host holds them, which fits the little-endian
    // fields of a WAV on a little-endian machine.
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // 8000 bytes at 2 bytes a sample make 4000 samples, and at 8000 samples a second that is the
    // 500 ms expected below.
    uint32_t bytes = 8000;  // 4000 samples
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 8 + 16 for the format
    // chunk and 8 for the data chunk's header make 36, plus the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk holds 16 bytes: PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 * 2), 2 bytes a frame and 16 bits a sample. These fields must agree with each
    // other for the length to come out right.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::vector<char> zeros(bytes);
    std::fwrite(zeros.data(), 1, bytes, f);
    // Closing flushes the buffered bytes, so the file is complete before it is played.
    std::fclose(f);
  }
  // Playing without waiting returns with the clock unmoved; the waited call after it is what adds
  // the 500 ms.
  rig.audio.PlayWav(path, false);
  EXPECT_EQ(rig.app.Now(), 0u);
  rig.audio.PlayWav(path, true);
  EXPECT_EQ(rig.app.Now(), 500u);
  std::remove(path.c_str());
}

struct Recorder {
  std::vector<std::string> events;
  // The handlers keep a pointer to this recorder, which must therefore stay in place and alive
  // while events are pumped. The tag is copied into each handler, so a temporary string will do.
  void Attach(TControl& c, const std::string& tag) {
    c.OnMouseDown = [this, tag](TMouseButton b, int, int) {
      events.push_back(tag + (b == TMouseButton::Right ? ":rdown" : ":down"));
    };
    c.OnMouseUp = [this, tag](TMouseButton b, int, int) {
      events.push_back(tag + (b == TMouseButton::Right ? ":rup" : ":up"));
    };
    c.OnClick = [this, tag] { events.push_back(tag + ":click"); };
    c.OnDblClick = [this, tag] { events.push_back(tag + ":dbl"); };
  }
};

TEST(Mouse, ADoubleClickArrivesAsPressReleaseClickThenDoubleClick) {
  Rig rig;
  auto& image = rig.window.Add<TImage>(nullptr, "Image3", 0, 0, 1024, 768);
  Recorder rec;
  rec.Attach(image, "i");
  rig.Click(300, 300, 100);
  rig.Click(300, 300, 150);
  rig.app.PumpEvents();
  // The second press reports the double click before its own press, and its release brings no
  // second click. Code that counts clicks therefore sees one here, not two.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"i:down", "i:up", "i:click", "i:dbl", "i:down", "i:up"}));

  // Too slow, or a right button: no double click.
  rec.events.clear();
  rig.Click(300, 300, 1000);
  // This press comes 600 ms after the one before, which is too long for a double click, so it ends
  // in an ordinary click.
  rig.Click(300, 300, 1600);
  // The right press follows the left one by only 50 ms at the same spot, yet gives no double
  // click, and its release gives no click either.
  rig.Post(TInputEvent::MouseDown, 300, 300, 1650, TMouseButton::Right);
  rig.Post(TInputEvent::MouseUp, 300, 300, 1650, TMouseButton::Right);
  rig.app.PumpEvents();
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"i:down", "i:up", "i:click", "i:down", "i:up", "i:click", "i:rdown", "i:rup"}));
}

TEST(Mouse, TheTopmostShowingControlGetsTheEventEvenWithoutAHandler) {
  Rig rig;
  auto& back = rig.window.Add<TImage>(nullptr, "back", 0, 0, 1024, 768);
  auto& button = rig.window.Add<TImage>(nullptr, "button", 100, 100, 32, 32);
  auto& cover = rig.window.Add<TImage>(nullptr, "cover", 100, 100, 32, 32);  // no handlers
  Recorder rec;
  rec.Attach(back, "back");
  rec.Attach(button, "button");
  // The cover was added last with the button's exact rectangle, so it lies on top. The event goes
  // neither to the button below nor to the background.
  rig.Click(110, 110, 10);
  rig.app.PumpEvents();
  EXPECT_TRUE(rec.events.empty()) << "the cover lies above and swallows the click";
  cover.Hide();
  // Once hidden, the cover no longer counts in the search and the button gets the click. The
  // stamps lie about two seconds apart so that no pair becomes a double click.
  rig.Click(110, 110, 2000);
  rig.Click(500, 500, 4000);
  rig.app.PumpEvents();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"button:down", "button:up", "button:click", "back:down", "back:up",
                                                  "back:click"}));
}

TEST(Keys, GoToTheFocusedControlElseToTheWindow) {
  Rig rig;
  auto& edit = rig.window.Add<TEdit>(nullptr, "Edit1", 10, 10, 90, 25);
  edit.MaxLength = 3;
  edit.CharCase = TCharCase::Upper;
  std::string windowKeys;
  rig.window.OnKeyPress = [&](char& k) { windowKeys += k; };
  // Posts a key event without a time, since nothing in this test depends on when a key arrives.
  auto key = [&](char c) {
    TInputEvent e;
    e.Type = TInputEvent::Key;
    e.Char = c;
    rig.app.Post(e);
  };
  rig.window.SetFocus(&edit);
  // The limit of 3 drops the fourth letter, leaving ABC, and the backspace (8) then makes it AB.
  // None of these keys reaches the window's handler, as the final check of its string shows.
  for (char c : std::string("abcd")) key(c);
  key(8);
  rig.app.PumpEvents();
  EXPECT_EQ(edit.Text(), "AB");
  // A disabled control takes no keys even though it was given the focus, so they fall through to
  // the window. The x stays lower case because the upper-casing belongs to the edit, and 13
  // arrives as a carriage return.
  edit.SetEnabled(false);
  key('x');
  key(13);
  rig.app.PumpEvents();
  EXPECT_EQ(windowKeys, "x\r");
  EXPECT_EQ(edit.Text(), "AB");
}

TEST(Surface, ShowingOrHidingAControlRepaintsItsRectangleFromTheBackground) {
  Rig rig;
  TPicture bg(1024, 768);
  bg.FillRect({0, 0, 1024, 768}, RGB(0, 0, 90));
  rig.window.SetBackground(bg);
  auto& label = rig.window.Add<TLabel>(nullptr, "mess01", 250, 280, 320, 18);
  // Paints past the label on every side, so the checks can tell a repaint of the label's rectangle
  // from a repaint of more. Hiding repaints at once, without a pump.
  rig.window.Surface.FillRect({240, 270, 600, 310}, RGB(200, 0, 0));  // the game drew here
  label.Hide();
  EXPECT_EQ(rig.window.Surface.Pixel(250, 280), RGB(0, 0, 90));
  // The last pixel inside: the label covers 250 to 569 across (250 + 320 - 1) and 280 to 297 down
  // (280 + 18 - 1).
  EXPECT_EQ(rig.window.Surface.Pixel(569, 297), RGB(0, 0, 90));
  EXPECT_EQ(rig.window.Surface.Pixel(249, 280), RGB(200, 0, 0)) << "outside the label nothing changes";
  // Row 298 is the first one below the label, so it keeps the red drawn earlier.
  EXPECT_EQ(rig.window.Surface.Pixel(250, 298), RGB(200, 0, 0));
}

TEST(Script, ALineIsDeliveredInsideANestedPumpOfALongJob) {
  Rig rig;
  auto& play = rig.window.Add<TImage>(nullptr, "play", 0, 0, 50, 50);
  auto& other = rig.window.Add<TImage>(nullptr, "other", 100, 0, 50, 50);
  std::vector<std::string> order;
  play.OnClick = [&] {
    order.push_back("job starts");
    // Each wait pumps, so the job from 0 to 1000 is open to other input. The second click is due
    // at 450, inside the fifth wait, and runs between the job's two entries.
    for (int step = 0; step < 10; ++step) rig.app.WaitMs(100);  // a long job that pumps
    order.push_back("job ends");
  };
  other.OnClick = [&] { order.push_back("nested click at " + std::to_string(rig.app.Now())); };
  TScript s = ParseScript("click 10 10\nwait 450\nclick 110 10\nwait 2000\n", "test");
  rig.backend.SetTimeline(s.Lines, s.EndTime);
  bool ended = false;
  // Called when the script's time is up; terminating here is what lets Run return to the checks.
  rig.backend.OnScriptEnd = [&] {
    ended = true;
    rig.app.Terminate();
  };
  rig.app.Run();
  EXPECT_TRUE(ended);
  // The time is 450 and not 500: a wait stops for a script line that falls due within it instead
  // of delivering the line at its end.
  EXPECT_EQ(order, (std::vector<std::string>{"job starts", "nested click at 450", "job ends"}));
  // The script ends at 450 + 2000. The job's own second runs inside that time and is not added to
  // it.
  EXPECT_EQ(rig.app.Now(), 2450u);
}

TEST(Script, ADoubleClickLineIsTwoClicksFiftyMillisecondsApart) {
  Rig rig;
  auto& image = rig.window.Add<TImage>(nullptr, "Image3", 0, 0, 1024, 768);
  Recorder rec;
  rec.Attach(image, "i");
  TScript s = ParseScript("# comment\n\ndblclick 5 5\n", "test");
  // The comment and the blank line take no time; the 50 ms are the gap between the two clicks.
  EXPECT_EQ(s.EndTime, 50u);
  rig.backend.SetTimeline(s.Lines, s.EndTime);
  rig.backend.OnScriptEnd = [&] { rig.app.Terminate(); };
  rig.app.Run();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"i:down", "i:up", "i:click", "i:dbl", "i:down", "i:up"}));
}

// "paste" puts its text on the clipboard, then presses Ctrl+V: the key handler reads the text pasted.
TEST(Script, APasteLineFillsTheClipboardThenPressesCtrlV) {
  Rig rig;
  std::vector<std::string> seen;
  rig.window.OnKeyPress = [&](char& key) { seen.push_back(std::to_string(int(key)) + " " + rig.backend.Clipboard); };
  // The text holds a space and must come through whole. Ctrl with a letter arrives as the letter's
  // place in the alphabet: V is 22, C is 3, A is 1. The clipboard still holds the pasted text at
  // the later keys.
  TScript s = ParseScript("paste EN3-K7QF-2M9X-4T +412\nkey ctrl+c\nkey ctrl+a\n", "test");
  rig.backend.SetTimeline(s.Lines, s.EndTime);
  rig.backend.OnScriptEnd = [&] { rig.app.Terminate(); };
  rig.app.Run();
  EXPECT_EQ(seen, (std::vector<std::string>{"22 EN3-K7QF-2M9X-4T +412", "3 EN3-K7QF-2M9X-4T +412",
                                            "1 EN3-K7QF-2M9X-4T +412"}));
}

TEST(Script, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c :
       {Case{"start\nwait soon\n", "x.txt:2: \"soon\" is not a whole number"},
        Case{"click 1\n", "x.txt:1: \"click\" takes 2 argument(s)"}, Case{"key tab\n", "x.txt:1: unknown key \"tab\""},
        Case{"wheel 1 2\n", "x.txt:1: \"wheel\" takes 3 argument(s)"},
        Case{"wheel 1 2 down\n", "x.txt:1: \"down\" is not a whole number"},
        Case{"jump\n", "x.txt:1: unknown command \"jump\""},
        Case{"paste\n", "x.txt:1: \"paste\" needs the text to paste"}}) {
    try {
      ParseScript(c.text, "x.txt");
      // Reached only when the parser accepted a bad line. It records a failure without throwing,
      // so the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      // Looks for the expected text anywhere in the message, so wording around it does not matter.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(Errors, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
  Rig rig;
  auto& image = rig.window.Add<TImage>(nullptr, "Image3", 0, 0, 1024, 768);
  int clicks = 0;
  // Only the first click throws. The second is stamped 1000 ms later so that it counts as a click
  // of its own and shows that the control still works after the error.
  image.OnClick = [&] {
    if (++clicks == 1)
      throw std::runtime_error("data/english/frequency.dat: cannot be opened (No such file or directory)");
  };
  TTimer& t = rig.app.AddTimer("T", 10);
  int ticks = 0;
  t.OnTimer = [&] { ++ticks; };
  t.SetEnabled(true);
  rig.Click(1, 1, 0);
  rig.Click(1, 1, 1000);
  // Both clicks are handled within these 100 ms although the second is stamped 1000: a posted
  // event does not wait for the clock to reach its stamp.
  rig.app.WaitMs(100);
  EXPECT_EQ(clicks, 2);
  EXPECT_GT(ticks, 5);
  std::vector<std::string> log = LogJson(rig.app.TakeLog());
  // Exactly one entry: the clicks and the timer's ticks leave nothing in the log, and the
  // exception is written once.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "{\"error\":\"data/english/frequency.dat: cannot be opened (No such file or directory)\"}");
}

// ---- The audio as the event log sees it ----

// An audio that only notes the calls it gets; a module load is refused.
class TNotingAudio : public TAudio {
 public:
  std::vector<std::string> Calls;
  // Note returns nothing, so the comma operator runs it first and then yields true as the result.
  bool Init(int frequency) override { return Note("Init " + std::to_string(frequency)), true; }
  void Free() override { Note("Free"); }
  void SetVolume(int volume) override { Note("SetVolume " + std::to_string(volume)); }
  void MusicFree() override { Note("MusicFree"); }
  bool MusicLoad(const std::string& file) override {
    Note("MusicLoad " + file);
    // Reports through whatever callback is installed at that moment, before returning the failure.
    // The logging tests follow this message to see who receives it.
    Report("music: cannot load " + file + ": not a module");
    return false;
  }
  void MusicSetPosition(int order) override { Note("MusicSetPosition " + std::to_string(order)); }
  void MusicPlay() override { Note("MusicPlay"); }
  void MusicPause() override { Note("MusicPause"); }
  void MusicStop() override { Note("MusicStop"); }
  void PlayWav(const std::string& file, bool wait) override { Note("PlayWav " + file + (wait ? " waited" : "")); }

 private:
  void Note(const std::string& call) { Calls.push_back(call); }
};

TEST(LoggedAudio, EveryCallIsLoggedThenPassedOnUnchanged) {
  TNotingAudio inner;
  std::vector<TLogEntry> log;
  // The wrapper passes each call on to the inner audio and hands its log entries to this callback,
  // so the two lists can be compared call by call.
  TLoggedAudio audio(inner, [&](TLogEntry e) { log.push_back(std::move(e)); });
  std::vector<std::string> printed;
  audio.Report = [&](const std::string& m) { printed.push_back(m); };
  struct TCase {
    std::function<void()> Call;
    std::string Inner;
    // Usually one entry; the refused load has two, the call itself and then the message reported
    // during it.
    std::vector<std::string> Logged;
  } cases[] = {
      {[&] { EXPECT_TRUE(audio.Init(44100)); }, "Init 44100", {"{\"music\":\"init\"}"}},
      {[&] { audio.Free(); }, "Free", {"{\"music\":\"free\"}"}},
      {[&] { audio.SetVolume(35); }, "SetVolume 35", {"{\"music\":\"volume 35\"}"}},
      {[&] { audio.MusicFree(); }, "MusicFree", {"{\"music\":\"freetune\"}"}},
      // The refusal is printed and logged after the call that met it.
      {[&] { EXPECT_FALSE(audio.MusicLoad("music/qor.tune07")); },
       "MusicLoad music/qor.tune07",
       {"{\"music\":\"load\",\"file\":\"music/qor.tune07\"}",
        "{\"sound\":\"music: cannot load music/qor.tune07: not a module\"}"}},
      {[&] { audio.MusicSetPosition(3); }, "MusicSetPosition 3", {"{\"music\":\"position 3\"}"}},
      {[&] { audio.MusicPlay(); }, "MusicPlay", {"{\"music\":\"play\"}"}},
      {[&] { audio.MusicPause(); }, "MusicPause", {"{\"music\":\"pause\"}"}},
      {[&] { audio.MusicStop(); }, "MusicStop", {"{\"music\":\"stop\"}"}},
      {[&] { audio.PlayWav("wavs/beat.wav", true); },
       "PlayWav wavs/beat.wav waited",
       {"{\"effect\":\"wavs/beat.wav\",\"wait\":1}"}},
      {[&] { audio.PlayWav("wavs/dieroll.wav", false); },
       "PlayWav wavs/dieroll.wav",
       {"{\"effect\":\"wavs/dieroll.wav\",\"wait\":0}"}},
  };
  for (auto& c : cases) {
    // Both lists start empty for each case, so an extra or missing call shows up in the case that
    // caused it. The printed messages are not cleared and are checked over the whole run.
    inner.Calls.clear();
    log.clear();
    c.Call();
    EXPECT_EQ(inner.Calls, std::vector<std::string>{c.Inner});
    EXPECT_EQ(LogJson(log), c.Logged) << c.Inner;
  }
  EXPECT_EQ(printed, std::vector<std::string>{"music: cannot load music/qor.tune07: not a module"});
}

// An output that may rest at a given moment of the virtual clock.
class TRestingAudio : public THeadlessAudio {
 public:
  explicit TRestingAudio(THeadlessBackend& backend) : THeadlessAudio(backend), backend_(backend) {}
  uint64_t RestAt = 0;
  std::vector<uint64_t> Rested;
  // Gives the milliseconds until the rest is due: 0 means now and -1 means none is wanted. With
  // RestAt at 1234 and the clock at 1000 it gives 234.
  int MsUntilRest() const override {
    // One rest is enough for the test; after it the loop is told that none is due.
    if (!Rested.empty()) return -1;
    const uint64_t now = backend_.Ticks();
    // A loop that is told the rest is due and never takes it would spin for ever on the test's clock:
    // after a while the rest stops being due, so the test ends and fails instead of hanging.
    if (RestAt <= now && ++dueAndNotTaken_ > 1000) return -1;
    return RestAt <= now ? 0 : int(RestAt - now);
  }
  // Notes the clock and, by filling the list, also turns off further rests.
  void Rest() override { Rested.push_back(backend_.Ticks()); }

 private:
  THeadlessBackend& backend_;
  // Mutable because the count goes up inside a const query.
  mutable int dueAndNotTaken_ = 0;
};

TEST(AudioRest, TheIdleLoopWakesToRestTheOutputWhenItIsDueAndOnlyThen) {
  THeadlessBackend backend;
  TRestingAudio audio{backend};
  TApplication app{backend, audio};
  audio.RestAt = 1234;
  // Ends at 1000, 234 ms before the rest is due, so nothing may have been noted yet.
  app.WaitMs(1000);
  EXPECT_TRUE(audio.Rested.empty());
  // This wait runs on to 3000. Sleeping straight through would note 3000 instead of 1234.
  app.WaitMs(2000);  // nothing else is due: the wait sleeps until the rest, not past it
  EXPECT_EQ(audio.Rested, std::vector<uint64_t>{1234});
}

TEST(LoggedAudio, TheAudioUnderneathReportsOnItsOwnAgainOnceTheLoggingEnds) {
  TNotingAudio inner;
  std::vector<std::string> own;
  // Installed before the wrapper exists, so the test can see whether the wrapper puts this
  // callback back when it is destroyed.
  inner.Report = [&](const std::string& m) { own.push_back(m); };
  std::vector<TLogEntry> log;
  {
    TLoggedAudio audio(inner, [&](TLogEntry e) { log.push_back(std::move(e)); });
    // The wrapper's own output is dropped here; what matters is that the message reaches the log
    // and not the inner audio's earlier callback.
    audio.Report = [](const std::string&) {};
    audio.MusicLoad("a.mod");
  }
  // The wrapper is gone, so this refusal goes to the earlier callback alone and the log keeps its
  // two entries from a.mod.
  inner.MusicLoad("b.mod");
  EXPECT_EQ(LogJson(log), (std::vector<std::string>{"{\"music\":\"load\",\"file\":\"a.mod\"}",
                                                    "{\"sound\":\"music: cannot load a.mod: not a module\"}"}));
  EXPECT_EQ(own, std::vector<std::string>{"music: cannot load b.mod: not a module"});
}

TEST(Pictures, CopyStretchesAndMovesWithinOnePicture) {
  TPicture src(2, 1);
  src.SetPixel(0, 0, RGB(255, 0, 0));
  src.SetPixel(1, 0, RGB(0, 0, 255));
  TPicture dst(4, 2);
  // Rectangles leave out their right and bottom edges. Doubling 2 x 1 to 4 x 2 turns each source
  // pixel into a 2 x 2 block, so columns 0 and 1 are red and columns 2 and 3 blue.
  dst.CopyRect({0, 0, 4, 2}, src, {0, 0, 2, 1});
  EXPECT_EQ(dst.Pixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dst.Pixel(2, 0), RGB(0, 0, 255));
  // Moving a band up by one row within the same picture, as the message panel scrolls.
  TPicture p(1, 4);
  for (int y = 0; y < 4; ++y) p.SetPixel(0, y, RGB(y, 0, 0));
  // Rows 0, 1, 2, 3 become 1, 2, 3, 3. Source and target overlap, so this must run from the top
  // down; from the bottom up, row 3 would spread and row 0 would end as 3.
  p.CopyRect({0, 0, 1, 3}, p, {0, 1, 1, 4});
  EXPECT_EQ(p.Pixel(0, 0), RGB(1, 0, 0));
  EXPECT_EQ(p.Pixel(0, 2), RGB(3, 0, 0));
  // And down, which must copy from the bottom up.
  p.CopyRect({0, 1, 1, 4}, p, {0, 0, 1, 3});
  // Rows 1, 2, 3, 3 become 1, 1, 2, 3. Copied from the top down, the first row would be carried
  // along and the last would read 1.
  EXPECT_EQ(p.Pixel(0, 3), RGB(3, 0, 0));
  EXPECT_EQ(p.Pixel(0, 1), RGB(1, 0, 0));
}

// ---- The name box ----

TEST(NameBox, TheFocusSelectsTheTextSoTypingReplacesIt) {
  // The same font is given to the edit and used to measure the text, so that the computed click
  // positions match where the letters are drawn.
  const TFont font{"Lucida Console", 24, RGB(255, 255, 255), false, false};
  struct TCase {
    const char* Name;
    std::vector<std::string> Steps;  // "key:X" a key (\x01 Ctrl+A, \b Backspace), "click:N" a click N characters in
    std::string Text;
  } cases[] = {
      {"typing replaces the whole name", {"key:a", "key:n", "key:n", "key:a"}, "ANNA"},
      {"Backspace takes the selection", {"key:\b", "key:\b", "key:b"}, "B"},
      {"Ctrl+A selects what was typed", {"key:x", "key:y", "key:\x01", "key:z"}, "Z"},
      {"still six letters at most", {"key:a", "key:b", "key:c", "key:d", "key:e", "key:f", "key:g"}, "ABCDEF"},
      {"a click places the cursor", {"click:3", "key:\b", "key:x"}, "NOXAME"},
      {"a click at the start", {"click:0", "key:\b", "key:\b"}, "NONAME"},
  };
  for (const auto& c : cases) {
    Rig rig;
    auto& edit = rig.window.Add<TEdit>(nullptr, "Edit1", 54, 228, 91, 25);
    edit.Font = font;
    edit.MaxLength = 6;
    edit.CharCase = TCharCase::Upper;
    edit.SetText("NONAME");
    // Focus comes after the text is set, because taking the focus is what selects it. Set the
    // other way round, there would be no name to select at that moment.
    rig.window.SetFocus(&edit);
    uint64_t t = 0;
    for (const std::string& step : c.Steps) {
      // A search limited to position 0 is a test for the prefix. The key is the character right
      // after it, which may be a control character.
      if (step.rfind("key:", 0) == 0) {
        TInputEvent e;
        e.Type = TInputEvent::Key;
        e.Char = step[4];
        e.Time = t;
        rig.app.Post(e);
      } else {
        // The number follows the six characters of the click prefix. Zero skips the measuring and
        // clicks at 54 + 2 + 1 = 57, before the first letter, where Backspace has nothing to
        // remove.
        const int n = std::stoi(step.substr(6));
        // Just right of the gap after n characters.
        const int x = 54 + 2 + (n ? TextWidth(font, edit.Text().substr(0, size_t(n))) : 0) + 1;
        rig.Click(x, 240, t);
      }
      t += 1000;  // no two clicks make a double click
      // Each step is handled before the next is built, since a click is measured against the text
      // as it then stands. For NONAME, a click at 3, Backspace and x give NOAME and then NOXAME.
      rig.app.PumpEvents();
    }
    EXPECT_EQ(edit.Text(), c.Text) << c.Name;
  }
}

// ---- The error box ----

// The virtual clock and script timeline of the headless backend, but showing message boxes as a window does.
class TWindowedBackend : public THeadlessBackend {
 public:
  // With this answer an exception in a handler opens a message box in addition to being logged,
  // which is what the tests below rely on.
  bool Headless() const override { return false; }
};

struct WindowedRig {
  TWindowedBackend backend;
  THeadlessAudio audio{backend};
  TApplication app{backend, audio};
  TWindow window;
  WindowedRig() {
    app.MainWindow = &window;
    app.Recording = true;
  }
  // Plays the script on the virtual clock and returns once its end has terminated the loop. The
  // callback holds a pointer to this rig, so the rig must outlive the run.
  void Run(const std::string& script) {
    TScript s = ParseScript(script, "test");
    backend.SetTimeline(s.Lines, s.EndTime);
    backend.OnScriptEnd = [this] { app.Terminate(); };
    app.Run();
  }
};

TEST(ErrorBox, RunsItsOwnLoopWhereTimersGoOnAndOnlyTheBoxTakesInputUntilOk) {
  const std::string problem = "data/english/7.dic: cannot be opened (No such file or directory)";
  TWindow probe;
  probe.Title = "Glimmo Deluxe";
  // The box is built here with the same title and message as the one the error will show, so its
  // button lies in the same place and the script can click it.
  const TRect ok = TMessageBox(probe, probe.Title, problem).ButtonRect();
  const std::string clickOk = "click " + std::to_string(ok.Left + 5) + " " + std::to_string(ok.Top + 5);
  struct TCase {
    const char* Name;
    std::string Closer;
  } cases[] = {{"Enter", "key enter"}, {"Escape", "key escape"}, {"a click on OK", clickOk}};
  for (const auto& c : cases) {
    WindowedRig rig;
    rig.window.Title = "Glimmo Deluxe";
    auto& back = rig.window.Add<TImage>(nullptr, "Image3", 0, 0, 1024, 768);
    auto& broken = rig.window.Add<TImage>(nullptr, "broken", 0, 0, 40, 40);
    auto& name = rig.window.Add<TEdit>(nullptr, "Edit1", 54, 228, 91, 25);
    rig.window.SetFocus(&name);
    // Added after the background, this control lies above it in the top left corner. The script's
    // first click hits it, throws and opens the box.
    broken.OnClick = [&] { throw std::runtime_error(problem); };
    std::vector<uint64_t> backClicks;
    back.OnClick = [&] { backClicks.push_back(rig.app.Now()); };
    TTimer& clock = rig.app.AddTimer("Timer1", 100);
    int ticksUnderBox = 0;
    clock.OnTimer = [&] {
      TMessageBox* box = rig.window.TopModal();
      // There is no box before the first click and after the closing step, so the pointer is
      // tested first. Title and text are compared so that only ticks under this very box count.
      if (box && box->Message() == problem && box->Title() == "Glimmo Deluxe") ++ticksUnderBox;
    };
    clock.SetEnabled(true);

    // The box opens at 0. The click at 300, the typing and the backspace fall under it, the
    // closing step comes at 600, and the last click at 800 finds the window free again.
    rig.Run("click 10 10\nwait 300\nclick 500 500\ntype abc\nkey backspace\nwait 300\n" + c.Closer +
            "\nwait 200\nclick 500 500\nwait 100\n");
    // The box stands for 600 ms over a 100 ms timer; asking for five ticks leaves room for one
    // falling just as the box closes.
    EXPECT_GE(ticksUnderBox, 5) << c.Name << ": the game's clock runs on under the box";
    EXPECT_EQ(backClicks, std::vector<uint64_t>{800}) << c.Name << ": only the click after the box reaches the window";
    EXPECT_EQ(name.Text(), "") << c.Name << ": keys went to the box, not the focused name box";
    EXPECT_EQ(rig.window.TopModal(), nullptr) << c.Name;
    std::vector<std::string> log = LogJson(rig.app.TakeLog());
    // Counts this one entry instead of comparing the whole log, so other entries do not matter,
    // but the error must not be logged twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "{\"error\":\"" + problem + "\"}"), 1) << c.Name;
  }
}

TEST(ErrorBox, AClosingRequestUnderTheBoxClosesItAndThenReachesTheWindow) {
  WindowedRig rig;
  auto& broken = rig.window.Add<TImage>(nullptr, "broken", 0, 0, 40, 40);
  broken.OnClick = [&] { throw std::runtime_error("data/hiscores.dat: cannot be written"); };
  std::vector<bool> closes;  // whether a box showed when the window was asked
  // Notes the state at the moment of the request, so the list shows both how often the window was
  // asked and that the box had already gone.
  rig.window.OnCloseRequest = [&] { closes.push_back(rig.window.TopModal() != nullptr); };
  TTimer& later = rig.app.AddTimer("T", 300);
  later.OnTimer = [&] {
    // Turns itself off so that a single closing request is posted. It fires at 300, while the box
    // opened at 0 is still up.
    later.SetEnabled(false);
    TInputEvent e;
    e.Type = TInputEvent::Close;
    rig.app.Post(e);
  };
  later.SetEnabled(true);
  rig.Run("click 10 10\nwait 1000\n");
  // One request and no box: the script never answers the box, so it is the closing request that
  // removed it before the window was asked.
  EXPECT_EQ(closes, std::vector<bool>{false});
  EXPECT_EQ(rig.window.TopModal(), nullptr);
}

}  // namespace
