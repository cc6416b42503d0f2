#pragma once
// A one-line progress display for a terminal, redrawn a few times a second:
//   game 123.4 s   frames 6170   412x real time
// Silent when standard error is not a terminal, so logs and pipes stay clean.

#include <chrono>
#include <cstdint>

namespace app {

class ProgressLine {
 public:
  ProgressLine();
  // Cheap to call every frame; redraws only when the refresh interval has passed.
  void Update(double gameSeconds, uint64_t frames);
  // Clears the line.
  void Finish();
  // Game seconds per wall-clock second since construction.
  double SpeedFactor(double gameSeconds) const;
  double WallSeconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  bool enabled_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point nextDraw_;
};

}  // namespace app
