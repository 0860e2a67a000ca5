#pragma once
// A game on a board laid by hand, with helpers that say where things are on it and what the window shows.
#include <string>
#include <utility>
#include <vector>

#include "board_rows.h"
#include "game_fixture.h"
#include "game_steps.h"
#include "platform/picture.h"

inline int CellX(int c) { return 250 + 64 * c + 32; }
inline int CellY(int r) { return 256 + 64 * r + 32; }
inline std::string At(int c, int r) { return std::to_string(CellX(c)) + " " + std::to_string(CellY(r)); }

// One click per die, 100 ms apart (far from a double click).
inline std::string Clicks(const TCellPath& path) {
  std::string s;
  for (auto [c, r] : path) s += "click " + At(c, r) + "\nwait 100\n";
  return s;
}
// The path clicked, then a double click on its last die, which submits it.
inline std::string Submit(const TCellPath& path) {
  return Clicks(path) + "dblclick " + At(path.back().first, path.back().second) + "\n";
}

using steps::Banner;
using steps::Effect;
using steps::Message;

// Whether a rectangle of the window shows the given rectangle of a sheet, pixel for pixel.
inline bool Shows(const TPicture& surface, int x, int y, const TPicture& sheet, int sx, int sy, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (surface.Pixel(x + i, y + j) != sheet.Pixel(sx + i, sy + j)) return false;
  return true;
}
inline bool IsBlack(const TPicture& surface, const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (surface.Pixel(x, y) != 0) return false;
  return true;
}

class KnownBoardRig : public GameRig {
 public:
  using GameRig::GameRig;

  // Start-up, Play and the roll; then the known board is laid and drawn, and the log emptied.
  TForm1& Play() {
    TForm1& f = Start();
    Run("click 184 424\nwait 3000\n");
    EXPECT_TRUE(f.Timer1->Enabled()) << "the clock should run once the roll is over";
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) f.BoardShown.At(c, r) = f.BoardCpu.At(c, r) = kKnownRows[r][c];
    f.DrawBoard(TBoardLook::Letters);
    Log();
    return f;
  }

  // Waits until just after the next clock tick, so that the next second is free of ticks.
  void AfterTick() {
    TForm1& f = *form;
    Run("wait " + std::to_string(f.Timer1->Due() - backend.Ticks() + 1) + "\n");
  }

  // Which look a die shows on the window: 0 lit, 1 normal, 2 picked; -1 none of them. The pixels of live
  // particles over it are left out.
  int Look(int c, int r) {
    TForm1& f = *form;
    int k = f.BoardShown.At(c, r) - 'A';
    int x0 = f.BoardLeft + 64 * c, y0 = f.BoardTop + 64 * r;
    std::vector<bool> speck(64 * 64);
    for (const TParticle& p : f.Particles)
      if (p.Active && p.X >= x0 && p.X < x0 + 64 && p.Y >= y0 && p.Y < y0 + 64)
        speck[size_t((p.Y - y0) * 64 + p.X - x0)] = true;
    for (int row = 0; row < 3; ++row) {
      bool same = true;
      for (int j = 0; j < 64 && same; ++j)
        for (int i = 0; i < 64 && same; ++i)
          same =
              speck[size_t(j * 64 + i)] || f.Surface.Pixel(x0 + i, y0 + j) == f.Image1.Pixel(64 * k + i, 64 * row + j);
      if (same) return row;
    }
    return -1;
  }
  // The looks of the whole board, rows top to bottom, as digits ('?' for none).
  std::vector<std::string> Looks() {
    std::vector<std::string> out;
    for (int r = 0; r < 5; ++r) {
      std::string row;
      for (int c = 0; c < 5; ++c) {
        int l = Look(c, r);
        row += l < 0 ? '?' : char('0' + l);
      }
      out.push_back(row);
    }
    return out;
  }
  std::vector<std::string> Marks() {
    std::vector<std::string> out;
    for (int r = 0; r < 5; ++r) {
      std::string row;
      for (int c = 0; c < 5; ++c) row += form->BoardShownMarks.At(c, r);
      out.push_back(row);
    }
    return out;
  }

  // Whether the word line shows exactly this word (small letters from the left, black after it).
  bool WordLineShows(const std::string& word) {
    TForm1& f = *form;
    for (size_t i = 0; i < word.size(); ++i)
      if (!Shows(f.Surface, 296 + 32 * int(i), 600, f.little, 32 * (word[i] - 'A'), 0, 32, 32)) return false;
    return IsBlack(f.Surface, {296 + 32 * int(word.size()), 600, 520, 632});
  }

  // Whether a counter shows the four digits of value in the player's (white) digits.
  bool CounterShows(int left, int top, int value) {
    TForm1& f = *form;
    std::string s = std::to_string(value);
    while (s.size() < 4) s = "0" + s;
    for (int i = 0; i < 4; ++i)
      if (!Shows(f.Surface, left + 48 * i, top, f.Image4, 48 * (s[size_t(i)] - '0'), 0, 48, 48)) return false;
    return true;
  }
};
