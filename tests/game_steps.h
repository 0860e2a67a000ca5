#pragma once
// Steps of a game on the rig (the buttons the player clicks, one clock tick at a time) and pixel checks
// of the drawing surface against the sprite sheets.
#include <string>
#include <vector>

#include "board_rows.h"
#include "game_fixture.h"

namespace steps {

// The centre of a place on the window, as a script writes a point.
inline std::string Centre(const TRect& r) {
  return std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
}

// Centres of the buttons and the name box.
inline const std::string kPlay = Centre(kPlayButton);
inline const std::string kStop = Centre(kStopButton);
inline const std::string kPause = Centre(kPauseButton);
inline const std::string kSpeaker = Centre(kEffectsSwitch);  // won / woff
inline const std::string kNote = Centre(kMusicSwitch);       // non / noff
inline const std::string kNameBox = Centre(::kNameBox);
inline const std::string kLevelDown = Centre(kLevelDownArrow);
inline const std::string kLevelUp = Centre(kLevelUpArrow);

// A second click at the same place sooner than this is a double click, and no click.
constexpr uint64_t kPastDoubleClick = 600;

inline std::string Click(const std::string& where) { return "click " + where + "\n"; }

// Clicks a button now; the click's handler runs to its end before this returns.
inline void Press(GameRig& rig, const std::string& where) { rig.Run(Click(where) + "wait 0\n"); }

// Presses Play and returns once the roll is over and the clock runs.
inline void Play(GameRig& rig) { Press(rig, kPlay); }

// Runs until the clock timer's next tick has been handled.
inline void Tick(GameRig& rig, TForm1& f) {
  uint64_t now = rig.backend.Ticks(), due = f.Timer1->Due();
  rig.Run("wait " + std::to_string(due > now ? due - now : 0) + "\n");
}

inline void Wait(GameRig& rig, uint64_t ms) { rig.Run("wait " + std::to_string(ms) + "\n"); }

// Queues a left press and release at x, y, stamped `at`, for the application's next pump: from inside a
// handler too, and with no pointer move before it.
inline void PostClick(GameRig& rig, int x, int y, uint64_t at) {
  TInputEvent e;
  e.Type = TInputEvent::MouseDown;
  e.X = x;
  e.Y = y;
  e.Time = at;
  rig.app.Post(e);
  e.Type = TInputEvent::MouseUp;
  rig.app.Post(e);
}
inline void PostClick(GameRig& rig, int x, int y) { PostClick(rig, x, y, rig.backend.Ticks()); }

// A mouse press on the quit area, handled at once: the program may end inside it, and a scripted run
// would reset the end of the loop it asks for.
inline void PressQuitArea(GameRig& rig) {
  PostClick(rig, 1000, 10);
  rig.app.PumpEvents();
}

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
inline std::string Banner(const std::string& text) { return "{\"banner\":" + Quoted(text) + "}"; }
inline std::string Message(const std::string& text, int row) {
  return "{\"message\":" + Quoted(text) + ",\"row\":" + std::to_string(row) + "}";
}
inline std::string Effect(const std::string& file, bool wait) {
  return "{\"effect\":" + Quoted(file) + ",\"wait\":" + (wait ? "1" : "0") + "}";
}
inline std::string Music(const std::string& op) { return "{\"music\":" + Quoted(op) + "}"; }
inline std::string MusicLoad(const std::string& file) { return "{\"music\":\"load\",\"file\":" + Quoted(file) + "}"; }

// The effects the log shows, in order.
inline std::vector<std::string> Effects(const std::vector<std::string>& log) {
  return GameRig::Only(log, "\"effect\"");
}
// The one error logged, or an empty text.
inline std::string ErrorIn(const std::vector<std::string>& log) {
  auto errors = GameRig::Only(log, "{\"error\":");
  return errors.size() == 1 ? errors[0] : std::string();
}

// A test timer that runs `what` on each of its ticks.
inline TTimer& Probe(GameRig& rig, int intervalMs, std::function<void()> what) {
  TTimer& t = rig.app.AddTimer("probe" + std::to_string(rig.app.Timers().size()), intervalMs);
  t.OnTimer = std::move(what);
  t.SetEnabled(true);
  return t;
}

// The rectangle (x, y, w, h) of `surface` equals the rectangle (sx, sy, w, h) of `sheet`, pixel for pixel.
inline testing::AssertionResult SameCell(const TPicture& surface, int x, int y, const TPicture& sheet, int sx, int sy,
                                         int w, int h) {
  if (sx < 0 || sy < 0 || sx + w > sheet.Width() || sy + h > sheet.Height())
    return testing::AssertionFailure() << "cell " << sx << "," << sy << " lies outside the sheet";
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx)
      if (surface.Pixel(x + dx, y + dy) != sheet.Pixel(sx + dx, sy + dy))
        return testing::AssertionFailure()
               << "pixel " << x + dx << "," << y + dy << " is " << std::hex << surface.Pixel(x + dx, y + dy)
               << ", the sheet's " << sx + dx << "," << sy + dy << " is " << sheet.Pixel(sx + dx, sy + dy);
  return testing::AssertionSuccess();
}

// A copy of a rectangle of a picture, to compare before and after.
inline std::vector<uint32_t> Grab(const TPicture& p, const TRect& r) {
  std::vector<uint32_t> out;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) out.push_back(p.Pixel(x, y));
  return out;
}

}  // namespace steps
