#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TApplication;

// A window timer, counting on its application's clock. Switching on a timer that already runs keeps its count; off and
// on again restarts it. An overdue timer fires once, and its handler is never entered again while it still runs
// for the same count: once the timer has been switched off and on again (a new game's clock), the handler of
// the old count, still on the stack below, no longer holds back the ticks of the new one.
class TTimer {
 public:
  TTimer(std::string name, int intervalMs, TApplication& app)
      : Name(std::move(name)), Interval(intervalMs), app_(app) {}

  const std::string Name;
  int Interval;
  std::function<void()> OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  void Restart() {
    SetEnabled(false);
    SetEnabled(true);
  }

  uint64_t Due() const { return due_; }
  uint64_t SwitchedOn() const { return switchedOn_; }                   // when its present count began
  bool Running() const { return running_ != 0 && running_ == count_; }  // its handler runs for this count

 private:
  friend class TApplication;
  TApplication& app_;
  bool enabled_ = false;
  uint64_t count_ = 0;    // switched on this many times from off
  uint64_t running_ = 0;  // the count whose handler is running, 0 for none
  uint64_t due_ = 0;
  uint64_t switchedOn_ = 0;
};
