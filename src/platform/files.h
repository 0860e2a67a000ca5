#pragma once
// Opening, reading and writing the game's files. Every file the game reads comes through ReadCheckedFile
// and every record it writes through WriteFileAtomic, so that no file can hold the window, swallow its
// memory or be written through a planted link. Errors name the file and say why, in the system's words
// where it has them ("Read-only file system", "No space left on device").
#include <cstdint>
#include <functional>
#include <string>

// The most the game reads of each kind of file. A record holds a few lines and the settings seven: a
// megabyte is thousands of times that. The largest word list of any language Debian gives is about 4 MB
// (and the game reads it on every submission), so 64 MB leaves room for a big hand-made one while a runaway
// file cannot take the machine's memory. Effects: the game's own are under 100 KB and are played for at most
// 30 s, which even 96 kHz 8-channel 32-bit sound keeps under 100 MB; an effect larger than 64 MB is not one
// anyone means to hear before a word is accepted. Modules: the game's own are about 100 KB and tracker
// modules with samples rarely pass a few MB; 16 MB keeps a decoder that reads the whole file at every game
// start from freezing the window.
constexpr uint64_t kRecordFileBound = uint64_t(1) << 20;
// The game log keeps 10 000 lines of about 120 bytes (1.2 MB); 16 MB leaves room for long hand-edited lines.
constexpr uint64_t kGameLogBound = uint64_t(16) << 20;
constexpr uint64_t kWordListBound = uint64_t(64) << 20;
constexpr uint64_t kEffectFileBound = uint64_t(64) << 20;
constexpr uint64_t kModuleFileBound = uint64_t(16) << 20;

// The whole of a file. It is opened without blocking (a named pipe or a device never holds the program),
// must be a regular file (a link to one is fine) and may hold at most maxBytes. Otherwise throws
// std::runtime_error "<path>: cannot be opened (<why>)" or "<path>: cannot be read (<why>)".
std::string ReadCheckedFile(const std::string& path, uint64_t maxBytes);

// Something lies at the path (a file, a folder, a pipe, even a link that leads nowhere): a file the game
// creates when it is missing is not created over any of these.
bool PathExists(const std::string& path);

// Replaces the file's contents with `bytes` so that a crash, a kill or a full disk leaves it wholly old or
// wholly new: the bytes go to a fresh temporary file beside it (created exclusively, never through a link;
// a stale one from a crash is removed first), which is flushed to disk and renamed over the file. A record
// that is a link is written where the link leads and stays a link; the old file's permissions are kept; a
// file without write permission is refused. Throws std::runtime_error "<path>: cannot be written (<why>)".
void WriteFileAtomic(const std::string& path, const std::string& bytes);

// A file-size limit (RLIMIT_FSIZE) kills a process at the first write past it unless SIGXFSZ is ignored;
// ignored, the write fails with EFBIG and is reported like any other. Called once at start.
void IgnoreFileSizeSignal();

// The call that brings a file or a folder to the disk (fsync). A test puts in its own to see what is synced
// when; returns the call it replaced.
using TSyncCall = std::function<int(int fd)>;
TSyncCall SetSyncCall(TSyncCall call);
