#pragma once
#include <cstdint>
#include <functional>
#include <string>

// A window timer. Switching on a timer that already runs keeps its count; off and on again restarts it.
// An overdue timer fires once, and its handler is never entered again while it still runs.
class TTimer {
 public:
  TTimer(std::string name, int intervalMs) : Name(std::move(name)), Interval(intervalMs) {}

  const std::string Name;
  int Interval;
  std::function<void()> OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  void Restart() { SetEnabled(false); SetEnabled(true); }

  uint64_t Due() const { return due_; }
  bool Running() const { return running_; }

 private:
  friend class TApplication;
  bool enabled_ = false;
  bool running_ = false;
  uint64_t due_ = 0;
};
