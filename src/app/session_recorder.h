#pragma once
// Records a window session into <data-dir>/Replays/<date>_<time>.replay (docs/replay.md): the
// start, the saves it found, and every frame's input. The file is replaced atomically every
// 30 s of the session, whenever a run ends and when the session ends, so a crash loses at most
// the last 30 s; of the replays in the folder the 20 newest are kept.

#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/input/input_recording.h"
#include "platform/scene/world.h"

namespace app {

class SessionRecorder {
 public:
  static constexpr int kKept = 20;
  static constexpr double kSaveEvery = 30.0;  // unscaled seconds

  // Notes the saves of the persistent data folder (--data-dir or the default). Call before
  // StartGame, which reads them and may set broken ones aside.
  void TakeSaves(const Options& options);
  // Starts recording `world`, whose game has started (StartGame, StartStage) and whose Input
  // has the session's source: wraps that source, names the file and writes it once, removing
  // the oldest replays beyond kKept. `frameSeconds` is the unscaled length of every frame to come.
  // False, after a warning on stderr, when the folder cannot be written: the session then plays
  // on unrecorded.
  bool Begin(engine::World& world, const Options& options, float frameSeconds);
  // After every world frame: writes the file when a run ended in it or kSaveEvery has passed.
  void AfterFrame(engine::World& world);
  // The session is over (`end`: how, for example "closed"): the last write.
  void Finish(engine::World& world, const std::string& end);

  bool Recording() const { return recording_; }
  const std::string& Path() const { return path_; }

 private:
  void Save(engine::World& world);
  void Prune() const;

  ReplayFile replay_;
  std::shared_ptr<engine::InputRecording> input_;
  std::string path_;
  bool recording_ = false;
  bool warned_ = false;
  bool runEnded_ = false;
  double lastSave_ = 0.0;
};

// The event log's last line of a session, `end` with `reason` ("closed" when the window closed),
// the run's result and the frames run; the log is closed. Replays write it the same way.
void LogSessionEnd(engine::World& world, const std::string& reason);

// The newest replay of <data-dir>/Replays, or "" when there is none.
std::string NewestReplay();

}  // namespace app
