#pragma once
// The parsed form of one scene file: its build number, name, objects and other sections.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/node_spec.h"
#include "platform/data/scene_sections.h"

namespace engine {

struct SceneSpec {
  struct Section {
    std::string name;
    SceneSectionHandler handler = nullptr;
    const nlohmann::json* data = nullptr;  // points into `document`
  };

  int build = -1;
  std::string name;
  std::string file;
  nlohmann::json document;
  std::vector<NodeSpec> objects;
  std::vector<Section> sections;  // in name order
};

}  // namespace engine
