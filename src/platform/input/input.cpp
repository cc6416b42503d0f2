/*
 * Turns a frame's polled events into key and button state and into pointer callbacks on scene
 * objects. BeginFrame clears the per-frame flags, polls the source and applies the events one by
 * one, so a later event sees the state an earlier one left. A press finds its target through the
 * interface or the picker and stores a handle to it; moves and the release go to that handle.
 * Losing focus runs through the same release paths as ordinary events.
 */
#include "platform/input/input.h"

#include "platform/camera/camera.h"
#include "platform/input/physics_picker.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
bool ValidButton(int button) {
  return button >= 0 && button < Input::kButtons;
}
}  // namespace

Input::Input(World& world) : world_(world), picker_(std::make_unique<PhysicsPicker>(world)) {}

void Input::BeginFrame() {
  // Only the down and up flags are cleared; held keys, button counts and pointers carry over. A
  // press and release in one frame leave both flags set, with the button not held.
  keyDown_.reset();
  focusLost_ = false;
  keyUp_.reset();
  for (int b = 0; b < kButtons; ++b) buttonDown_[b] = buttonUp_[b] = false;
  events_.clear();
  if (source_) source_->Poll(world_.Time().UnscaledNow(), events_);
  for (const InputEvent& event : events_) Apply(event);
}

void Input::Apply(const InputEvent& event) {
  using T = InputEvent::Type;
  const bool pointerEvent =
      event.type == T::kPointerDown || event.type == T::kPointerMove || event.type == T::kPointerUp;
  // Pointer ids index pointers_, so the range is checked here once for all three pointer handlers.
  if (pointerEvent && (event.pointerId < 0 || event.pointerId >= kMaxPointers)) return;
  switch (event.type) {
    case T::kPointerDown:
      if (ValidButton(event.button)) PointerDown(event.pointerId, event.button, event.position);
      break;
    case T::kPointerMove:
      PointerMove(event.pointerId, event.position);
      break;
    case T::kPointerUp:
      PointerUp(event.pointerId, event.position);
      break;
    case T::kKeyDown:
      KeyDown(event.key);
      break;
    case T::kKeyUp:
      KeyUp(event.key);
      break;
    case T::kFocusLost:
      LoseFocus();
      break;
  }
}

void Input::KeyDown(Key key) {
  // The range test must come before GetKey, because bitset::test throws on an index out of range.
  // A key already held is ignored, so repeats don't set the down flag again.
  if (key == Key::kNone || key >= Key::kCount || GetKey(key)) return;
  keyHeld_.set(static_cast<size_t>(key));
  keyDown_.set(static_cast<size_t>(key));
}

void Input::KeyUp(Key key) {
  if (key == Key::kNone || key >= Key::kCount || !GetKey(key)) return;
  keyHeld_.reset(static_cast<size_t>(key));
  keyUp_.set(static_cast<size_t>(key));
}

void Input::LoseFocus() {
  focusLost_ = true;
  // Starts at 1 to skip kNone. KeyUp ignores keys that aren't held, so only held ones get the up
  // flag.
  for (int k = 1; k < kKeyCount; ++k) KeyUp(static_cast<Key>(k));
  for (int id = 0; id < kMaxPointers; ++id) {
    if (pointers_[id].pressed) PointerUp(id, pointers_[id].position);
  }
}

PointerEvent Input::EventFor(int id, glm::vec2 delta) const {
  const Pointer& p = pointers_[id];
  PointerEvent event;
  event.position = p.position;
  event.delta = delta;
  event.pressPosition = p.pressPosition;
  event.pointerId = id;
  event.button = p.button;
  return event;
}

void Input::PointerDown(int id, int button, glm::vec2 position) {
  Pointer& p = pointers_[id];
  // Ends the old press at its last position, before the fields below are overwritten, so its
  // target still gets OnPointerUp and its button count goes down.
  if (p.pressed) PointerUp(id, p.position);  // the source lost a release
  p.pressed = true;
  p.over = true;
  p.button = button;
  p.position = p.pressPosition = position;
  // A count, since several pointers can hold one button: two fingers on button 0 make 2, and
  // lifting one leaves 1, still held.
  ++buttonHeld_[button];
  buttonDown_[button] = true;
  GameObject* target = TargetAt(position);
  // An empty handle is kept when nothing takes the press; the button still counts as held, but no
  // callbacks follow.
  p.target = target ? target->Handle() : ObjectHandle();
  Deliver(p.target, &Behaviour::OnPointerDown, EventFor(id, glm::vec2(0.0f)));
}

void Input::PointerMove(int id, glm::vec2 position) {
  Pointer& p = pointers_[id];
  const glm::vec2 delta = position - p.position;
  // Stored even without a press, so PointerPosition and the next delta stay current.
  p.position = position;
  if (!p.pressed || !p.target) return;
  const ObjectHandle target = p.target;  // the pointer record may change during callbacks
  if (delta != glm::vec2(0.0f)) Deliver(target, &Behaviour::OnPointerDrag, EventFor(id, delta));
  if (pointers_[id].pressed && pointers_[id].over) {
    GameObject* now = TargetAt(position);
    if (!now || now->Handle() != target) {
      // Cleared before the call and set again only by a new press, so a press gets at most one
      // exit, even if the pointer returns.
      pointers_[id].over = false;
      Deliver(target, &Behaviour::OnPointerExit, EventFor(id, delta));
    }
  }
}

void Input::PointerUp(int id, glm::vec2 position) {
  Pointer& p = pointers_[id];
  const glm::vec2 delta = position - p.position;
  p.position = position;
  if (!p.pressed) return;
  p.pressed = false;
  // Uses the button stored at the press, not one from the release event, so the count drops for
  // the same button it rose for.
  --buttonHeld_[p.button];
  buttonUp_[p.button] = true;
  const ObjectHandle target = p.target;
  // The target is copied, then cleared before delivery, so PressTarget gives none during
  // OnPointerUp. The button and press position stay for EventFor.
  p.target = ObjectHandle();
  Deliver(target, &Behaviour::OnPointerUp, EventFor(id, delta));
}

GameObject* Input::TargetAt(const glm::vec2& screen) {
  RaycastUi(screen, hits_);
  if (!hits_.empty()) return Handler(hits_.front().object);
  if (!picker_) return nullptr;
  const Camera* camera = Camera::Main();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screen);
  return Handler(picker_->Pick(ray, camera->farClip, camera->cullingMask));
}

GameObject* Input::Handler(GameObject* hit) {
  // A null hit skips the loop, so callers can pass a picker's result unchecked.
  for (Transform* node = hit ? &hit->Trans() : nullptr; node; node = node->Parent()) {
    for (const auto& component : node->Object().Components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour && behaviour->IsActiveAndEnabled()) return &node->Object();
    }
  }
  return nullptr;
}

void Input::Deliver(const ObjectHandle& target, PointerMethod method, const PointerEvent& event) {
  GameObject* object = target.Get();
  if (!object) return;
  receivers_.clear();
  object->GetComponents<Behaviour>(receivers_);
  // Collected first: a receiver may add components while the others are called.
  for (size_t i = 0; i < receivers_.size(); ++i) {
    // receivers_ holds raw pointers, so the handle is looked up again before each one is used: an
    // earlier callback may have destroyed the object.
    if (!target.Get()) return;
    Behaviour* b = receivers_[i];
    // Tested at call time, as an earlier receiver may have disabled this one.
    if (b->IsActiveAndEnabled()) (b->*method)(event);
  }
}

void Input::RaycastUi(const glm::vec2& screen, std::vector<UiHit>& hits) const {
  if (const UiSystem* ui = world_.Find<UiSystem>()) {
    ui->RaycastUi(screen, hits);
  } else {
    // The caller's vector is reused between calls, so old hits must not remain.
    hits.clear();
  }
}

ObjectHandle Input::PressTarget(int pointerId) const {
  if (pointerId < 0 || pointerId >= kMaxPointers || !pointers_[pointerId].pressed) return {};
  return pointers_[pointerId].target;
}

bool Input::GetMouseButton(int button) const {
  return ValidButton(button) && buttonHeld_[button] > 0;
}
bool Input::GetMouseButtonDown(int button) const {
  return ValidButton(button) && buttonDown_[button];
}
bool Input::GetMouseButtonUp(int button) const {
  return ValidButton(button) && buttonUp_[button];
}

}  // namespace engine
