/*
 * Gives access to the hero's on-screen controls through one registered instance and shows or hides
 * them together. The nodes are read from data as handles and looked up at each use, so a missing
 * or destroyed node is passed over. InitControls has to succeed before Current returns this
 * object.
 */
#include "control/hero_controls.h"

#include "control/ai_auto_button.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {
engine::Ref<HeroControls> current;
}

HeroControls* HeroControls::Current() {
  return current.Get();
}

void HeroControls::ReadControls(const engine::FieldReader& fields) {
  fields.ReadRef("buttonMaster", buttonMaster);
  fields.ReadRef("buttonAuto", buttonAuto);
  fields.ReadRef("joystick", joystick);
  fields.ReadRef("aiAutoButton", aiAutoButton);
}

bool HeroControls::InitControls() {
  // The first live instance keeps the place. A later one gets false and its stick is not started.
  if (current) return false;
  current = engine::Ref<HeroControls>(this);
  if (Joystick* stick = Stick()) stick->Init();
  return true;
}

void HeroControls::OnDestroy() {
  // An instance that never became Current must not clear the one that did.
  if (current.Raw() == this) current = nullptr;
}

Joystick* HeroControls::Stick() const {
  engine::GameObject* object = joystick.Get();
  return object ? object->GetComponent<Joystick>() : nullptr;
}

AiAutoButton* HeroControls::AutoButton() const {
  engine::GameObject* object = aiAutoButton.Get();
  return object ? object->GetComponent<AiAutoButton>() : nullptr;
}

void HeroControls::ShowHeroControls(bool shown) {
  for (const engine::ObjectHandle* group : {&buttonMaster, &buttonAuto}) {
    if (engine::GameObject* object = group->Get()) object->SetActive(shown);
  }
  Joystick* stick = Stick();
  if (!stick) return;
  stick->Show(shown);
  if (!shown) return;
  // The buttons are bound on each showing, after the stick has been made visible, so they pick up
  // the present hero's skills.
  for (int n = 1; n <= 5; ++n) {
    if (JoystickSkill* button = stick->Button(n)) button->Init();
  }
}

}  // namespace game
