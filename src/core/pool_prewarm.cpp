#include "core/pool_prewarm.h"

#include "core/pool_manager.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_manager.h"
#include "platform/data/scene_sections.h"
#include "platform/data/template_library.h"
#include "platform/scene/game_object.h"
#include "platform/util/block_pool.h"
#include "platform/util/event_log.h"

namespace game {
namespace {

constexpr size_t kSmallestFrame = 32, kLargestFrame = 4096, kFramesReady = 64;

// A parked copy keeps no calls: the pool's objects are cancelled when they are parked.
void CancelCalls(engine::Transform& node) {
  for (const auto& component : node.Object().Components()) {
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) {
      behaviour->CancelInvoke();
    }
  }
  for (engine::Transform* child : node.Children()) CancelCalls(*child);
}

// Lets every behaviour of the copy that has a "Prepare" operation do its first-use set-up.
void Prepare(engine::Transform& node) {
  for (const auto& component : node.Object().Components()) {
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get())) {
      behaviour->CallOperation("Prepare");
    }
  }
  for (engine::Transform* child : node.Children()) Prepare(*child);
}

void LoadPrepareSection(engine::World& world, const nlohmann::json& section,
                        const std::string& file) {
  world.Get<PoolPrewarm>().Expect(ReadPrepareSection(world, section, file));
}

// Scene files are read after the templates, in the world being set up.
void CheckPrepareSection(const nlohmann::json& section, const std::string& file) {
  ReadPrepareSection(engine::World::Current(), section, file);
}

}  // namespace

bool PrewarmPool(engine::World& world, std::string_view templateName, size_t copies) {
  return PrewarmPool(world, std::vector<PreparedCopies>{{std::string(templateName), copies}});
}

bool PrewarmPool(engine::World& world, const std::vector<PreparedCopies>& list) {
  const engine::TemplateLibrary& templates = world.Get<engine::TemplateLibrary>();
  PoolManager& pool = world.Get<PoolManager>();
  // Every copy out at once, so the pool makes as many as are missing, and everything sized by
  // the number of objects in play (tick lists, the physics tables, Bullet's blocks) grows to
  // the size of the whole list now rather than in play. Then all are parked.
  std::vector<engine::Transform*> out;
  bool known = true;
  for (const PreparedCopies& entry : list) {
    if (!templates.Has(entry.templateName)) {
      known = false;
      continue;
    }
    for (size_t i = 0; i < entry.copies; ++i) {
      engine::Transform* node = pool.GetObj(entry.templateName);
      if (!node) break;
      out.push_back(node);
    }
  }
  for (engine::Transform* node : out) Prepare(*node);
  for (engine::Transform* node : out) {
    node->Object().SetActive(false);
    CancelCalls(*node);
    pool.PushObj(*node);
  }
  return known;
}

std::vector<PreparedCopies> ReadPrepareSection(engine::World& world, const nlohmann::json& section,
                                               const std::string& file) {
  if (!section.is_array()) {
    throw engine::DataError(file, "prepare", "expected a list of {\"template\", \"copies\"}");
  }
  const engine::TemplateLibrary& templates = world.Get<engine::TemplateLibrary>();
  std::vector<PreparedCopies> list;
  list.reserve(section.size());
  for (size_t i = 0; i < section.size(); ++i) {
    const nlohmann::json& entry = section[i];
    const std::string at = "prepare[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw engine::DataError(file, at, "expected an object");
    for (const auto& [field, value] : entry.items()) {
      if (field != "template" && field != "copies") {
        throw engine::DataError(file, at + "." + field, "unknown field");
      }
    }
    const auto name = entry.find("template");
    if (name == entry.end() || !name->is_string()) {
      throw engine::DataError(file, at + ".template", "expected a template name");
    }
    if (!templates.Has(name->get<std::string>())) {
      throw engine::DataError(file, at + ".template",
                              "unknown template \"" + name->get<std::string>() + "\"");
    }
    const auto copies = entry.find("copies");
    if (copies == entry.end() || !copies->is_number_integer() || copies->get<int64_t>() < 1) {
      throw engine::DataError(file, at + ".copies", "expected a whole number of at least 1");
    }
    list.push_back({name->get<std::string>(), copies->get<size_t>()});
  }
  return list;
}

PoolPrewarm::PoolPrewarm(engine::World& world) : world_(world) {
  world.Get<engine::SceneManager>().SceneLoaded().Subscribe<&PoolPrewarm::OnSceneLoaded>(this);
}

void PoolPrewarm::OnSceneLoaded(int build) {
  scene_ = build;
  madeBefore_ = world_.Get<PoolManager>().CopiesMade();
  // Taken first: a scene loaded by an object woken here brings a list of its own.
  const std::vector<PreparedCopies> list = std::move(list_);
  list_.clear();
  PrewarmPool(world_, list);
  // Routine frames (the fades, rises and waits of a fight) come from the block pool: room for
  // this many more of every size they take than are in use now.
  for (size_t size = kSmallestFrame; size <= kLargestFrame; size *= 2) {
    engine::block_pool::Reserve(size, kFramesReady);
  }
}

void PoolPrewarm::OnSceneUnload() {
  if (scene_ >= 0) LogPoolCensus(world_);
}

std::map<std::string, size_t, std::less<>> PoolPrewarm::SceneCensus() const {
  std::map<std::string, size_t, std::less<>> census;
  for (const auto& [name, made] : world_.Get<PoolManager>().CopiesMade()) {
    const auto before = madeBefore_.find(name);
    const size_t earlier = before == madeBefore_.end() ? 0 : before->second;
    if (made > earlier) census.emplace(name, made - earlier);
  }
  return census;
}

void RegisterPrepareSection() {
  engine::SceneSections::Instance().Register("prepare", &LoadPrepareSection, &CheckPrepareSection);
}

void LogPoolCensus(engine::World& world) {
  auto& log = world.Get<engine::EventLog>();
  if (!log.On()) return;
  const PoolPrewarm& prewarm = world.Get<PoolPrewarm>();
  nlohmann::json copies = nlohmann::json::object();
  for (const auto& [name, made] : prewarm.SceneCensus()) copies[name] = made;
  log.Write("pool", {{"scene", prewarm.Scene()}, {"copies", std::move(copies)}});
}

}  // namespace game
