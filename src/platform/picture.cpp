/*
 * Keeps a picture as one vector of pixels, row after row, and does the drawing, copying and PNG
 * work on it. Drawing calls clip to the picture first, then write, raise the version and, when a
 * damage tracker is attached, report the area touched. PNG data is decoded and encoded by the stb
 * libraries, with pixels repacked between their separate colour bytes and the 32-bit form used
 * here.
 */
#include "platform/picture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/damage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

// Negative sizes become 0. Widening to size_t before multiplying keeps a large area from
// overflowing int.
TPicture::TPicture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(size_t(width_) * height_, 0) {}

void TPicture::Reshape(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // Only pixels added by growth are zeroed; the old ones stay in sequence, so a new width puts
  // them at other coordinates.
  pixels_.resize(size_t(width_) * height_);
  ++version_;
}

// damage_ is left out and so starts null, which keeps the copy from reporting to the original's
// tracker.
TPicture::TPicture(const TPicture& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), version_(other.version_) {}

TPicture::TPicture(TPicture&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)), version_(other.version_) {
  // The size must match the emptied vector, or Pixel would index past its end.
  other.width_ = other.height_ = 0;
}

TPicture& TPicture::operator=(const TPicture& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  // The version has to rise even when the source's is lower, or a viewer comparing numbers would
  // miss the change: 5 assigned from 3 gives 6, and from 9 gives 9.
  version_ = std::max(version_ + 1, other.version_);
  if (damage_) damage_->AddAll();
  return *this;
}

TPicture& TPicture::operator=(TPicture&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  version_ = std::max(version_ + 1, other.version_);
  other.width_ = other.height_ = 0;
  if (damage_) damage_->AddAll();
  return *this;
}

uint32_t TPicture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * width_ + x];
}

void TPicture::SetPixel(int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * width_ + x] = colour & 0xFFFFFF;
  ++version_;
  if (damage_) damage_->AddPixel(x, y);
}

void TPicture::FillRect(const TRect& r, uint32_t colour) {
  int l = std::max(0, r.Left), t = std::max(0, r.Top);
  int rr = std::min(width_, r.Right), b = std::min(height_, r.Bottom);
  // Nothing left after clipping: neither the version nor the damage changes.
  if (l >= rr || t >= b) return;
  for (int y = t; y < b; ++y) std::fill_n(&pixels_[size_t(y) * width_ + l], rr - l, colour & 0xFFFFFF);
  ++version_;
  if (damage_) damage_->Add({l, t, rr, b});
}

void TPicture::CopyRect(const TRect& dst, const TPicture& src, const TRect& srcRect) {
  int dw = dst.Width(), dh = dst.Height(), sw = srcRect.Width(), sh = srcRect.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // Same size: a straight copy, through a buffer when moving within one picture.
  if (dw == sw && dh == sh) {
    // The start is the furthest right of three limits: this picture's edge, dst's edge and the
    // place where source column 0 lands. With dst.Left 10 and srcRect.Left -3, column 0 lands at
    // 13, so copying starts there. The other three sides work alike.
    int x0 = std::max({0, dst.Left, dst.Left + (0 - srcRect.Left)});
    int y0 = std::max({0, dst.Top, dst.Top + (0 - srcRect.Top)});
    int x1 = std::min({width_, dst.Right, dst.Left + (src.width_ - srcRect.Left)});
    int y1 = std::min({height_, dst.Bottom, dst.Top + (src.height_ - srcRect.Top)});
    if (x0 >= x1 || y0 >= y1) return;
    int n = x1 - x0;
    // memmove: rows of one picture may overlap sideways.
    auto copyRow = [&](int y) {
      const uint32_t* s = &src.pixels_[size_t(y - dst.Top + srcRect.Top) * src.width_ + (x0 - dst.Left + srcRect.Left)];
      std::memmove(&pixels_[size_t(y) * width_ + x0], s, size_t(n) * sizeof(uint32_t));
    };
    // Moving down within one picture goes from the bottom row up, so each source row is read
    // before it is overwritten. Top down, a move by one row would smear the first row over all the
    // others.
    if (&src == this && dst.Top > srcRect.Top) {
      for (int y = y1 - 1; y >= y0; --y) copyRow(y);
    } else {
      for (int y = y0; y < y1; ++y) copyRow(y);
    }
    ++version_;
    if (damage_) damage_->Add({x0, y0, x1, y1});
    return;
  }
  // Stretched: nearest source pixel for each destination pixel.
  TPicture copy;
  const TPicture* s = &src;
  // Stretching within one picture reads from a full copy, since pixels already written could be
  // needed again as source.
  if (&src == this) {
    copy = src;
    s = &copy;
  }
  for (int y = std::max(0, dst.Top); y < std::min(height_, dst.Bottom); ++y) {
    // Offsets count from the unclipped dst.Top, so clipping doesn't shift the scaling. Two source
    // rows stretched to four give rows 0, 0, 1, 1. The 64-bit product avoids overflow before the
    // division.
    int sy = srcRect.Top + int((int64_t(y - dst.Top) * sh) / dh);
    for (int x = std::max(0, dst.Left); x < std::min(width_, dst.Right); ++x) {
      int sx = srcRect.Left + int((int64_t(x - dst.Left) * sw) / dw);
      pixels_[size_t(y) * width_ + x] = s->Pixel(sx, sy);
    }
  }
  ++version_;
  if (damage_) damage_->Add(dst);
}

TPicture TPicture::FromPng(const unsigned char* data, size_t size, const std::string& what) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four bytes a pixel whatever the file holds, which the loop below relies
  // on; the alpha byte is then dropped.
  unsigned char* rgba = stbi_load_from_memory(data, int(size), &w, &h, &n, 4);
  if (!rgba) throw std::runtime_error(what + ": not a readable PNG picture (" + stbi_failure_reason() + ")");
  TPicture p(w, h);
  for (size_t i = 0; i < size_t(w) * h; ++i) p.pixels_[i] = RGB(rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]);
  stbi_image_free(rgba);
  return p;
}

TPicture TPicture::LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be opened");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromPng(bytes.data(), bytes.size(), path);
}

void TPicture::SavePng(const std::string& path) const {
  std::vector<unsigned char> rgb(size_t(width_) * height_ * 3);
  for (size_t i = 0; i < size_t(width_) * height_; ++i) {
    rgb[3 * i] = RedOf(pixels_[i]);
    rgb[3 * i + 1] = GreenOf(pixels_[i]);
    rgb[3 * i + 2] = BlueOf(pixels_[i]);
  }
  // Rows are packed without padding, so the stride is three bytes times the width.
  if (!stbi_write_png(path.c_str(), width_, height_, 3, rgb.data(), width_ * 3))
    throw std::runtime_error(path + ": the picture could not be written");
}
