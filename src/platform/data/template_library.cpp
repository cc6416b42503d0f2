#include "platform/data/template_library.h"

#include <algorithm>
#include <set>

#include "platform/data/json_file.h"
#include "platform/data/node_builder.h"
#include "platform/data/node_parser.h"

namespace engine {

namespace {

// Walks the nesting graph; a template reached again while it is being walked nests itself.
class CycleCheck {
 public:
  void Visit(const TemplateSpec& spec) {
    if (done_.contains(&spec)) return;
    chain_.push_back(&spec);
    VisitNode(spec.root);
    chain_.pop_back();
    done_.insert(&spec);
  }

 private:
  void VisitNode(const NodeSpec& node) {
    if (node.nested) {
      if (std::find(chain_.begin(), chain_.end(), node.nested) != chain_.end()) {
        const TemplateSpec& at = *chain_.back();
        throw DataError(at.file, NodeParser::Join(node.path, "template"),
                        "template " + node.nested->name + " contains " + at.name +
                            ", so it would contain itself");
      }
      Visit(*node.nested);
    }
    for (const NodeSpec& child : node.children) VisitNode(child);
  }

  std::vector<const TemplateSpec*> chain_;
  std::set<const TemplateSpec*> done_;
};

}  // namespace

std::unique_ptr<TemplateSpec> TemplateLibrary::ParseFile(const std::filesystem::path& file) {
  auto spec = std::make_unique<TemplateSpec>();
  spec->name = file.stem().string();
  spec->file = JsonFile::Shown(file);
  spec->document = JsonFile::Read(file);
  if (spec->document.is_object() && spec->document.contains("name")) {
    // Copies carry the template's name; the object pool files them back under it.
    throw DataError(spec->file, "name", "a template's root is named after its file");
  }
  spec->root = NodeParser::Parse(spec->document, spec->file, "");
  return spec;
}

void TemplateLibrary::LoadFolder(const std::filesystem::path& folder) {
  Specs added;
  for (const std::filesystem::path& file : JsonFile::ListFolder(folder)) {
    std::unique_ptr<TemplateSpec> spec = ParseFile(file);
    const TemplateSpec* other = Find(spec->name);
    if (auto it = added.find(spec->name); it != added.end()) other = it->second.get();
    if (other) {
      throw DataError(spec->file, "(file)",
                      "template name " + spec->name + " is also used by " + other->file);
    }
    std::string name = spec->name;
    added.emplace(std::move(name), std::move(spec));
  }
  auto lookup = [&](std::string_view name) -> const TemplateSpec* {
    if (auto it = added.find(name); it != added.end()) return it->second.get();
    return Find(name);
  };
  for (auto& [name, spec] : added) NodeParser::Link(spec->root, spec->file, lookup);
  CheckNoCycles(added);
  for (auto& [name, spec] : added) Validate(*spec);
  templates_.merge(added);
}

void TemplateLibrary::CheckNoCycles(const Specs& added) const {
  CycleCheck check;
  for (const auto& [name, spec] : added) check.Visit(*spec);
}

void TemplateLibrary::Validate(const TemplateSpec& spec) {
  GameObject& holder = world_.CreateObject("TemplateCheck");
  holder.SetActive(false);
  try {
    NodeBuilder(world_).BuildHeld(spec.root, spec.file, spec.name, &holder.Trans());
  } catch (...) {
    world_.Destroy(holder);
    world_.FlushDestroyed();
    throw;
  }
  world_.Destroy(holder);
  world_.FlushDestroyed();
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, Transform* parent) {
  const TemplateSpec* spec = Find(name);
  if (!spec) return nullptr;
  const NodeBuilder::Built built =
      NodeBuilder(world_).BuildHeld(spec->root, spec->file, spec->name, parent);
  built.root->SetName(spec->name);
  built.root->SetActive(built.active);
  return built.root;
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(templates_.size());
  for (const auto& [name, spec] : templates_) names.push_back(name);
  return names;
}

const TemplateSpec* TemplateLibrary::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace engine
