#include "platform/linux_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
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
    if (!(fields >> dest >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refCount >> use >> flags >> iface))
      continue;
    if (dest == std::string(32, '0') && prefix == "00" && usable(iface, flags)) return true;
  }
  return false;
}

namespace {
// Whether `program` is an executable file in a folder of the PATH, as execvp would find it.
bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry is the working folder.
    const std::string file = (end > start ? folders.substr(start, end - start) : std::string(".")) + "/" + program;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

bool SystemOpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "not opening \"%s\": only http:// and https:// addresses are opened\n", url.c_str());
    return true;
  }
  if (!OnPath("xdg-open")) {
    std::fprintf(stderr, "cannot open \"%s\": no xdg-open on the PATH (it comes with xdg-utils)\n", url.c_str());
    return false;
  }
  // No shell: the address reaches the opener as one argument. Everything is prepared before forking.
  std::string arg = url;
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    std::perror("cannot start xdg-open");
    return true;  // there is an opener; the machine could not start it this time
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
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  return true;
}

std::string SystemLoginName() {
  char name[256];
  if (getlogin_r(name, sizeof name) == 0 && name[0]) return name;
  passwd entry;
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return "";
}

bool SystemIsOnline() {
  // A default route on a live interface says a connection is there, without sending anything.
  std::ifstream ipv4("/proc/net/route"), ipv6("/proc/net/ipv6_route");
  if (!ipv4 && !ipv6) return false;
  return HasDefaultRoute(ipv4, ipv6, InterfaceUp);
}
