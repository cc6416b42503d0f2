/*
 * Flips an on/off state and keeps a group exclusive. Toggles join their group when enabled and
 * leave it when disabled; Set switches the other members off through their own Set before raising
 * its own event. Read writes isOn_ silently, and OnEnable then shows it.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"

namespace engine {

ToggleGroup* Toggle::Group() const {
  GameObject* object = group.Get();
  return object ? object->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = Group()) g->Join(*this);
  UpdateGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = Group()) g->Leave(*this);
}

void Toggle::OnClick() {
  ToggleGroup* g = Group();
  // Holds for clicks only; SetIsOn(false) can still leave the group with none on.
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before the others are switched off, so their listeners already find this toggle on.
  isOn_ = on;
  ToggleGroup* g = Group();
  if (g) g->Join(*this);
  if (on && g) g->SwitchOthersOff(*this);
  UpdateGraphic();
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::UpdateGraphic() {
  GameObject* object = graphic.Get();
  if (!object) return;
  for (const auto& component : object->Components()) {
    if (auto* g = dynamic_cast<Graphic*>(component.get())) g->SetEnabled(isOn_);
  }
}

void Toggle::Read(const FieldReader& fields) {
  ReadSelectable(fields);
  fields.Read("isOn", isOn_);
  fields.ReadRef("graphic", graphic);
  fields.ReadRef("group", group);
}

bool ToggleGroup::AnyOn() const {
  return std::any_of(members_.begin(), members_.end(),
                     [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::Join(Toggle& toggle) {
  // Drops references whose toggle is gone; the search below then keeps a repeated Join from adding
  // a duplicate.
  std::erase_if(members_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(members_.begin(), members_.end(), &toggle) == members_.end()) {
    members_.emplace_back(&toggle);
  }
}

void ToggleGroup::Leave(Toggle& toggle) {
  std::erase_if(members_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::SwitchOthersOff(const Toggle& on) {
  // Copy: a listener may change the membership.
  const std::vector<Ref<Toggle>> members = members_;
  for (const Ref<Toggle>& t : members) {
    // Switching off skips the SwitchOthersOff step in Set, so this call does not by itself
    // recurse.
    if (t && t.Get() != &on && t->IsOn()) t->SetIsOn(false);
  }
}

void ToggleGroup::Read(const FieldReader& fields) {
  fields.Read("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine
