#pragma once
// NpcBarBase: the bar that floats 3 units above the hero or the player's current target and
// shows its hit points and mana. The front hit-point slider jumps to each new value; the delayed
// slider behind it closes in on it every 0.1 s, so a hit leaves a trail that fades in about a
// second. The bar's template is a screen-overlay canvas of its own; each repaint its frame is
// put where the camera sees the point above the unit.
//
// NpcBarGird: the grid on the hit-point fill, one cell per 200 hit points shown.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "units/unit_bar.h"

namespace engine {
class CanvasGroup;
class FieldReader;
class RectTransform;
class Slider;
class TiledImage;
}  // namespace engine

namespace game {

class NpcBarGird;

class NpcBarBase : public UnitBar {
 public:
  NpcBarBase() : UnitBar(engine::kTickUpdate | engine::kTickRepaint) {}

  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  static constexpr float kHeightAbove = 3.0f;  // world units above the unit's position

  engine::Ref<UnitBace> target;                // the unit shown
  engine::Transform* trs = nullptr;            // this bar's own node, placed above the unit
  engine::OwnRef<engine::Slider> sliderHp;     // front hit-point slider
  engine::OwnRef<engine::Slider> sliderHpAni;  // delayed damage slider, same range
  engine::OwnRef<engine::Slider> sliderMp;
  engine::OwnRef<NpcBarGird> hpBar;  // the grid on the hit-point fill
  int damage = 0;                    // hit points lost since the delayed slider last caught up

  // Integer views of the sliders (values are read truncated). Setting a value clamps it to
  // 0 .. the current range.
  int MaxValueHp() const;
  void SetMaxValueHp(int value);  // both hit-point sliders
  int ValueHp() const;
  // A drop adds to `damage`; 0 returns the bar to the pool.
  void SetValueHp(int value);
  int ValueHpAni() const;
  // Reaching the front value clears `damage`.
  void SetValueHpAni(int value);
  int MaxValueMp() const;
  void SetMaxValueMp(int value);
  int ValueMp() const;
  void SetValueMp(int value);

  void InitTarget(UnitBace* unit) override;
  void DestroyNpcBarByPool() override;
  // The delayed slider's step, every 0.1 s while the bar shows a unit.
  void SetAniBar();

  // Each frame, while the unit is the hero or the player's target: values and placement.
  void Update() override;
  // Puts the frame on the screen where the camera sees the bar's node; hides it while the
  // point is behind the camera or the unit is an enemy hidden from the player.
  void OnRepaint() override;
  void Awake() override;

  // Data: "sliderHp", "sliderHpAni", "sliderMp", "hpBar" (the grid's object), "frame" (the
  // element placed on the screen; it carries the CanvasGroup that hides the bar) as node paths.
  void Read(const engine::FieldReader& fields);

 private:
  void PlaceAbove(const UnitBace& unit);
  engine::ObjectHandle sliderHpNode_, sliderHpAniNode_, sliderMpNode_, hpBarNode_, frameNode_;
  engine::OwnRef<engine::RectTransform> frame_;
  engine::OwnRef<engine::CanvasGroup> frameGroup_;
};

class NpcBarGird : public engine::Behaviour {
 public:
  static constexpr float kHpPerCell = 200.0f;

  engine::OwnRef<engine::Slider> slider;  // two levels above the image, found on first use
  float value = 0.0f;                     // texture repeats across the image

  // Re-reads the slider and sets the texture rectangle to `value` repeats.
  void OnRectSizeChanged();
  engine::TiledImage* Image() const;

  void Awake() override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  bool lookedUp_ = false;
};

}  // namespace game
