/*
 * Decides where a picture sits in a window and copies its pixels there by nearest neighbour. Fit
 * computes the placement, and ToWindow, ToPicture and ScaleOut then work from the numbers it
 * stored. Window pixel w, counted from the viewport's edge, shows picture pixel floor(w * picture
 * size / shown size). ToPicture and ScaleOut compute that directly and ToWindow uses its inverse,
 * FirstAt, so the rounding must change in all of them together. A viewport of zero width or height
 * shows nothing and yields an empty rectangle or false.
 */
#include "platform/viewport.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// First window pixel (from the viewport's edge) whose picture pixel is at or past p: the smallest w with
// floor(w * pictureSize / size) >= p.
int FirstAt(int p, int size, int pictureSize) { return int((int64_t(p) * size + pictureSize - 1) / pictureSize); }
// 0x00BBGGRR to 0x00RRGGBB: a byte swap and a shift, where masking each colour costs three times as much on
// the idle window's every frame.
inline uint32_t SwapRedBlue(uint32_t p) { return __builtin_bswap32(p) >> 8; }
}  // namespace

TViewport TViewport::Fit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  TViewport v;
  v.PictureWidth = pictureWidth;
  v.PictureHeight = pictureHeight;
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return v;
  // 0 when the window is smaller than the picture either way, which leads to the fitted branches
  // below.
  int scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
  // Both bars of a direction count together. A 1920 x 1080 window takes 1024 x 768 at scale 1, but
  // 896 of its 1920 columns would be bars, so the picture is fitted to 1440 x 1080 with Left at
  // 240.
  if (scale >= 1 && (windowWidth - scale * pictureWidth) * 8 <= windowWidth &&
      (windowHeight - scale * pictureHeight) * 8 <= windowHeight) {
    v.Width = scale * pictureWidth;
    v.Height = scale * pictureHeight;
  } else if (int64_t(windowWidth) * pictureHeight <= int64_t(windowHeight) * pictureWidth) {
    v.Width = windowWidth;
    v.Height = int(int64_t(windowWidth) * pictureHeight / pictureWidth);
  } else {
    v.Height = windowHeight;
    v.Width = int(int64_t(windowHeight) * pictureWidth / pictureHeight);
  }
  v.Left = (windowWidth - v.Width) / 2;
  v.Top = (windowHeight - v.Height) / 2;
  return v;
}

TRect TViewport::ToWindow(const TRect& r) const {
  if (Width <= 0 || Height <= 0 || r.Width() <= 0 || r.Height() <= 0) return {};
  const int l = std::clamp(r.Left, 0, PictureWidth), rr = std::clamp(r.Right, 0, PictureWidth);
  const int t = std::clamp(r.Top, 0, PictureHeight), b = std::clamp(r.Bottom, 0, PictureHeight);
  if (l >= rr || t >= b) return {};
  // Right and bottom go through the same rounding as left and top, so neighbouring rectangles meet
  // without gap or overlap. Scaled down, a narrow one can vanish: at half size, column 1 maps to
  // 1..1.
  return {Left + FirstAt(l, Width, PictureWidth), Top + FirstAt(t, Height, PictureHeight),
          Left + FirstAt(rr, Width, PictureWidth), Top + FirstAt(b, Height, PictureHeight)};
}

bool TViewport::ToPicture(int windowX, int windowY, int& x, int& y) const {
  if (Width <= 0 || Height <= 0) {
    x = y = 0;
    return false;
  }
  // Division rounds toward zero, so a pixel just left of the picture would come out as column 0;
  // -1 keeps it outside.
  const int64_t px = windowX - Left < 0 ? -1 : int64_t(windowX - Left) * PictureWidth / Width;
  const int64_t py = windowY - Top < 0 ? -1 : int64_t(windowY - Top) * PictureHeight / Height;
  x = int(std::clamp<int64_t>(px, 0, PictureWidth - 1));
  y = int(std::clamp<int64_t>(py, 0, PictureHeight - 1));
  // Inside exactly when clamping changed nothing.
  return px == x && py == y;
}

int WindowScale(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  for (int scale : {3, 2})
    if (areaWidth >= scale * pictureWidth && areaHeight >= scale * pictureHeight) return scale;
  return 1;
}

double MonitorScale(double asked, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  // Written as a negation so that a NaN also gives 1.
  if (!(asked > 1) || pictureWidth <= 0 || pictureHeight <= 0) return 1;
  const double fits = std::min(double(areaWidth) / pictureWidth, double(areaHeight) / pictureHeight);
  return std::max(1.0, std::min(asked, fits));
}

TRect ScaleOut(const TPicture& picture, const TRect& r, uint32_t* target, int pitch, int targetWidth, int targetHeight,
               const TViewport& viewport, bool swapRedBlue) {
  // A smaller picture would have its edge pixels smeared over the missing area by the clamping
  // below.
  if (picture.Width() < viewport.PictureWidth || picture.Height() < viewport.PictureHeight) return {};
  return ScaleOut(picture, 0, 0, r, target, pitch, targetWidth, targetHeight, viewport, swapRedBlue);
}

TRect ScaleOut(const TPicture& part, int partLeft, int partTop, const TRect& r, uint32_t* target, int pitch,
               int targetWidth, int targetHeight, const TViewport& viewport, bool swapRedBlue) {
  TRect out = viewport.ToWindow(r);
  out = {std::max(out.Left, 0), std::max(out.Top, 0), std::min(out.Right, targetWidth),
         std::min(out.Bottom, targetHeight)};
  // The clamps and column.back() below need at least one pixel in both the part and the output.
  if (out.Width() <= 0 || out.Height() <= 0 || part.Empty() || viewport.Width <= 0 || viewport.Height <= 0) return {};
  // Which column of the part each target column shows, worked out once for the whole rectangle. A pixel
  // the rounding puts just outside the part takes the part's edge.
  std::vector<int> column(size_t(out.Width()));
  for (int x = out.Left; x < out.Right; ++x) {
    const int px = int(int64_t(x - viewport.Left) * viewport.PictureWidth / viewport.Width) - partLeft;
    column[size_t(x - out.Left)] = std::clamp(px, 0, part.Width() - 1);
  }
  const uint32_t* pixels = part.Data();
  // No clamped row is -1, so the first row is always built before lastLine is used.
  int lastRow = -1;
  uint32_t* lastLine = nullptr;
  // Shown at its own size across: rows are copied straight, which the compiler can vectorise.
  const bool oneToOne = viewport.Width == viewport.PictureWidth && column.back() - column.front() == out.Width() - 1;
  for (int y = out.Top; y < out.Bottom; ++y) {
    const int py = std::clamp(int(int64_t(y - viewport.Top) * viewport.PictureHeight / viewport.Height) - partTop, 0,
                              part.Height() - 1);
    // The pitch counts bytes, so the row is found through a byte pointer before stepping out.Left
    // pixels.
    auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + size_t(y) * size_t(pitch)) + out.Left;
    if (py == lastRow) {
      // A row repeated by the scale: copy the one just made.
      std::memcpy(line, lastLine, size_t(out.Width()) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* src = pixels + size_t(py) * size_t(part.Width());
    // The span test has ruled out columns repeated by clamping, so the source pixels are
    // consecutive from column[0]. Source and target must not overlap.
    if (oneToOne) {
      const uint32_t* __restrict from = src + column[0];
      uint32_t* __restrict to = line;
      if (swapRedBlue) {
        for (int i = 0; i < out.Width(); ++i) to[i] = SwapRedBlue(from[i]);
      } else {
        // Clears the top byte, which the swap drops by its shift.
        for (int i = 0; i < out.Width(); ++i) to[i] = from[i] & 0xFFFFFF;
      }
    } else if (swapRedBlue) {
      for (int i = 0; i < out.Width(); ++i) line[i] = SwapRedBlue(src[column[size_t(i)]]);
    } else {
      for (int i = 0; i < out.Width(); ++i) line[i] = src[column[size_t(i)]] & 0xFFFFFF;
    }
    lastRow = py;
    lastLine = line;
  }
  return out;
}
