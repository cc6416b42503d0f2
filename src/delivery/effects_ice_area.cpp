/*
 * Grows an ice field and takes it down again. On starts a repeating call to loop, which raises the
 * scale until the field is full size and then cancels itself. The end has two stages:
 * DestroyByPool takes the field out of its shared list at once, and NoloopDestroyByPool hides the
 * ice after the fade-out.
 */
#include "delivery/effects_ice_area.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

constexpr float kGrowTime = 5.0f;  // seconds from nothing to full size
constexpr float kDefaultInvokeLoopTime = 0.1f;

float GrowStep() {
  const GameManager* gm = GameManager::Instance();
  // At the default 0.1 this gives 0.02 s, about 250 steps to full size. It is both the call period
  // and the amount added to time, which keeps time in seconds.
  return (gm ? gm->invokeLoopTime : kDefaultInvokeLoopTime) / 5.0f;
}

}  // namespace

const engine::OperationTable& EffectsIceArea::ClassOperations() {
  static const engine::OperationTable table(&EffectsLoop::ClassOperations(),
                                            {engine::Operation::Of<&EffectsIceArea::loop>("loop")});
  return table;
}

void EffectsIceArea::Read(const engine::FieldReader& fields) {
  EffectsBase::Read(fields);
  fields.ReadRef("objIce", objIce);
}

void EffectsIceArea::Awake() {
  EffectsLoop::Awake();
  ShowIce(false);
}

void EffectsIceArea::ShowIce(bool on) {
  if (engine::GameObject* ice = objIce.Get()) ice->SetActive(on);
}

void EffectsIceArea::On() {
  ShowIce(true);
  EffectsLoop::On();
  time = 0.0f;
  CancelInvoke("loop");  // On runs again when a taken field is set up
  InvokeRepeating("loop", 0.0f, GrowStep());
}

void EffectsIceArea::loop() {
  const float a = time / kGrowTime;
  if (a >= 1.0f) {
    Trans().SetLocalScale(glm::vec3(1.0f));  // full size, not the last step short of it
    CancelInvoke("loop");
    return;
  }
  time += GrowStep();
  Trans().SetLocalScale(glm::vec3(a));
}

void EffectsIceArea::LeaveList() {
  if (auto list = effList.lock()) {
    std::erase_if(*list, [&](const auto& e) { return e.Raw() == this; });
  }
  effList.reset();
}

void EffectsIceArea::DestroyByPool() {
  // The base cancels the pending calls, growth included: a field ended after 2 s fades out at a
  // scale of about 0.4.
  EffectsLoop::DestroyByPool();
  LeaveList();
}

void EffectsIceArea::NoloopDestroyByPool() {
  EffectsLoop::NoloopDestroyByPool();
  ShowIce(false);
}

void EffectsIceArea::OnDestroy() {
  LeaveList();
}

}  // namespace game
