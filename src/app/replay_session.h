#pragma once
// Playing a replay file (--replay FILE), headless or in the window: the file read and checked
// against this program and its content folder, a scratch data folder holding the saves the
// session found, the game started as the session started it, and the recorded input in place
// of the player's. The player's own saves are never touched.

#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/input/input_source.h"
#include "platform/scene/world.h"

namespace app {

// Exit code of a replay that cannot play here (unreadable, other version or content) or that
// left its recording's course.
inline constexpr int kExitReplayRefused = 1;
// The largest replay file read: hours of input, and the saves (at most 4 MiB).
inline constexpr size_t kMaxReplayBytes = size_t{256} << 20;

class ReplaySession {
 public:
  ReplaySession() = default;
  ~ReplaySession();  // removes the scratch folder
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Reads options.replay.file ("latest": the newest of <data-dir>/Replays), checks it and
  // starts `world` as the session started. Returns 0, or an exit code after a message on
  // stderr.
  int Start(engine::World& world, const Options& options);
  // Puts the recording in place of the world's input source, which goes on being polled and
  // ignored, and builds the fast-forward control the session had. Call once before the first
  // frame (in the window, once it is open). False when the world already differs from the
  // recording's start (see Check).
  bool Attach(engine::World& world);

  const ReplayFile& File() const { return replay_; }
  const std::string& Path() const { return path_; }
  // Recorded frames not yet played.
  uint64_t FramesLeft(const engine::World& world) const;
  // After each frame: false when the world is not where the recording's checkpoint of that
  // frame says it was, or was not at an earlier one (the message, once, on stderr).
  bool Check(engine::World& world);
  // Writes the event log's last line (`end` with `reason`, the run's result and the frames) and
  // closes the log.
  void Finish(engine::World& world, const std::string& reason);
  // The reason a whole replay ends with: how the session ended, "recording-end" for a file
  // written during the session (a crash keeps it so).
  std::string EndReason() const { return replay_.end.empty() ? "recording-end" : replay_.end; }

 private:
  int Refuse(const std::string& message) const;

  ReplayFile replay_;
  std::string path_;
  std::string scratch_;
  size_t nextCheck_ = 0;
  bool diverged_ = false;
};

}  // namespace app
