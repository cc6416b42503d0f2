/*
 * Record sums frame timings and periodically turns them into averages, which Draw prints in a box
 * while the overlay is visible. Recording does not depend on visibility, so the numbers are
 * current when it is switched on.
 */
#include "platform/render/frame_overlay.h"

#include <cstdio>

namespace engine {

void FrameOverlay::Record(const FrameTimes& frame) {
  sum_.frameMs += frame.frameMs;
  sum_.updateMs += frame.updateMs;
  for (size_t p = 0; p < sum_.parts.size(); ++p) sum_.parts[p] += frame.parts[p];
  sum_.drawCalls += frame.drawCalls;
  elapsedMs_ += frame.frameMs;
  ++frames_;
  // The second condition publishes the first frame at once instead of showing zeros for a second.
  // Later averages wait for 1000 ms of frame time, such as 100 frames of 10 ms.
  if (elapsedMs_ >= 1000.0 || shown_.frameMs == 0.0) {
    shown_.frameMs = sum_.frameMs / frames_;
    shown_.updateMs = sum_.updateMs / frames_;
    for (size_t p = 0; p < shown_.parts.size(); ++p) shown_.parts[p] = sum_.parts[p] / frames_;
    // Integer division drops the fraction.
    shown_.drawCalls = sum_.drawCalls / frames_;
    sum_ = {};
    frames_ = 0;
    elapsedMs_ = 0.0;
  }
  // The object count is the latest frame's, not an average.
  shown_.liveObjects = frame.liveObjects;
}

void FrameOverlay::Draw(UiBatch& ui) const {
  if (!visible_) return;
  char text[768];
  int at = std::snprintf(text, sizeof text, "frame   %.2f ms\nupdate  %.2f ms\n", shown_.frameMs,
                         shown_.updateMs);
  for (int p = 0; p < FrameProfile::kParts; ++p) {
    // Each part is appended at the running offset, overwriting the previous terminator.
    at += std::snprintf(text + at, sizeof text - static_cast<size_t>(at), " %-10s %.2f\n",
                        FrameProfile::Name(static_cast<FrameProfile::Part>(p)), shown_.parts[p]);
  }
  std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "draws   %d\nobjects %zu",
                shown_.drawCalls, shown_.liveObjects);
  const glm::vec2 size(230.0f, 100.0f + 20.0f * static_cast<float>(FrameProfile::kParts));
  const UiRect box{{8.0f, static_cast<float>(ui.Height()) - 8.0f - size.y}, size};
  ui.Rect(box, {0.0f, 0.0f, 0.0f, 0.6f});
  ui.Text(text, {box.min + glm::vec2(8.0f, 6.0f), size - glm::vec2(16.0f, 12.0f)}, 18,
          {0.7f, 1.0f, 0.7f, 1.0f});
}

}  // namespace engine
