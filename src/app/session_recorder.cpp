/*
 * Records a played session into a replay file under the data folder. TakeSaves comes before the
 * game starts and Begin after it; from then on the wrapped input source and this class share one
 * input recording. AfterFrame rewrites the whole file at intervals and when a run ends, and Finish
 * does so a last time with the end reason. Each save also adds a world digest, which playback uses
 * as a checkpoint. Pruning and the search for the newest replay share one listing sorted by age.
 */
#include "app/session_recorder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/version.h"
#include "core/quest_state.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"
#include "platform/util/event_log.h"
#include "platform/util/run_control.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "Replays";
constexpr const char* kExtension = ".replay";

std::string ReplayFolder() {
  return engine::Storage::PathJoin(engine::Storage::DataFolder(), kFolder);
}

std::string LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns 0 when the result does not fit, and the buffer's contents are then
  // unspecified.
  return std::strftime(text, sizeof text, format, &local) > 0 ? text : "unknown";
}

// The replays of the folder, oldest first (by the time they were last written, then by name).
std::vector<fs::path> ReplaysOldestFirst() {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  // A missing folder sets ec and gives an empty list. A failed query on one entry does not end the
  // walk, because increment resets ec before the condition is tested again.
  for (fs::directory_iterator it(ReplayFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != kExtension) continue;
    // If the time cannot be read, the call returns file_time_type::min(), so that file sorts as
    // the oldest.
    found.emplace_back(it->last_write_time(ec), it->path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> paths;
  for (auto& [time, path] : found) paths.push_back(std::move(path));
  return paths;
}

// A run of the session ended: the game ended it, or the quest came to its end.
bool RunOver(engine::World& world) {
  const game::QuestState* quest = game::QuestState::Current();
  return world.Get<engine::RunControl>().Ended() || (quest && quest->IsOver());
}

}  // namespace

void SessionRecorder::TakeSaves(const Options& options) {
  // The snapshot below and ReplayFolder both use the current data folder, so it is chosen first.
  if (!options.common.dataDir.empty()) engine::Storage::SetDataFolder(options.common.dataDir);
  replay_.saves = SnapshotSaves(engine::Storage::DataFolder());
}

bool SessionRecorder::Begin(engine::World& world, const Options& options, float frameSeconds) {
  const std::string folder = ReplayFolder();
  if (!engine::Storage::CreateDirectory(folder)) {
    std::fprintf(stderr, "isekai: cannot make %s; this session is not recorded\n", folder.c_str());
    return false;
  }
  const std::string stem = engine::Storage::PathJoin(folder, LocalTime("%Y-%m-%d_%H-%M-%S"));
  path_ = stem + kExtension;
  // Names are exact to the second; a second session within that second gets "-2", a third "-3".
  for (int n = 2; engine::Storage::FileExists(path_); ++n) {
    path_ = stem + "-" + std::to_string(n) + kExtension;
  }

  replay_.program = kProgramVersion;
  replay_.content = ContentHash(options.common.contentDir);
  replay_.recorded = LocalTime("%Y-%m-%d %H:%M:%S");
  replay_.seed = options.common.seed;
  replay_.scene = options.common.scene;
  replay_.hero = options.arena.hero;
  replay_.friends = options.arena.friends;
  replay_.autoPlay = options.window.autoPlay;
  replay_.frameSeconds = frameSeconds;
  replay_.firstFrame = world.Time().FrameCount() + 1;
  // One less than firstFrame means nothing is recorded yet: at frame 5, firstFrame is 6 and
  // lastFrame 5.
  replay_.lastFrame = world.Time().FrameCount();

  input_ = std::make_shared<engine::InputRecording>();
  auto& in = world.Get<engine::Input>();
  // The argument is evaluated before SetSource runs, so the old source has already moved into the
  // wrapper when the wrapper takes its place.
  in.SetSource(std::make_unique<engine::RecordingInput>(world, in.TakeSource(), input_));
  recording_ = true;
  // A run that is already over at this point must not look as if it had just ended in the first
  // AfterFrame.
  runEnded_ = RunOver(world);
  // Needs input_, which Save dereferences, and comes before Prune so that the new file counts
  // towards kKept.
  Save(world);
  Prune();
  return true;
}

void SessionRecorder::AfterFrame(engine::World& world) {
  if (!recording_) return;
  const bool ended = RunOver(world);
  // True only on the change from running to ended, so a finished run does not cause a write every
  // frame.
  const bool runJustEnded = ended && !runEnded_;
  runEnded_ = ended;
  // The small tolerance keeps a rounded sum of frame times, such as 29.9999999, from delaying the
  // save by a frame.
  if (runJustEnded || world.Time().UnscaledNow() - lastSave_ >= kSaveEvery - 1e-6) Save(world);
}

void SessionRecorder::Finish(engine::World& world, const std::string& end) {
  if (!recording_) return;
  replay_.end = end;
  Save(world);
  recording_ = false;
}

void SessionRecorder::Save(engine::World& world) {
  // Set even if the write below fails, so the next periodic attempt waits a full interval.
  lastSave_ = world.Time().UnscaledNow();
  replay_.lastFrame = world.Time().FrameCount();
  replay_.input = *input_;
  // Finish may save in the same frame as AfterFrame. Skipping the second digest keeps one
  // checkpoint per frame, in the ascending order that ReplaySession::Check walks.
  if (replay_.checks.empty() || replay_.checks.back().frame != replay_.lastFrame) {
    replay_.checks.push_back({replay_.lastFrame, WorldDigest(world)});
  }
  if (!engine::Storage::WriteAllText(path_, ToText(replay_)) && !warned_) {
    std::fprintf(stderr, "isekai: cannot write the replay %s\n", path_.c_str());
    warned_ = true;
  }
}

void SessionRecorder::Prune() const {
  std::vector<fs::path> replays = ReplaysOldestFirst();
  std::error_code ec;
  // Adding kKept on the left avoids an unsigned underflow with few files. With 23 replays, i runs
  // from 0 to 2 and the three oldest go.
  for (size_t i = 0; i + kKept < replays.size(); ++i) {
    // The current file can sort among the oldest, for example after the clock was set back, and is
    // still kept.
    if (replays[i] != fs::path(path_)) fs::remove(replays[i], ec);
  }
}

void LogSessionEnd(engine::World& world, const std::string& reason) {
  auto& log = world.Get<engine::EventLog>();
  if (!log.On()) return;
  log.Write("end", {{"reason", reason},
                    {"result", world.Get<engine::RunControl>().Result()},
                    {"frames", world.Time().FrameCount()}});
  log.Close();
}

std::string NewestReplay() {
  const std::vector<fs::path> replays = ReplaysOldestFirst();
  return replays.empty() ? std::string() : replays.back().string();
}

}  // namespace app
