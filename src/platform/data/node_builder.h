#pragma once
// Builds scene objects from NodeSpecs. A tree is built with its root held inactive, so that no
// component wakes before every field is read and every node reference is resolved; the caller
// then switches the root to the active state its data asks for.

#include <string>
#include <vector>

#include "platform/data/field_reader.h"
#include "platform/data/node_spec.h"

namespace engine {

class GameObject;
class Transform;
class World;

class NodeBuilder {
 public:
  // The name of a plain node written without one.
  inline static const std::string kDefaultName = "GameObject";

  explicit NodeBuilder(World& world) : world_(world) {}

  struct Built {
    GameObject* root = nullptr;
    bool active = true;  // the root's active state as the data gives it, not yet applied
  };

  // Builds `node` from `file` under `parent` (nullptr: a root object) and resolves its node
  // references against its root. `defaultName` names a plain root node without a "name". The
  // returned root is inactive. On a DataError the partly built tree is destroyed (at the end of
  // the current phase) and the error passed on.
  Built BuildHeld(const NodeSpec& node, const std::string& file, const std::string& defaultName,
                  Transform* parent);

 private:
  using Resolvers = std::vector<FieldReader::Resolver>;
  // `hold` keeps the new object inactive; `active` receives the state its data asks for.
  GameObject& BuildNode(const NodeSpec& node, const std::string& file,
                        const std::string& defaultName, Transform* parent, bool hold, bool& active,
                        Resolvers& scope);
  void AddParts(const NodeSpec& node, const std::string& file, GameObject& object,
                Resolvers& scope);
  static void Resolve(const Resolvers& scope, Transform& root);

  World& world_;
};

}  // namespace engine
