// Pixel particles over the big board: picture bursts that crumble, sparks that wobble.
#include "app/form.h"

void TForm1::BurstPicture(const TPicture& picture, int left, int width, int height, int x0, int fallSpeed) {
  const int slots = int(Particles.size());
  int cursor = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t colour = picture.Pixel(left + x, y);
      if (colour == 0) continue;
      TParticle& p = Particles[size_t(cursor)];
      if (!p.Active) {
        p = {x0 + 2 * x, BoardTop + 2 * y, int32_t(colour), 0, fallSpeed, 1};
      }
      // Rest on the next free slot; a full pool is passed round once and then given up on.
      int steps = 0;
      do {
        cursor = (cursor + 1) % slots;
        ++steps;
      } while (Particles[size_t(cursor)].Active && steps < slots);
    }
}

void TForm1::BurstBonus() { BurstPicture(bonus, 0, 48, 16, BoardLeft + 112, 2); }

void TForm1::MoveSprites() {
  // Erase every particle before drawing any, so none restores the board over another.
  for (TParticle& p : Particles) {
    if (!p.Active) continue;
    Surface.SetPixel(p.X, p.Y, backboard.Pixel(p.X - BoardLeft, p.Y - BoardTop));
    p.Y += p.FallSpeed;
    if (p.Kind == 0) {
      int red = RedOf(uint32_t(p.Colour)), green = GreenOf(uint32_t(p.Colour)), blue = BlueOf(uint32_t(p.Colour));
      if (p.Y > BoardTop + 128 && Random(2) == 1) {
        p.X += Random(21) - 10;
        p.FallSpeed += 1;
        blue = std::max(0, blue - Random(8));
        green = std::max(0, green - Random(8));
        red = std::max(0, red - Random(8));
      }
      if (blue > 0) --blue;
      if (green > 0) --green;
      if (red > 0) --red;
      p.Colour = int32_t(RGB(red, green, blue));
    } else {
      p.X += Random(5) - 2;
      if (Random(10) == 1) p.FallSpeed += 1;
    }
    if (p.Y > BoardTop + 320) p.Active = 0;
    if (p.X > BoardLeft + 320) p.X = BoardLeft + 320;
    if (p.X < BoardLeft) p.X = BoardLeft;
  }
  for (const TParticle& p : Particles)
    if (p.Active) Surface.SetPixel(p.X, p.Y, uint32_t(p.Colour));
}
