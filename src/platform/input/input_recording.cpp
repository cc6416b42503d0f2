/*
 * Records and replays input by frame number, with both sides acting as ordinary input sources.
 * Recording tags each event and screen change with the current frame; replay walks the two lists
 * with indexes that only move forward, so the recording's frames must be in rising order.
 */
#include "platform/input/input_recording.h"

#include "platform/camera/screen.h"
#include "platform/scene/world.h"

namespace engine {

RecordingInput::RecordingInput(World& world, std::unique_ptr<InputSource> inner,
                               std::shared_ptr<InputRecording> recording)
    : world_(world), inner_(std::move(inner)), recording_(std::move(recording)) {
  // The size counts from the coming frame: with the clock at 0, it is filed under frame 1.
  NoteScreen(world_.Time().FrameCount() + 1);
}

void RecordingInput::NoteScreen(uint64_t frame) {
  const Screen& screen = world_.Get<Screen>();
  auto& screens = recording_->screens;
  if (!screens.empty() && screens.back().width == screen.Width() &&
      screens.back().height == screen.Height()) {
    return;
  }
  screens.push_back({frame, screen.Width(), screen.Height()});
}

void RecordingInput::Poll(double now, std::vector<InputEvent>& out) {
  const uint64_t frame = world_.Time().FrameCount();
  NoteScreen(frame);
  // The caller's vector may already hold events; only those the inner source appends are recorded.
  const size_t first = out.size();
  if (inner_) inner_->Poll(now, out);
  for (size_t i = first; i < out.size(); ++i) recording_->events.push_back({frame, out[i]});
}

ReplayInput::ReplayInput(World& world, std::shared_ptr<const InputRecording> recording,
                         std::unique_ptr<InputSource> live)
    : world_(world), recording_(std::move(recording)), live_(std::move(live)) {
  if (!recording_->screens.empty()) {
    const RecordedScreen& first = recording_->screens.front();
    world_.Get<Screen>().SetSize(first.width, first.height);
  }
}

void ReplayInput::Poll(double now, std::vector<InputEvent>& out) {
  if (live_) {
    dropped_.clear();
    live_->Poll(now, dropped_);
  }
  const uint64_t frame = world_.Time().FrameCount();
  // Every frame, over whatever size the window set: the world sees the recorded screen.
  const auto& screens = recording_->screens;
  while (screen_ + 1 < screens.size() && screens[screen_ + 1].frame <= frame) ++screen_;
  // False only when no size was recorded, which leaves the screen alone.
  if (screen_ < screens.size()) {
    world_.Get<Screen>().SetSize(screens[screen_].width, screens[screen_].height);
  }
  const auto& events = recording_->events;
  for (; nextEvent_ < events.size() && events[nextEvent_].frame <= frame; ++nextEvent_) {
    out.push_back(events[nextEvent_].event);
  }
}

}  // namespace engine
