#pragma once
// Game clock: frame time, the fixed physics step and the time scale. Units are seconds.

#include <cstdint>

namespace engine {

// Frame times arrive as floats, so sums of them fall a hair short of round values (25 frames of
// 0.02f end just below 0.5). Timers compare due times with this slack so that a call due at 0.5 s
// runs in the frame that reaches 0.5 s.
inline constexpr double kTimeSlack = 1e-6;

class GameTime {
 public:
  static constexpr float kDefaultFixedStep = 0.02f;

  // Inside a physics step DeltaTime is the step length, as game code expects. Physics steps
  // advance game (scaled) time by the step length; a time scale of 0.5 runs half as many.
  float DeltaTime() const { return inFixedStep_ ? FixedDeltaTime() : deltaTime_; }
  float UnscaledDeltaTime() const { return inFixedStep_ ? fixedStep_ : unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedStep_; }
  // The physics step length regardless of the time scale (paused screens count with it).
  float FixedUnscaledDeltaTime() const { return fixedStep_; }
  // Scaled seconds since start; inside a physics step, the time of that step.
  double Now() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledNow() const { return unscaledTime_; }
  // The game's own time scale. 0 pauses play (physics steps, scaled timers); unscaled work goes
  // on.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // The player's fast-forward (1, 2 or 4 in the window; 1 headless): multiplies the time scale
  // from the next frame on, so the game's pauses still pause and its own scale still holds.
  float FastForward() const { return fastForward_; }
  void SetFastForward(float factor) { fastForward_ = factor > 0.0f ? factor : 1.0f; }
  // Scaled seconds per unscaled second this frame: the time scale times the fast-forward.
  float ClockRate() const { return timeScale_ * fastForward_; }
  void SetFixedStep(float seconds) { fixedStep_ = seconds; }
  uint64_t FrameCount() const { return frameCount_; }
  uint64_t PhysicsStepCount() const { return stepCount_; }
  bool InPhysicsStep() const { return inFixedStep_; }

 private:
  friend class World;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedStep_ = kDefaultFixedStep;
  float timeScale_ = 1.0f;
  float fastForward_ = 1.0f;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double accumulator_ = 0.0;
  uint64_t frameCount_ = 0;
  uint64_t stepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
