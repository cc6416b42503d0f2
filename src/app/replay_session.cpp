/*
 * Plays a recorded session back: Start reads the replay file, refuses it unless the program
 * version, content hash and first frame match, restores its saves into a temporary folder and
 * starts the game with the recorded options. Attach then swaps the recorded input in. After that,
 * Check compares the world's digest with the recorded checkpoints, using a cursor that only moves
 * forward. Once one digest differs, the session counts as diverged for good.
 */
#include "app/replay_session.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/fast_forward.h"
#include "app/game_start.h"
#include "app/session_recorder.h"
#include "app/stage_start.h"
#include "app/version.h"
#include "platform/input/input.h"
#include "platform/input/input_recording.h"
#include "platform/storage/storage.h"

namespace app {
namespace {

std::string MakeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp rewrites the X's of the pattern in place, so on
  // success the pattern itself is the new folder's path.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/isekai-replay-XXXXXX";
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

ReplaySession::~ReplaySession() {
  if (scratch_.empty()) return;
  std::error_code ec;
  // The error_code form reports a failed removal in ec, which is ignored, instead of throwing a
  // filesystem_error out of the destructor.
  std::filesystem::remove_all(scratch_, ec);
}

int ReplaySession::Refuse(const std::string& message) const {
  std::fprintf(stderr, "isekai: %s: %s\n", path_.c_str(), message.c_str());
  return kExitReplayRefused;
}

int ReplaySession::Start(engine::World& world, const Options& options) {
  path_ = options.replay.file;
  // An existing file that is really called "latest" wins over the keyword.
  if (path_ == "latest" && !engine::Storage::FileExists(path_)) {
    // NewestReplay searches the current data folder, so that folder has to be set first.
    if (!options.common.dataDir.empty()) engine::Storage::SetDataFolder(options.common.dataDir);
    path_ = NewestReplay();
    if (path_.empty()) {
      std::fprintf(stderr, "isekai: no replays in %s/Replays\n",
                   engine::Storage::DataFolder().c_str());
      return kExitReplayRefused;
    }
  }
  // A long session's input outgrows the cap of saves and data files.
  const engine::Storage::ReadResult read = engine::Storage::ReadFile(path_, kMaxReplayBytes);
  if (read.status != engine::Storage::ReadStatus::kOk) {
    return Refuse(std::string("cannot be read: ") + engine::Storage::Describe(read.status));
  }
  const std::string* text = &read.text;
  if (const std::string error = ParseReplay(*text, replay_); !error.empty()) {
    return Refuse("not a replay this program reads: " + error);
  }
  if (replay_.program != kProgramVersion) {
    return Refuse("recorded by isekai " + replay_.program + "; this is isekai " +
                  std::string(kProgramVersion) + ", which would not play it the same");
  }
  const std::string content = ContentHash(options.common.contentDir);
  if (replay_.content != content) {
    return Refuse("recorded with other game data (content " + replay_.content + "); " +
                  options.common.contentDir + " is content " +
                  (content.empty() ? "that cannot be read" : content));
  }

  // Stored in the member before the saves are restored, so the destructor also removes a folder
  // that was only partly filled.
  scratch_ = MakeScratchFolder();
  if (scratch_.empty() || !RestoreSaves(replay_.saves, scratch_)) {
    return Refuse("cannot make a scratch data folder for its saves");
  }
  // Fields not overwritten here, such as contentDir, keep this run's values.
  Options start = options;
  start.common.seed = replay_.seed;
  start.common.scene = replay_.scene;
  start.common.dataDir = scratch_;
  start.arena.hero = replay_.hero;
  start.arena.friends = replay_.friends;
  start.window.autoPlay = replay_.autoPlay;
  if (const std::string error = StartGame(world, start); !error.empty()) {
    std::fprintf(stderr, "isekai: %s\n", error.c_str());
    return kExitStartFailed;
  }
  if (const int code = StartStage(world, start); code != 0) return code;
  SeatPlayer(start);
  // The recorder stored FrameCount() + 1 as firstFrame, so the same sum must come out here: a
  // replay with firstFrame 6 needs a world at frame 5. Otherwise the input would land on the wrong
  // frames.
  if (world.Time().FrameCount() + 1 != replay_.firstFrame) {
    return Refuse("its recording begins at frame " + std::to_string(replay_.firstFrame) +
                  ", the game here at frame " + std::to_string(world.Time().FrameCount() + 1));
  }
  return 0;
}

bool ReplaySession::Attach(engine::World& world) {
  auto recording = std::make_shared<engine::InputRecording>(replay_.input);
  auto& input = world.Get<engine::Input>();
  input.SetSource(
      std::make_unique<engine::ReplayInput>(world, std::move(recording), input.TakeSource()));
  FastForward::Install(world);
  // The recorder's first save left a checkpoint at firstFrame - 1, so this compares the starting
  // world before any recorded frame runs.
  return Check(world);
}

uint64_t ReplaySession::FramesLeft(const engine::World& world) const {
  const uint64_t now = world.Time().FrameCount();
  // The counts are unsigned, so a plain subtraction would wrap once the world is past the end:
  // lastFrame 100 at frame 130 gives 0.
  return replay_.lastFrame > now ? replay_.lastFrame - now : 0;
}

bool ReplaySession::Check(engine::World& world) {
  const uint64_t frame = world.Time().FrameCount();
  const auto& checks = replay_.checks;
  while (nextCheck_ < checks.size() && checks[nextCheck_].frame < frame) ++nextCheck_;
  // Most frames have no checkpoint and repeat the verdict so far. With checkpoints at 5 and 1805,
  // frame 900 leaves the cursor on 1805 and compares nothing.
  if (nextCheck_ >= checks.size() || checks[nextCheck_].frame != frame) return !diverged_;
  const bool same = checks[nextCheck_++].digest == WorldDigest(world);
  if (!same && !diverged_) {
    std::fprintf(stderr,
                 "isekai: %s: the game left the recorded course by frame %" PRIu64
                 " (%.2f s of game time); it no longer plays the session as it was\n",
                 path_.c_str(), frame, world.Time().Now());
  }
  diverged_ = diverged_ || !same;
  return !diverged_;
}

void ReplaySession::Finish(engine::World& world, const std::string& reason) {
  LogSessionEnd(world, reason);
}

}  // namespace app
