#include "platform/sdl_backend.h"

#include <SDL.h>
#ifndef _WIN32  // on Windows it brings in windows.h, whose macros rename CreateWindow
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/linux_system.h"
#include "platform/sheets.h"

#include <stb/stb_image.h>

namespace {
constexpr int kWidth = TWindow::ClientWidth, kHeight = TWindow::ClientHeight;
constexpr int kBand = 64;  // rows composed at a time
constexpr float kTranslucentOpacity = 230 / 255.0f;
constexpr uint64_t kLongestSleepMs = 1000;  // "never" still wakes now and then; the caller loops
constexpr uint64_t kDragSleepMs = 10;       // while dragging, follow the pointer even without events
constexpr uint64_t kDownloadSliceMs = 10;   // a download's turn where the display gives no descriptor
constexpr int kSnapPixels = 20;             // a dragged window snaps to the screen's edges this close
constexpr int kPeekBatch = 32;

// Moves one coordinate of a dragged window onto an edge of the area when it comes close.
int Snap(int pos, int size, int areaStart, int areaSize) {
  if (std::abs(pos - areaStart) <= kSnapPixels) return areaStart;
  if (std::abs(pos + size - (areaStart + areaSize)) <= kSnapPixels) return areaStart + areaSize - size;
  return pos;
}

#ifndef _WIN32
// Whether a Wayland display could answer at all: its socket lives in XDG_RUNTIME_DIR unless named by a
// full path. Without one, SDL's probe of Wayland only prints a complaint.
bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && runtime[0] == '/' && ::access(runtime, X_OK) == 0;
}
#endif

// Why the video could not start, naming the display where there is one to name.
std::string NoDisplay(bool withReason) {
#ifdef _WIN32
  return std::string("cannot open the window") + (withReason ? std::string(": ") + SDL_GetError() : "");
#else
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "cannot open the display: DISPLAY is not set";
  return std::string("cannot open the display ") + display + (withReason ? std::string(": ") + SDL_GetError() : "");
#endif
}
}  // namespace

// ---- The backend ----

TSdlBackend::~TSdlBackend() {
  // Leaving full screen gives the desktop its own mode back.
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(window_, 0);
  if (window_) SDL_DestroyWindow(window_);
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void TSdlBackend::EnsureVideo() {
  if (videoUp_) return;
  // Translucency needs the compositor, so the window must not ask to bypass it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Closing the window is a request the game answers itself; it must arrive once, not twice.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The click that activates the window counts, as on the desktop the game was made for.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's surface is handed to the display server as it is: SDL would otherwise put it behind a
  // texture of an OpenGL renderer, whose libraries alone are most of the game's memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef _WIN32
  // Aware of each monitor's scale, as the manifest declares, however the program was started.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#endif
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool chosen = asked && *asked;
#ifndef _WIN32
  if (!chosen && !WaylandReachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!chosen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!up) throw std::runtime_error(NoDisplay(true));
  // When no display answers, SDL quietly falls back to a driver that draws nowhere, and the game would run
  // on unseen. Such a driver is only taken when asked for by name (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && !chosen && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(NoDisplay(false));
  }
  videoUp_ = true;
}

uint64_t TSdlBackend::Ticks() { return SDL_GetTicks64(); }

void TSdlBackend::CreateWindow(const std::string& title) {
  if (window_) return;
  EnsureVideo();
  const int x = positioned_ ? winX_ : int(SDL_WINDOWPOS_CENTERED);
  const int y = positioned_ ? winY_ : int(SDL_WINDOWPOS_CENTERED);
  SDL_Rect usable;
  const SDL_Point corner{winX_, winY_};
  const int display = std::max(positioned_ ? SDL_GetPointDisplayIndex(&corner) : 0, 0);
  const bool area = SDL_GetDisplayUsableBounds(display, &usable) == 0;
#ifdef _WIN32
  // Windows says how large the player wants things (1.5 at 150 %); the program is aware of each monitor's
  // scale (its manifest), so the window is sized in the screen's own pixels, as large as asked where the
  // work area holds it.
  float dpi = 0;
  const double asked = SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 0 ? dpi / 96.0 : 1.0;
  const double scale = area ? MonitorScale(asked, usable.w, usable.h, kWidth, kHeight) : 1.0;
  scale_ = int(scale);
  windowW_ = int(kWidth * scale + 0.5);
  windowH_ = int(kHeight * scale + 0.5);
#else
  // On a large screen every pixel of the picture becomes a block of 2 x 2 or 3 x 3, so the game is not a
  // postage stamp; the game itself still sees a 1024 x 768 window.
  scale_ = area ? WindowScale(usable.w, usable.h, kWidth, kHeight) : 1;
  windowW_ = kWidth * scale_;
  windowH_ = kHeight * scale_;
#endif
  window_ = SDL_CreateWindow(title.c_str(), x, y, windowW_, windowH_,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  view_ = TViewport::Fit(windowW_, windowH_, kWidth, kHeight);
  if (translucent_) SDL_SetWindowOpacity(window_, kTranslucentOpacity);
  SetIcon();
  SDL_ShowWindow(window_);
  if (fullScreen_) ApplyFullScreen();
  if (!Surface()) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  Redraw(nullptr);  // black until the first picture
  SDL_StartTextInput();
}

void TSdlBackend::SetIcon() {
  // The task bar and the window switcher show the program's icon, transparent corners and all; a game
  // without it still plays.
  const TEmbeddedFile* png = EmbeddedPicture("icon");
  if (!png) return;
  int w = 0, h = 0, n = 0;
  unsigned char* rgba = stbi_load_from_memory(png->Begin, int(png->End - png->Begin), &w, &h, &n, 4);
  if (!rgba) return;
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(rgba);
}

void TSdlBackend::SetTranslucent(bool on) {
  translucent_ = on;
  if (window_) SDL_SetWindowOpacity(window_, on ? kTranslucentOpacity : 1.0f);
}

void TSdlBackend::SetWindowPos(int x, int y) {
  winX_ = x;
  winY_ = y;
  if (window_) SDL_SetWindowPosition(window_, x, y);
  else positioned_ = true;
}

std::vector<TRect> TSdlBackend::DisplayBounds() {
  std::vector<TRect> displays;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return displays;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back(Bounds(r.x, r.y, r.w, r.h));
  }
  return displays;
}

int TSdlBackend::WindowLeft() {
  if (window_) SDL_GetWindowPosition(window_, &winX_, nullptr);
  return winX_;
}

int TSdlBackend::WindowTop() {
  if (window_) SDL_GetWindowPosition(window_, nullptr, &winY_);
  return winY_;
}

bool TSdlBackend::WindowManagerRuns() {
#if !defined(_WIN32) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager that can make a window full screen names its own window on the root window.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return named;
#else
  return true;
#endif
}

void TSdlBackend::ApplyFullScreen() {
  if (!window_) return;
  Uint32 flags = !fullScreen_ ? 0 : modeChanged_ ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (flags == SDL_WINDOW_FULLSCREEN_DESKTOP && !WindowManagerRuns()) {
    // Nobody would take the window to the screen's size (a bare X server): it takes it itself, and the
    // picture is letterboxed and scaled in it as under a window manager.
    SDL_Rect area;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &area) == 0) {
      if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
      if (!screenSized_) SDL_GetWindowPosition(window_, &winX_, &winY_);
      SDL_SetWindowPosition(window_, area.x, area.y);
      SDL_SetWindowSize(window_, area.w, area.h);
      screenSized_ = true;
      needRedraw_ = true;
      return;
    }
  }
  if (screenSized_) {
    // Back to the window's own size and place.
    SDL_SetWindowSize(window_, windowW_, windowH_);
    SDL_SetWindowPosition(window_, winX_, winY_);
    screenSized_ = false;
  }
  if (SDL_SetWindowFullscreen(window_, flags) != 0)
    std::fprintf(stderr, "display: cannot change full screen: %s\n", SDL_GetError());
  needRedraw_ = true;
}

void TSdlBackend::SetFullScreen(bool on) {
  fullScreen_ = on;
  if (!on) modeChanged_ = false;  // a window shows on the desktop's own mode
  dragging_ = false;
  ApplyFullScreen();
}

TBackend::TDisplayMode TSdlBackend::CurrentDisplayMode() {
  EnsureVideo();
  SDL_DisplayMode m;
  if (SDL_GetCurrentDisplayMode(0, &m) != 0) return {};
  TDisplayMode r;
  r.Width = m.w;
  r.Height = m.h;
  r.Bits = int(SDL_BITSPERPIXEL(m.format));
  r.Rate = m.refresh_rate;
  return r;
}

bool TSdlBackend::SetDisplayMode(const TDisplayMode& m) {
  EnsureVideo();
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && m.Width == desktop.w && m.Height == desktop.h) {
    // The desktop's own size: give back any mode of ours.
    if (modeChanged_) {
      modeChanged_ = false;
      ApplyFullScreen();
    }
    return true;
  }
  if (!window_) return false;  // a mode belongs to a full-screen window
  SDL_DisplayMode want{};
  want.w = m.Width;
  want.h = m.Height;
  want.refresh_rate = m.Rate;
  want.format = m.Bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_UNKNOWN;
  SDL_DisplayMode got;
  // Only the exact size counts: a larger mode would not be what was asked for.
  bool ok = SDL_GetClosestDisplayMode(0, &want, &got) && got.w == m.Width && got.h == m.Height &&
            SDL_SetWindowDisplayMode(window_, &got) == 0 &&
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
  needRedraw_ = true;
  fullScreen_ = true;  // either way the window now fills the screen
  if (ok) {
    modeChanged_ = true;
    return true;
  }
  // Refused: the desktop keeps its mode and the picture fills it, letterboxed.
  modeChanged_ = false;
  ApplyFullScreen();
  return false;
}

void TSdlBackend::SetHandCursor(bool on) {
  if (!videoUp_) return;
  SDL_Cursor*& cursor = on ? hand_ : arrow_;
  if (!cursor) cursor = SDL_CreateSystemCursor(on ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
  if (cursor) SDL_SetCursor(cursor);
}

void TSdlBackend::SetTextInput(bool on) {
  if (!videoUp_) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// ---- Presenting ----

SDL_Surface* TSdlBackend::Surface() {
  if (!window_) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) {
    if (!surfaceFailed_) std::fprintf(stderr, "display: cannot draw in the window: %s\n", SDL_GetError());
    surfaceFailed_ = true;
    return nullptr;
  }
  surfaceFailed_ = false;
  if (surface->w != surfaceW_ || surface->h != surfaceH_) paintWhole_ = true;  // a new size: a new surface
  return surface;
}

void TSdlBackend::Present(const TWindow& window) {
  SDL_Surface* surface = Surface();
  if (!surface) return;
  std::vector<TRect> rects = window.TakeDamage();
  if (paintWhole_ || !painted_) {
    PaintWhole(surface, &window);
    return;
  }
  std::vector<SDL_Rect> sent = PaintRects(surface, window, rects);
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
}

void TSdlBackend::PaintWhole(SDL_Surface* surface, const TWindow* window) {
  surfaceW_ = surface->w;
  surfaceH_ = surface->h;
  view_ = TViewport::Fit(surface->w, surface->h, kWidth, kHeight);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // also the letterbox bars
  paintWhole_ = false;
  painted_ = window != nullptr;
  if (window) {
    PaintRects(surface, *window, {Bounds(0, 0, kWidth, kHeight)});
  }
  SDL_UpdateWindowSurface(window_);
}

std::vector<SDL_Rect> TSdlBackend::PaintRects(SDL_Surface* surface, const TWindow& window,
                                              const std::vector<TRect>& rects) {
  std::vector<SDL_Rect> sent;
  if (rects.empty()) return sent;
  const Uint32 format = surface->format->format;
  // The X server's usual pixels hold red in the third byte, ours in the first: swapped on the way.
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888;
  // Any other layout is drawn as 0x00RRGGBB here first, then converted by SDL into the surface; each band
  // writes and converts only its own pixels, so one buffer serves them all.
  std::vector<uint32_t> scratch;
  if (!direct) scratch.resize(size_t(surface->w) * size_t(surface->h));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return sent;
  for (const TRect& wanted : rects) {
    const TRect r{std::max(wanted.Left, 0), std::max(wanted.Top, 0), std::min(wanted.Right, kWidth),
                  std::min(wanted.Bottom, kHeight)};
    TRect done;  // the surface's pixels written for r
    // Composed a band at a time into one scratch picture: no picture of the window's size is ever made,
    // and nothing is allocated while the board merely glitters.
    for (int top = r.Top; top < r.Bottom; top += kBand) {
      const TRect band{r.Left, top, r.Right, std::min(top + kBand, r.Bottom)};
      const TRect held = window.ComposeInto(part_, band);
      if (part_.Empty()) continue;
      TRect out;
      if (direct) {
        out = ScaleOut(part_, held.Left, held.Top, band, static_cast<uint32_t*>(surface->pixels), surface->pitch,
                       surface->w, surface->h, view_, format == SDL_PIXELFORMAT_RGB888);
      } else {
        out = ScaleOut(part_, held.Left, held.Top, band, scratch.data(), surface->w * 4, surface->w, surface->h, view_,
                       true);
        if (out.Width() > 0 && out.Height() > 0) {
          const uint32_t* from = scratch.data() + size_t(out.Top) * size_t(surface->w) + size_t(out.Left);
          auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(out.Top) * size_t(surface->pitch) +
                     size_t(out.Left) * surface->format->BytesPerPixel;
          SDL_ConvertPixels(out.Width(), out.Height(), SDL_PIXELFORMAT_XRGB8888, from, surface->w * 4, format, to,
                            surface->pitch);
        }
      }
      if (out.Width() <= 0 || out.Height() <= 0) continue;
      done = done.Width() > 0 ? TRect{std::min(done.Left, out.Left), std::min(done.Top, out.Top),
                                      std::max(done.Right, out.Right), std::max(done.Bottom, out.Bottom)}
                              : out;
    }
    // The bands of one rectangle go to the display as one.
    if (done.Width() > 0 && done.Height() > 0) sent.push_back({done.Left, done.Top, done.Width(), done.Height()});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return sent;
}

void TSdlBackend::Redraw(const TWindow* window) {
  needRedraw_ = false;
  SDL_Surface* surface = Surface();
  if (!surface) return;
  // Uncovered: the surface still holds the picture, unless its size changed meanwhile.
  if (paintWhole_) PaintWhole(surface, window);
  else SDL_UpdateWindowSurface(window_);
}

void TSdlBackend::ToPicture(int windowX, int windowY, int& x, int& y) const {
  // A point on the letterbox bars lies off the picture, where no control is.
  if (!view_.ToPicture(windowX, windowY, x, y)) x = y = -1;
}

// ---- Input ----

void TSdlBackend::Translate(const SDL_Event& e, TApplication& app) {
  TInputEvent in;
  // When the event happened, not when the game came to it: a double click is judged by the gap between
  // the presses themselves (SDL's 32-bit stamp has the clock's own start).
  const uint64_t now = Ticks();
  in.Time = now - uint32_t(uint32_t(now) - e.common.timestamp);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointerX_ = e.motion.x;
      pointerY_ = e.motion.y;
      in.Type = TInputEvent::MouseMove;
      ToPicture(e.motion.x, e.motion.y, in.X, in.Y);
      app.Post(in);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointerX_ = e.button.x;
      pointerY_ = e.button.y;
      if (e.type == SDL_MOUSEBUTTONUP && dragging_ && SDL_GetMouseState(nullptr, nullptr) == 0) {
        FollowDrag();  // the last step lands where the pointer was let go
        dragging_ = false;
      }
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: in.Button = TMouseButton::Left; break;
        case SDL_BUTTON_RIGHT: in.Button = TMouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: in.Button = TMouseButton::Middle; break;
        default: return;
      }
      in.Type = e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::MouseDown : TInputEvent::MouseUp;
      ToPicture(e.button.x, e.button.y, in.X, in.Y);
      app.Post(in);
      break;
    case SDL_MOUSEWHEEL: {
      int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (!steps) break;
      in.Type = TInputEvent::Wheel;
      in.Steps = steps;
      ToPicture(pointerX_, pointerY_, in.X, in.Y);
      app.Post(in);
      break;
    }
    case SDL_TEXTINPUT:
      for (TInputEvent typed : TextInputEvents(e.text.text)) {
        typed.Time = in.Time;
        app.Post(typed);
      }
      break;
    case SDL_KEYDOWN: {
      const std::string shortcut = ShortcutName(e.key.keysym.sym, e.key.keysym.mod);
      if (!shortcut.empty()) {
        in.Type = TInputEvent::Shortcut;
        in.Text = shortcut;
        app.Post(in);
        break;
      }
      char c = 0;
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: c = 13; break;
        case SDLK_BACKSPACE: c = 8; break;
        case SDLK_ESCAPE: c = 27; break;
        case SDLK_a:
        case SDLK_c:
        case SDLK_v:
          // Ctrl+A selects all, Ctrl+C copies and Ctrl+V pastes, as the desktop has them; the control
          // character carries each (1, 3, 22).
          if ((e.key.keysym.mod & KMOD_CTRL) && !(e.key.keysym.mod & (KMOD_ALT | KMOD_GUI)))
            c = char(e.key.keysym.sym - SDLK_a + 1);
          break;
        default: break;
      }
      if (c) {
        in.Type = TInputEvent::Key;
        in.Char = c;
        app.Post(in);
      } else {
        in.Type = TInputEvent::NavKey;
        switch (e.key.keysym.sym) {
          case SDLK_UP: in.Nav = TNavKey::Up; break;
          case SDLK_DOWN: in.Nav = TNavKey::Down; break;
          case SDLK_PAGEUP: in.Nav = TNavKey::PageUp; break;
          case SDLK_PAGEDOWN: in.Nav = TNavKey::PageDown; break;
          case SDLK_HOME: in.Nav = TNavKey::Home; break;
          case SDLK_END: in.Nav = TNavKey::End; break;
          default: return;
        }
        app.Post(in);
      }
      break;
    }
    case SDL_QUIT:
      in.Type = TInputEvent::Close;
      app.Post(in);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          in.Type = TInputEvent::Close;
          app.Post(in);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          paintWhole_ = true;
          needRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: needRedraw_ = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

void TSdlBackend::Poll(TApplication& app) {
  // Asking the OS costs a microsecond or so; looking at the clock costs next to nothing.
  const uint64_t now = Ticks();
  if (now == lastPoll_) return;
  lastPoll_ = now;
  if (!videoUp_) return;
  SDL_PumpEvents();
  TakeQueued(app);
  if (dragging_) FollowDrag();
  if (needRedraw_) Redraw(app.MainWindow);
}

void TSdlBackend::TakeQueued(TApplication& app) {
  SDL_Event events[kPeekBatch];
  int n;
  while ((n = SDL_PeepEvents(events, kPeekBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < n; ++i) Translate(events[i], app);
}

void TSdlBackend::Sleep(TApplication& app, uint64_t until) {
  const uint64_t now = Ticks();
  if (until <= now || !videoUp_) return;
  uint64_t wait = until - now;
  if (wait > kLongestSleepMs) wait = kLongestSleepMs;
  if (dragging_ && wait > kDragSleepMs) wait = kDragSleepMs;
  if (TDownload* d = app.PendingDownload()) {
    SleepWithDownload(app, *d, wait);
    return;
  }
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, int(wait))) {
    Translate(e, app);
    // Whatever came with it is already here: take it without another trip to the OS.
    TakeQueued(app);
  }
  if (dragging_) FollowDrag();
  if (needRedraw_) Redraw(app.MainWindow);
}

void TSdlBackend::SleepWithDownload(TApplication& app, TDownload& download, uint64_t wait) {
  // Whatever the display has sent is taken first: the sleep below only wakes for what comes later.
  SDL_PumpEvents();
  TakeQueued(app);
  if (!app.InputPending() && !needRedraw_) {
    // What the wait woke for is taken by the pump that follows every sleep.
    int display = SdlDisplayFd(window_);
    if (display >= 0) {
      download.Wait(int(wait), display);
    } else {
      // No descriptor to wait on for this display: look at the download between short waits for events.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, int(std::min(wait, kDownloadSliceMs)))) Translate(e, app);
    }
  }
  if (dragging_) FollowDrag();
  if (needRedraw_) Redraw(app.MainWindow);
}

// ---- Window drag ----

void TSdlBackend::BeginWindowDrag() {
  if (!window_ || screenSized_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
  int mx = 0, my = 0;
  // Window pixels, not the logical picture's: the offset is between the pointer and the window's corner.
  // A press already released by now is a click, not a drag.
  if (SDL_GetMouseState(&mx, &my) == 0) return;
  dragDX_ = mx;
  dragDY_ = my;
  SDL_GetWindowPosition(window_, &lastDragX_, &lastDragY_);
  dragging_ = true;
}

void TSdlBackend::FollowDrag() {
  // SDL's own button state follows the events; with every button up the drag is over, even if the
  // release was never seen (a modal box may have swallowed it).
  if (!window_ || SDL_GetMouseState(nullptr, nullptr) == 0) {
    dragging_ = false;
    return;
  }
  int gx = 0, gy = 0;
  if (!PointerOnScreen(gx, gy)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  int x = gx - dragDX_, y = gy - dragDY_;
  SDL_Rect area;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && (SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0)) {
    x = Snap(x, w, area.x, area.w);
    y = Snap(y, h, area.y, area.h);
  }
  if (x == lastDragX_ && y == lastDragY_) return;
  lastDragX_ = x;
  lastDragY_ = y;
  SDL_SetWindowPosition(window_, x, y);
}

bool TSdlBackend::PointerOnScreen(int& x, int& y) {
  // SDL's global pointer position is refreshed only by some kinds of motion (synthetic pointer moves, as
  // under Xvfb, leave it stale), so the X server is asked itself.
#if defined(_WIN32)
  // Windows keeps the pointer's screen position itself.
  SDL_GetGlobalMouseState(&x, &y);
  return true;
#elif defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
    Window root, child;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &winX, &winY,
                      &mask)) {
      x = rootX;
      y = rootY;
      return true;
    }
    return false;  // the pointer is on another screen
  }
#endif
#ifndef _WIN32
  // Elsewhere: the window's place plus the pointer's place in the latest event.
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window_, &wx, &wy);
  x = wx + pointerX_;
  y = wy + pointerY_;
  return true;
#endif
}

// ---- System calls ----

void TSdlBackend::ErrorBox(const std::string& title, const std::string& message) {
  // Errors show in a box of the window's own (TApplication::ShowError); this is only reached without a
  // window (a start that cannot go on), where the message has gone to stderr too. A player started from
  // the menu sees no stderr, so the system's box says it; without a display there is none to show.
  if (!window_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

bool TSdlBackend::OpenUrl(const std::string& url) { return SystemOpenUrl(url); }

std::string TSdlBackend::LoginName() { return SystemLoginName(); }

bool TSdlBackend::IsOnline() { return SystemIsOnline(); }

void TSdlBackend::SetClipboardText(const std::string& text) {
  EnsureVideo();  // the clipboard belongs to the video subsystem
  if (SDL_SetClipboardText(text.c_str()) != 0) std::fprintf(stderr, "clipboard: %s\n", SDL_GetError());
}

std::string TSdlBackend::ClipboardText() {
  EnsureVideo();
  char* text = SDL_GetClipboardText();  // never null; empty when the clipboard holds no text
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

std::string TSdlBackend::LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
  return buffer;
}

std::vector<TInputEvent> TextInputEvents(const char* utf8) {
  // One event per character typed: printable ASCII as a key, any other character as a letter (in UTF-8),
  // which a language may put on its dice; control characters and broken sequences mean nothing here.
  std::vector<TInputEvent> out;
  for (const char* p = utf8; *p;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    size_t got = 1;
    while (got < n && (static_cast<unsigned char>(p[got]) & 0xC0) == 0x80) ++got;
    TInputEvent e;
    if (n == 1 && c >= 32 && c <= 126) {
      e.Type = TInputEvent::Key;
      e.Char = char(c);
      out.push_back(e);
    } else if (n > 1 && got == n) {
      e.Type = TInputEvent::Letter;
      e.Text.assign(p, n);
      out.push_back(e);
    }
    p += got;
  }
  return out;
}

std::string ShortcutName(int sym, int mod) {
  // Ctrl+A, Ctrl+C and Ctrl+V stay the edit box's characters; Alt and the system key leave the keys to
  // the desktop.
  const bool ctrl = (mod & KMOD_CTRL) && !(mod & (KMOD_ALT | KMOD_GUI));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return "F" + std::to_string(sym - SDLK_F1 + 1);
  if (sym == SDLK_LEFT) return "LEFT";
  if (sym == SDLK_RIGHT) return "RIGHT";
  if (ctrl && sym == SDLK_END) return "CTRL+END";
  if (ctrl && sym > SDLK_a && sym <= SDLK_z && sym != SDLK_c && sym != SDLK_v)
    return "CTRL+" + std::string(1, char('A' + (sym - SDLK_a)));
  return "";
}
