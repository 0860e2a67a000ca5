// The particle pool: bursts of picture pixels, the tick that moves, fades and draws particles, the mouse
// trail, and the pool being emptied when a game ends.
#include <algorithm>
#include <tuple>

#include "known_board.h"

namespace {

struct TPixel {
  int x, y;
  uint32_t colour;
};

// The non-black pixels of a picture's w x h cell at (left, 0), in reading order.
std::vector<TPixel> Lit(const TPicture& picture, int left, int w, int h) {
  std::vector<TPixel> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (uint32_t c = picture.Pixel(left + x, y)) out.push_back({x, y, c});
  return out;
}

// Summing the flags gives a count because Active is 1 for a slot in use and 0 for a free one.
int ActiveCount(const TForm1& f) {
  int n = 0;
  for (const TParticle& p : f.Particles) n += p.Active;
  return n;
}

// Resets whole slots, not just their Active flags. The tests call it before they make particles of
// their own, so that slot numbers and counts do not depend on earlier play.
void Clear(TForm1& f) {
  for (TParticle& p : f.Particles) p = TParticle{};
}

// A press and release at the pointer's last position, twice: a double click that brings no pointer move
// (and so no trail particle) with it.
void DoubleClickInPlace(GameRig& rig) {
  // The clock is read once, before either click is posted, so the two clicks lie exactly 50 ms
  // apart.
  uint64_t t = rig.backend.Ticks();
  for (uint64_t at : {t, t + 50}) steps::PostClick(rig, rig.form->MouseX, rig.form->MouseY, at);
}

// ---- Bursts ----

TEST(ParticleBurst, ScoreDigitsOfAnAcceptedWord) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.startsprites->SetEnabled(false);  // the burst stays where it was made
  // Far above the 5 points of CAT, so the word is no new best.
  f.BestWordEverScore = 1000;
  rig.Run(Clicks(kCat));
  // The clicks that picked the dice moved the pointer and could leave trail particles. They have
  // to go before the word is submitted, because the expected list below assumes that the burst
  // starts with an empty pool.
  Clear(f);
  DoubleClickInPlace(rig);
  rig.Run("wait 1000\n");
  ASSERT_EQ(f.ListBox1->Items(), std::vector<std::string>{"CAT"});

  // CAT scores 5: the digits 0, 0 and 5 at double size along the board's top. Each digit's walk starts at
  // slot 0 again, which the first digit holds, so the later digits lose their first pixel.
  std::vector<TParticle> expected;
  // Each digit is also the index of its 16-pixel cell in the score font. Doubled, three cells are
  // 96 wide, and 112 + 96 + 112 = 320 centres them on the board.
  const int digits[3] = {0, 0, 5};
  for (int p = 0; p < 3; ++p) {
    auto pixels = Lit(f.scorefont, 16 * digits[p], 16, 16);
    ASSERT_FALSE(pixels.empty());
    for (size_t i = p == 0 ? 0 : 1; i < pixels.size(); ++i)
      expected.push_back({f.BoardLeft + 112 + 32 * p + 2 * pixels[i].x, f.BoardTop + 2 * pixels[i].y,
                          int32_t(pixels[i].colour), 0, 3, 1});
  }
  // Slot order is also the order of creation here, since the pool was empty. That is why the two
  // lists can be compared index by index.
  std::vector<TParticle> made;
  for (const TParticle& p : f.Particles)
    if (p.Active) made.push_back(p);
  // Has to stop the test on a mismatch, or the loop below could read past the end of the expected
  // list.
  ASSERT_EQ(made.size(), expected.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i].X, expected[i].X);
    EXPECT_EQ(made[i].Y, expected[i].Y);
    EXPECT_EQ(made[i].Colour, expected[i].Colour);
    EXPECT_EQ(made[i].Kind, 0);
    EXPECT_EQ(made[i].FallSpeed, 3);
  }
}

TEST(ParticleBurst, BonusIntoAnEmptyPoolFillsSlotsInReadingOrder) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  auto pixels = Lit(f.bonus, 0, 48, 16);
  // The loop below and the slot table of the next test both rest on this count: pixel 500 is the
  // last one of the bonus picture.
  ASSERT_EQ(pixels.size(), 501u);
  ASSERT_EQ(ActiveCount(f), 0);
  f.BurstBonus();
  for (size_t i = 0; i < 501; ++i) {
    SCOPED_TRACE(i);
    const TParticle& p = f.Particles[i];
    ASSERT_EQ(p.Active, 1);
    // The 48-pixel picture is doubled to 96 and centred: a pixel at x = 3 lands 112 + 6 = 118 to
    // the right of the board's left edge.
    EXPECT_EQ(p.X, f.BoardLeft + 112 + 2 * pixels[i].x);
    EXPECT_EQ(p.Y, f.BoardTop + 2 * pixels[i].y);
    EXPECT_EQ(uint32_t(p.Colour), pixels[i].colour);
    EXPECT_EQ(p.Kind, 0);
    EXPECT_EQ(p.FallSpeed, 2);
  }
  // Together with the loop this shows that no slot from 501 on was used.
  EXPECT_EQ(ActiveCount(f), 501);
}

TEST(ParticleBurst, BusySlotsAreSteppedOver) {
  struct Case {
    const char* what;
    std::vector<int> busy;                    // slots in use before the burst
    std::vector<std::pair<int, int>> placed;  // (slot, pixel index) for the bonus pixels placed
    size_t count;                             // bonus particles made
  };
  // The pool has 2000 slots, so this list leaves only 0 and 1999 free.
  std::vector<int> allButEnds;
  for (int s = 1; s < 1999; ++s) allButEnds.push_back(s);
  std::vector<int> all;
  for (int s = 0; s < 2000; ++s) all.push_back(s);
  // With slots 3 and 4 busy, pixels 0 to 2 take slots 0 to 2, pixel 3 steps on to slot 5, and each
  // later pixel sits two slots further on, so pixel 500 ends in slot 502. Only a busy slot 0 costs
  // a pixel: the first one is dropped instead of moving on.
  const Case cases[] = {
      {"slot 0 taken: the first pixel makes nothing", {0}, {{1, 1}, {2, 2}, {500, 500}}, 500},
      {"two taken in the middle", {3, 4}, {{2, 2}, {5, 3}, {502, 500}}, 501},
      {"only the first and the last slot free", allButEnds, {{0, 0}, {1999, 1}}, 2},
      {"a full pool", all, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    auto pixels = Lit(f.bonus, 0, 48, 16);
    // The X of -1 tells these from burst particles, whose X is at least BoardLeft + 112.
    const TParticle marker{-1, -1, 123, 1, 1, 1};
    for (int s : c.busy) f.Particles[size_t(s)] = marker;
    f.BurstBonus();
    size_t made = 0;
    for (const TParticle& p : f.Particles) made += p.Active && p.X != -1;
    EXPECT_EQ(made, c.count);
    for (int s : c.busy) EXPECT_EQ(f.Particles[size_t(s)].X, -1) << "slot " << s << " was overwritten";
    for (auto [slot, pixel] : c.placed) {
      const TParticle& p = f.Particles[size_t(slot)];
      EXPECT_EQ(p.X, f.BoardLeft + 112 + 2 * pixels[size_t(pixel)].x) << "slot " << slot;
      EXPECT_EQ(p.Y, f.BoardTop + 2 * pixels[size_t(pixel)].y) << "slot " << slot;
    }
  }
}

TEST(ParticleBurst, BlackPixelsNeverBecomeParticles) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  // Five of the eight pixels stay unset and must make nothing. The set ones include the faintest
  // red and blue, so a colour has to be exactly 0 to count as black.
  TPicture picture(4, 2);
  picture.SetPixel(1, 0, RGB(1, 0, 0));
  picture.SetPixel(3, 0, RGB(0, 0, 1));
  picture.SetPixel(0, 1, RGB(255, 255, 255));
  f.BurstPicture(picture, 0, 4, 2, f.BoardLeft + 10, 2);
  ASSERT_EQ(ActiveCount(f), 3);
  auto at = [&](int slot) {
    return std::tuple(f.Particles[size_t(slot)].X, f.Particles[size_t(slot)].Y,
                      uint32_t(f.Particles[size_t(slot)].Colour));
  };
  // Offsets are doubled from the given start: x = 1 gives 10 + 2 = 12 and x = 3 gives 10 + 6 = 16.
  // Row 1 lands two lines down.
  EXPECT_EQ(at(0), std::tuple(f.BoardLeft + 12, f.BoardTop, RGB(1, 0, 0)));
  EXPECT_EQ(at(1), std::tuple(f.BoardLeft + 16, f.BoardTop, RGB(0, 0, 1)));
  EXPECT_EQ(at(2), std::tuple(f.BoardLeft + 10, f.BoardTop + 2, RGB(255, 255, 255)));
}

// ---- The tick ----

TEST(ParticleTick, AParticleOnTheLastRowIsDrawnAndOneFurtherEndsIt) {
  // Kind 0 is what bursts make, kind 1 what the mouse trail makes. Both must end at the same row.
  for (int kind : {0, 1}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    KnownBoardRig rig;
    TForm1& f = rig.Start();
    // A reference to the slot, so the checks after each tick read what MoveSprites left there.
    TParticle& p = f.Particles[7];
    const uint32_t colour = RGB(200, 100, 50);
    // Falling 1 a tick from 319, it reaches 320, which still counts as on the board, and would be
    // at 321 on the second tick.
    p = {f.BoardLeft + 160, f.BoardTop + 319, int32_t(colour), kind, 1, 1};
    f.MoveSprites();
    ASSERT_EQ(p.Active, 1);
    EXPECT_EQ(p.Y, f.BoardTop + 320);
    // Compared with the particle's present colour, not the one it was given, because a tick may
    // fade it before drawing.
    EXPECT_EQ(f.Surface.Pixel(p.X, p.Y), uint32_t(p.Colour));
    // Kept from before the second tick, which may change the slot's X while it erases the pixel
    // drawn here.
    int x = p.X;
    f.MoveSprites();
    EXPECT_EQ(p.Active, 0);
    EXPECT_EQ(f.Surface.Pixel(x, f.BoardTop + 320), 0u) << "erased to the black frame below the board";
    EXPECT_EQ(ActiveCount(f), 0);
  }
}

TEST(ParticleTick, SidewaysDriftStaysOverTheBoard) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  const int left = f.BoardLeft, right = f.BoardLeft + 320;
  int slot = 0;
  // The outermost columns and their inner neighbours; both edges count as over the board. A fall
  // speed of 0 keeps the particles from dropping off the bottom during the 60 ticks.
  for (int x : {left, left + 1, right - 1, right}) {
    f.Particles[size_t(slot++)] = {x, f.BoardTop + 10, int32_t(RGB(255, 0, 255)), 1, 0, 1};   // sparks
    f.Particles[size_t(slot++)] = {x, f.BoardTop + 130, int32_t(RGB(255, 255, 0)), 0, 0, 1};  // crumbling pixels
  }
  // Without these flags the range checks would also pass if particles were held a pixel or more
  // inside the edges.
  bool leftSeen = false, rightSeen = false;
  for (int tick = 0; tick < 60; ++tick) {
    f.MoveSprites();
    for (int s = 0; s < slot; ++s) {
      const TParticle& p = f.Particles[size_t(s)];
      if (!p.Active) continue;
      ASSERT_GE(p.X, left) << "slot " << s << ", tick " << tick;
      ASSERT_LE(p.X, right) << "slot " << s << ", tick " << tick;
      leftSeen |= p.X == left;
      rightSeen |= p.X == right;
    }
  }
  EXPECT_TRUE(leftSeen);
  EXPECT_TRUE(rightSeen);
}

TEST(ParticleTick, AYellowPixelFadesToBlackIn255Ticks) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  TParticle& p = f.Particles[0];
  // Above the line where crumbling starts and not falling, it never takes the random darkening.
  p = {f.BoardLeft + 50, f.BoardTop + 10, int32_t(RGB(255, 255, 0)), 0, 0, 1};
  f.MoveSprites();
  EXPECT_EQ(uint32_t(p.Colour), RGB(254, 254, 0));
  // 253 further ticks make 254 in all, and 255 - 254 leaves 1 in red and green.
  for (int tick = 1; tick < 254; ++tick) f.MoveSprites();
  EXPECT_EQ(uint32_t(p.Colour), RGB(1, 1, 0));
  f.MoveSprites();
  EXPECT_EQ(p.Colour, 0);
  // Fading to black does not free the slot; the particle stays active and unmoved.
  EXPECT_EQ(p.Active, 1);
  EXPECT_EQ(p.X, f.BoardLeft + 50);
  EXPECT_EQ(p.Y, f.BoardTop + 10);
  // One tick past black: the channels must stop at 0 and not wrap round to 255.
  f.MoveSprites();
  EXPECT_EQ(p.Colour, 0);
}

TEST(ParticleTick, ErasingRestoresTheBoardUnderAParticle) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  // With this timer off, the particle moves only when the test calls MoveSprites.
  f.startsprites->SetEnabled(false);
  Clear(f);
  const int x = f.BoardLeft + 100, y = f.BoardTop + 40;
  const uint32_t under = f.backboard.Pixel(100, 40);
  // The surface is in window coordinates and backboard in the board's own, so (100, 40) there is
  // (x, y) here.
  ASSERT_EQ(f.Surface.Pixel(x, y), under);
  f.Particles[0] = {x, y, int32_t(RGB(255, 0, 255)), 1, 3, 1};
  f.MoveSprites();
  EXPECT_EQ(f.Surface.Pixel(x, y), under);
  // X is read back from the slot because a spark can drift sideways, while the fall of 3 is exact.
  EXPECT_EQ(f.Surface.Pixel(f.Particles[0].X, y + 3), RGB(255, 0, 255));
}

// ---- The mouse trail ----

TEST(MouseTrail, OnlyStrictlyInsideTheBoardWhileAGameRuns) {
  struct Case {
    int x, y;
    bool spark;
  };
  // Taken together the points describe a board from (250, 256) to (570, 576), 320 each way, with
  // all four edge lines excluded: x = 251 and 569 make a spark, x = 250 and 570 do not.
  const Case cases[] = {
      {250, 300, false}, {251, 300, true}, {569, 300, true},  {570, 300, false}, {300, 256, false},
      {300, 257, true},  {300, 575, true}, {300, 576, false}, {100, 100, false}, {410, 416, true},
  };
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.startsprites->SetEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Each case must count only the spark of its own move.
    Clear(f);
    rig.Run("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 10\n");
    ASSERT_EQ(ActiveCount(f), c.spark ? 1 : 0);
    if (!c.spark) continue;
    for (const TParticle& p : f.Particles) {
      if (!p.Active) continue;
      EXPECT_EQ(p.X, c.x);
      EXPECT_EQ(p.Y, c.y);
      EXPECT_EQ(p.Kind, 1);
      EXPECT_TRUE(p.FallSpeed == 1 || p.FallSpeed == 2) << p.FallSpeed;
      EXPECT_TRUE(uint32_t(p.Colour) == RGB(128, 128, 128) || uint32_t(p.Colour) == RGB(255, 0, 255)) << p.Colour;
    }
  }

  // Both colours turn up, grey more often.
  Clear(f);
  std::string moves;
  // X runs from 260 to 459 and y from 300 to 349, so every move is strictly inside the board. The
  // particle timer is still off, so the sparks keep their colours until they are counted.
  for (int i = 0; i < 200; ++i) moves += "move " + std::to_string(260 + i) + " " + std::to_string(300 + i % 50) + "\n";
  rig.Run(moves + "wait 10\n");
  int grey = 0, magenta = 0;
  for (const TParticle& p : f.Particles) {
    if (!p.Active) continue;
    grey += uint32_t(p.Colour) == RGB(128, 128, 128);
    magenta += uint32_t(p.Colour) == RGB(255, 0, 255);
  }
  // Equality here means that no third colour was made.
  EXPECT_EQ(grey + magenta, ActiveCount(f));
  EXPECT_GT(magenta, 0);
  EXPECT_GT(grey, magenta);
}

TEST(MouseTrail, NoneBetweenGamesOrWhilePaused) {
  KnownBoardRig rig;
  TForm1& f = rig.Start();
  // Both points lie well inside the board, so it is the lack of a running game that keeps the pool
  // empty.
  rig.Run("move 300 300\nwait 10\nmove 400 400\nwait 10\n");
  EXPECT_EQ(ActiveCount(f), 0);
  // The first click starts a game and the wait covers the roll; the second click pauses it.
  rig.Run("click 184 424\nwait 3000\nclick 128 424\nwait 600\n");
  ASSERT_TRUE(f.Paused);
  rig.Run("wait 3000\n");  // the particles of the game so far fall off
  ASSERT_EQ(ActiveCount(f), 0);
  rig.Run("move 300 300\nwait 10\nmove 400 400\nwait 10\n");
  EXPECT_EQ(ActiveCount(f), 0);
}

// ---- The end of a game ----

TEST(ParticlesAtGameEnd, NoParticleLivesOnAfterStopOrTimeOut) {
  for (bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stop" : "time-out");
    KnownBoardRig rig;
    TForm1& f = rig.Play();
    std::string moves;
    // Fifty moves across the board at 5 ms intervals, x from 260 to 505, so that sparks are still
    // in flight when the game ends.
    for (int i = 0; i < 50; ++i) moves += "move " + std::to_string(260 + 5 * i) + " 400\nwait 5\n";
    rig.Run(Clicks({{1, 1}, {2, 0}}) + moves);
    // Without live particles at this point, an empty pool afterwards would prove nothing.
    ASSERT_GT(ActiveCount(f), 0);
    if (stop) {
      rig.Run("click 70 424\nwait 100\n");
    } else {
      // The next tick of the clock ends the game, and 1100 ms is long enough for it to come.
      f.Game.SecondsLeft = 1;
      rig.Run("wait 1100\n");
    }
    ASSERT_FALSE(f.GameRunning);
    EXPECT_EQ(ActiveCount(f), 0);
    // The same moves and a click on a die, now that the game is over, must not refill the pool.
    rig.Run(moves + Clicks({{3, 3}}) + "wait 2000\n");
    EXPECT_EQ(ActiveCount(f), 0);
  }
}

TEST(ParticlesAtGameEnd, APickThatMeetsTheTimeOutLeavesNoParticles) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  rig.AfterTick();
  f.Game.SecondsLeft = 1;
  // The click comes at the moment the clock runs out, so the time-out runs while the pick draws.
  rig.Run("wait " + std::to_string(f.Timer1->Due() - rig.backend.Ticks()) + "\nclick " + At(2, 2) + "\nwait 2000\n");
  // Confirms that the clock did run out, so the empty pool is that of a game ended by time-out.
  ASSERT_EQ(f.Game.SecondsLeft, 0);
  ASSERT_FALSE(f.GameRunning);
  EXPECT_EQ(ActiveCount(f), 0);
}

TEST(ParticlesAtGameEnd, AnAcceptanceThatMeetsTheTimeOutCountsTheWordAndLeavesTheGameOver) {
  KnownBoardRig rig;
  TForm1& f = rig.Play();
  f.BestWordEverScore = 1000;
  rig.AfterTick();
  f.Game.SecondsLeft = 1;
  // Read before the script runs, since the waits and clicks below are timed backwards from this
  // tick.
  uint64_t timeOut = f.Timer1->Due();
  // TREATS is submitted 400 ms before the clock runs out: its banner has scrolled by then, and the
  // word's message line is being typed.
  std::string script = "wait " + std::to_string(timeOut - rig.backend.Ticks() - 400 - 110) + "\n";
  // Six picks at 10 ms each and the 50 ms between the presses of the double click make up the 110
  // ms taken off the wait above.
  for (auto [col, row] : kTreats) script += "click " + At(col, row) + "\nwait 10\n";
  rig.Run(script + "dblclick " + At(4, 4) + "\nwait 3000\n");
  auto shown = GameRig::Only(rig.Log(), "\"");
  auto line = std::find(shown.begin(), shown.end(), Message("TREATS [61]", 0));
  auto outBanner = std::find(shown.begin(), shown.end(), Banner("     TIME OUT"));
  // Also fails when the word's line is missing: the search then gives end(), which is not before
  // any banner found.
  ASSERT_TRUE(line < outBanner && outBanner != shown.end())
      << "the time-out should come while the word's line is typed";
  EXPECT_EQ(f.Game.SecondsLeft, 0) << "no bonus seconds after the end of the game";
  EXPECT_FALSE(f.Timer1->Enabled());
  EXPECT_EQ(ActiveCount(f), 0);
  // Announced before the clock ran out, the word counts: the end of the game filed it before the records.
  EXPECT_EQ(f.Game.PlayerScore, 61);
  EXPECT_EQ(f.ListBox1->Items(), std::vector<std::string>{"TREATS"});
  EXPECT_FALSE(GameRig::Has(shown, Effect("wavs/accept.wav", false))) << "no acceptance sound after the time-out";
}

}  // namespace
