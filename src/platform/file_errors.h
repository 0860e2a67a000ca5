#pragma once
// The wording of the file errors every system's file layer reports, so that a player reads the same
// message whichever system the game runs on.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace file_errors {
inline std::runtime_error OpenError(const std::string& path, const std::string& why) {
  return std::runtime_error(path + ": cannot be opened (" + why + ")");
}
inline std::runtime_error ReadError(const std::string& path, const std::string& why) {
  return std::runtime_error(path + ": cannot be read (" + why + ")");
}
inline std::runtime_error WriteError(const std::string& path, const std::string& why) {
  return std::runtime_error(path + ": cannot be written (" + why + ")");
}
inline std::runtime_error TempError(const std::string& path, const std::string& tmp, const std::string& why) {
  return WriteError(path, "its temporary file " + tmp + ": " + why);
}
inline std::string TooLarge(uint64_t size, uint64_t maxBytes) {
  return "it is too large: " + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes);
}
}  // namespace file_errors
