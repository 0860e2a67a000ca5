#pragma once
// The real window over SDL2: a borderless, always-on-top window that shows the 1024 x 768 picture through
// the window's own surface (no OpenGL: a 2D picture of this size needs no graphics processor), at a
// whole-number scale on large screens and letterboxed in full screen; only what changed since the last
// present is sent. Input is translated into the event pump's events, in the picture's coordinates.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/picture.h"
#include "platform/viewport.h"

class TDownload;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
struct SDL_Rect;
union SDL_Event;

// The events of SDL's text input: a key for each printable ASCII character, a letter for each other.
std::vector<TInputEvent> TextInputEvents(const char* utf8);
// The name of a command key (an SDL key code and modifiers), as the window's OnShortcut gets it: "F1",
// "LEFT", "CTRL+Q"; empty for a key that is no command.
std::string ShortcutName(int sym, int mod);

class TSdlBackend : public TBackend {
 public:
  TSdlBackend() = default;
  ~TSdlBackend() override;
  TSdlBackend(const TSdlBackend&) = delete;
  TSdlBackend& operator=(const TSdlBackend&) = delete;

  uint64_t Ticks() override;
  void Poll(TApplication& app) override;
  void Sleep(TApplication& app, uint64_t until) override;
  void Present(const TWindow& window) override;
  bool Headless() const override { return false; }

  // Throws std::runtime_error when no window can be opened.
  void CreateWindow(const std::string& title) override;
  void SetTranslucent(bool on) override;
  void SetWindowPos(int x, int y) override;
  int WindowLeft() override;
  int WindowTop() override;
  void SetFullScreen(bool on) override;
  void BeginWindowDrag() override;
  void SetHandCursor(bool on) override;
  void SetTextInput(bool on) override;

  TDisplayMode CurrentDisplayMode() override;
  std::vector<TRect> DisplayBounds() override;
  bool SetDisplayMode(const TDisplayMode& m) override;

  void ErrorBox(const std::string& title, const std::string& message) override;
  bool OpenUrl(const std::string& url) override;
  std::string LoginName() override;
  bool IsOnline() override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;
  std::string LocalDate() override;

  int Scale() const { return scale_; }  // the window's pixels to one of the picture's, across

 private:
  void SetIcon();  // the program's icon on the window
  void EnsureVideo();
  void Translate(const SDL_Event& e, TApplication& app);
  void TakeQueued(TApplication& app);  // everything already in SDL's queue
  void SleepWithDownload(TApplication& app, TDownload& download, uint64_t wait);
  void FollowDrag();
  bool PointerOnScreen(int& x, int& y);
  void Redraw(const TWindow* window);  // the window shown, if any
  void ApplyFullScreen();
  bool WindowManagerRuns();  // one that makes a window full screen when asked
  SDL_Surface* Surface();
  // Black, then the window if one is given.
  void PaintWhole(SDL_Surface* surface, const TWindow* window);
  // The window's rectangles into the surface; returns the surface's rectangles written.
  std::vector<SDL_Rect> PaintRects(SDL_Surface* surface, const TWindow& window, const std::vector<TRect>& rects);
  void ToPicture(int windowX, int windowY, int& x, int& y) const;

  SDL_Window* window_ = nullptr;
  TPicture part_;  // where a band of the window is composed on its way to the display
  int scale_ = 1;
  int windowW_ = 0, windowH_ = 0;  // the window's own size, out of full screen
  bool screenSized_ = false;       // full screen without a window manager: the window sized to the screen
  TViewport view_;
  int surfaceW_ = 0, surfaceH_ = 0;  // the size last painted whole
  bool paintWhole_ = true;           // the window's pixels are not (all) the picture's
  bool surfaceFailed_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  bool videoUp_ = false;
  bool painted_ = false;  // the window has been painted whole once
  bool needRedraw_ = false;
  bool translucent_ = false;
  int winX_ = 0, winY_ = 0;  // the window's place, as last asked for or read
  bool positioned_ = false;  // SetWindowPos came before the window existed
  bool fullScreen_ = false;
  bool modeChanged_ = false;  // the display runs in a mode of ours
  uint64_t lastPoll_ = ~0ull;

  // Window drag: the pointer's offset from the window's corner, kept while the button is held.
  bool dragging_ = false;
  int dragDX_ = 0, dragDY_ = 0;
  int lastDragX_ = 0, lastDragY_ = 0;
  int pointerX_ = 0, pointerY_ = 0;  // window pixels, from the latest pointer event
};

// The descriptor on which the window's display connection delivers input, or -1 where there is none to
// wait on (only X11 gives one).
int SdlDisplayFd(SDL_Window* window);
