#pragma once
// Component types that data files may name. Each module registers its types once at start-up
// (see RegisterEngineComponents); a template's component record {"type": "BoxCollider", ...}
// is built by the factory of that name.

#include <map>
#include <string>
#include <string_view>

#include "platform/data/field_reader.h"

namespace engine {

class Component;
class GameObject;

// Adds the component to `object` and reads its fields; throws DataError on bad data.
using ComponentFactory = Component& (*)(GameObject& object, const FieldReader& fields);

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  void Register(std::string type, ComponentFactory factory);
  // Registers T, built default and then given `T::Read(const FieldReader&)`.
  template <class T>
  void Register(std::string type);
  const ComponentFactory* Find(std::string_view type) const;

 private:
  std::map<std::string, ComponentFactory, std::less<>> factories_;
};

// Registers every engine component type (volumes, agents, animator, renderer, UI, audio, ...).
// Idempotent. Game code registers its own types the same way.
void RegisterEngineComponents();

}  // namespace engine

#include "platform/scene/game_object.h"

template <class T>
void engine::ComponentRegistry::Register(std::string type) {
  // Makes the class's operation table now, so data checks see its operation names.
  if constexpr (requires { T::ClassOperations(); }) T::ClassOperations();
  Register(std::move(type), [](GameObject& object, const FieldReader& fields) -> Component& {
    T& c = object.AddComponent<T>();
    c.Read(fields);
    return c;
  });
}
