#pragma once
// Where a picture was written since the screen last showed it. The area is kept as a coarse grid of
// tiles, each holding the exact bounds written inside it: marking one pixel costs as little as marking a
// die, the memory stays fixed however much is drawn, and the rectangles handed to the screen stay close to
// what really changed.
#include <vector>

#include "platform/picture.h"

class TDamage {
 public:
  static constexpr int kTile = 16;
  TDamage(int width, int height);

  void Add(const TRect& r);  // clipped to the area
  void AddPixel(int x, int y);
  void AddAll() { Add({0, 0, width_, height_}); }
  bool Empty() const { return empty_; }

  // Rectangles that cover everything added since the last call, without overlapping; then starts afresh.
  std::vector<TRect> Take();

 private:
  struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right == 0: clean
  };
  void Mark(TBox& box, int left, int top, int right, int bottom);

  int width_, height_, cols_, rows_;
  std::vector<TBox> tiles_;
  bool empty_ = true;
};
