#include "platform/sdl_backend.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>  // application.h uses std::exchange without including it
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"

namespace {
constexpr int kWidth = TWindow::ClientWidth, kHeight = TWindow::ClientHeight;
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

// Whether the renderer draws through an OpenGL that rasterises on the processor (Mesa's llvmpipe and its
// kin: Xvfb, virtual machines, computers without a graphics driver). There every frame costs a textured quad
// of the whole window, 5 to 7 ms of processor time, where handing the pixels to the X server costs well under
// one; at 50 frames a second that is a third of a core.
bool RasterisesOnProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;  // "opengl", "opengles2": the renderer's context is current right after its creation
  using TGetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(text, soft)) return true;
  return false;
}

bool InterfaceUp(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return false;
  const std::string dir = "/sys/class/net/" + name + "/";
  std::ifstream flagsFile(dir + "flags");
  std::string flags;
  if (!(flagsFile >> flags)) return false;
  unsigned long value = std::strtoul(flags.c_str(), nullptr, 16);
  if (!(value & 0x1)) return false;  // IFF_UP
  std::ifstream stateFile(dir + "operstate");
  std::string state;
  if (!(stateFile >> state)) return false;
  // Tunnels and point-to-point links report "unknown" while they carry traffic.
  return state == "up" || state == "unknown";
}
}  // namespace

// ---- Helpers without SDL ----

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&](const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (unsigned char c : url)
    if (c <= 32 || c == 127) return false;  // no spaces or control characters inside an address
  return true;
}

bool HasDefaultRoute(std::istream& ipv4Routes, std::istream& ipv6Routes,
                     const std::function<bool(const std::string&)>& interfaceUp) {
  constexpr unsigned long kRouteUp = 0x1, kRouteReject = 0x200;
  auto usable = [&](const std::string& iface, const std::string& flagsHex) {
    char* end = nullptr;
    unsigned long flags = std::strtoul(flagsHex.c_str(), &end, 16);
    if (end == flagsHex.c_str()) return false;
    return (flags & kRouteUp) && !(flags & kRouteReject) && iface != "lo" && interfaceUp(iface);
  };
  std::string line;
  // Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT
  while (std::getline(ipv4Routes, line)) {
    std::istringstream fields(line);
    std::string iface, dest, gateway, flags;
    if (!(fields >> iface >> dest >> gateway >> flags)) continue;
    if (dest == "00000000" && usable(iface, flags)) return true;
  }
  // Destination PrefixLength Source SourcePrefixLength NextHop Metric RefCnt Use Flags Iface
  while (std::getline(ipv6Routes, line)) {
    std::istringstream fields(line);
    std::string dest, prefix, source, sourcePrefix, nextHop, metric, refCount, use, flags, iface;
    if (!(fields >> dest >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >>
          iface))
      continue;
    if (dest == std::string(32, '0') && prefix == "00" && usable(iface, flags)) return true;
  }
  return false;
}

// ---- The backend ----

TSdlBackend::~TSdlBackend() {
  // Leaving full screen gives the desktop its own mode back.
  if (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(window_, 0);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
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
  // Smooth scaling: full screen rarely enlarges by a whole factor, and at 1:1 it changes nothing.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
  // When no display answers, SDL quietly falls back to a driver that draws nowhere, and the game would run
  // on unseen. Such a driver is only taken when asked for by name (SDL_VIDEODRIVER).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver && !(asked && *asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* display = std::getenv("DISPLAY");
    throw std::runtime_error(display && *display ? std::string("cannot open the display ") + display
                                                 : std::string("cannot open the display: DISPLAY is not set"));
  }
  videoUp_ = true;
}

uint64_t TSdlBackend::Ticks() { return SDL_GetTicks64(); }

void TSdlBackend::CreateWindow(const std::string& title) {
  if (window_) return;
  EnsureVideo();
  title_ = title;
  const int x = positioned_ ? winX_ : int(SDL_WINDOWPOS_CENTERED);
  const int y = positioned_ ? winY_ : int(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(title.c_str(), x, y, kWidth, kHeight,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN);
  if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // An OpenGL drawn by the processor is slower than the X server's own shared-memory pictures, which the
  // software renderer uses once SDL is told not to put a texture behind the window's framebuffer. A
  // renderer chosen by the player (SDL_RENDER_DRIVER) is left alone.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (renderer_ && !(chosen && *chosen) && driver && std::strcmp(driver, "x11") == 0 &&
      RasterisesOnProcessor(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
  frame_ = TPicture(kWidth, kHeight);
  if (translucent_) SDL_SetWindowOpacity(window_, kTranslucentOpacity);
  SDL_ShowWindow(window_);
  if (fullScreen_) ApplyFullScreen();
  Redraw();  // black until the first picture
  SDL_StartTextInput();
}

void TSdlBackend::SetTitle(const std::string& title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title.c_str());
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

int TSdlBackend::WindowLeft() {
  if (window_) SDL_GetWindowPosition(window_, &winX_, nullptr);
  return winX_;
}

int TSdlBackend::WindowTop() {
  if (window_) SDL_GetWindowPosition(window_, nullptr, &winY_);
  return winY_;
}

void TSdlBackend::ApplyFullScreen() {
  if (!window_) return;
  Uint32 flags = !fullScreen_ ? 0 : modeChanged_ ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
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
  if (SDL_GetCurrentDisplayMode(0, &m) != 0) return mode_;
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
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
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

void TSdlBackend::Present(const TWindow& window) {
  if (!renderer_) return;
  window.Compose(frame_);
  PresentPicture(frame_);
}

void TSdlBackend::PresentPicture(const TPicture& picture) {
  if (!renderer_ || picture.Empty()) return;
  if (&picture != &frame_) frame_ = picture;  // kept for repainting after the window was covered
  if (!texture_ || textureW_ != picture.Width() || textureH_ != picture.Height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Our pixels are 0x00BBGGRR words: red in the lowest byte.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING,
                                 picture.Width(), picture.Height());
    if (!texture_) {
      std::fprintf(stderr, "display: cannot make the screen texture: %s\n", SDL_GetError());
      return;
    }
    textureW_ = picture.Width();
    textureH_ = picture.Height();
  }
  SDL_UpdateTexture(texture_, nullptr, picture.Data(), picture.Width() * int(sizeof(uint32_t)));
  hasFrame_ = true;
  Redraw();
}

void TSdlBackend::Redraw() {
  needRedraw_ = false;
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);  // also blackens the letterbox bars
  if (hasFrame_ && texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// ---- Input ----

void TSdlBackend::Translate(const SDL_Event& e, TApplication& app) {
  TInputEvent in;
  in.Time = Ticks();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // With a logical size set, SDL has already mapped these to the 1024 x 768 picture.
      in.Type = TInputEvent::MouseMove;
      in.X = e.motion.x;
      in.Y = e.motion.y;
      app.Post(in);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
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
      in.X = e.button.x;
      in.Y = e.button.y;
      app.Post(in);
      break;
    case SDL_TEXTINPUT:
      // One key event per character typed; only plain printable ASCII means anything to the game.
      for (const char* p = e.text.text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c > 126) continue;
        in.Type = TInputEvent::Key;
        in.Char = char(c);
        app.Post(in);
      }
      break;
    case SDL_KEYDOWN: {
      char c = 0;
      switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: c = 13; break;
        case SDLK_BACKSPACE: c = 8; break;
        case SDLK_ESCAPE: c = 27; break;
        default: break;
      }
      if (c) {
        in.Type = TInputEvent::Key;
        in.Char = c;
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
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          needRedraw_ = true;
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The texture's contents are gone: build it again from the last picture.
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = nullptr;
      if (hasFrame_) PresentPicture(frame_);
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
  if (needRedraw_) Redraw();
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
  if (needRedraw_) Redraw();
}

void TSdlBackend::SleepWithDownload(TApplication& app, TDownload& download, uint64_t wait) {
  // Whatever the display has sent is taken first: the sleep below only wakes for what comes later.
  SDL_PumpEvents();
  TakeQueued(app);
  if (!app.InputPending() && !needRedraw_) {
    int display = SdlDisplayFd(window_);
    if (display >= 0) {
      download.Wait(int(wait), display);
    } else {
      // No descriptor to wait on for this display: look at the download between short waits for events.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, int(std::min(wait, kDownloadSliceMs)))) Translate(e, app);
    }
    SDL_PumpEvents();
    TakeQueued(app);
  }
  if (dragging_) FollowDrag();
  if (needRedraw_) Redraw();
}

// ---- Window drag ----

void TSdlBackend::BeginWindowDrag() {
  if (!window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) return;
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
  // Read the pointer afresh on every pump while the button is held: the global position SDL caches is
  // only refreshed by some kinds of pointer motion (under Xvfb, synthetic drags leave it stale otherwise).
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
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

// ---- System calls ----

void TSdlBackend::ErrorBox(const std::string& title, const std::string& message) {
  // Modal like the desktop's own error box; without a usable display the text goes to stderr.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_) != 0)
    std::fprintf(stderr, "%s: %s (no error box: %s)\n", title.c_str(), message.c_str(), SDL_GetError());
}

void TSdlBackend::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "not opening \"%s\": only http:// and https:// addresses are opened\n", url.c_str());
    return;
  }
  // No shell: the address reaches the opener as one argument. Everything is prepared before forking.
  std::string arg = url;
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    std::perror("cannot start xdg-open");
    return;
  }
  if (child == 0) {
    // The grandchild runs the opener; the child ends at once, so the opener is nobody's zombie.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();  // a browser it starts outlives the game and its terminal
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        if (null > STDERR_FILENO) close(null);
      }
      close_range(3, ~0u, 0);
      execvp(program, argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

std::string TSdlBackend::LoginName() {
  char name[256];
  if (getlogin_r(name, sizeof name) == 0 && name[0]) return name;
  passwd entry;
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return "";
}

bool TSdlBackend::IsOnline() {
  // A default route on a live interface says a connection is there, without sending anything.
  std::ifstream ipv4("/proc/net/route"), ipv6("/proc/net/ipv6_route");
  if (!ipv4 && !ipv6) return false;
  return HasDefaultRoute(ipv4, ipv6, InterfaceUp);
}
