#pragma once
// Joystick: the floating on-screen stick that steers the hero. The ring (`background`) appears
// where a finger goes down on the touch area (`baseRect`, the joystick's own rectangle) and the
// knob (`handle`) follows the finger within the ring; the knob's offset from the ring's centre
// is what the player manager's movement step reads. The skill buttons forward their presses
// here when their skill may be cast on the move, so a held button steers too.
//
// Shown with the hero (the hero set-up), hidden while it dies and shown again when it is
// revived. Hiding it releases the stick and hides the skill buttons (`skillHandle`).

#include <glm/glm.hpp>

#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"

namespace engine {
class Canvas;
class FieldReader;
class RectTransform;
}  // namespace engine

namespace game {

class JoystickSkill;
class UnitBace;

class Joystick : public engine::Behaviour {
 public:
  Joystick() = default;

  // The stick that was Init'ed first; nullptr before and once it is destroyed.
  static Joystick* Instance();

  // The five skill buttons (their objects; Button(1..5) reads their JoystickSkill).
  engine::ObjectHandle handle1, handle2, handle3, handle4, handle5;
  engine::ObjectHandle handle;       // the knob, a child of the ring
  engine::ObjectHandle skillHandle;  // the skill buttons' group
  engine::ObjectHandle background;   // the ring
  // Deflection: each axis in units of the ring's half size, length at most 1.
  glm::vec2 input{0.0f};
  glm::vec2 touchMovePosition{0.0f};  // screen pixels where the current touch began
  engine::Ref<engine::RectTransform> baseRect;
  engine::Ref<engine::Canvas> canvas;

  // Once, from the UI manager's start-up: becomes the Instance (ignored when one is set), hides
  // itself and the ring, and takes its own rectangle and canvas.
  void Init();
  // Shows or hides the stick (and with it the skill buttons); hiding releases the stick.
  void Show(bool shown);
  bool Shown() const;

  // The skill button `n` (1 to 5), or nullptr.
  JoystickSkill* Button(int n) const;

  // The pointer handlers; the skill buttons call them with their own events. Up takes no
  // event: the stick is let go wherever the finger is.
  void PointerDown(const engine::PointerEvent& event);
  void Drag(const engine::PointerEvent& event);
  void PointerUp();

  // Clamps `input` to length 1 (a length of 0 or less gives (0, 0)). `radius` is unused.
  void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius);
  // Where to put the ring for a touch at `screenPosition` (ring anchored position, canvas
  // units); (0, 0) when the point cannot be converted.
  glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;
  // The knob's offset from the ring's centre, canvas units; (0, 0) with the stick at rest.
  glm::vec2 KnobOffset() const;

  void OnPointerDown(const engine::PointerEvent& event) override { PointerDown(event); }
  void OnPointerDrag(const engine::PointerEvent& event) override { Drag(event); }
  void OnPointerUp(const engine::PointerEvent& /*event*/) override { PointerUp(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Data: "handle1" ... "handle5", "handle", "skillHandle", "background" (node paths).
  void Read(const engine::FieldReader& fields);

 private:
  // The hero, when the stick may act on it now (there is one and it is not reeling from a hit).
  static UnitBace* SteerableHero();
  engine::RectTransform* Rect(const engine::ObjectHandle& node) const;
};

// The hero is reeling from a hit: its animator plays the hit state, which neither the stick nor
// the skill buttons interrupt.
bool IsReelingFromHit(const UnitBace& unit);

}  // namespace game
