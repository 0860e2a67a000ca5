#pragma once
// Where the 1024 x 768 picture lies in a window of any size, and how its pixels get there: scaled by
// nearest neighbour, so a whole-number scale keeps the pixel art crisp (each pixel a block of one colour).
// Pure arithmetic: no SDL.
#include <cstdint>

#include "platform/picture.h"

struct TViewport {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // the picture's place in the window
  int PictureWidth = 0, PictureHeight = 0;

  // The largest whole-number scale of the picture that fits the window, or, when even 1:1 does not fit or
  // the scale leaves bars wider than an eighth of the window (full screen on a wide display), the picture
  // fitted to the window with its shape kept. Centred; the rest of the window is black.
  static TViewport Fit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

  // The window's pixels that show the picture's rectangle r (nothing for an empty r).
  TRect ToWindow(const TRect& r) const;
  // The picture's pixel under a window pixel; false outside the picture (x, y then hold the nearest
  // pixel of the picture).
  bool ToPicture(int windowX, int windowY, int& x, int& y) const;
};

// The whole-number scale at which a picture opens on a screen area: 3 or 2 where the area holds the picture
// that many times over, else 1.
int WindowScale(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The scale at which a picture opens where the system says how large things should be (Windows: 1.5 at
// 150 %): the scale asked when the screen area holds the picture at it, else the largest that fits, never
// below the picture's own size. Whole scales stay whole, so the picture stays crisp.
double MonitorScale(double asked, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// Copies the picture's rectangle r to a 32-bit target (rows `pitch` bytes apart, targetWidth x targetHeight
// pixels) as the viewport places it. With swapRedBlue the target's pixels are 0x00RRGGBB, else 0x00BBGGRR
// like the picture's. Returns the target rectangle written.
TRect ScaleOut(const TPicture& picture, const TRect& r, uint32_t* target, int pitch, int targetWidth, int targetHeight,
               const TViewport& viewport, bool swapRedBlue);
// The same from a part of the picture: `part` holds the picture's pixels from (partLeft, partTop) on, r at
// least (the window pixels of r show pixels of r only).
TRect ScaleOut(const TPicture& part, int partLeft, int partTop, const TRect& r, uint32_t* target, int pitch,
               int targetWidth, int targetHeight, const TViewport& viewport, bool swapRedBlue);
