#include "app/real_time_pace.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
constexpr double kLongestCatchUp = 0.25;  // real seconds
}

int RealTimePace::Frames(double realSeconds) {
  owed_ += std::clamp(realSeconds, 0.0, kLongestCatchUp);
  // Rounded, so a display at the frame rate whose frames jitter by a little gets one world
  // frame each time rather than now none and now two.
  const double frame = static_cast<double>(kWindowFrameSeconds);
  const int frames = std::max(0, static_cast<int>(std::floor(owed_ / frame + 0.5)));
  owed_ -= frames * frame;
  return frames;
}

}  // namespace app
