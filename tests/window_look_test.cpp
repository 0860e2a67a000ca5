// What reaches the screen: the changed areas a window reports, the picture scaled into a window of any
// size, and pointer positions mapped back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/damage.h"
#include "platform/viewport.h"

namespace {

// Formats rectangles for failure messages as "[left,top widthxheight] ", so the board area reads
// "[250,256 320x320] ". An empty list gives an empty string.
std::string Describe(const std::vector<TRect>& rects) {
  std::string s;
  for (auto& r : rects)
    s += "[" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height()) + "] ";
  return s;
}

// ---- Damage ----

TEST(Damage, TheIdleGlitterIsTheBoardAndTheSmallBoardOnly) {
  TDamage d(1024, 768);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      d.Add(Bounds(250 + 64 * c, 256 + 64 * r, 64, 64));
      d.Add(Bounds(250 + 16 * c, 656 + 16 * r, 16, 16));
    }
  std::vector<TRect> rects = d.Take();
  // The order in which Take hands out rectangles is not part of what is tested. Sorting by top
  // edge gives a fixed order here, because the two tops, 256 and 656, differ.
  std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  EXPECT_EQ(rects, (std::vector<TRect>{Bounds(250, 256, 320, 320), Bounds(250, 656, 80, 80)})) << Describe(rects);
  EXPECT_TRUE(d.Empty());
  EXPECT_TRUE(d.Take().empty()) << "taking starts afresh";
}

TEST(Damage, SmallWritesStayExactAndFarApartOnesStaySeparate) {
  struct TCase {
    const char* Name;
    std::vector<TRect> Writes;
    std::vector<TRect> Expected;
  } cases[] = {
      {"one pixel", {Bounds(700, 300, 1, 1)}, {Bounds(700, 300, 1, 1)}},
      {"clipped to the area", {{-10, -10, 5, 3}}, {{0, 0, 5, 3}}},
      {"outside", {Bounds(2000, 10, 5, 5)}, {}},
      {"two corners", {Bounds(0, 0, 8, 8), Bounds(1000, 760, 24, 8)}, {Bounds(0, 0, 8, 8), Bounds(1000, 760, 24, 8)}},
      {"the whole area", {Bounds(0, 0, 1024, 768)}, {Bounds(0, 0, 1024, 768)}},
  };
  for (const auto& c : cases) {
    TDamage d(1024, 768);
    for (auto& w : c.Writes) d.Add(w);
    std::vector<TRect> got = d.Take();
    std::sort(got.begin(), got.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    EXPECT_EQ(got, c.Expected) << c.Name << ": " << Describe(got);
  }
}

// Each round keeps its own map of written pixels and compares it with what TDamage hands out.
// Covering more than was written is allowed; leaving a written pixel out, or covering any pixel
// twice, is not.
TEST(Damage, ScatteredWritesAreAllCoveredByFewRectanglesThatDoNotOverlap) {
  // Sparks over the board, a clock digit, text: whatever was written must be inside what is handed out.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    TDamage d(1024, 768);
    std::vector<std::vector<bool>> written(768, std::vector<bool>(1024, false));
    // The first ten rounds make 50 writes, the last ten 3000, so both a sparse and a crowded
    // picture are held to the same limit of 64 rectangles.
    const int writes = round < 10 ? 50 : 3000;
    for (int i = 0; i < writes; ++i) {
      // About two writes in three are single pixels; the rest are up to 80 by 80. A width of 1
      // always gets a height of 1.
      int w = rng() % 3 == 0 ? 1 + int(rng() % 80) : 1, h = w == 1 ? 1 : 1 + int(rng() % 80);
      TRect r = Bounds(int(rng() % 1024), int(rng() % 768), w, h);
      // Half the writes go through AddPixel, which reports only the top left corner. r is cut down
      // to that pixel as well, so that the map below marks no more than was reported.
      if (rng() % 2) d.AddPixel(r.Left, r.Top), r = Bounds(r.Left, r.Top, 1, 1);
      else d.Add(r);
      // Positions start inside the picture, but a rectangle starting at column 1023 can be 80
      // wide, so the right and bottom are clipped before the map is indexed.
      for (int y = r.Top; y < std::min(768, r.Bottom); ++y)
        for (int x = r.Left; x < std::min(1024, r.Right); ++x) written[size_t(y)][size_t(x)] = true;
    }
    std::vector<TRect> rects = d.Take();
    EXPECT_LE(rects.size(), 64u) << "round " << round;
    // Counts how many rectangles cover each pixel. The loops below index it without clipping, so
    // they rely on Take keeping its rectangles inside 1024 x 768.
    std::vector<std::vector<int>> cover(768, std::vector<int>(1024, 0));
    for (auto& r : rects)
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) ++cover[size_t(y)][size_t(x)];
    int missed = 0, twice = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        missed += written[size_t(y)][size_t(x)] && cover[size_t(y)][size_t(x)] == 0;
        twice += cover[size_t(y)][size_t(x)] > 1;
      }
    EXPECT_EQ(missed, 0) << "round " << round;
    EXPECT_EQ(twice, 0) << "round " << round;
  }
}

// ---- The window's changed areas ----

// Presents a window the way the real backend does, one changed rectangle at a time, and checks after each
// change that the result is what composing everything afresh would show.
class WindowDamage : public testing::Test {
 protected:
  // The background changes from pixel to pixel, so stale or misplaced areas show up in the
  // comparison. One full composition fills frame_, and the damage gathered so far is then dropped,
  // so that the first check sees only what the test itself changes.
  void SetUp() override {
    TPicture bg(1024, 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) bg.SetPixel(x, y, RGB(x % 256, y % 256, (x + y) % 200));
    window_.SetBackground(bg);
    window_.Compose(frame_);
    window_.TakeDamage();
  }
  // Brings frame_ up to date from the reported rectangles alone, then compares every pixel with a
  // window composed from nothing. An area that was changed but not reported keeps its old pixels
  // in frame_ and is counted as wrong.
  void ExpectPresentedLook(const std::string& step) {
    std::vector<TRect> rects = window_.TakeDamage();
    // One scratch picture for every rectangle, reshaped each time, as the display's backend keeps it.
    for (auto& r : rects) {
      // The copy goes to the area ComposeInto returns, not to r, since that is the area part_
      // holds. The source is the whole of part_, at whatever size this call gave it.
      const TRect held = window_.ComposeInto(part_, r);
      frame_.CopyRect(held, part_, Bounds(0, 0, part_.Width(), part_.Height()));
    }
    TPicture fresh;
    window_.Compose(fresh);
    int wrong = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) wrong += frame_.Pixel(x, y) != fresh.Pixel(x, y);
    EXPECT_EQ(wrong, 0) << "after " << step << ": " << wrong << " pixels not presented; rects " << Describe(rects);
  }
  TWindow window_;
  // frame_ stands for the screen and is carried from step to step, never recomposed whole after
  // SetUp; part_ is only scratch space.
  TPicture frame_, part_;
};

TEST_F(WindowDamage, EveryKindOfChangeReachesThePresentedPicture) {
  auto& label = window_.Add<TLabel>(nullptr, "label", 300, 100, 200, 20);
  label.Transparent = true;  // text blended over the surface: painting it twice would show
  label.Font.Colour = RGB(255, 255, 0);
  auto& bar = window_.Add<TImage>(nullptr, "time2", 382, 680, 180, 24);
  // The bar is given just a pointer to this picture, so the picture has to stay alive through
  // every composition in the test.
  TPicture barPicture(180, 24);
  barPicture.FillRect(Bounds(0, 0, 180, 24), RGB(0, 90, 255));
  bar.Picture = &barPicture;
  auto& panel = window_.Add<TPanel>(nullptr, "panel", 600, 300, 100, 100);
  panel.Colour = RGB(40, 40, 40);
  // Counted from the panel's corner, the child spans 690 to 740 across and 390 to 440 down, while
  // the panel ends at 700 and 400. Hiding or showing the panel must therefore be right for the
  // part outside it too.
  auto& child = window_.Add<TPanel>(&panel, "child", 90, 90, 50, 50);  // reaches out of its parent
  child.Colour = RGB(200, 0, 0);
  auto& edit = window_.Add<TEdit>(nullptr, "Edit1", 54, 228, 91, 25);
  edit.Font = {"Lucida Console", 24, RGB(255, 255, 255), false, false};
  edit.SetText("NONAME");
  auto& combo = window_.Add<TComboBox>(nullptr, "combo", 100, 500, 120, 22);
  for (const char* item : {"english", "french", "german"}) combo.Add(item);
  ExpectPresentedLook("adding controls");

  // The order matters, as each step starts from the look the one before it left: the tooltip has
  // to be up before it can move, and the list has to be down before an item is picked from it.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a die drawn on the surface", [&] { window_.Surface.FillRect(Bounds(250, 256, 64, 64), RGB(1, 2, 3)); }},
      {"a spark", [&] { window_.Surface.SetPixel(400, 400, RGB(255, 0, 255)); }},
      {"a caption", [&] { label.SetCaption("GLIMMO Deluxe"); }},
      {"a longer caption", [&] { label.SetCaption("Games Played : 12"); }},
      {"the bar shrinking",
       [&] {
         // At half its width the bar ends at column 472 instead of 562. The strip it gives up must
         // be reported as well, or the old end of the bar would stay on the screen.
         bar.Width = 90;
         bar.Changed();
       }},
      {"a parent hidden with its child", [&] { panel.Hide(); }},
      {"a parent shown again", [&] { panel.Show(); }},
      {"the focus", [&] { window_.SetFocus(&edit); }},
      {"typing",
       [&] {
         char k = 'B';
         edit.KeyPress(k);
       }},
      {"the focus leaving", [&] { window_.SetFocus(nullptr); }},
      {"a tooltip", [&] { window_.TooltipText = "PLAY", window_.TooltipX = 180, window_.TooltipY = 440; }},
      {"the tooltip moving", [&] { window_.TooltipText = "STOP", window_.TooltipX = 60, window_.TooltipY = 440; }},
      {"the tooltip gone", [&] { window_.TooltipText.clear(); }},
      {"a list dropped down", [&] { combo.Clicked(115, 5); }},
      {"an item picked", [&] { combo.PickAt(combo.DropDownRect().Top + 25); }},
      {"a whole new surface", [&] { window_.Surface = TPicture(1024, 768); }},
  };
  // Checking after every single change ties a missed area to the step that caused it; a later,
  // larger repaint could otherwise hide it.
  for (auto& [name, change] : steps) {
    change();
    ExpectPresentedLook(name);
  }

  TMessageBox box(window_, "Glimmo Deluxe", "data/english/7.dic: cannot be opened (No such file or directory)");
  window_.PushModal(&box);
  ExpectPresentedLook("a message box");
  // Painting the whole surface reports areas the box lies over. They must be composed with the box
  // still on top, not with the bare surface.
  window_.Surface.FillRect(Bounds(0, 0, 1024, 768), RGB(9, 9, 9));  // the game paints on under the box
  ExpectPresentedLook("painting under a message box");
  // The place the box covered must now show the surface as it was painted in the meantime, not as
  // it was when the box opened.
  window_.PopModal(&box);
  ExpectPresentedLook("the message box closed");
}

// ---- Scaling to the window ----

TEST(Viewport, WholeScalesOnLargeWindowsAndAFittedLetterboxInFullScreen) {
  // At 1920 x 1080 the height decides: 1080 / 768 is 1.40625, which makes the picture 1440 wide
  // and leaves 480 columns, 240 on each side. At 2100 x 1600 a scale of 2 leaves bars of 26 and
  // 32, and is kept although a slightly larger picture would fit.
  struct TCase {
    int W, H;
    TViewport Expected;  // Left, Top, Width, Height
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}},
      {2048, 1536, {0, 0, 2048, 1536}},
      {3072, 2304, {0, 0, 3072, 2304}},
      {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a wide display: fitted, bars left and right
      {1280, 1024, {0, 32, 1280, 960}},
      {800, 600, {0, 0, 800, 600}},
      {2100, 1600, {26, 32, 2048, 1536}},  // a whole scale with narrow bars stays whole
  };
  for (const auto& c : cases) {
    TViewport v = TViewport::Fit(c.W, c.H, 1024, 768);
    EXPECT_EQ((std::vector<int>{v.Left, v.Top, v.Width, v.Height}),
              (std::vector<int>{c.Expected.Left, c.Expected.Top, c.Expected.Width, c.Expected.Height}))
        << c.W << " x " << c.H;
  }
  // The whole scale is the smaller of the two quotients, rounded down, so 3840 x 2160 gives 3.75
  // and 2.8 and hence 2. One column short of double, 2047, already falls back to 1.
  struct TScaleCase {
    int W, H, Scale;
  } scales[] = {{2560, 1600, 2}, {2048, 1536, 2}, {2047, 1536, 1}, {1920, 1080, 1}, {3840, 2400, 3}, {3840, 2160, 2}};
  for (const auto& c : scales) EXPECT_EQ(WindowScale(c.W, c.H, 1024, 768), c.Scale) << c.W << " x " << c.H;
}

// Where the system asks for a scale (Windows at 150 %: 1.5), the window takes it when the work area holds
// it, else the largest that fits, never less than the picture's own size.
TEST(Viewport, TheMonitorsScaleWhenTheWorkAreaHoldsItElseTheLargestThatFits) {
  // For a 1920 x 1040 work area the height is the limit: 1040 / 768 is about 1.354, while the
  // width would allow 1.875. An exact fit counts as fitting: 1.25 needs all 1280 columns of the
  // 1280 x 984 area.
  struct TCase {
    double Asked;
    int W, H;
    double Scale;
  } cases[] = {
      {1.5, 1920, 1200, 1.5},           // 1536 x 1152 fits
      {1.5, 1920, 1040, 1040 / 768.0},  // a 1080-line screen less its task bar: as tall as it goes
      {2.0, 3840, 2110, 2.0},           // a whole scale stays whole, and crisp
      {2.0, 1920, 1040, 1040 / 768.0}, {1.25, 1280, 984, 1.25},
      {1.0, 1920, 1040, 1.0},          {1.5, 1366, 728, 1.0},  // not even 1:1 fits: the picture's own size
      {0.0, 1920, 1040, 1.0},                                  // nothing asked
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(MonitorScale(c.Asked, c.W, c.H, 1024, 768), c.Scale) << c.Asked << " on " << c.W << " x " << c.H;
}

TEST(Viewport, PointerPositionsMapBackToThePicture) {
  const TViewport twice = TViewport::Fit(2048, 1536, 1024, 768);
  const TViewport fitted = TViewport::Fit(1920, 1080, 1024, 768);
  struct TCase {
    const TViewport* View;
    int WX, WY, X, Y;
    bool Inside;
  } cases[] = {
      {&twice, 0, 0, 0, 0, true},
      {&twice, 369, 849, 184, 424, true},
      {&twice, 2047, 1535, 1023, 767, true},
      {&fitted, 240, 0, 0, 0, true},
      {&fitted, 1679, 1079, 1023, 767, true},
      {&fitted, 100, 500, 0, 355, false},  // on the left bar
      {&fitted, 1700, 10, 1023, 7, false},
  };
  for (const auto& c : cases) {
    // No case expects -5, so a coordinate left unset would be noticed, also where the position is
    // outside.
    int x = -5, y = -5;
    EXPECT_EQ(c.View->ToPicture(c.WX, c.WY, x, y), c.Inside) << c.WX << "," << c.WY;
    EXPECT_EQ(x, c.X) << c.WX << "," << c.WY;
    EXPECT_EQ(y, c.Y) << c.WX << "," << c.WY;
  }
}

// A picture whose every pixel differs from its neighbours.
TPicture Pattern() {
  // Red moves by 7 (modulo 256) at each column and green by 13 at each row, so output shifted by
  // one pixel either way cannot match.
  TPicture p(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) p.SetPixel(x, y, RGB(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
  return p;
}

TEST(ScaleOut, AtTwiceEveryPixelIsATwoByTwoBlockAndNothingElseIsTouched) {
  const TPicture pic = Pattern();
  const TViewport v = TViewport::Fit(2048, 1536, 1024, 768);
  // The expected colours have a zero top byte, so no correctly written pixel can be mistaken for
  // this marker.
  const uint32_t kUntouched = 0xDEADBEEF;
  std::vector<uint32_t> target(2048 * 1536, kUntouched);
  const TRect r{250, 256, 570, 576};
  // The return value is the window area written: each edge of r doubled. The row length is passed
  // in bytes, four to a pixel.
  EXPECT_EQ(ScaleOut(pic, r, target.data(), 2048 * 4, 2048, 1536, v, true), (TRect{500, 512, 1140, 1152}));
  int wrong = 0, strayed = 0;
  for (int y = 0; y < 1536; ++y)
    for (int x = 0; x < 2048; ++x) {
      const uint32_t got = target[size_t(y) * 2048 + x];
      // Halving the window position finds its source pixel: columns 500 to 1139 come from 250 to
      // 569, and 1140 already belongs to 570, outside r.
      if (r.Contains(x / 2, y / 2)) {
        const uint32_t p = pic.Pixel(x / 2, y / 2);  // red lowest; the target wants red in the third byte
        wrong += got != ((uint32_t(RedOf(p)) << 16) | (uint32_t(GreenOf(p)) << 8) | uint32_t(BlueOf(p)));
      } else {
        strayed += got != kUntouched;
      }
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(strayed, 0);
}

TEST(ScaleOut, AtItsOwnSizeARectangleIsCopiedPixelForPixelWithOrWithoutTheSwap) {
  const TPicture pic = Pattern();
  const TViewport v = TViewport::Fit(1024, 768, 1024, 768);
  ASSERT_EQ(v.Width, 1024);
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "swapped" : "as it is");
    std::vector<uint32_t> target(1024 * 768, 0xDEADBEEF);
    const TRect r{37, 5, 611, 700};
    EXPECT_EQ(ScaleOut(pic, r, target.data(), 1024 * 4, 1024, 768, v, swap), r);
    int wrong = 0, strayed = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        const uint32_t got = target[size_t(y) * 1024 + x], p = pic.Pixel(x, y);
        // With the swap, RGB(1, 2, 3) is expected as 0x010203; without it, as the picture holds
        // it, 0x030201. The top byte must be zero in both cases.
        const uint32_t want =
            swap ? (uint32_t(RedOf(p)) << 16) | (uint32_t(GreenOf(p)) << 8) | uint32_t(BlueOf(p)) : p & 0xFFFFFF;
        if (r.Contains(x, y)) wrong += got != want;
        else strayed += got != 0xDEADBEEF;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(strayed, 0);
  }
}

TEST(ScaleOut, PiecesMadeOfTheirOwnPixelsOnlyJoinWithoutGapsOrOverlapsAtEveryScale) {
  // Presenting a rectangle in pieces, each from a picture of that piece alone (as the window is composed
  // for the display), must give exactly what presenting the whole picture gives.
  const TPicture pic = Pattern();
  struct Case {
    const char* Name;
    int W, H;
  };
  for (const Case& c : {Case{"fitted to a wide screen", 1920, 1080}, Case{"twice", 2048, 1536},
                        Case{"its own size", 1024, 768}, Case{"shrunk to a small screen", 800, 600}}) {
    SCOPED_TRACE(c.Name);
    const TViewport v = TViewport::Fit(c.W, c.H, 1024, 768);
    const size_t size = size_t(c.W) * size_t(c.H);
    // Both targets start at zero, so the bars, which neither way of presenting should write,
    // compare equal too.
    std::vector<uint32_t> whole(size, 0), pieces(size, 0);
    ScaleOut(pic, Bounds(0, 0, 1024, 768), whole.data(), c.W * 4, c.W, c.H, v, false);
    std::mt19937 rng(3);
    std::vector<int> xs{0, 1024}, ys{0, 768};
    // Nine random cuts and the two outer edges make ten strips each way, up to 100 pieces. At a
    // scale of 1.40625 a cut at column 100 falls at 140.6, between window pixels, so the pieces on
    // both sides must round that shared edge alike.
    for (int i = 0; i < 9; ++i) xs.push_back(int(rng() % 1024)), ys.push_back(int(rng() % 768));
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<int> covered(size, 0);
    for (size_t j = 0; j + 1 < ys.size(); ++j)
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const TRect r{xs[i], ys[j], xs[i + 1], ys[j + 1]};
        // Two equal cuts enclose nothing, and there is no piece to present.
        if (r.Width() <= 0 || r.Height() <= 0) continue;
        TPicture part(r.Width(), r.Height());
        part.CopyRect(Bounds(0, 0, r.Width(), r.Height()), pic, r);
        // r.Left and r.Top tell ScaleOut where the piece's first pixel lies in the whole picture;
        // r itself stays in whole-picture coordinates.
        TRect out = ScaleOut(part, r.Left, r.Top, r, pieces.data(), c.W * 4, c.W, c.H, v, false);
        for (int y = out.Top; y < out.Bottom; ++y)
          for (int x = out.Left; x < out.Right; ++x) ++covered[size_t(y) * size_t(c.W) + size_t(x)];
      }
    EXPECT_TRUE(whole == pieces);
    // Equal pictures alone would not reveal an overlap, since two pieces can write the same colour
    // to one pixel. The areas returned are therefore counted as well.
    int twice = 0, missing = 0;
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) {
        const bool inside = x >= v.Left && x < v.Left + v.Width && y >= v.Top && y < v.Top + v.Height;
        twice += covered[size_t(y) * size_t(c.W) + size_t(x)] > 1;
        missing += inside && covered[size_t(y) * size_t(c.W) + size_t(x)] == 0;
      }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(missing, 0);
    // Only the wide screen has side bars here. The pixel looked at is the first of the middle row,
    // well inside the left one.
    if (v.Left > 0) {
      EXPECT_EQ(whole[size_t(c.H / 2) * size_t(c.W)], 0u) << "the bars stay black";
    }
  }
}

// ---- Message text ----

TEST(BreakLines, LongFileNamesAreBrokenSoEveryLineFitsAndNothingIsLost) {
  const TFont font{"MS Sans Serif", 14, 0, false, false};
  const std::string message =
      "/home/a-player-with-a-long-name/games/glimmo-deluxe/data/english/frequency-of-letters.dat: cannot be "
      "opened (No such file or directory)";
  std::vector<std::string> lines = BreakLines(font, message, 300);
  // An assertion that stops the test, because lines[0] is read further down.
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (auto& l : lines) {
    EXPECT_LE(TextWidth(font, l), 300) << l;
    joined += l;
  }
  // A space at a break may be dropped from the lines, so spaces are taken out of both texts before
  // comparing; every other character must survive in its order.
  std::string expected = message;
  expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  EXPECT_EQ(joined, expected);
  // The path has no spaces, so the first break has to fall within it. It should come after a
  // slash, although the names also contain hyphens.
  EXPECT_EQ(lines[0].back(), '/') << "a path breaks after a slash: " << lines[0];
}

}  // namespace
