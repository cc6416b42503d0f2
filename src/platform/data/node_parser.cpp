/*
 * Turns one JSON node and its descendants into a NodeSpec tree, checking keys, types and ranges on
 * the way and throwing DataError with a dotted path at the first mismatch. Parse starts the
 * recursion at level 1. Link is a second pass over the finished tree, because a node may name a
 * template whose file is parsed later. The tree keeps raw pointers into the JSON, so the document
 * must stay alive and unchanged while the tree is in use.
 */
#include "platform/data/node_parser.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/data/data_error.h"

namespace engine {

namespace {

// Every key ParseAt reads must also be listed here, since a key missing from this list is refused
// before any field is read.
constexpr std::array<std::string_view, 10> kNodeFields = {
    "name",     "active", "layer",      "tag",      "position",
    "rotation", "scale",  "components", "children", "template"};

glm::vec3 ReadVec3(const nlohmann::json& v, const std::string& file, const std::string& field) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    throw DataError(file, field, "expected 3 numbers");
  }
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    // The value is tested as a double before it is narrowed: 1e39 is finite as a double but above
    // the largest float, about 3.4e38, so it is refused rather than cast out of range.
    const double d = v[i].get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
      throw DataError(file, field, "expected 3 finite numbers");
    }
    out[i] = static_cast<float>(d);
  }
  return out;
}

std::string ReadText(const nlohmann::json& v, const std::string& file, const std::string& field) {
  if (!v.is_string()) throw DataError(file, field, "expected a text");
  return v.get<std::string>();
}

}  // namespace

std::string NodeParser::Join(const std::string& path, std::string_view field) {
  // A root's own fields get no leading dot: "scale", not ".scale".
  if (path.empty()) return std::string(field);
  std::string joined = path;
  joined += '.';
  joined += field;
  return joined;
}

NodeSpec NodeParser::Parse(const nlohmann::json& node, const std::string& file, std::string path) {
  return ParseAt(node, file, std::move(path), 1);
}

NodeSpec NodeParser::ParseAt(const nlohmann::json& node, const std::string& file, std::string path,
                             int depth) {
  // Tested before anything else, so it also bounds the recursion: a node at level 64 is accepted,
  // its child at level 65 throws.
  if (depth > kMaxDepth) {
    throw DataError(file, path,
                    "nodes nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  if (!node.is_object()) throw DataError(file, path.empty() ? "(root)" : path, "expected a node");
  NodeSpec spec;
  // `path` is moved from here on; later messages have to use spec.path.
  spec.path = std::move(path);
  // Unknown keys are looked for first, so a misspelt "postion" is an error instead of a position
  // silently left unset.
  for (const auto& [key, value] : node.items()) {
    bool known = false;
    for (std::string_view f : kNodeFields) known = known || f == key;
    if (!known) throw DataError(file, Join(spec.path, key), "unknown node field");
  }
  auto field = [&](std::string_view name) { return Join(spec.path, name); };
  // An absent key leaves the optional empty, which stays distinct from a key that spells out a
  // default value.
  if (auto it = node.find("name"); it != node.end()) spec.name = ReadText(*it, file, field("name"));
  if (auto it = node.find("tag"); it != node.end()) spec.tag = ReadText(*it, file, field("tag"));
  if (auto it = node.find("template"); it != node.end()) {
    spec.templateName = ReadText(*it, file, field("template"));
    if (spec.templateName.empty()) throw DataError(file, field("template"), "expected a name");
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (!it->is_boolean()) throw DataError(file, field("active"), "expected true or false");
    spec.active = it->get<bool>();
  }
  if (auto it = node.find("layer"); it != node.end()) {
    // The range is tested on the 64-bit value; 4294967296 read straight into an int could wrap to
    // 0 and pass.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) {
      throw DataError(file, field("layer"), "expected an integer from 0 to 31");
    }
    spec.layer = it->get<int>();
  }
  if (auto it = node.find("position"); it != node.end()) {
    spec.position = ReadVec3(*it, file, field("position"));
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    spec.rotation = ReadVec3(*it, file, field("rotation"));
  }
  if (auto it = node.find("scale"); it != node.end()) {
    spec.scale = ReadVec3(*it, file, field("scale"));
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) throw DataError(file, field("components"), "expected a list");
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& record = (*it)[i];
      std::string at = field("components[" + std::to_string(i) + "]");
      if (!record.is_object()) throw DataError(file, at, "expected a component record");
      auto type = record.find("type");
      if (type == record.end() || !type->is_string()) {
        throw DataError(file, Join(at, "type"), "expected the component's type name");
      }
      const std::string& typeName = type->get_ref<const std::string&>();
      const ComponentFactory* factory = registry.Find(typeName);
      if (!factory) throw DataError(file, Join(at, "type"), "unknown component type " + typeName);
      // The record is kept by address, not copied, while the factory is copied out of the
      // registry.
      spec.components.push_back({*factory, &record, at + "(" + typeName + ")"});
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) throw DataError(file, field("children"), "expected a list of nodes");
    spec.children.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      spec.children.push_back(
          ParseAt((*it)[i], file, field("children[" + std::to_string(i) + "]"), depth + 1));
    }
  }
  return spec;
}

void NodeParser::Link(NodeSpec& node, const std::string& file, const TemplateLookup& lookup) {
  if (!node.templateName.empty()) {
    node.nested = lookup(node.templateName);
    if (!node.nested) {
      throw DataError(file, Join(node.path, "template"), "no template named " + node.templateName);
    }
  }
  // Follows only the children written in this file, not the nodes of the nested template, so two
  // templates that name each other cannot make this recursion endless.
  for (NodeSpec& child : node.children) Link(child, file, lookup);
}

}  // namespace engine
