// The game's file reads and record writes on Windows, with the same promises as the POSIX ones: paths are
// UTF-8 and reach the system through its wide calls.
#include "platform/files.h"

#include "platform/file_errors.h"
#include "platform/windows_text.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {
TSyncCall& SyncCall() {
  // _commit is FlushFileBuffers on the descriptor's handle.
  static TSyncCall call = [](int fd) { return ::_commit(fd); };
  return call;
}

using namespace file_errors;

std::string KindOfHandle(HANDLE h) {
  switch (GetFileType(h)) {
    case FILE_TYPE_PIPE: return "it is a named pipe, not a regular file";
    case FILE_TYPE_CHAR: return "it is a device, not a regular file";
    default: return "it is not a regular file";
  }
}

class THandle {
 public:
  explicit THandle(HANDLE h) : h_(h) {}
  ~THandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  HANDLE Get() const { return h_; }

 private:
  HANDLE h_;
};

std::filesystem::path Utf8Path(const std::string& s) {
  return std::filesystem::path(std::u8string(s.begin(), s.end()));
}
std::string PathText(const std::filesystem::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}
}  // namespace

TSyncCall SetSyncCall(TSyncCall call) { return std::exchange(SyncCall(), std::move(call)); }

std::string ReadCheckedFile(const std::string& path, uint64_t maxBytes) {
  const std::wstring wide = Widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw OpenError(path, "it is a folder");
  // Others may go on reading, writing or replacing the file: a record is replaced whole, never changed
  // in place, so a read sees the old file or the new one.
  THandle h(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.Get() == INVALID_HANDLE_VALUE) throw OpenError(path, WindowsErrorText(GetLastError()));
  // Devices (CON, NUL, COM1) and pipes open like files; only a file on a disk is read.
  if (GetFileType(h.Get()) != FILE_TYPE_DISK) throw OpenError(path, KindOfHandle(h.Get()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h.Get(), &size)) throw OpenError(path, WindowsErrorText(GetLastError()));
  if (uint64_t(size.QuadPart) > maxBytes) throw ReadError(path, TooLarge(uint64_t(size.QuadPart), maxBytes));
  std::string data(size_t(size.QuadPart) + 1, '\0');
  size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      if (used > maxBytes) throw ReadError(path, TooLarge(used, maxBytes));
      data.resize(std::min<uint64_t>(2 * data.size() + 4096, maxBytes + 1));
    }
    DWORD want = DWORD(std::min<size_t>(data.size() - used, 1u << 30)), got = 0;
    if (!ReadFile(h.Get(), data.data() + used, want, &got, nullptr))
      throw ReadError(path, WindowsErrorText(GetLastError()));
    if (got == 0) break;
    used += got;
  }
  if (used > maxBytes) throw ReadError(path, TooLarge(used, maxBytes));
  data.resize(used);
  return data;
}

bool PathExists(const std::string& path) {
  // A link that leads nowhere still has attributes of its own.
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
  // A record that is a link is written where the link leads, so the link stays a link.
  std::filesystem::path target = Utf8Path(path);
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    std::filesystem::path link = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  const std::wstring wideTarget = target.wstring();
  DWORD attributes = GetFileAttributesW(wideTarget.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw WriteError(path, "it is a folder");
    // Replacing would go around the read-only mark the player put on the file.
    if (attributes & FILE_ATTRIBUTE_READONLY) throw WriteError(path, WindowsErrorText(ERROR_ACCESS_DENIED));
  }

  // The temporary file is always new (a stale one from a crash is removed first); CREATE_NEW never opens,
  // and so never follows, what lies there.
  std::filesystem::path tmpPath = target;
  tmpPath += L".tmp";
  const std::wstring tmp = tmpPath.wstring();
  const std::string tmpText = PathText(tmpPath);
  const int flags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
  int fd = ::_wopen(tmp.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0 && errno == EEXIST && (DeleteFileW(tmp.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND))
    fd = ::_wopen(tmp.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) throw TempError(path, tmpText, std::strerror(errno));
  auto fail = [&](const std::string& why) {
    if (fd >= 0) ::_close(fd);
    DeleteFileW(tmp.c_str());
    return TempError(path, tmpText, why);
  };
  size_t done = 0;
  while (done < bytes.size()) {
    unsigned chunk = unsigned(std::min<size_t>(bytes.size() - done, 1u << 30));
    int n = ::_write(fd, bytes.data() + done, chunk);
    if (n <= 0) throw fail(errno == ENOSPC ? WindowsErrorText(ERROR_DISK_FULL) : std::strerror(errno));
    done += size_t(n);
  }
  if (SyncCall()(fd) != 0) throw fail(std::strerror(errno));
  if (::_close(std::exchange(fd, -1)) != 0) throw fail(std::strerror(errno));
  // The new file carries the old one's marks itself, so that they hold whichever way it takes its place
  // (the move below keeps the temporary file's own).
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (exists && (attributes & kKept) && !SetFileAttributesW(tmp.c_str(), attributes & kKept))
    throw fail(WindowsErrorText(GetLastError()));

  // The new file takes the record's name in one rename, so that the name holds the old record or the new
  // one at every moment, a kill in the middle of a save included. ReplaceFileW is no such step everywhere
  // (one implementation moves the old file away, then the new one in: a kill between leaves no record),
  // so it is only the way round a rename the system refuses.
  bool moved = MoveFileExW(tmp.c_str(), wideTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!moved && exists && GetLastError() == ERROR_ACCESS_DENIED)
    moved = ReplaceFileW(wideTarget.c_str(), tmp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  if (!moved) {
    DWORD err = GetLastError();
    DeleteFileW(tmp.c_str());
    throw WriteError(path, WindowsErrorText(err));
  }
}

// Windows has no file-size signal.
void IgnoreFileSizeSignal() {}
