#pragma once
// The event pump, timers, randomness, error reporting and the event log, over one backend.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/controls.h"
#include "platform/download.h"
#include "platform/event_log.h"
#include "platform/logged_audio.h"
#include "platform/timer.h"

class TApplication {
 public:
  TApplication(TBackend& backend, TAudio& audio);
  ~TApplication();

  TBackend& Backend;
  TLoggedAudio Audio;  // the audio given, each call kept in the event log
  TWindow* MainWindow = nullptr;

  // Timers register themselves here when the window creates them.
  TTimer& AddTimer(const std::string& name, int intervalMs);
  const std::vector<std::unique_ptr<TTimer>>& Timers() const { return timers_; }

  uint64_t Now() { return Backend.Ticks(); }

  // Handles all pending input and due timers, then returns.
  void PumpEvents();
  // Waits ms milliseconds while handling events; handles them at least once.
  void WaitMs(int ms);
  // Sleeps until the next event or due timer, then handles what came. The building block of every wait.
  void Idle();
  // Runs the event loop until Terminate. Between events it steps the loop's work when that is due.
  void Run();
  // Work that outlasts any handler (the opponent's search): the event loop itself steps it, one short step
  // at a time whenever WorkDue has come, so it never holds a handler's frame and never advances inside a
  // nested pump (a banner, a waited sound, a message box). A step may pump events itself.
  std::function<uint64_t()> WorkDue;  // the tick the next step is due at; ~0 when there is no work
  std::function<void()> WorkStep;
  void Terminate() { terminated_ = true; }
  void Reset() { terminated_ = quitRequested_ = false; }  // lets a test run the loop again
  bool Terminated() const { return terminated_; }

  // The system asked the program to end (the window manager's close; SIGTERM and SIGINT, which SDL turns
  // into the same request). From then on no input or timer is handled, waits return at once and waited
  // effects are skipped, so whatever handler runs unwinds to the event loop, which ends; the window is
  // then destroyed as usual, nothing saved. Loops that pump until something happens must check this
  // after each pump.
  void RequestQuit() { quitRequested_ = terminated_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void Post(const TInputEvent& e) { queue_.push_back(e); }
  bool InputPending() const { return !queue_.empty(); }

  // Runs a handler; an exception escaping it is shown in an error box and the program goes on.
  void Guard(const std::function<void()>& handler);
  // Logs the error and shows it in a message box inside the window that waits for OK (the headless
  // backend only keeps the log entry).
  void ShowError(const std::string& message);

  // One random generator for the whole program.
  void Seed(uint64_t seed) { rng_.seed(seed); }
  void SeedFromClock();  // uses FixedSeed instead when one is set (reproducible runs)
  std::optional<uint64_t> FixedSeed;
  int Random(int n);  // uniform in 0 .. n - 1; 0 when n < 1

  // The event log read by the scenario runner, in order.
  bool Recording = false;
  void Log(TLogEntry entry) {
    if (Recording) log_.push_back(std::move(entry));
  }
  std::vector<TLogEntry> TakeLog() { return std::exchange(log_, {}); }
  const std::vector<TLogEntry>& PeekLog() const { return log_; }  // what TakeLog would give, left in place

  bool PresentNow();  // composes and presents when the look changed; returns whether it did

  // One web page fetched while the program goes on: every pump advances it, every wait also wakes for it,
  // and `done` runs inside a pump once it has finished (a later start replaces an unfinished one).
  void StartDownload(const std::string& url, const TDownloadLimits& limits,
                     std::function<void(const TDownloadResult&)> done);
  TDownload* PendingDownload() const { return download_.get(); }

 private:
  void Dispatch(const TInputEvent& e);
  void RunMessageBox(const std::string& title, const std::string& message);
  void FireTimers();
  void UpdateHover();
  uint64_t NextDeadline();
  uint64_t WorkDeadline();
  void StepDownload();

  std::vector<std::unique_ptr<TTimer>> timers_;
  std::deque<TInputEvent> queue_;
  std::mt19937_64 rng_;
  std::vector<TLogEntry> log_;
  bool terminated_ = false;
  std::unique_ptr<TDownload> download_;
  std::function<void(const TDownloadResult&)> downloadDone_;
  bool quitRequested_ = false;

  // Mouse state.
  TControl* captured_ = nullptr;
  TMouseButton capturedButton_ = TMouseButton::Left;
  int mouseX_ = -1, mouseY_ = -1;
  bool doublePress_ = false;
  uint64_t lastPressTime_ = 0;
  int lastPressX_ = -1000, lastPressY_ = -1000;
  TControl* lastPressControl_ = nullptr;
  // Hover and tooltip.
  TControl* hover_ = nullptr;
  uint64_t hoverSince_ = 0;
  uint64_t lastPresent_ = 0;
  uint64_t presentedVersion_ = ~0ull;
  uint64_t changeSeen_ = ~0ull;  // when a look not yet presented was first seen
  int pumpDepth_ = 0;            // pumps running: more than one inside a handler that pumps
  bool hand_ = false;
  bool closeAfterBox_ = false;  // a close request came while a message box showed
};
