#pragma once
// Pacing fixed world frames against real time in the window.

namespace app {

// Unscaled length of every world frame of a window session.
inline constexpr float kWindowFrameSeconds = 1.0f / 60.0f;

// The world frames real time asks for, drawn frame by drawn frame: the rest is carried over to
// the next call (the world keeps within half a frame of real time), and what a stall of more
// than a quarter of a second would have it catch up at once is dropped.
class RealTimePace {
 public:
  int Frames(double realSeconds);

 private:
  double owed_ = 0.0;
};

}  // namespace app
