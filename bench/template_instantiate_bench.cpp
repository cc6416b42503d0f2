// Cost of building a copy of a unit-sized template (root, body parts, a nested weapon).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/data/component_registry.h"
#include "platform/data/template_library.h"

namespace {

class BenchPart : public engine::Behaviour {
 public:
  // The target strings in the JSON below are paths from the object that holds the part, so
  // Hand/Weapon/Tip leads from the unit's root into the nested weapon.
  void Read(const engine::FieldReader& fields) {
    fields.Read("speed", speed);
    fields.Read("size", size);
    fields.ReadRef("target", target);
  }
  float speed = 0.0f;
  glm::vec3 size{1.0f};
  engine::ObjectHandle target;
};

// The template files live in a folder of their own for the length of the benchmark.
class TemplateFolder {
 public:
  // The process id in the folder name keeps two runs at the same time apart, so that one's
  // destructor cannot delete the other's files.
  TemplateFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("template_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before LoadFolder reads it.
    std::ofstream(path_ / "Weapon.json") << R"({"components": [{"type": "BenchPart",
        "speed": 1, "target": "Tip"}], "children": [{"name": "Tip"}]})";
    // One copy comes to seven objects (root, Body, Head, Hand, Weapon, Tip, Shadow) carrying five
    // BenchParts: two on the root and one each on Body, Shadow and Weapon.
    std::ofstream(path_ / "Unit.json") << R"({"tag": "unit", "layer": 8,
      "components": [{"type": "BenchPart", "speed": 3.5, "size": [1, 2, 1], "target": "Body/Head"},
                     {"type": "BenchPart", "target": "Hand/Weapon/Tip"}],
      "children": [
        {"name": "Body", "position": [0, 1, 0], "children": [{"name": "Head"}],
         "components": [{"type": "BenchPart", "size": [0.5, 1, 0.5]}]},
        {"name": "Hand", "children": [{"template": "Weapon", "position": [0.2, 0, 0]}]},
        {"name": "Shadow", "components": [{"type": "BenchPart"}]}]})";
  }
  ~TemplateFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_InstantiateUnitTemplate(benchmark::State& state) {
  engine::ComponentRegistry::Instance().Register<BenchPart>("BenchPart");
  TemplateFolder folder;
  engine::World world;
  engine::TemplateLibrary& library = world.Get<engine::TemplateLibrary>();
  library.LoadFolder(folder.Path());
  for (auto _ : state) {
    engine::GameObject* unit = library.Instantiate("Unit");
    benchmark::DoNotOptimize(unit);
    // Taking the copy down is timed too, and done in every iteration so that copies do not pile up
    // in the world.
    world.Destroy(*unit);
    world.FlushDestroyed();
  }
}
BENCHMARK(BM_InstantiateUnitTemplate);

}  // namespace
