#pragma once
// The replay file: everything a window session took from outside the game, so that a replay
// plays the session again frame by frame. The format (JSON, versioned) is in docs/replay.md.
//
// What makes a session repeat: the program and the content folder (checked by version and
// hash), the seed and start flags, the save files the session found in its data folder, the
// length of a frame, and the input and screen size of every frame. Checkpoints (a digest of the
// world every 30 s) show where a replay stops following its recording.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_recording.h"
#include "platform/scene/world.h"

namespace app {

// A world's fingerprint at a frame boundary: the random generator's position, the game clock
// and the number of live objects.
uint64_t WorldDigest(engine::World& world);

// A digest of every file the game reads from a content folder (files named *.navcache* and
// dot files are caches and editors' leftovers, not content): 16 hex digits. Empty when the
// folder cannot be read.
std::string ContentHash(const std::string& folder);

struct ReplayCheck {
  uint64_t frame = 0;   // after this frame
  uint64_t digest = 0;  // WorldDigest
};

struct ReplayFile {
  static constexpr int kFormatVersion = 2;

  std::string program;   // the version of the program that recorded it
  std::string content;   // ContentHash of its content folder
  std::string recorded;  // local date and time the session began, "2024-05-01 21:07:45"
  uint64_t seed = 0;
  // The start flags (--scene, --hero, --friends): 0 and empty for a session from the lobby.
  int scene = 0;
  std::string hero;
  std::string friends;
  bool autoPlay = false;  // --auto: the lobby began in full auto instead of waiting for the player
  // The save files found in the data folder when the session began: path below the folder
  // ('/'-separated, no "." or ".." parts) to its bytes.
  std::map<std::string, std::string> saves;
  float frameSeconds = 0.0f;  // unscaled length of every recorded frame
  uint64_t firstFrame = 1;    // the world's first recorded frame
  uint64_t lastFrame = 0;     // its last one (firstFrame - 1: none yet)
  // How the session ended ("closed": the window was closed); empty when the file was written
  // during the session (a crash leaves it so).
  std::string end;
  engine::InputRecording input;
  std::vector<ReplayCheck> checks;  // ascending frames
};

// The file's text.
std::string ToText(const ReplayFile& replay);
// Reads a file's text into `replay`. Returns "" or a one-line reason naming the field
// ("input[12]: unknown key \"Tabb\"").
std::string ParseReplay(std::string_view text, ReplayFile& replay);

// The save files below `folder` (the persistent data folder) for a new recording: every
// regular file but the replays, set-aside files and temporaries, up to 256 KiB each and 4 MiB
// in all.
std::map<std::string, std::string> SnapshotSaves(const std::string& folder);
// Writes the saves of a recording into `folder` (which exists). False when one cannot be written.
bool RestoreSaves(const std::map<std::string, std::string>& saves, const std::string& folder);

}  // namespace app
