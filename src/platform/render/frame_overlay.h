#pragma once
// The frame-time overlay (F3): frame ms, game update ms (physics steps included), the frame's
// time by part (as --profile writes it), draw calls and live objects, averaged over the last
// second.

#include <array>

#include "platform/render/ui_batch.h"
#include "platform/util/frame_profile.h"

namespace engine {

struct FrameTimes {
  double frameMs = 0.0;                              // whole frame, input to present
  double updateMs = 0.0;                             // World::Frame: logic and physics steps
  std::array<double, FrameProfile::kParts> parts{};  // by part, render included
  int drawCalls = 0;
  size_t liveObjects = 0;
};

class FrameOverlay {
 public:
  bool Visible() const { return visible_; }
  void Toggle() { visible_ = !visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Adds one frame's numbers to the running average.
  void Record(const FrameTimes& frame);
  const FrameTimes& Average() const { return shown_; }
  void Draw(UiBatch& ui) const;

 private:
  bool visible_ = false;
  FrameTimes sum_;
  FrameTimes shown_;
  int frames_ = 0;
  double elapsedMs_ = 0.0;
};

}  // namespace engine
