#pragma once
// The rune buffs that add strikes of their own to what their bearer does: the mana aura, the
// evil eye with its mark, the magic arrows, the aftershock ring, the attack enchantment, the
// ice-moon fields with their slow, and the thunderbolts.

#include <array>
#include <memory>
#include <vector>

#include "buffs/buff_base.h"
#include "delivery/effects_ice_area.h"

namespace engine {
class ParticleEmitter;
class FieldReader;
}  // namespace engine

namespace game {

class EffectsBase;

// Mana aura: the area effect on the buff's own object strikes nearby foes every 0.5 s for
// value + 3 % of the bearer's maximum mana, following the maximum as it changes.
class BuffRuneManaAura final : public BuffBase {
 public:
  engine::Ref<EffectsBase> effect;
  engine::Ref<engine::ParticleEmitter> particle;

 protected:
  void BuffAdd() override;
  void BuffLoop() override;
  void BuffRemove() override;

 private:
  float Attack() const;
};

// Evil eye of the abyss: a new target is struck by a dark blast, unless it still carries the
// blast's 5 s mark.
class BuffRuneEyesAbyss final : public BuffBase {
 public:
  void BuffRun(UnitBace* target) override;

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

// The evil eye's mark on a unit it struck; its ring empties over the mark's 5 s.
class BuffRuneEyesTime final : public BuffBase {
 public:
  engine::ObjectHandle circle;  // the ring, scaled by the share of time left
  float fillAmount = 1.0f;

  // Data: "circle" (node path).
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffLoop() override;
};

// Magic arrow: every attack cast also fires a spirit arrow from launch point 1 (and, from level
// 2, a second from launch point 2) at the target.
class BuffRuneMagicArrow final : public BuffBase {
 public:
  engine::ObjectHandle Point1, Point2;
  void BuffAttack(UnitBace* target, Skill& skill, SkillPara& skillPara);

  // Data: "Point1", "Point2" (node paths).
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;

 private:
  void Fire(const engine::ObjectHandle& point, UnitBace& bearer, UnitBace* target,
            const SkillPara& skillPara);
};

// Aftershock: every attack that lands (or ends without striking) raises a ring of area damage
// where it landed; the ring's own damage raises none.
class BuffRuneAttackAftershock final : public BuffBase {
 public:
  void BuffUse(engine::Transform* position);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

// Attack enchantment: a skill cast enchants the next `buffLv` attacks, whose strikes each raise
// a burst of magic damage; the bearer's hand glows while charges are left.
class BuffRuneAttackEnchant final : public BuffBase {
 public:
  static constexpr int kGlowOn = 10;
  int useTimes = 0;  // enchanted attacks left
  engine::Ref<engine::ParticleEmitter> particle;
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void OnAttack(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void BuffUse(UnitBace* unit, engine::Transform* position);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;

 private:
  void SetGlow(int maxParticles);
};

// Ice-moon domain: every skill cast raises an ice field at the target (or the bearer), at most
// `buffLv` at a time; the field slows and strikes the foes in it.
class BuffRuneIceArea final : public BuffBase {
 public:
  std::shared_ptr<IceAreaList> effList = std::make_shared<IceAreaList>();
  void BuffUse(UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

// The ice field's slow: -0.5 attack speed and -0.3 movement, cut so the unit stays at the game's
// minimum speeds; each field holds the change last applied.
class BuffRuneIceAreaSlow final : public BuffBase {
 public:
  static constexpr float kAttackSpeed = -0.5f, kSpeed = -0.3f;
  float attackSpeed = kAttackSpeed, speed = kSpeed;
  float attackSpeedAll = 0.0f, speedAll = 0.0f;

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

// Thunderbolt: while a room is fought, one timer per level strikes a random spawn point of the
// room every 6 s (at most one strike a second); wounded foes take up to four times the base.
class BuffRuneThunderbolt final : public BuffBase {
 public:
  static constexpr float kPeriod = 6.0f;
  std::array<float, 3> time{};

  BuffRuneThunderbolt() { points_.reserve(32); }  // more than any room's spawn points

 protected:
  void BuffAdd() override;
  void BuffLoop() override;

 private:
  void Strike(int timer);
  std::vector<engine::Transform*> points_;  // the room's spawn points, reused strike to strike
};

}  // namespace game
