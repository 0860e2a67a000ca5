#include "platform/application.h"

#include "platform/files.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
constexpr uint64_t kDoubleClickMs = 500;  // the desktop's usual double-click time
constexpr int kDoubleClickSlop = 4;       // pixels the pointer may move between the two presses
constexpr uint64_t kHintDelayMs = 500;
constexpr uint64_t kHintShowMs = 5000;
constexpr uint64_t kFrameMs = 16;  // present at most about 60 times a second
// Inside a handler that pumps, a change is presented this long after it was first seen, so that drawings
// the handler makes with a pump between them (the idle glitter draws both boards) reach the screen
// together, in one frame; the outermost pump, after the handler, presents at once.
constexpr uint64_t kSettleMs = 3;
constexpr uint64_t kNever = ~0ull;
}  // namespace

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;  // enabling a running timer keeps its count
  enabled_ = on;
  if (!on) return;
  ++count_;
  switchedOn_ = app_.Now();
  due_ = switchedOn_ + uint64_t(Interval > 0 ? Interval : 1);
}

TApplication::TApplication(TBackend& backend, TAudio& audio)
    : Backend(backend), Audio(audio, [this](TLogEntry e) { Log(std::move(e)); }) {
  SeedFromClock();
  // A write past a file-size limit is then an error the game names, not the end of the program.
  IgnoreFileSizeSignal();
}

TApplication::~TApplication() = default;

TTimer& TApplication::AddTimer(const std::string& name, int intervalMs) {
  timers_.push_back(std::make_unique<TTimer>(name, intervalMs, *this));
  return *timers_.back();
}

void TApplication::SeedFromClock() {
  if (FixedSeed) {
    Seed(*FixedSeed);
    return;
  }
  Seed(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

int TApplication::Random(int n) {
  if (n < 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

void TApplication::ShowError(const std::string& message) {
  std::fprintf(stderr, "error: %s\n", message.c_str());
  Log(TLogError{message});
  const std::string title = MainWindow ? MainWindow->Title : std::string("Error");
  if (Backend.Headless() || !MainWindow || terminated_) {
    Backend.ErrorBox(title, message);
    return;
  }
  RunMessageBox(title, message);
}

void TApplication::RunMessageBox(const std::string& title, const std::string& message) {
  // Like the desktop's message boxes: a loop of its own, in which timers fire and the window paints on,
  // while all input goes to the box until it is closed.
  TMessageBox box(*MainWindow, title, message);
  TWindow* window = MainWindow;
  window->PushModal(&box);
  captured_ = nullptr;  // a press that came before the box clicks nothing after it
  while (!box.Closed() && !terminated_) Idle();
  window->PopModal(&box);
  if (closeAfterBox_ && !window->TopModal()) {
    // The system asked the window to close while the box showed: now it is asked.
    closeAfterBox_ = false;
    TInputEvent e;
    e.Type = TInputEvent::Close;
    e.Time = Now();
    Post(e);
  }
}

void TApplication::Guard(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& e) {
    ShowError(e.what());
  } catch (...) {
    ShowError("an unknown error ended the running action");
  }
}

void TApplication::StartDownload(const std::string& url, const TDownloadLimits& limits,
                                 std::function<void(const TDownloadResult&)> done) {
  download_ = std::make_unique<TDownload>(url, limits);
  downloadDone_ = std::move(done);
}

void TApplication::StepDownload() {
  if (!download_ || !download_->Step()) return;
  // Taken out first: the handler pumps, and may start another download.
  std::unique_ptr<TDownload> finished = std::move(download_);
  auto done = std::move(downloadDone_);
  if (done) Guard([&] { done(finished->Result()); });
}

void TApplication::PumpEvents() {
  struct TDepth {
    int& depth;
    explicit TDepth(int& d) : depth(++d) {}
    ~TDepth() { --depth; }
  } depth(pumpDepth_);
  Backend.Poll(*this);
  while (!queue_.empty() && !quitRequested_) {
    TInputEvent e = queue_.front();
    queue_.pop_front();
    Dispatch(e);
  }
  if (quitRequested_) {
    queue_.clear();  // the program is ending: nothing new starts
    return;
  }
  StepDownload();
  FireTimers();
  if (Audio.MsUntilRest() == 0) Audio.Rest();
  UpdateHover();
  PresentNow();
}

void TApplication::FireTimers() {
  for (size_t i = 0; i < timers_.size(); ++i) {
    TTimer& t = *timers_[i];
    if (!t.enabled_ || t.Running()) continue;
    uint64_t now = Now();
    if (now < t.due_) continue;
    // An overdue timer fires once; its next count starts now.
    t.due_ = now + uint64_t(t.Interval > 0 ? t.Interval : 1);
    // A handler of an older count may lie below on the stack: it is running again once this one returns.
    const uint64_t below = t.running_;
    t.running_ = t.count_;
    Guard(t.OnTimer);
    t.running_ = below;
  }
}

uint64_t TApplication::NextDeadline() {
  uint64_t d = kNever;
  for (auto& t : timers_)
    if (t->enabled_ && !t->Running() && t->due_ < d) d = t->due_;
  if (MainWindow && MainWindow->LookVersion() != presentedVersion_ && !Backend.Headless()) {
    if (changeSeen_ == kNever) changeSeen_ = Now();
    d = std::min(d, std::max(lastPresent_ + kFrameMs, changeSeen_ + kSettleMs));
  }
  if (const int rest = Audio.MsUntilRest(); rest >= 0) d = std::min(d, Now() + uint64_t(rest));
  if (hover_ && !hover_->Hint.empty()) {
    uint64_t show = hoverSince_ + kHintDelayMs, hide = hoverSince_ + kHintDelayMs + kHintShowMs;
    uint64_t now = Now();
    if (now < show) d = std::min(d, show);
    else if (now < hide) d = std::min(d, hide);
  }
  return d;
}

void TApplication::Idle() {
  if (queue_.empty()) Backend.Sleep(*this, NextDeadline());
  PumpEvents();
}

void TApplication::WaitMs(int ms) {
  uint64_t start = Now();
  for (;;) {
    PumpEvents();
    uint64_t now = Now();
    if (ms <= 0 || now - start >= uint64_t(ms) || quitRequested_) break;
    if (queue_.empty()) Backend.Sleep(*this, std::min(start + uint64_t(ms), NextDeadline()));
  }
}

uint64_t TApplication::WorkDeadline() { return WorkDue && WorkStep ? WorkDue() : kNever; }

void TApplication::Run() {
  while (!terminated_) {
    uint64_t work = WorkDeadline();
    if (work <= Now()) {
      Guard(WorkStep);
      continue;
    }
    if (queue_.empty()) Backend.Sleep(*this, std::min(work, NextDeadline()));
    PumpEvents();
  }
}

bool TApplication::PresentNow() {
  if (!MainWindow || Backend.Headless()) return false;
  uint64_t v = MainWindow->LookVersion();
  if (v == presentedVersion_) return false;
  uint64_t now = Now();
  if (changeSeen_ == kNever) changeSeen_ = now;
  if (now < lastPresent_ + kFrameMs || (pumpDepth_ > 1 && now < changeSeen_ + kSettleMs)) return false;
  presentedVersion_ = v;
  lastPresent_ = now;
  changeSeen_ = kNever;
  Backend.Present(*MainWindow);
  return true;
}

void TApplication::UpdateHover() {
  if (!MainWindow) return;
  // Under a message box nothing is hovered.
  TControl* c = MainWindow->TopModal() ? nullptr : MainWindow->ControlAt(mouseX_, mouseY_);
  uint64_t now = Now();
  if (c != hover_) {
    hover_ = c;
    hoverSince_ = now;
    if (!MainWindow->TooltipText.empty()) {
      MainWindow->TooltipText.clear();
      MainWindow->ControlsChanged();
    }
    bool hand = c && c->HandCursor;
    if (hand != hand_) {
      hand_ = hand;
      Backend.SetHandCursor(hand);
    }
  }
  if (!hover_ || hover_->Hint.empty() || captured_) return;
  bool show = now >= hoverSince_ + kHintDelayMs && now < hoverSince_ + kHintDelayMs + kHintShowMs;
  if (show && MainWindow->TooltipText.empty()) {
    MainWindow->TooltipText = hover_->Hint;
    MainWindow->TooltipX = mouseX_;
    // Under the pointer, but never further down than just under the control: the hint belongs to it and
    // must not cover what lies below it (the best-word heading under the Pause button).
    MainWindow->TooltipY = std::min(mouseY_ + 20, hover_->ScreenRect().Bottom + 2);
    MainWindow->ControlsChanged();
  } else if (!show && !MainWindow->TooltipText.empty()) {
    MainWindow->TooltipText.clear();
    MainWindow->ControlsChanged();
  }
}

void TApplication::Dispatch(const TInputEvent& e) {
  TWindow* w = MainWindow;
  if (!w) return;
  if (TMessageBox* box = w->TopModal()) {
    switch (e.Type) {
      case TInputEvent::MouseMove: break;
      case TInputEvent::MouseDown:
        if (e.Button == TMouseButton::Left) box->MouseDown(e.X, e.Y);
        break;
      case TInputEvent::MouseUp:
        if (e.Button == TMouseButton::Left) box->MouseUp(e.X, e.Y);
        break;
      case TInputEvent::Key: box->Key(e.Char); break;
      case TInputEvent::NavKey: break;  // the arrows belong to the window, which waits behind the box
      case TInputEvent::Shortcut: break;
      case TInputEvent::Letter: break;
      case TInputEvent::Wheel: break;
      case TInputEvent::Close:
        box->Close();
        closeAfterBox_ = true;
        break;
    }
    mouseX_ = e.X;
    mouseY_ = e.Y;
    return;
  }
  switch (e.Type) {
    case TInputEvent::MouseMove: {
      mouseX_ = e.X;
      mouseY_ = e.Y;
      TControl* target = captured_ ? captured_ : w->ControlAt(e.X, e.Y);
      if (target && target->Enabled() && target->OnMouseMove) {
        TRect r = target->ScreenRect();
        Guard([&] { target->OnMouseMove(e.X - r.Left, e.Y - r.Top); });
      }
      break;
    }
    case TInputEvent::MouseDown: {
      mouseX_ = e.X;
      mouseY_ = e.Y;
      if (w->OpenCombo) {
        TComboBox* combo = w->OpenCombo;
        if (combo->DropDownRect().Contains(e.X, e.Y)) {
          combo->PickAt(e.Y);
          break;
        }
        combo->CloseDropDown();
        if (combo->ScreenRect().Contains(e.X, e.Y)) break;  // a click on the box itself closes it
      }
      if (!w->TooltipText.empty()) {
        w->TooltipText.clear();
        w->ControlsChanged();
      }
      hoverSince_ = Now() + kHintShowMs;  // no hint right after a click
      TControl* target = w->ControlAt(e.X, e.Y);
      if (!target || !target->Enabled()) break;
      bool dbl = false;
      if (e.Button == TMouseButton::Left) {
        const bool second = !doublePress_ && e.Time - lastPressTime_ <= kDoubleClickMs &&
                            std::abs(e.X - lastPressX_) <= kDoubleClickSlop &&
                            std::abs(e.Y - lastPressY_) <= kDoubleClickSlop;
        const bool sameControl = target == lastPressControl_;
        dbl = second && sameControl;
        doublePress_ = second;
        lastPressTime_ = e.Time;
        lastPressX_ = e.X;
        lastPressY_ = e.Y;
        lastPressControl_ = target;
        // The second press of a double click over a control that was not under the first (the first
        // click closed a panel or a box that covered it) is no click: a double click on the panel's OK
        // must not also follow the link that lay beneath it.
        if (second && !sameControl) {
          captured_ = nullptr;
          break;
        }
      }
      captured_ = target;
      capturedButton_ = e.Button;
      if (target->Focusable()) w->SetFocus(target);
      TRect r = target->ScreenRect();
      // The second press of a double click gives the double click, then its press.
      if (dbl) Guard(target->OnDblClick);
      if (target->OnMouseDown) Guard([&] { target->OnMouseDown(e.Button, e.X - r.Left, e.Y - r.Top); });
      break;
    }
    case TInputEvent::MouseUp: {
      mouseX_ = e.X;
      mouseY_ = e.Y;
      TControl* target = captured_;
      bool pressed = target && capturedButton_ == e.Button;
      if (!pressed) break;
      captured_ = nullptr;
      TRect r = target->ScreenRect();
      if (target->OnMouseUp) Guard([&] { target->OnMouseUp(e.Button, e.X - r.Left, e.Y - r.Top); });
      // A release over the pressed control clicks it, except the release of a double click.
      if (e.Button == TMouseButton::Left && !doublePress_ && r.Contains(e.X, e.Y) && target->Enabled()) {
        Guard([&] { target->Clicked(e.X - r.Left, e.Y - r.Top); });
        Guard(target->OnClick);
      }
      break;
    }
    case TInputEvent::Key: {
      char key = e.Char;
      if (key == 13) {
        for (auto& c : w->AllControls()) {
          auto* b = dynamic_cast<TButton*>(c.get());
          if (b && b->Default && b->Showing() && b->Enabled()) {
            Guard(b->OnClick);
            return;
          }
        }
      }
      bool taken = false;
      if (w->OnKeyPreview) Guard([&] { taken = w->OnKeyPreview(key); });
      if (taken) break;
      TControl* f = w->Focused();
      if (f && f->Showing() && f->Enabled()) {
        Guard([&] { f->KeyPress(key); });
      } else if (w->OnKeyPress) {
        Guard([&] { w->OnKeyPress(key); });
      }
      break;
    }
    case TInputEvent::NavKey:
      if (w->OnNavKey) Guard([&] { w->OnNavKey(e.Nav); });
      break;
    case TInputEvent::Shortcut:
      if (w->OnShortcut) Guard([&] { w->OnShortcut(e.Text); });
      break;
    case TInputEvent::Letter: {
      TControl* f = w->Focused();
      if (!(f && f->Showing() && f->Enabled()) && w->OnLetter) Guard([&] { w->OnLetter(e.Text); });
      break;
    }
    case TInputEvent::Wheel: {
      TControl* c = w->ControlAt(e.X, e.Y);
      while (c && !c->OnMouseWheel) c = c->Parent;
      if (c && c->Enabled()) Guard([&] { c->OnMouseWheel(e.Steps); });
      break;
    }
    case TInputEvent::Close:
      if (w->OnCloseRequest) Guard(w->OnCloseRequest);
      else RequestQuit();
      break;
  }
}
