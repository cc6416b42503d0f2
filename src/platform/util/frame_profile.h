#pragma once
// Where a frame's time goes, by part: filled by the world's frame (and by the window, which
// adds its drawing) while switched on, written as one JSON line per frame by --profile and
// shown by the window's F3 overlay. Off by default and then free: the world only asks On().
//
// A line: {"frame":12,"t":0.24,"physics":0.051,"navigation":0.020,"behaviours":0.008,
//          "scheduler":0.031,"animation":0.012,"render":0.0,"other":0.004,"total":0.126}
// Times are wall milliseconds. physics: the physics system's steps (volume sync, pairs and the
// trigger and collision reports, game code they call included); navigation: the crowd;
// behaviours: FixedUpdate, Update, LateUpdate and repaint calls; scheduler: scheduled calls and
// waiting routines (the units' AI, skill timers and upkeep run there); animation: animators
// and the clip events they fire (skill hits); render: drawing and presenting (the window);
// other: input, scene loads, audio, destroying objects and the rest. total is their sum.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class FrameProfile {
 public:
  enum Part : uint8_t {
    kPhysics,
    kNavigation,
    kBehaviours,
    kScheduler,
    kAnimation,
    kRender,
    kOther,
    kParts
  };
  static const char* Name(Part part);

  struct Frame {
    uint64_t frame = 0;
    double time = 0.0;  // game time at the frame's end, seconds
    std::array<double, kParts> ms{};
    double Total() const;
  };

  FrameProfile() = default;
  ~FrameProfile() { Close(); }
  FrameProfile(const FrameProfile&) = delete;
  FrameProfile& operator=(const FrameProfile&) = delete;

  // Starts writing a line per frame to `path` (replacing it); false when it cannot be created.
  bool Open(const std::string& path);
  // Writes the last frame's line and stops writing.
  void Close();
  // A viewer (the overlay) wants the numbers even without a file.
  void SetWatched(bool watched) { watched_ = watched; }
  bool On() const { return file_ != nullptr || watched_; }

  // The world's frame: starting one writes the line of the one before (so that the window's
  // drawing, added after the world's frame, is in it).
  void StartFrame(uint64_t frame);
  void Add(Part part, double ms) { current_.ms[part] += ms; }
  // The world's frame is over: `worldMs` its whole time; what no part took counts as other.
  void EndWorldFrame(double time, double worldMs);
  // The last frame, complete once the window has added its drawing.
  const Frame& Last() const { return current_; }

 private:
  void WriteLine();

  std::FILE* file_ = nullptr;
  bool watched_ = false;
  bool pending_ = false;  // current_ is a finished frame whose line is not written yet
  Frame current_;
};

}  // namespace engine
