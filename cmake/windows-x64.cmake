# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which std::thread needs).
# GLIMMO_WINDOWS_PREFIX names the folder the Windows libraries were installed into (scripts/windows.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-ar)
set(CMAKE_RANLIB ${triple}-ranlib)

# Toolchain files are read again by try_compile; the prefix must travel with them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GLIMMO_WINDOWS_PREFIX)
if(NOT GLIMMO_WINDOWS_PREFIX AND DEFINED ENV{GLIMMO_WINDOWS_PREFIX})
  set(GLIMMO_WINDOWS_PREFIX $ENV{GLIMMO_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${GLIMMO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(GLIMMO_WINDOWS_PREFIX)
  # pkg-config must see the Windows libraries only, never the machine's own.
  set(ENV{PKG_CONFIG_LIBDIR} ${GLIMMO_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
