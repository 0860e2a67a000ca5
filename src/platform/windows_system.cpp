// The few calls the game makes of Windows itself, apart from the window (declared in linux_system.h, whose
// interface both systems give).
// The sockets' header must come before windows.h, and the adapters' after both.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/linux_system.h"
#include "platform/windows_text.h"

#include <iphlpapi.h>
#include <lmcons.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <vector>

bool SystemIsOnline() {
  // As on Linux: a live interface, not the loopback, with a default gateway says a connection is there,
  // without sending anything.
  ULONG size = 16 * 1024;
  std::vector<unsigned char> buffer;
  ULONG rc = ERROR_BUFFER_OVERFLOW;
  for (int tries = 0; tries < 3 && rc == ERROR_BUFFER_OVERFLOW; ++tries) {
    buffer.resize(size);
    rc = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_GATEWAYS | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST,
                              nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
  }
  if (rc != NO_ERROR) return false;
  for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
    if (a->OperStatus == IfOperStatusUp && a->IfType != IF_TYPE_SOFTWARE_LOOPBACK && a->FirstGatewayAddress)
      return true;
  }
  return false;
}

bool SystemOpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "not opening \"%s\": only http:// and https:// addresses are opened\n", url.c_str());
    return true;
  }
  // The default browser, as the shell opens an address; it outlives the game.
  const std::wstring wide = Widen(url);
  // The shell's handlers may be COM objects; an apartment already set up on this thread is kept.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  auto rc = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (rc <= 32) std::fprintf(stderr, "cannot open \"%s\": the shell answered %d\n", url.c_str(), int(rc));
  // No program for addresses, or none the shell could find or start.
  return !(rc == SE_ERR_NOASSOC || rc == SE_ERR_ASSOCINCOMPLETE || rc == ERROR_FILE_NOT_FOUND ||
           rc == ERROR_PATH_NOT_FOUND);
}

std::string SystemLoginName() {
  wchar_t name[UNLEN + 1];
  DWORD n = UNLEN + 1;
  if (GetUserNameW(name, &n) && n > 1) return Narrow(std::wstring(name, n - 1));
  return "";
}
