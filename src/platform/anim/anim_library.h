#pragma once
// The loaded animation data of the game: controllers (data/animators/<Name>.json) and clip sets
// (data/clips/<Name>.json), each loaded on first request by name and kept for the life of the
// program, so pointers to controllers, clip sets and clips stay valid.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"

namespace engine {

class AnimLibrary {
 public:
  static AnimLibrary& Instance();

  // The folder holding animators/ and clips/ (the game's data folder).
  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
  const std::string& DataDir() const { return dataDir_; }
  // Clip sets loaded from now on refuse events whose operation `check` does not accept (the
  // game sets OperationTable::IsDeclared); null, the default, accepts every name.
  void SetEventCheck(AnimEventCheck check) { eventCheck_ = check; }

  // Loads on first use; throws DataError when the file is missing or broken.
  const AnimController& Controller(std::string_view name);
  const ClipSet& Clips(std::string_view name);
  // A clip by "Set/key"; throws DataError when either is unknown.
  const AnimClip& Clip(std::string_view reference);

  // Adds data without a file (tests, generated content). `file` is used in messages only. Adding
  // under a name already loaded replaces it for later look-ups; the old data stays alive for the
  // animators still pointing at it.
  const AnimController& AddController(std::string name, const nlohmann::json& record,
                                      const std::string& file = "<memory>");
  const ClipSet& AddClips(std::string name, const nlohmann::json& record,
                          const std::string& file = "<memory>");

 private:
  std::string dataDir_ = "data";
  AnimEventCheck eventCheck_ = nullptr;
  std::map<std::string, std::unique_ptr<AnimController>, std::less<>> controllers_;
  std::map<std::string, std::unique_ptr<ClipSet>, std::less<>> clipSets_;
  std::vector<std::unique_ptr<AnimClip>> clips_;  // owned clips of every set
  std::vector<std::unique_ptr<AnimController>> retiredControllers_;
  std::vector<std::unique_ptr<ClipSet>> retiredClipSets_;
  std::vector<std::string> loading_;  // clip sets being loaded (base cycles)
};

}  // namespace engine
