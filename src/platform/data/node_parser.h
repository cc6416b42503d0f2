#pragma once
// Checks the node format of template and scene files and turns nodes into NodeSpecs. Component
// fields are not read here: the validation build after loading reads them.

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/node_spec.h"

namespace engine {

class NodeParser {
 public:
  using TemplateLookup = std::function<const TemplateSpec*(std::string_view name)>;

  // Nodes nest at most this deep in one file (the root is level 1), and, counting the levels
  // of the templates they copy, in one built tree.
  static constexpr int kMaxDepth = 64;

  // Throws DataError naming `file` and the field. `path` is the node's place in the file.
  static NodeSpec Parse(const nlohmann::json& node, const std::string& file, std::string path);
  // Points every nested-template node at its template; an unknown name is a DataError.
  static void Link(NodeSpec& node, const std::string& file, const TemplateLookup& lookup);
  // Joins a node path and a field name: ("children[0]", "scale") -> "children[0].scale".
  static std::string Join(const std::string& path, std::string_view field);

 private:
  static NodeSpec ParseAt(const nlohmann::json& node, const std::string& file, std::string path,
                          int depth);
};

}  // namespace engine
