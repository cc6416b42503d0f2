/*
 * Turns pointer events into a steering vector of length 0 to 1 and moves the ring and knob to
 * match. Init registers the first stick and hides it until Show. A press places the ring under the
 * finger, a drag sets input from the distance to that press, and a release clears both. Disabling
 * the object also counts as a release, so no steering is left over once the stick is hidden.
 */
#include "control/joystick.h"

#include "control/joystick_skill.h"
#include "control/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {
engine::Ref<Joystick> instance;
}

// Goes by the name of the animator state, so renaming "gethit" in the animation data would let the
// hero be steered while reeling.
bool IsReelingFromHit(const UnitBace& unit) {
  return unit.anim && unit.anim->CurrentStateName() == "gethit";
}

Joystick* Joystick::Instance() {
  return instance.Get();
}

void Joystick::Read(const engine::FieldReader& fields) {
  fields.ReadRef("handle1", handle1);
  fields.ReadRef("handle2", handle2);
  fields.ReadRef("handle3", handle3);
  fields.ReadRef("handle4", handle4);
  fields.ReadRef("handle5", handle5);
  fields.ReadRef("handle", handle);
  fields.ReadRef("skillHandle", skillHandle);
  fields.ReadRef("background", background);
}

// Runs once for the live instance. A second stick returns early, without a canvas or base rect and
// without being hidden.
void Joystick::Init() {
  if (instance) return;
  instance = engine::Ref<Joystick>(this);
  baseRect = Object().GetComponent<engine::RectTransform>();
  canvas = Object().GetComponentInParent<engine::Canvas>();
  Object().SetActive(false);
  if (engine::GameObject* ring = background.Get()) ring->SetActive(false);
}

void Joystick::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

void Joystick::Show(bool shown) {
  Object().SetActive(shown);
}

bool Joystick::Shown() const {
  return Object().ActiveInHierarchy();
}

void Joystick::OnEnable() {
  if (engine::GameObject* buttons = skillHandle.Get()) buttons->SetActive(true);
}

void Joystick::OnDisable() {
  if (engine::GameObject* buttons = skillHandle.Get()) buttons->SetActive(false);
  // The pointer may still be down when the stick goes, and no release might follow.
  PointerUp();
}

// Buttons are numbered from 1 to 5; another number gives nullptr.
JoystickSkill* Joystick::Button(int n) const {
  const engine::ObjectHandle* handles[] = {&handle1, &handle2, &handle3, &handle4, &handle5};
  if (n < 1 || n > 5) return nullptr;
  engine::GameObject* object = handles[n - 1]->Get();
  return object ? object->GetComponent<JoystickSkill>() : nullptr;
}

engine::RectTransform* Joystick::Rect(const engine::ObjectHandle& node) const {
  engine::GameObject* object = node.Get();
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

UnitBace* Joystick::SteerableHero() {
  const PlayerManager* players = PlayerManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  // A reeling hero takes no new press or drag. PointerUp does not ask this, so letting go still
  // resets the stick.
  if (!hero || IsReelingFromHit(*hero)) return nullptr;
  return hero;
}

void Joystick::PointerDown(const engine::PointerEvent& event) {
  if (!SteerableHero()) return;
  // Later drags are measured from this point, not from the ring's centre.
  touchMovePosition = event.position;
  if (engine::RectTransform* ring = Rect(background)) {
    ring->SetAnchoredPosition(ScreenPointToAnchoredPosition(event.position));
    ring->Object().SetActive(true);
  }
}

void Joystick::Drag(const engine::PointerEvent& event) {
  if (!SteerableHero()) return;
  engine::RectTransform* ring = Rect(background);
  if (!ring) return;
  const glm::vec2 size = ring->Size();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // The ring size is in canvas units and the pointer in screen pixels, hence the scale. For a ring
  // 200 wide at scale 1.5, half is 150, so a drag of 75 pixels gives an input of 0.5.
  const glm::vec2 half = size * 0.5f * scale;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  input = (event.position - touchMovePosition) / half;
  const float length = glm::length(input);
  // HandleInput may shorten input, so it has to run before the knob is placed. A drag of 300
  // pixels on that ring gives 2, is cut to 1, and the knob stops 100 units out, at the rim.
  HandleInput(length, length > 0.0f ? input / length : glm::vec2(0.0f), glm::vec2(1.0f));
  if (engine::RectTransform* knob = Rect(handle)) knob->SetAnchoredPosition(size * 0.5f * input);
}

void Joystick::PointerUp() {
  input = glm::vec2(0.0f);
  if (engine::RectTransform* knob = Rect(handle)) knob->SetAnchoredPosition(glm::vec2(0.0f));
  if (engine::GameObject* ring = background.Get()) ring->SetActive(false);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 /*radius*/) {
  // Written as a negation so that a NaN magnitude also ends as zero input.
  if (!(magnitude > 0.0f)) {
    input = glm::vec2(0.0f);
  } else if (magnitude > 1.0f) {
    input = normalised;
  }
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
  const engine::RectTransform* base = baseRect.Get();
  const engine::RectTransform* ring = Rect(background);
  glm::vec2 local(0.0f);
  if (!base || !ring || !base->ScreenPointToLocalPointInRectangle(screenPosition, local)) {
    return glm::vec2(0.0f);
  }
  // Moves the origin from the base's local one to the ring's anchor. With AnchorMax (0.5, 0.5) and
  // a base of 400 by 200, (200, 100) is taken off.
  return local - ring->AnchorMax() * base->Size();
}

glm::vec2 Joystick::KnobOffset() const {
  const engine::RectTransform* knob = Rect(handle);
  return knob ? knob->AnchoredPosition() : glm::vec2(0.0f);
}

}  // namespace game
