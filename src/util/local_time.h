#pragma once
// The calendar time of a moment in the user's time zone, through the thread-safe call each
// platform offers.

#include <ctime>

namespace plenwick::util {

inline std::tm LocalTime(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  return local;
}

}  // namespace plenwick::util
