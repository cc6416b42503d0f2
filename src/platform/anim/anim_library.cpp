/*
 * Finds controllers and clip sets by name, reading their JSON the first time a name is asked for.
 * Controller and Clips pass a miss on to AddController and AddClips, which also take records made
 * in memory, so both sources share one path for parsing and storing. Clip resolves a single clip
 * through Clips.
 */
#include "platform/anim/anim_library.h"

#include <algorithm>

#include "platform/data/json_file.h"
#include "platform/util/json_fields.h"

namespace engine {

AnimLibrary& AnimLibrary::Instance() {
  static AnimLibrary library;
  return library;
}

const AnimController& AnimLibrary::Controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return *it->second;
  const std::string file = dataDir_ + "/animators/" + std::string(name) + ".json";
  return AddController(std::string(name), JsonFile::Read(file), file);
}

const ClipSet& AnimLibrary::Clips(std::string_view name) {
  if (auto it = clipSets_.find(name); it != clipSets_.end()) return *it->second;
  const std::string file = dataDir_ + "/clips/" + std::string(name) + ".json";
  return AddClips(std::string(name), JsonFile::Read(file), file);
}

const AnimClip& AnimLibrary::Clip(std::string_view reference) {
  // The last slash divides the reference, so a set name may hold slashes itself: "A/B/c" means key
  // "c" in set "A/B".
  const size_t slash = reference.rfind('/');
  if (slash == std::string_view::npos) {
    throw DataError("<clip reference>", std::string(reference), "expected \"Set/key\"");
  }
  const ClipSet& set = Clips(reference.substr(0, slash));
  const AnimClip* clip = set.Find(reference.substr(slash + 1));
  if (!clip) throw DataError("<clip reference>", std::string(reference), "no such clip");
  return *clip;
}

const AnimController& AnimLibrary::AddController(std::string name, const nlohmann::json& record,
                                                 const std::string& file) {
  // Parsed before the map is touched, so a record that throws leaves the controller already stored
  // under this name in place.
  auto controller = AnimController::Parse(record, name, file);
  auto& slot = controllers_[name];
  if (slot) retiredControllers_.push_back(std::move(slot));
  slot = std::move(controller);
  return *slot;
}

const ClipSet& AnimLibrary::AddClips(std::string name, const nlohmann::json& record,
                                     const std::string& file) {
  if (!record.is_object()) throw DataError(file, "", "expected a clip set record");
  jsonf::OnlyMembers(record, {"base", "clips"}, file, "");
  auto set = std::make_unique<ClipSet>();
  set->name = name;
  // A set may start from another ("base") and replace or add clips.
  const std::string base = jsonf::Text(record, "base", "", file, "");
  if (!base.empty()) {
    // loading_ holds the sets whose base is being fetched further up the call chain. With A based
    // on B and B on A, A is listed by the time B asks for it. The set's own name is not listed
    // yet, hence the second test.
    if (std::find(loading_.begin(), loading_.end(), base) != loading_.end() || base == name) {
      throw DataError(file, "base", "clip sets name each other as base");
    }
    loading_.push_back(name);
    try {
      // Copies the pointers, not the clips: both sets share them, and replacing the base later
      // does not change this set.
      set->clips = Clips(base).clips;
    } catch (...) {
      loading_.pop_back();
      throw;
    }
    loading_.pop_back();
  }
  if (const auto* clips = jsonf::Object(record, "clips", file, "")) {
    for (const auto& [key, clipRecord] : clips->items()) {
      auto clip = ParseClip(clipRecord, name + "/" + key, file, "clips." + key, eventCheck_);
      set->clips[key] = clip.get();
      clips_.push_back(std::move(clip));
    }
  }
  auto& slot = clipSets_[name];
  if (slot) retiredClipSets_.push_back(std::move(slot));
  slot = std::move(set);
  return *slot;
}

}  // namespace engine
