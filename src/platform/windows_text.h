#pragma once
// Windows speaks UTF-16 in its wide calls; the game's paths and messages are UTF-8 throughout. The wide
// calls are the only ones that reach every path, whatever the system's code page.
#ifdef _WIN32
#include <windows.h>

#include <string>

// The UTF-16 form of UTF-8 text; bytes that are not UTF-8 become U+FFFD rather than vanish.
std::wstring Widen(const std::string& utf8);
// The UTF-8 form of UTF-16 text.
std::string Narrow(const std::wstring& utf16);
// The system's reason for an error code, in the same words the Linux build uses for the common ones
// ("No such file or directory", "Permission denied", "No space left on device"), else Windows' own.
std::string WindowsErrorText(DWORD code);
#endif
