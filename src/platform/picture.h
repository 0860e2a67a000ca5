#pragma once
// Pictures: 32-bit pixels, red in the lowest byte, then green, then blue (the top byte is unused and kept 0).
#include <cstdint>
#include <string>
#include <vector>

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom excluded
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool operator==(const TRect&) const = default;
};

constexpr TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
// r shifted by dx, dy.
constexpr TRect Moved(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

class TDamage;

inline uint32_t RGB(int r, int g, int b) {
  return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}
inline int RedOf(uint32_t c) { return c & 255; }
inline int GreenOf(uint32_t c) { return (c >> 8) & 255; }
inline int BlueOf(uint32_t c) { return (c >> 16) & 255; }

class TPicture {
 public:
  TPicture() = default;
  TPicture(int width, int height);
  // A copy is a picture of its own: it reports its writes to nobody. A tracked picture that is assigned
  // to reports the whole of itself.
  TPicture(const TPicture& other);
  TPicture(TPicture&& other) noexcept;
  TPicture& operator=(const TPicture& other);
  TPicture& operator=(TPicture&& other) noexcept;

  // Makes this a width x height picture whose pixels are left as they happen to be, keeping the memory
  // it already has: for scratch pictures that are drawn over whole.
  void Reshape(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Pixels outside the picture read as black and are not written.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t colour);

  // Copies src's srcRect onto dst of this picture, stretching (nearest pixel) when the sizes differ.
  // Clipped against both pictures. src may be this picture; overlapping moves copy correctly.
  void CopyRect(const TRect& dst, const TPicture& src, const TRect& srcRect);
  void FillRect(const TRect& r, uint32_t colour);
  void FillBlack(const TRect& r) { FillRect(r, 0); }

  const uint32_t* Data() const { return pixels_.data(); }
  uint32_t* Data() { return pixels_.data(); }

  // Counts every write; presentation compares it with the last value it showed.
  uint64_t Version() const { return version_; }

  // Every later write is also noted in `damage` (which must outlive the tracking; null ends it).
  void TrackDamage(TDamage* damage) { damage_ = damage; }

  // PNG in and out. Load throws std::runtime_error naming `what` and the problem.
  static TPicture FromPng(const unsigned char* data, size_t size, const std::string& what);
  static TPicture LoadPng(const std::string& path);
  void SavePng(const std::string& path) const;  // throws std::runtime_error on failure

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 0;
  TDamage* damage_ = nullptr;
};
