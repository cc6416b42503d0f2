#include "platform/render/frame_overlay.h"

#include <cstdio>

namespace engine {

void FrameOverlay::Record(const FrameTimes& frame) {
  sum_.frameMs += frame.frameMs;
  sum_.updateMs += frame.updateMs;
  sum_.drawCalls += frame.drawCalls;
  elapsedMs_ += frame.frameMs;
  ++frames_;
  if (elapsedMs_ >= 1000.0 || shown_.frameMs == 0.0) {
    shown_.frameMs = sum_.frameMs / frames_;
    shown_.updateMs = sum_.updateMs / frames_;
    shown_.drawCalls = sum_.drawCalls / frames_;
    sum_ = {};
    frames_ = 0;
    elapsedMs_ = 0.0;
  }
  shown_.liveObjects = frame.liveObjects;
}

void FrameOverlay::Draw(UiBatch& ui) const {
  if (!visible_) return;
  char text[256];
  std::snprintf(text, sizeof text, "frame   %.2f ms\nupdate  %.2f ms\ndraws   %d\nobjects %zu",
                shown_.frameMs, shown_.updateMs, shown_.drawCalls, shown_.liveObjects);
  const glm::vec2 size(230.0f, 100.0f);
  const UiRect box{{8.0f, static_cast<float>(ui.Height()) - 8.0f - size.y}, size};
  ui.Rect(box, {0.0f, 0.0f, 0.0f, 0.6f});
  ui.Text(text, {box.min + glm::vec2(8.0f, 6.0f), size - glm::vec2(16.0f, 12.0f)}, 18,
          {0.7f, 1.0f, 0.7f, 1.0f});
}

}  // namespace engine
