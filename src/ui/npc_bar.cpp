/*
 * Shows one unit's hit points and mana in pooled bars. InitTarget ties a bar to a unit and starts
 * the repeating SetAniBar; Update then copies the unit's values into the sliders and moves the
 * node, and OnRepaint projects that node onto the screen. SetValueHp gathers losses in `damage`,
 * which sets the pace at which the delayed slider follows. A value of 0 sends the bar back to the
 * pool from inside SetValueHp and clears `target`, so callers must check for that before going on.
 */
#include "ui/npc_bar.h"

#include "ui/component_at.h"

#include <algorithm>

#include "control/player_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "units/unit_bace.h"

namespace game {
namespace {

const glm::vec4 kHeroGrid{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kOtherGrid{1.0f, 0.0f, 0.0f, 1.0f};

// The getter comes in as a member pointer, so one helper serves both value and range. The cast
// drops the fraction (99.9 reads as 99). A missing slider reads 0, which makes Update treat a bar
// without its front slider as empty.
int Whole(const engine::Ref<engine::Slider>& slider, float (engine::Slider::*get)() const) {
  const engine::Slider* s = slider.Get();
  return s ? static_cast<int>((s->*get)()) : 0;
}

}  // namespace

// The name given here must stay the same as the string passed to InvokeRepeating and CancelInvoke
// in InitTarget.
const engine::OperationTable& NpcBarBase::ClassOperations() {
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(), {engine::Operation::Of<&NpcBarBase::SetAniBar>("SetAniBar")});
  return table;
}

void NpcBarBase::Read(const engine::FieldReader& fields) {
  fields.ReadRef("sliderHp", sliderHpNode_);
  fields.ReadRef("sliderHpAni", sliderHpAniNode_);
  fields.ReadRef("sliderMp", sliderMpNode_);
  fields.ReadRef("hpBar", hpBarNode_);
  fields.ReadRef("frame", frameNode_);
}

// Turns the node handles filled by Read into component references, so Read has to come first. It
// also sets `trs`, which PlaceAbove and OnRepaint use without a null check.
void NpcBarBase::Awake() {
  trs = &Trans();
  sliderHp = ComponentAt<engine::Slider>(sliderHpNode_);
  sliderHpAni = ComponentAt<engine::Slider>(sliderHpAniNode_);
  sliderMp = ComponentAt<engine::Slider>(sliderMpNode_);
  hpBar = ComponentAt<NpcBarGird>(hpBarNode_);
  frame_ = ComponentAt<engine::RectTransform>(frameNode_);
  frameGroup_ = ComponentAt<engine::CanvasGroup>(frameNode_);
}

int NpcBarBase::MaxValueHp() const {
  return Whole(sliderHp, &engine::Slider::MaxValue);
}

void NpcBarBase::SetMaxValueHp(int value) {
  if (engine::Slider* s = sliderHp.Get()) s->SetMaxValue(static_cast<float>(value));
  if (engine::Slider* s = sliderHpAni.Get()) s->SetMaxValue(static_cast<float>(value));
}

int NpcBarBase::ValueHp() const {
  return Whole(sliderHp, &engine::Slider::Value);
}

void NpcBarBase::SetValueHp(int value) {
  engine::Slider* s = sliderHp.Get();
  if (!s) return;
  // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
  // its bounds are reversed.
  value = std::clamp(value, 0, std::max(MaxValueHp(), 0));
  const int current = ValueHp();
  // Only drops count: going from 500 to 420 adds 80, while healing leaves `damage` as it is.
  if (value < current) damage += current - value;
  s->SetValue(static_cast<float>(value));
  if (value == 0) DestroyNpcBarByPool();
}

int NpcBarBase::ValueHpAni() const {
  return Whole(sliderHpAni, &engine::Slider::Value);
}

void NpcBarBase::SetValueHpAni(int value) {
  engine::Slider* s = sliderHpAni.Get();
  if (!s) return;
  value = std::clamp(value, 0, std::max(MaxValueHp(), 0));
  if (value == ValueHp()) damage = 0;
  s->SetValue(static_cast<float>(value));
}

int NpcBarBase::MaxValueMp() const {
  return Whole(sliderMp, &engine::Slider::MaxValue);
}

void NpcBarBase::SetMaxValueMp(int value) {
  if (engine::Slider* s = sliderMp.Get()) s->SetMaxValue(static_cast<float>(value));
}

int NpcBarBase::ValueMp() const {
  return Whole(sliderMp, &engine::Slider::Value);
}

void NpcBarBase::SetValueMp(int value) {
  engine::Slider* s = sliderMp.Get();
  if (!s) return;
  s->SetValue(static_cast<float>(std::clamp(value, 0, std::max(MaxValueMp(), 0))));
}

// Order matters: `target` is set first, so that its being cleared by SetValueHp can be noticed,
// and each range is set before its value, because values are clamped to the range. A reused bar
// with an old range of 100 would otherwise cut 500 down to 100.
void NpcBarBase::InitTarget(UnitBace* unit) {
  if (!unit) return;
  target = unit;
  // A bar moved on to a new unit keeps one step, not two.
  CancelInvoke("SetAniBar");
  SetMaxValueHp(unit->hpMax);
  SetValueHp(unit->Hp());
  if (!target) return;  // the unit had no hit points left: the bar went back to the pool
  SetMaxValueMp(unit->mpMax);
  SetValueMp(unit->Mp());
  if (NpcBarGird* grid = hpBar.Get()) {
    if (engine::TiledImage* image = grid->Image()) {
      const PlayerSide* side = PlayerSide::Current();
      image->color = side && side->Hero() == unit ? kHeroGrid : kOtherGrid;
    }
  }
  // Starts the delayed slider level with the front one and clears any `damage` counted while the
  // bar changed units, so no trail appears for a hit that never happened.
  SetValueHpAni(ValueHp());
  PlaceAbove(*unit);
  const GameManager* gm = GameManager::Instance();
  InvokeRepeating("SetAniBar", 0.0f, gm ? gm->invokeLoopTime : 0.1f);
}

void NpcBarBase::Update() {
  UnitBace* unit = target.Get();
  if (ValueHp() <= 0 || !unit) return;
  const PlayerManager* players = PlayerManager::Instance();
  // A bar whose unit is neither the hero nor the current target keeps its last values and place.
  if (!players || (unit != players->Hero() && unit != players->Target())) return;
  SetValueHp(unit->Hp());
  // SetValueHp may just have parked the bar; going on would write to a bar that is already in the
  // pool.
  if (ValueHp() <= 0) return;
  SetMaxValueHp(unit->hpMax);
  SetMaxValueMp(unit->mpMax);
  SetValueMp(unit->Mp());
  PlaceAbove(*unit);
}

void NpcBarBase::PlaceAbove(const UnitBace& unit) {
  trs->SetPosition(unit.Trans().Position() + glm::vec3(0.0f, kHeightAbove, 0.0f));
}

// The step is a tenth of the whole loss, at least 1. A drop from 1000 to 700 gives `damage` 300
// and steps of 30, so the slider arrives after ten calls. With a loss of 305 the eleventh step
// lands below the front value, and the second line pulls it back up, which also clears `damage`.
void NpcBarBase::SetAniBar() {
  if (damage == 0) return;
  if (ValueHp() < ValueHpAni()) SetValueHpAni(ValueHpAni() - std::max(1, damage / 10));
  if (ValueHpAni() < ValueHp()) SetValueHpAni(ValueHp());
}

void NpcBarBase::DestroyNpcBarByPool() {
  if (PlayerManager* players = PlayerManager::Instance()) {
    // Drops the player manager's handle to this bar, so it does not keep pointing at a bar that
    // may next serve another unit.
    if (players->playerBar == Object().Handle()) {
      players->playerBar = {};
    } else if (players->targetBar == Object().Handle()) {
      players->targetBar = {};
    }
  }
  CancelInvoke();
  // Level sliders reset `damage` to 0 before the bar is used again.
  SetValueHpAni(ValueHp());
  target = nullptr;
  // Parked already (a second call for the same bar): nothing more to do.
  if (!Object().ActiveSelf()) return;
  Object().SetActive(false);
  PoolManager::Instance().PushObj(Trans());
}

void NpcBarBase::OnRepaint() {
  engine::RectTransform* rect = frame_.Get();
  if (!rect) return;
  const engine::Camera* camera = engine::Camera::Main();
  const UnitBace* unit = target.Get();
  // An enemy hidden in grass keeps its place as the hero's target, but shows no bar.
  bool seen = camera && unit && !unit->HiddenFromPlayer();
  glm::vec3 screen(0.0f);
  if (seen) {
    screen = camera->WorldToScreenPoint(trs->Position());
    seen = screen.z > 0.0f;
  }
  // Hiding works through alpha and leaves the object active, so this method can show the bar again
  // once the point is in view.
  if (engine::CanvasGroup* group = frameGroup_.Get()) group->alpha = seen ? 1.0f : 0.0f;
  if (!seen) return;
  const engine::Canvas* canvas = Object().GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Converts screen pixels to canvas units: x = 960 at a scale of 2 becomes 480. The lower limit
  // avoids dividing by zero.
  rect->SetAnchoredPosition(glm::vec2(screen) / std::max(scale, 1e-6f));
}

void NpcBarGird::Awake() {
  if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
    rect->onSizeChanged.Subscribe<&NpcBarGird::OnRectSizeChanged>(this);
  }
}

engine::TiledImage* NpcBarGird::Image() const {
  return Object().GetComponent<engine::TiledImage>();
}

void NpcBarGird::OnRectSizeChanged() {
  // The search two levels up runs once, even if it finds nothing; later calls use the stored
  // result.
  if (!lookedUp_) {
    lookedUp_ = true;
    const engine::Transform* up = Trans().Parent();
    up = up ? up->Parent() : nullptr;
    slider =
        engine::Ref<engine::Slider>(up ? up->Object().GetComponent<engine::Slider>() : nullptr);
  }
  const engine::Slider* s = slider.Get();
  if (!s) return;
  // A slider at 900 gives 4.5 repeats, so the last cell is shown half wide.
  value = s->Value() / kHpPerCell;
  if (engine::TiledImage* image = Image()) image->uvRect = glm::vec4(0.0f, 0.0f, value, 1.0f);
}

}  // namespace game
