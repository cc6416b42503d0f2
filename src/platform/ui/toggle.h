#pragma once
// An on/off control flipped by a click. onValueChanged fires once per actual change, from code
// or from a click; setting the state it already has fires nothing. Toggles of one ToggleGroup
// are exclusive: switching one on switches the others off first (their events fire before its
// own), and unless the group allows it, clicking the toggle that is on leaves it on.

#include <vector>

#include "platform/scene/handle.h"
#include "platform/scene/hook.h"
#include "platform/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Toggle() = default;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // The object whose graphics (a check mark) are shown while the toggle is on; may be absent.
  ObjectHandle graphic;
  // The object holding the ToggleGroup this toggle belongs to; may be absent.
  ObjectHandle group;

  Hook<bool> onValueChanged;

  // Fields: "isOn", "graphic", "group" (node paths), "interactable".
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void OnClick() override;
  void Set(bool on, bool notify);
  void UpdateGraphic();
  ToggleGroup* Group() const;

  bool isOn_ = false;
};

class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;

  // Whether clicking the toggle that is on may switch the group to none.
  bool allowSwitchOff = false;

  bool AnyOn() const;

  // Fields: "allowSwitchOff".
  void Read(const FieldReader& fields);

 private:
  friend class Toggle;
  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  // Switches the members other than `on` off, with notification.
  void SwitchOthersOff(const Toggle& on);

  std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
