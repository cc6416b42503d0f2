#pragma once
// The parsed form of a node of a template or scene file: checked once when the file loads, then
// built into scene objects as often as needed without touching the file again. Component
// records point into the owning file's JSON document, which must outlive this parsed node.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/component_registry.h"

namespace engine {

struct TemplateSpec;

struct ComponentSpec {
  ComponentFactory factory = nullptr;
  const nlohmann::json* record = nullptr;
  std::string path;  // "children[0].components[1](BoxCollider)", for messages
};

struct NodeSpec {
  std::string path;  // place in the file ("" for a template's root), for messages
  // Unset values keep the defaults, or for a nested template the template's own values.
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<std::string> tag;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> rotation;  // Euler degrees
  std::optional<glm::vec3> scale;
  // A node naming another template is a copy of it with this node's values laid over it and
  // this node's components and children added after the template's own.
  std::string templateName;
  const TemplateSpec* nested = nullptr;  // set when the file is linked
  std::vector<ComponentSpec> components;
  std::vector<NodeSpec> children;
};

// One template file. Its name is the file stem; its root node is named after it.
struct TemplateSpec {
  std::string name;
  std::string file;
  nlohmann::json document;
  NodeSpec root;
};

}  // namespace engine
