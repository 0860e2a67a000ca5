// The wall clock as the game's records write it.
#include <ctime>

#include "platform/backend.h"

namespace {
std::string Iso(const std::tm& t) {
  char buf[32];
  return std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &t) ? buf : "";
}
}  // namespace

// With local false, 32400 gives "1970-01-01T09:00:00"; THeadlessBackend::LocalTime keeps
// "T09:00:00" from index 10, so the date part must stay ten characters wide.
std::string IsoDateTime(int64_t secondsSinceEpoch, bool local) {
  const std::time_t s = std::time_t(secondsSinceEpoch);
  std::tm t{};
#ifdef _WIN32
  // These return nonzero on failure, the POSIX calls below null; hence the opposite tests.
  if (local ? localtime_s(&t, &s) : gmtime_s(&t, &s)) return "";
#else
  if (!(local ? localtime_r(&s, &t) : gmtime_r(&s, &t))) return "";
#endif
  return Iso(t);
}

std::string TBackend::LocalTime() { return IsoDateTime(int64_t(std::time(nullptr)), true); }
