// Kept apart: the X11 headers SDL_syswm.h brings in define names (None, Window, Status) that clash with
// ordinary code.
#include <SDL.h>
#include <SDL_syswm.h>

int SdlDisplayFd(SDL_Window* window);  // declared in platform/sdl_backend.h

int SdlDisplayFd(SDL_Window* window) {
  if (!window) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}
