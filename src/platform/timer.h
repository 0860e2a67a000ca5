#pragma once
#include <cstdint>
#include <functional>
#include <string>

class TApplication;

// A window timer, counting on its application's clock. Switching on a timer that already runs keeps its count; off and
// on again restarts it. An overdue timer fires once, and its handler is never entered again while it still runs.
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
  bool Running() const { return running_; }

 private:
  friend class TApplication;
  TApplication& app_;
  bool enabled_ = false;
  bool running_ = false;
  uint64_t due_ = 0;
};
