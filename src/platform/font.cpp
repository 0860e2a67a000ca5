/*
 * Maps a requested face name to a font file, opens it through SDL_ttf and measures or draws text
 * with it. Measuring and drawing share one cache, so a file is opened once for each size and
 * underline setting, and the font engine starts on first use. Drawing takes just the glyphs'
 * coverage from the library and mixes the font's colour into the picture itself, pixel by pixel
 * inside the clip.
 */
#include "platform/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {
#ifdef _WIN32
// Windows has neither family: the package carries them in fonts/ beside the executable.
std::string FontFolder() {
  static const std::string folder = [] {
    char* base = SDL_GetBasePath();
    std::string f = std::string(base ? base : "") + "fonts\\";
    SDL_free(base);
    return f;
  }();
  return folder;
}
std::string DejaVu() { return FontFolder(); }
std::string Liberation() { return FontFolder(); }
#else
std::string DejaVu() { return "/usr/share/fonts/truetype/dejavu/"; }
std::string Liberation() { return "/usr/share/fonts/truetype/liberation/"; }
#endif

struct TFontKey {
  std::string File;
  int Size;
  bool Underline;
  bool operator<(const TFontKey& o) const {
    return std::tie(File, Size, Underline) < std::tie(o.File, o.Size, o.Underline);
  }
};

// Fonts stay open for the whole run and are closed when the program ends.
struct TFontCache {
  std::map<TFontKey, TTF_Font*> Fonts;
  ~TFontCache() {
    for (auto& entry : Fonts) TTF_CloseFont(entry.second);
    if (TTF_WasInit()) TTF_Quit();
  }
};

TTF_Font* Open(const TFont& font) {
  static TFontCache fonts;
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("font engine: ") + TTF_GetError());
  auto& cache = fonts.Fonts;
  // Bold is already in the file name and colour is applied while drawing, so neither needs a place
  // in the key. Sizes below 4 are raised first: 0 and 4 share one entry.
  TFontKey key{FontFileFor(font.Name, font.Bold), std::max(4, font.Size), font.Underline};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(key.File.c_str(), key.Size);
  if (!f) throw std::runtime_error(key.File + ": the font cannot be opened (" + TTF_GetError() + ")");
  if (font.Underline) TTF_SetFontStyle(f, TTF_STYLE_UNDERLINE);
  // Reached only after a successful open, so a font that failed is tried again on the next call.
  cache[key] = f;
  return f;
}
}  // namespace

std::string FontFileFor(const std::string& faceName, bool bold) {
  std::string n = faceName;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (n == "courier new") return Liberation() + (bold ? "LiberationMono-Bold.ttf" : "LiberationMono-Regular.ttf");
  if (n == "lucida console") return DejaVu() + (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf");
  if (n == "small fonts") return DejaVu() + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  // Any other name, "MS Sans Serif" included, falls back to Liberation Sans; no name is refused.
  return Liberation() + (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
}

int TextWidth(const TFont& font, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(Open(font), text.c_str(), &w, &h);
  return w;
}

int TextHeight(const TFont& font) { return TTF_FontHeight(Open(font)); }

void DrawText(TPicture& target, int x, int y, const TFont& font, const std::string& text, const TRect& clip) {
  if (text.empty()) return;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(Open(font), text.c_str(), white);
  if (!s) return;
  SDL_Surface* a = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!a) return;
  SDL_LockSurface(a);
  int r = RedOf(font.Colour), g = GreenOf(font.Colour), b = BlueOf(font.Colour);
  for (int j = 0; j < a->h; ++j) {
    int ty = y + j;
    if (ty < clip.Top || ty >= clip.Bottom) continue;
    // Rows lie pitch bytes apart, which may be more than four times the width.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + j * a->pitch);
    for (int i = 0; i < a->w; ++i) {
      int tx = x + i;
      if (tx < clip.Left || tx >= clip.Right) continue;
      // The top byte of an ARGB8888 pixel is the coverage; the white below it is not used.
      int alpha = int(row[i] >> 24);
      if (alpha == 0) continue;
      uint32_t under = target.Pixel(tx, ty);
      // A weighted mean in whole numbers: 200 over 100 at coverage 51 gives (200 * 51 + 100 * 204)
      // / 255 = 120.
      auto mix = [alpha](int fg, int bg) { return (fg * alpha + bg * (255 - alpha)) / 255; };
      target.SetPixel(tx, ty, RGB(mix(r, RedOf(under)), mix(g, GreenOf(under)), mix(b, BlueOf(under))));
    }
  }
  SDL_UnlockSurface(a);
  SDL_FreeSurface(a);
}
