#pragma once
// Alpha and touch control for a whole subtree. Groups multiply down the tree: an element's
// alpha is the product of the enabled groups above it (itself included), and it is interactable
// or blocks ray casts only when every such group allows it.

#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class GameObject;

struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // This state combined with a group below it.
  GroupState Under(const class CanvasGroup& group) const;
};

class CanvasGroup : public Component {
 public:
  CanvasGroup() = default;

  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  // The combined state of the enabled groups on `object` and its ancestors.
  static GroupState StateOf(const GameObject& object);

  // Fields: "alpha", "interactable", "blocksRaycasts".
  void Read(const FieldReader& fields);
};

}  // namespace engine
