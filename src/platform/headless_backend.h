#pragma once
// A backend without a screen: a virtual clock that moves only when the program waits, input taken from a
// script timeline, sounds timed by their files. Used by the tests and the scenario runner.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"

struct TScriptLine {
  enum Kind {
    Start,
    Move,
    Click,
    DblClick,
    RClick,
    Wheel,
    TypeText,
    Key,
    NavKey,
    Shortcut,
    Close,
    Dump,
    Shot,
    Paste
  } Type = Start;
  uint64_t Time = 0;  // virtual tick at which the line takes effect
  int X = 0, Y = 0;
  int Steps = 0;  // Wheel: positive up, negative down
  // Type: the characters; Shot: the file; Key: the character code as one char; NavKey, Shortcut: its name;
  // Paste: the clipboard's new text, pasted with Ctrl+V.
  std::string Text;
  int Line = 0;  // line number in the script, for messages
};

struct TScript {
  std::vector<TScriptLine> Lines;
  uint64_t EndTime = 0;  // a trailing wait still counts: the script lasts until then
};

// Parses a script; throws std::runtime_error naming `what`, the line and the problem.
TScript ParseScript(const std::string& text, const std::string& what);

// SIGTERM and SIGINT for a tool on the headless backend. SDL's own handlers would only queue a quit for a
// window nobody polls, so that the tool ran on and a `timeout` could not stop it: these keep the signal
// for the tool instead, and a second one ends the process at once.
void CatchEndSignals();
// 0, or the signal that asked the program to end.
int EndSignal();
const char* SignalName(int signal);

class THeadlessBackend : public TBackend {
 public:
  THeadlessBackend();

  // The timeline still to be delivered; lines take effect at the program's next pump once due.
  void SetTimeline(std::vector<TScriptLine> lines, uint64_t endTime);
  bool TimelineDone() const { return next_ >= lines_.size(); }
  // Takes out the lines left over (after the program ended).
  std::vector<TScriptLine> Remaining();

  std::function<void()> OnDump;
  std::function<void(const std::string& file, int line)> OnShot;
  std::function<void()> OnScriptEnd;  // the script has run out; the runner asks the program to end
  // Once a signal to end has come (CatchEndSignals), the next pump gets the window manager's close, as SDL
  // gives the real window: the game saves and ends as at its close.
  bool CloseOnEndSignal = false;

  bool Online = false;
  std::string Login;
  // The clipboard the game reads and writes, and the date it takes for today (a fixed one: runs repeat).
  std::string Clipboard;
  std::string Date = "2027-01-03";
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardText() override { return Clipboard; }
  std::string LocalDate() override { return Date; }
  std::vector<std::string> OpenedUrls;
  bool NoOpener = false;  // as a system without a program to open addresses
  // The window's place and the display's mode are only remembered, as asked; full screen changes nothing.
  void SetWindowPos(int x, int y) override {
    winX_ = x;
    winY_ = y;
  }
  int WindowLeft() override { return winX_; }
  int WindowTop() override { return winY_; }
  void SetFullScreen(bool) override {}
  TDisplayMode CurrentDisplayMode() override { return mode_; }
  // One display of the current mode at 0,0, unless a test lays out others.
  std::vector<TRect> Displays;
  std::vector<TRect> DisplayBounds() override {
    return Displays.empty() ? std::vector<TRect>{Bounds(0, 0, mode_.Width, mode_.Height)} : Displays;
  }
  bool SetDisplayMode(const TDisplayMode& m) override {
    mode_ = m;
    return true;
  }

  // Moves the virtual clock without handling events (a sound played to its end).
  void Advance(uint64_t ms) { now_ += ms; }
  void SetNow(uint64_t t) { now_ = t; }

  uint64_t Ticks() override { return now_; }
  void Poll(TApplication& app) override;
  void Sleep(TApplication& app, uint64_t until) override;
  void Present(const TWindow&) override {}
  bool Headless() const override { return true; }
  void ErrorBox(const std::string&, const std::string&) override {}
  bool OpenUrl(const std::string& url) override {
    OpenedUrls.push_back(url);
    return !NoOpener;
  }
  std::string LoginName() override { return Login; }
  // The time of day runs with the virtual clock from 09:00 on the date above, so that runs are alike.
  std::string LocalTime() override {
    return Date + IsoDateTime(kNineInTheMorning + int64_t(now_ / 1000), false).substr(10);
  }
  static constexpr int64_t kNineInTheMorning = 9 * 3600;
  bool IsOnline() override { return Online; }

 private:
  void Deliver(TApplication& app, const TScriptLine& line);
  uint64_t now_ = 0;
  std::vector<TScriptLine> lines_;
  size_t next_ = 0;
  uint64_t end_ = 0;
  bool delivering_ = false;
  bool closePosted_ = false;
  bool scripted_ = false;  // without a timeline the clock simply moves to where the program waits
  int winX_ = 0, winY_ = 0;
  TDisplayMode mode_;
};

// Sounds without a sound card: nothing is heard, but an effect that is waited for takes its length of
// virtual time (kMaxEffectWaitMs at most). Files are loaded through SDL_mixer on SDL's silent dummy
// driver, so that what the real game refuses is refused here too, with the same reason.
class THeadlessAudio : public TAudio {
 public:
  explicit THeadlessAudio(THeadlessBackend& backend) : backend_(backend) {}
  THeadlessAudio(const THeadlessAudio&) = delete;
  THeadlessAudio& operator=(const THeadlessAudio&) = delete;
  bool InitResult = true;
  bool Init(int) override { return InitResult; }
  void Free() override {}
  void SetVolume(int) override {}
  void MusicFree() override {}
  bool MusicLoad(const std::string& file) override;
  void MusicSetPosition(int) override {}
  void MusicPlay() override {}
  void MusicPause() override {}
  void MusicStop() override {}
  void PlayWav(const std::string& file, bool wait) override;

 private:
  bool OpenMixer();
  int EffectLength(const std::string& file);  // -1: refused

  THeadlessBackend& backend_;
  bool mixerUnavailable_ = false;        // said once; the files are then judged by their headers
  std::map<std::string, int> effectMs_;  // each file is judged, and a refusal told, once
};
