/*
 * Shows game time, frame count and speed on one terminal line that keeps overwriting itself. The
 * constructor fixes the start time and the first redraw, and Finish erases only what Update has
 * drawn.
 */
#include "app/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace app {
namespace {
constexpr std::chrono::milliseconds kRefresh{250};
}

ProgressLine::ProgressLine()
    : enabled_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()), nextDraw_(start_ + kRefresh) {}

void ProgressLine::Update(double gameSeconds, uint64_t frames) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  if (now < nextDraw_) return;
  // Counted from now rather than from the old deadline, so a long stall does not cause a burst of
  // redraws.
  nextDraw_ = now + kRefresh;
  std::fprintf(stderr, "\r\033[Kgame %.1f s   frames %llu   %.0fx real time", gameSeconds,
               static_cast<unsigned long long>(frames), SpeedFactor(gameSeconds));
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressLine::Finish() {
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

double ProgressLine::WallSeconds() const {
  return std::chrono::duration<double>(Clock::now() - start_).count();
}

double ProgressLine::SpeedFactor(double gameSeconds) const {
  const double wall = WallSeconds();
  return wall > 0.0 ? gameSeconds / wall : 0.0;
}

}  // namespace app
