#pragma once
// What came into a world from outside, frame by frame: the input events and the screen size. A
// window session records it (RecordingInput wraps the window's source) and a replay plays it
// back (ReplayInput), so that every frame of the replay sees what the same frame saw then.
// Frames are numbered by the world's clock (GameTime::FrameCount(), 1 in the first frame).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/input_source.h"

namespace engine {

class World;

struct RecordedEvent {
  uint64_t frame = 0;  // the frame whose input it was
  InputEvent event;
};

struct RecordedScreen {
  uint64_t frame = 0;  // the size holds from this frame on
  int width = 0;       // pixels
  int height = 0;
};

struct InputRecording {
  std::vector<RecordedEvent> events;    // in delivery order, so frames never decrease
  std::vector<RecordedScreen> screens;  // the first is the size the recording started with
};

// Passes on what its inner source delivers and writes it down, with the screen size whenever it
// changes. The recording is shared with whoever saves it.
class RecordingInput : public InputSource {
 public:
  // `inner` may be null (a session without a pointer). Notes the screen size at once.
  RecordingInput(World& world, std::unique_ptr<InputSource> inner,
                 std::shared_ptr<InputRecording> recording);
  void Poll(double now, std::vector<InputEvent>& out) override;

 private:
  void NoteScreen(uint64_t frame);

  World& world_;
  std::unique_ptr<InputSource> inner_;
  std::shared_ptr<InputRecording> recording_;
};

// Plays a recording into a world: in each frame the events recorded for that frame (and any of
// earlier frames not yet given), and the screen size recorded for it, whatever size a window
// set. Sets the first recorded size at once, so the interface is laid out as it was when
// recording began.
class ReplayInput : public InputSource {
 public:
  // `live` (may be null) is polled and its events dropped: a window's own input queue is emptied
  // while the world sees only the recording.
  ReplayInput(World& world, std::shared_ptr<const InputRecording> recording,
              std::unique_ptr<InputSource> live = nullptr);
  void Poll(double now, std::vector<InputEvent>& out) override;
  // Every recorded event has been delivered.
  bool Done() const { return nextEvent_ >= recording_->events.size(); }

 private:
  World& world_;
  std::shared_ptr<const InputRecording> recording_;
  std::unique_ptr<InputSource> live_;
  std::vector<InputEvent> dropped_;
  size_t nextEvent_ = 0;
  size_t screen_ = 0;  // the recorded size in effect
};

}  // namespace engine
