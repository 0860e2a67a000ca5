// The read-only folder of the tests under Wine: a read-only bind mount made by a Linux program that Wine
// starts (see read_only.h).
#include "read_only.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {
// The Linux path of a Windows one, as Wine maps it.
std::string UnixName(const std::filesystem::path& p) {
  using TUnixName = char*(__cdecl*)(const wchar_t*);
  auto name = reinterpret_cast<TUnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
  if (!name) return {};
  char* unix = name(std::filesystem::absolute(p).wstring().c_str());
  if (!unix) return {};
  std::string s = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return s;
}

// Runs a shell command as a Linux program and waits for its status, which it leaves in a file: Wine hands
// no exit code of a Linux program back.
bool Linux(const std::string& command, std::string& why) {
  static int runs = 0;
  const std::filesystem::path done =
      std::filesystem::temp_directory_path() /
      ("glimmo_mount_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++runs));
  const std::string mark = UnixName(done);
  std::wstring line = L"/bin/sh -c \"";
  for (char c :
       command + " 2>'" + mark + ".err'; echo $? > '" + mark + ".part' && mv '" + mark + ".part' '" + mark + "'")
    line += wchar_t(c);
  line += L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (mark.empty() ||
      !CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    why = "cannot start a Linux program under Wine";
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::error_code ec;
  for (int i = 0; i < 1000 && !std::filesystem::exists(done, ec); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int status = -1;
  std::string reason;
  {
    std::ifstream in(done);
    in >> status;
    std::ifstream err(done.string() + ".err");
    std::getline(err, reason);
  }
  std::filesystem::remove(done, ec);
  std::filesystem::remove(done.string() + ".err", ec);
  if (status == 0) return true;
  why = "no read-only bind mount under Wine (" + (reason.empty() ? std::string("no answer") : reason) + ")";
  return false;
}
}  // namespace

TReadOnlyFolder::TReadOnlyFolder(const std::filesystem::path& dir) {
  if (!std::getenv("GLIMMO_WINE_MOUNTS")) {
    why_ = "no folder refuses its owner under Wine (Windows does it by access lists)";
    return;
  }
  unix_ = UnixName(dir);
  if (unix_.empty() || unix_.find('\'') != std::string::npos) {
    why_ = "no Linux name for " + dir.string();
    return;
  }
  const std::string q = "'" + unix_ + "'";
  mounted_ = Linux("mount --bind " + q + " " + q + " && mount -o remount,bind,ro " + q + " " + q, why_);
}

void TReadOnlyFolder::Release() {
  std::string ignored;
  if (mounted_) Linux("umount -l '" + unix_ + "'", ignored);
  mounted_ = false;
}
