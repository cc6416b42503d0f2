/*
 * Reads scene files into SceneSpecs, keeps them by build number and replaces the world's scene
 * objects when one is loaded. LoadFolder parses and links each new file, then builds them all once
 * as a trial before any becomes visible in scenes_. LoadScene and LoadSceneAsync differ only in
 * when they reach Run, which calls Build and records the outcome in the state shared with the
 * caller's SceneLoad.
 */
#include "platform/data/scene_manager.h"

#include <limits>

#include "platform/data/json_file.h"
#include "platform/data/node_builder.h"
#include "platform/data/node_parser.h"
#include "platform/data/template_library.h"

namespace engine {

std::unique_ptr<SceneSpec> SceneManager::ParseFile(const std::filesystem::path& path) {
  // The spec gets its heap address before anything is parsed, because nodes and sections will
  // point into its document. Moving the unique_ptr later leaves those pointers valid.
  auto scene = std::make_unique<SceneSpec>();
  scene->file = JsonFile::Shown(path);
  scene->document = JsonFile::Read(path);
  const std::string& file = scene->file;
  const nlohmann::json& doc = scene->document;
  if (!doc.is_object()) throw DataError(file, "(root)", "expected a scene record");

  auto build = doc.find("build");
  // Compared in 64 bits, so a number too large for an int is refused instead of being cut down to
  // another scene's build number.
  if (build == doc.end() || !build->is_number_integer() || build->get<int64_t>() < 0 ||
      build->get<int64_t>() > std::numeric_limits<int>::max()) {
    throw DataError(file, "build", "expected a non-negative integer");
  }
  scene->build = build->get<int>();
  auto name = doc.find("name");
  if (name == doc.end() || !name->is_string()) throw DataError(file, "name", "expected a text");
  scene->name = name->get<std::string>();

  // nlohmann::json keeps object keys sorted by default, so the sections come out in name order
  // however the file lists them.
  for (const auto& [key, value] : doc.items()) {
    if (key == "build" || key == "name") continue;
    if (key == "objects") {
      if (!value.is_array()) throw DataError(file, "objects", "expected a list of nodes");
      scene->objects.reserve(value.size());
      for (size_t i = 0; i < value.size(); ++i) {
        scene->objects.push_back(
            NodeParser::Parse(value[i], file, "objects[" + std::to_string(i) + "]"));
      }
      continue;
    }
    const SceneSectionHandler* handler = SceneSections::Instance().Find(key);
    if (!handler) throw DataError(file, key, "unknown scene section");
    // The check runs here, at parse time; the handler itself is only stored and first runs in
    // Build.
    if (const SceneSectionCheck check = SceneSections::Instance().CheckOf(key)) check(value, file);
    scene->sections.push_back({key, *handler, &value});
  }
  return scene;
}

void SceneManager::LoadFolder(const std::filesystem::path& folder) {
  // New scenes gather here and scenes_ stays untouched until the last line, so a throw from any
  // file leaves the manager as it was.
  std::map<int, std::unique_ptr<SceneSpec>> added;
  for (const std::filesystem::path& path : JsonFile::ListFolder(folder)) {
    std::unique_ptr<SceneSpec> scene = ParseFile(path);
    const SceneSpec* other = nullptr;
    if (auto it = scenes_.find(scene->build); it != scenes_.end()) other = it->second.get();
    if (auto it = added.find(scene->build); it != added.end()) other = it->second.get();
    if (other) {
      throw DataError(
          scene->file, "build",
          "build number " + std::to_string(scene->build) + " is also used by " + other->file);
    }
    Link(*scene);
    added.emplace(scene->build, std::move(scene));
  }
  for (const auto& [build, scene] : added) Validate(*scene);
  // Moves the map nodes over without copying a spec. No build number can be left behind in
  // `added`, since clashes have already thrown.
  scenes_.merge(added);
}

void SceneManager::Link(SceneSpec& scene) const {
  const TemplateLibrary& templates = world_.Get<TemplateLibrary>();
  auto lookup = [&](std::string_view name) { return templates.Find(name); };
  for (NodeSpec& object : scene.objects) NodeParser::Link(object, scene.file, lookup);
}

// Builds every object once under an inactive holder, so that bad component data throws now and not
// at the scene's first load. Both ways out destroy the holder and flush, which keeps the trial
// objects from lingering in the world.
void SceneManager::Validate(const SceneSpec& scene) {
  GameObject& holder = world_.CreateObject("SceneCheck");
  holder.SetActive(false);
  try {
    NodeBuilder builder(world_);
    for (const NodeSpec& object : scene.objects) {
      builder.BuildHeld(object, scene.file, NodeBuilder::kDefaultName, &holder.Trans());
    }
  } catch (...) {
    world_.Destroy(holder);
    world_.FlushDestroyed();
    throw;
  }
  world_.Destroy(holder);
  world_.FlushDestroyed();
}

SceneLoad SceneManager::LoadScene(int build) {
  SceneLoad load(build);
  // Inside a frame the caller may be an object of the scene being replaced: the load waits for
  // the end of the phase, when no object's call is under way.
  world_.AtPhaseEnd([this, load]() mutable { Run(load); });
  return load;
}

SceneLoad SceneManager::LoadSceneAsync(int build) {
  SceneLoad load(build);
  if (Has(build)) {
    pending_.push_back({load, world_.Time().FrameCount()});
  } else {
    Run(load);  // fails at once: there is nothing to wait for
  }
  return load;
}

void SceneManager::BeginFrame() {
  if (pending_.empty()) return;
  const uint64_t frame = world_.Time().FrameCount();
  // Due loads leave pending_ before any of them runs: Run wakes objects and raises loaded_, and
  // code called from there may ask for another load, which would change pending_ during the walk.
  std::vector<Pending> due;
  std::erase_if(pending_, [&](const Pending& p) {
    // A load asked for in frame 7 stays while the count is still 7 and runs when BeginFrame sees
    // 8.
    if (p.frame >= frame) return false;
    due.push_back(p);
    return true;
  });
  for (Pending& p : due) Run(p.load);
}

void SceneManager::Run(SceneLoad& load) {
  SceneLoad::State& state = *load.state_;
  auto it = scenes_.find(state.build);
  if (it == scenes_.end()) {
    state.error = "no scene with build number " + std::to_string(state.build);
  } else {
    try {
      Build(*it->second);
    } catch (const DataError& e) {
      state.error = e.what();
    }
  }
  // Set before the hook is raised, so a listener holding the SceneLoad finds it finished. A failed
  // load raises nothing.
  state.done = true;
  if (state.error.empty()) loaded_.Raise(state.build);
}

void SceneManager::Build(const SceneSpec& scene) {
  // The old scene is gone before the new one wakes (a singleton of the old scene would
  // otherwise still be there to meet).
  world_.DestroySceneObjects();
  world_.FlushDestroyed();
  // Set before the section handlers and the builder run, so code they call already sees the new
  // build number.
  active_ = scene.build;
  for (const SceneSpec::Section& section : scene.sections) {
    section.handler(world_, *section.data, scene.file);
  }
  struct Held {
    ObjectHandle object;
    bool active;
  };
  std::vector<Held> held;
  held.reserve(scene.objects.size());
  NodeBuilder builder(world_);
  for (const NodeSpec& object : scene.objects) {
    const NodeBuilder::Built built =
        builder.BuildHeld(object, scene.file, NodeBuilder::kDefaultName, nullptr);
    // The active state the data asks for is only noted here and applied in the second pass, after
    // the last object is built.
    held.push_back({built.root->Handle(), built.active});
  }
  // An Awake may destroy another scene object before its turn comes.
  for (const Held& h : held) {
    if (GameObject* object = h.object.Get()) object->SetActive(h.active);
  }
}

}  // namespace engine
