#pragma once
// Scenes by build number, loaded from the scene files of a folder. Loading a scene destroys the
// objects of the previous one (objects kept alive survive), runs the new scene's section
// handlers, builds its objects with every one of them inactive and then activates them, so an
// Awake finds the whole scene in place. Scene 0 is the lobby.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/scene_load.h"
#include "platform/data/scene_spec.h"
#include "platform/scene/hook.h"
#include "platform/scene/world.h"

namespace engine {

class SceneManager : public WorldSystem {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  // Pending loads run before the other systems' frame work.
  int Order() const override { return -1000; }

  // Loads every *.json below `folder`. Templates must be loaded first and the section handlers
  // registered, since each scene is checked by building its objects once. Throws DataError; on
  // failure nothing is added.
  void LoadFolder(const std::filesystem::path& folder);
  bool Has(int build) const { return scenes_.contains(build); }
  // The file of that scene as messages name it; empty when there is none.
  std::string FileOf(int build) const {
    const auto it = scenes_.find(build);
    return it == scenes_.end() ? std::string() : it->second->file;
  }

  // Loads the scene now, or, called during a frame (from an object of the scene it replaces,
  // say), when the current phase of the frame ends, so that the caller finishes its call and
  // the old scene is gone before the new one wakes. Never throws: a failure is reported
  // through the result.
  SceneLoad LoadScene(int build);
  // Loads the scene at the start of the next frame.
  SceneLoad LoadSceneAsync(int build);

  // The build number of the scene loaded last; -1 before any.
  int ActiveScene() const { return active_; }
  // A load asked for with LoadSceneAsync waits for the next frame.
  bool LoadPending() const { return !pending_.empty(); }
  // Raised with the build number after each completed load.
  Hook<int>& SceneLoaded() { return loaded_; }

  void BeginFrame() override;

 private:
  struct Pending {
    SceneLoad load;
    uint64_t frame;  // the frame it was asked for in
  };
  static std::unique_ptr<SceneSpec> ParseFile(const std::filesystem::path& file);
  void Link(SceneSpec& scene) const;
  void Validate(const SceneSpec& scene);
  void Run(SceneLoad& load);
  void Build(const SceneSpec& scene);

  World& world_;
  std::map<int, std::unique_ptr<SceneSpec>> scenes_;
  std::vector<Pending> pending_;
  int active_ = -1;
  Hook<int> loaded_;
};

}  // namespace engine
