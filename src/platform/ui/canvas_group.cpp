/*
 * Folds the enabled groups from an object up to its root into one state, starting from full alpha
 * with everything allowed.
 */
#include "platform/ui/canvas_group.h"

#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"

namespace engine {

GroupState GroupState::Under(const CanvasGroup& group) const {
  return {alpha * group.alpha, interactable && group.interactable,
          blocksRaycasts && group.blocksRaycasts};
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
  GroupState state;
  for (const Transform* node = &object.Trans(); node; node = node->Parent()) {
    const CanvasGroup* group = node->Object().GetComponent<CanvasGroup>();
    // A disabled group is skipped but the walk goes on above it. Enabled alphas of 0.5 on the
    // object and 0.5 on its parent give 0.25.
    if (group && group->Enabled()) state = state.Under(*group);
  }
  return state;
}

void CanvasGroup::Read(const FieldReader& fields) {
  fields.Read("alpha", alpha);
  fields.Read("interactable", interactable);
  fields.Read("blocksRaycasts", blocksRaycasts);
  if (!(alpha >= 0.0f && alpha <= 1.0f)) fields.Fail("alpha", "must lie between 0 and 1");
}

}  // namespace engine
