#pragma once
// Keyboard and pointer state of a frame, and pointer events for interface elements and scene
// objects. Fed by an InputSource (the window's, or ScriptedInput) at the start of every frame.
//
// Pointer routing, in BeginFrame, for each event in order:
// - Press: the interface is ray cast at the screen point (UiSystem::RaycastUi). When it hits,
//   the topmost element takes the press; otherwise the main camera's ray is given to the
//   PointerPicker (3D objects) and the object found takes it. The press goes to the first object
//   from the element (or 3D object) upward that carries an active, enabled Behaviour, and every
//   such Behaviour on it gets OnPointerDown. That object keeps the pointer until release.
// - Move: the object that took the press gets OnPointerDrag (when the pointer really moved),
//   and, the first time the pointer is no longer over it, OnPointerExit.
// - Release: the object that took the press gets OnPointerUp, wherever the pointer is.
// - Focus loss: held keys come up and every press is released (OnPointerUp at its last spot).
// An interface hit that no Behaviour takes still hides the scene objects behind it.

#include <bitset>
#include <memory>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/key.h"
#include "platform/input/pointer_event.h"
#include "platform/input/pointer_picker.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

class Input : public WorldSystem {
 public:
  static constexpr int kMaxPointers = 10;
  static constexpr int kButtons = 3;

  // Starts with no source and the physics picker.
  explicit Input(World& world);
  // First, so every other system and behaviour sees this frame's input.
  int Order() const override { return -1000; }
  void BeginFrame() override;

  // The source is owned by Input; nullptr means no input.
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  template <class T, class... Args>
  T& UseSource(Args&&... args) {
    auto source = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *source;
    source_ = std::move(source);
    return ref;
  }
  // Picking of 3D objects (PhysicsPicker unless replaced); with nullptr, presses that miss the
  // interface reach nothing.
  void SetPicker(std::unique_ptr<PointerPicker> picker) { picker_ = std::move(picker); }

  // Held now / went down this frame / went up this frame.
  bool GetKey(Key key) const { return Bit(keyHeld_, key); }
  bool GetKeyDown(Key key) const { return Bit(keyDown_, key); }
  bool GetKeyUp(Key key) const { return Bit(keyUp_, key); }
  // Button 0 is the primary button (a finger counts as button 0).
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // The window lost the focus this frame (held keys and presses were let go).
  bool FocusLost() const { return focusLost_; }
  // Last known position of pointer 0 (screen pixels, origin bottom-left).
  glm::vec2 PointerPosition() const { return pointers_[0].position; }

  // The interface elements under a screen point, topmost first (see UiSystem::RaycastUi).
  void RaycastUi(const glm::vec2& screen, std::vector<UiHit>& hits) const;
  // The object holding the press of `pointerId`, or none.
  ObjectHandle PressTarget(int pointerId) const;

 private:
  struct Pointer {
    bool pressed = false;
    bool over = false;  // still over the object that took the press
    int button = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    ObjectHandle target;
  };
  using PointerMethod = void (Behaviour::*)(const PointerEvent&);

  static bool Bit(const std::bitset<kKeyCount>& bits, Key key) {
    return bits.test(static_cast<size_t>(key));
  }
  void Apply(const InputEvent& event);
  void PointerDown(int id, int button, glm::vec2 position);
  void PointerMove(int id, glm::vec2 position);
  void PointerUp(int id, glm::vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void LoseFocus();
  // The object that would take a press at `screen`, and whether the interface was hit.
  GameObject* TargetAt(const glm::vec2& screen);
  static GameObject* Handler(GameObject* hit);
  void Deliver(const ObjectHandle& target, PointerMethod method, const PointerEvent& event);
  PointerEvent EventFor(int id, glm::vec2 delta) const;

  World& world_;
  std::unique_ptr<InputSource> source_;
  std::unique_ptr<PointerPicker> picker_;
  std::vector<InputEvent> events_;
  std::vector<UiHit> hits_;
  std::vector<Behaviour*> receivers_;
  std::bitset<kKeyCount> keyHeld_, keyDown_, keyUp_;
  int buttonHeld_[kButtons] = {};  // presses in progress per button
  bool focusLost_ = false;
  bool buttonDown_[kButtons] = {};
  bool buttonUp_[kButtons] = {};
  Pointer pointers_[kMaxPointers];
};

}  // namespace engine
