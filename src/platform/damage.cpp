#include "platform/damage.h"

#include <algorithm>

namespace {
// Clean tiles between two dirty ones in a row that are sent along rather than splitting the rectangle:
// every rectangle is a trip to the display server.
constexpr int kJoinGap = 2;
// More rectangles than this and each tile row goes as one.
constexpr size_t kMostRects = 64;

TRect Union(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
}  // namespace

TDamage::TDamage(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      cols_((width_ + kTile - 1) / kTile),
      rows_((height_ + kTile - 1) / kTile),
      tiles_(size_t(cols_) * rows_) {}

void TDamage::Mark(TBox& box, int left, int top, int right, int bottom) {
  if (box.Right == 0) {
    box = {left, top, right, bottom};
  } else {
    box.Left = std::min(box.Left, left);
    box.Top = std::min(box.Top, top);
    box.Right = std::max(box.Right, right);
    box.Bottom = std::max(box.Bottom, bottom);
  }
  empty_ = false;
}

void TDamage::AddPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Mark(tiles_[size_t(y / kTile) * cols_ + x / kTile], x, y, x + 1, y + 1);
}

void TDamage::Add(const TRect& r) {
  const int l = std::max(0, r.Left), t = std::max(0, r.Top);
  const int rr = std::min(width_, r.Right), b = std::min(height_, r.Bottom);
  if (l >= rr || t >= b) return;
  for (int ty = t / kTile; ty <= (b - 1) / kTile; ++ty)
    for (int tx = l / kTile; tx <= (rr - 1) / kTile; ++tx)
      Mark(tiles_[size_t(ty) * cols_ + tx], std::max(l, tx * kTile), std::max(t, ty * kTile),
           std::min(rr, (tx + 1) * kTile), std::min(b, (ty + 1) * kTile));
}

std::vector<TRect> TDamage::Take() {
  std::vector<TRect> done;
  if (empty_) return done;
  // Runs of dirty tiles in each row; a run continues the rectangle above it when it spans the same tiles.
  struct TOpen {
    int First, Last;  // tile columns
    TRect Area;
  };
  std::vector<TOpen> open, next;
  std::vector<TRect> wholeRows;  // the fallback: each row's dirty extent
  for (int ty = 0; ty < rows_; ++ty) {
    next.clear();
    TBox* row = &tiles_[size_t(ty) * cols_];
    TRect rowArea;
    bool rowDirty = false;
    for (int tx = 0; tx < cols_;) {
      if (row[tx].Right == 0) {
        ++tx;
        continue;
      }
      int first = tx, last = tx;
      TRect area{row[tx].Left, row[tx].Top, row[tx].Right, row[tx].Bottom};
      for (int k = tx + 1; k < cols_ && k <= last + 1 + kJoinGap; ++k)
        if (row[k].Right != 0) {
          area = Union(area, {row[k].Left, row[k].Top, row[k].Right, row[k].Bottom});
          last = k;
        }
      rowArea = rowDirty ? Union(rowArea, area) : area;
      rowDirty = true;
      auto above =
          std::find_if(open.begin(), open.end(), [&](const TOpen& o) { return o.First == first && o.Last == last; });
      if (above != open.end()) {
        next.push_back({first, last, Union(above->Area, area)});
        open.erase(above);
      } else {
        next.push_back({first, last, area});
      }
      tx = last + 1;
    }
    for (auto& o : open) done.push_back(o.Area);
    open.swap(next);
    if (rowDirty) wholeRows.push_back(rowArea);
    std::fill_n(row, cols_, TBox{});
  }
  for (auto& o : open) done.push_back(o.Area);
  empty_ = true;
  if (done.size() <= kMostRects) return done;
  // Scattered specks: one rectangle a row (rows are a tile apart, so these never overlap either).
  return wholeRows;
}
