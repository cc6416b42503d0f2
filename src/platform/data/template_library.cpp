/*
 * Loads template files, checks them as a group and builds copies of them on request. LoadFolder
 * works in stages over a separate map: parse all files, link their nested names, reject cycles and
 * excessive depth, build each once as a trial, then merge into templates_. Each stage relies on
 * the one before. Nested templates are linked by raw pointer, so a TemplateSpec has to keep its
 * address once it has been linked.
 */
#include "platform/data/template_library.h"

#include <algorithm>
#include <map>

#include "platform/data/json_file.h"
#include "platform/data/node_builder.h"
#include "platform/data/node_parser.h"

namespace engine {

namespace {

// Walks the nesting graph; a template reached again while it is being walked nests itself.
// Also measures each template's built depth (a copied template's levels count where it is
// copied), so that no tree is built deeper than NodeParser::kMaxDepth.
class CycleCheck {
 public:
  // The number of node levels a copy of `spec` has.
  int Visit(const TemplateSpec& spec) {
    // A template used in many places is measured once. Without this, templates that each copy the
    // next one twice would double the work at every step.
    if (auto it = depth_.find(&spec); it != depth_.end()) return it->second;
    // The level limit alone would not stop a long chain of templates whose roots each name the
    // next, since a copy at the root adds no level. This bounds the recursion for that case.
    if (chain_.size() >= static_cast<size_t>(NodeParser::kMaxDepth)) {
      throw DataError(
          chain_.back()->file, "template",
          "templates copy each other more than " + std::to_string(NodeParser::kMaxDepth) + " deep");
    }
    chain_.push_back(&spec);
    const int depth = VisitNode(spec.root, 1);
    chain_.pop_back();
    depth_.emplace(&spec, depth);
    return depth;
  }

 private:
  // Returns the deepest level reached below `node`, counted from the root of the template being
  // walked. A node at level 3 that copies a template of 4 levels reaches 3 - 1 + 4 = 6, as the
  // copy's root takes the node's own place.
  int VisitNode(const NodeSpec& node, int level) {
    int deepest = level;
    if (node.nested) {
      // Tested before Visit is called again. If A contains B and B contains A, the chain is A, B
      // when A turns up a second time, and the walk stops there.
      if (std::find(chain_.begin(), chain_.end(), node.nested) != chain_.end()) {
        const TemplateSpec& at = *chain_.back();
        throw DataError(at.file, NodeParser::Join(node.path, "template"),
                        "template " + node.nested->name + " contains " + at.name +
                            ", so it would contain itself");
      }
      // The copy's root is this node: its levels start here.
      deepest = level - 1 + Visit(*node.nested);
    }
    // The node's own children stand beside the template's, so the deeper of the two counts, not
    // their sum.
    for (const NodeSpec& child : node.children) {
      deepest = std::max(deepest, VisitNode(child, level + 1));
    }
    if (deepest > NodeParser::kMaxDepth) {
      const TemplateSpec& at = *chain_.back();
      throw DataError(at.file, node.path.empty() ? "(root)" : node.path,
                      "nodes nested deeper than " + std::to_string(NodeParser::kMaxDepth) +
                          " levels, counting the templates copied");
    }
    return deepest;
  }

  // The templates being walked at this moment, outermost first; the last one owns the node in hand
  // and gives messages their file.
  std::vector<const TemplateSpec*> chain_;
  std::map<const TemplateSpec*, int> depth_;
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
  // Parsed from the document in its final place inside the spec, since component records will
  // point into it.
  spec->root = NodeParser::Parse(spec->document, spec->file, "");
  return spec;
}

void TemplateLibrary::LoadFolder(const std::filesystem::path& folder) {
  Specs added;
  for (const std::filesystem::path& file : JsonFile::ListFolder(folder)) {
    std::unique_ptr<TemplateSpec> spec = ParseFile(file);
    // Looks among the templates of earlier calls first, then among the files of this one, so a
    // clash is found in either.
    const TemplateSpec* other = Find(spec->name);
    if (auto it = added.find(spec->name); it != added.end()) other = it->second.get();
    if (other) {
      throw DataError(spec->file, "(file)",
                      "template name " + spec->name + " is also used by " + other->file);
    }
    // The key is copied out first, because the spec that holds the name is handed over in the same
    // call.
    std::string name = spec->name;
    added.emplace(std::move(name), std::move(spec));
  }
  // Covers this folder's files as well as templates loaded before, so files may name each other
  // whatever order they are read in.
  auto lookup = [&](std::string_view name) -> const TemplateSpec* {
    if (auto it = added.find(name); it != added.end()) return it->second.get();
    return Find(name);
  };
  for (auto& [name, spec] : added) NodeParser::Link(spec->root, spec->file, lookup);
  // Has to come before Validate: building a template that contains itself would never end.
  CheckNoCycles(added);
  for (auto& [name, spec] : added) Validate(*spec);
  // Merging moves map nodes and leaves each spec at its address, so the nested pointers set by
  // Link stay valid.
  templates_.merge(added);
}

void TemplateLibrary::CheckNoCycles(const Specs& added) const {
  CycleCheck check;
  // Only new templates are starting points, but the walk follows nested pointers into those loaded
  // earlier. One CycleCheck serves them all, so measured depths are reused.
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
  // Activation comes last, after the name is set, so code that runs on waking sees the finished
  // object.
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
