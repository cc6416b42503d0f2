/*
 * Builds a tree of objects from a NodeSpec, depth first: each node is created, placed, given its
 * components and then its children. Component factories queue node references in a scope shared by
 * the whole tree, and Resolve runs them once all nodes exist. A nested template has its own scope,
 * resolved before the outer node's changes are applied.
 */
#include "platform/data/node_builder.h"

#include "platform/scene/world.h"

namespace engine {

namespace {

void Place(const NodeSpec& node, GameObject& object) {
  if (node.name) object.SetName(*node.name);
  if (node.layer) object.SetLayer(*node.layer);
  if (node.tag) object.SetTag(*node.tag);
  Transform& t = object.Trans();
  if (node.position) t.SetLocalPosition(*node.position);
  if (node.rotation) t.SetLocalEulerAngles(*node.rotation);
  if (node.scale) t.SetLocalScale(*node.scale);
}

}  // namespace

NodeBuilder::Built NodeBuilder::BuildHeld(const NodeSpec& node, const std::string& file,
                                          const std::string& defaultName, Transform* parent) {
  Built built;
  Resolvers scope;
  GameObject& root = BuildNode(node, file, defaultName, parent, true, built.active, scope);
  try {
    Resolve(scope, root.Trans());
  } catch (...) {
    // BuildNode cleans up after its own failures, so only errors from resolving are handled here.
    world_.Destroy(root);
    throw;
  }
  built.root = &root;
  return built;
}

GameObject& NodeBuilder::BuildNode(const NodeSpec& node, const std::string& file,
                                   const std::string& defaultName, Transform* parent, bool hold,
                                   bool& active, Resolvers& scope) {
  GameObject* object = nullptr;
  if (node.nested) {
    // The nested template is a tree of its own: its references are relative to its root.
    const TemplateSpec& nested = *node.nested;
    Resolvers inner;
    object = &BuildNode(nested.root, nested.file, nested.name, parent, hold, active, inner);
    try {
      Resolve(inner, object->Trans());
    } catch (...) {
      world_.Destroy(*object);
      throw;
    }
  } else {
    object = &world_.CreateObject(defaultName, parent);
    active = true;
    // Switched off before it has components, so nothing is told.
    if (hold) object->SetActive(false);
  }
  // For a nested template, `active` already holds the template's own state; the outer node
  // overrides it only when it states one.
  if (node.active) active = *node.active;
  if (!hold) object->SetActive(active);
  try {
    // Runs after a nested template is complete, so the outer node's name, position and other given
    // values win.
    Place(node, *object);
    AddParts(node, file, *object, scope);
  } catch (...) {
    world_.Destroy(*object);
    throw;
  }
  return *object;
}

void NodeBuilder::AddParts(const NodeSpec& node, const std::string& file, GameObject& object,
                           Resolvers& scope) {
  for (const ComponentSpec& c : node.components) {
    const FieldReader fields(*c.record, file, c.path, &scope);
    c.factory(object, fields);
    // Must follow the factory, whose reads mark the known fields.
    fields.CheckAllRead();
  }
  for (const NodeSpec& child : node.children) {
    bool childActive = true;
    // Children share the parent's scope, so their reference paths start at the tree's root, not at
    // the child.
    BuildNode(child, file, kDefaultName, &object.Trans(), false, childActive, scope);
  }
}

void NodeBuilder::Resolve(const Resolvers& scope, Transform& root) {
  for (const FieldReader::Resolver& resolve : scope) resolve(root);
}

}  // namespace engine
