#pragma once
// What the game needs of the system underneath: time, input, the screen, sound and a few system calls.
// The SDL2 backend serves the real game; the headless backend serves tests and the scenario runner.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"

class TApplication;

struct TInputEvent {
  enum Kind { MouseMove, MouseDown, MouseUp, Key, NavKey, Shortcut, Letter, Wheel, Close } Type = MouseMove;
  int X = 0, Y = 0;  // window coordinates
  TMouseButton Button = TMouseButton::Left;
  char Char = 0;              // Key: one character; Enter 13, Backspace 8, Escape 27, Ctrl+A/C/V 1, 3, 22
  TNavKey Nav = TNavKey::Up;  // NavKey
  int Steps = 0;              // Wheel: positive up, at the pointer's X, Y
  // Shortcut: the key's name ("F1".."F12", "LEFT", "RIGHT", "CTRL+Q", "CTRL+END"); Letter: one typed
  // character outside ASCII, in UTF-8.
  std::string Text;
  uint64_t Time = 0;  // tick of the event
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual uint64_t Ticks() = 0;  // milliseconds
  // Hands waiting input to the application (TApplication::Post). Called on every pump; may skip cheaply.
  virtual void Poll(TApplication& app) = 0;
  // Sleeps until the tick `until` or until input arrives, whichever is first. No spinning.
  virtual void Sleep(TApplication& app, uint64_t until) = 0;
  virtual void Present(const TWindow& window) = 0;
  virtual bool Headless() const = 0;

  // The window.
  virtual void CreateWindow(const std::string& /*title*/) {}
  virtual void SetTranslucent(bool /*on*/) {}
  virtual void SetWindowPos(int x, int y) = 0;
  virtual int WindowLeft() = 0;
  virtual int WindowTop() = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void BeginWindowDrag() {}
  virtual void SetHandCursor(bool /*on*/) {}
  virtual void SetTextInput(bool /*on*/) {}

  // Display mode: width, height, bits per pixel, refresh rate. Returns false when the system refuses.
  struct TDisplayMode {
    int Width = 1024, Height = 768, Bits = 32, Rate = 60;
  };
  virtual TDisplayMode CurrentDisplayMode() = 0;
  // Where each display lies on the desktop, the first being the main one; empty when not known.
  virtual std::vector<TRect> DisplayBounds() { return {}; }
  virtual bool SetDisplayMode(const TDisplayMode& m) = 0;

  // System calls.
  virtual void ErrorBox(const std::string& title, const std::string& message) = 0;
  // Hands a web address to the system's opener; false when there is none to hand it to.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual std::string LoginName() = 0;
  virtual bool IsOnline() = 0;
  // The system's clipboard, as plain text; empty when it holds none.
  virtual void SetClipboardText(const std::string& /*text*/) {}
  virtual std::string ClipboardText() { return {}; }
  // The date of the player's own calendar, "YYYY-MM-DD": the board of the day is the local date's.
  virtual std::string LocalDate() = 0;
  // The local date and time, ISO 8601 (2027-01-03T14:05:09), for the game log.
  virtual std::string LocalTime();
};

// Seconds since 1970 as ISO 8601 date and time, in local time or in UTC; empty when the system cannot say.
std::string IsoDateTime(int64_t secondsSinceEpoch, bool local);
