#pragma once
// The hero kits' tests share this: a world with the game's data and managers, the kit's unit on
// the player's side at the origin facing +z, plain units to strike, a skill operation run as its
// hit event would run it, pooled copies primed for the next cast, and the check of a skill table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "delivery/effects_base.h"
#include "support/combat_fixture.h"
#include "support/game_world.h"

namespace game::testing {

// One slot of a kit's skill table as the kit must build it. Fields not listed on the record
// are checked against the record defaults (canMove, nextTime 1.5, lv 1, no item).
struct SkillTableRow {
  SkillRef SkillUnit::*slot;
  SkillName name;
  SpellType spell;
  AiType ai;
  float distance;
  int max, cost;
  float coolTime, keepTime = 0.0f, chargePara = 0.0f;
  bool operation = true;  // has a bound operation
  bool binding = false;   // has inIt and desIt
  bool dontBreak = false, assisted = false;
};

inline SkillAni SlotOf(SkillRef SkillUnit::*slot) {
  if (slot == &SkillUnit::passive) return SkillAni::passive;
  if (slot == &SkillUnit::attack) return SkillAni::attack;
  if (slot == &SkillUnit::skill) return SkillAni::skill;
  if (slot == &SkillUnit::ultimate) return SkillAni::ultimate;
  return SkillAni::item;
}

inline void ExpectSkillTable(const SkillUnit& skills, std::initializer_list<SkillTableRow> rows) {
  for (const SkillTableRow& r : rows) {
    const SkillAni slot = SlotOf(r.slot);
    SCOPED_TRACE(std::string(ToText(slot)));
    const SkillRef& record = skills.*r.slot;
    ASSERT_TRUE(record);
    const Skill& s = *record;
    EXPECT_EQ(s.skillName, r.name);
    EXPECT_EQ(s.spell, r.spell);
    EXPECT_EQ(s.skillAni, slot);
    EXPECT_EQ(s.aiType, r.ai);
    EXPECT_FLOAT_EQ(s.spellDistance, r.distance);
    EXPECT_EQ(s.max, r.max);
    EXPECT_EQ(s.cost, r.cost);
    EXPECT_FLOAT_EQ(s.coolTime, r.coolTime);
    EXPECT_FLOAT_EQ(s.keepTime, r.keepTime);
    EXPECT_FLOAT_EQ(s.chargePara, r.chargePara);
    EXPECT_EQ(static_cast<bool>(s.skill), r.operation);
    EXPECT_EQ(static_cast<bool>(s.inIt), r.binding);
    EXPECT_EQ(static_cast<bool>(s.desIt), r.binding);
    EXPECT_EQ(s.canMoveDontBreak, r.dontBreak);
    EXPECT_EQ(s.isAssDir, r.assisted);
    EXPECT_TRUE(s.canMove);
    EXPECT_FLOAT_EQ(s.nextTime, 1.5f);
    EXPECT_EQ(s.lv, 1);
    EXPECT_TRUE(s.effList.empty());
  }
  EXPECT_FALSE(skills.item && !skills.item->IsEmpty()) << "the item slot is not filled";
}

// What a hit event gives a skill operation besides the caster and the record.
struct HitEvent {
  UnitBace* target = nullptr;
  float power = 1.0f;
  float angle = 0.0f;
  float chargePara = 0.0f;
  float keepTime = 0.0f;
  bool isAssDir = false;
  const engine::ObjectHandle* muzzle = nullptr;  // none: the middle anchor
};

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { game.CreateManagers(); }

  GameManager& Gm() { return game.Gm(); }
  const GameConf& Conf() { return Gm().GameConf; }
  static int Lost(const UnitBace& u) { return u.hpMax - u.Hp(); }

  // The unit of `kind` on the player's side at the origin facing +z, as the kit's class.
  template <class Kit>
  Kit& TakeKit(const char* kind, int level = 1) {
    UnitBace& unit = game.TakeUnit(kind, level, &Gm().friendsList);
    unit.Trans().SetPosition({0.0f, 0.0f, 0.0f});
    unit.Trans().SetEulerAngles({0.0f, 0.0f, 0.0f});
    auto* kit = dynamic_cast<Kit*>(&unit);
    EXPECT_NE(kit, nullptr) << "the template carries the kit's class";
    return *kit;
  }
  // A plain unit (no armour, chance or regeneration) of `side` at `position`, facing `yaw`.
  UnitBace& Plain(const ColliderList& side, const glm::vec3& position, int hp = 1000,
                  float yaw = 0.0f) {
    UnitBace& u = game.TakeUnit("OrcHead", 0, &side);
    MakePlain(u, hp);
    u.Trans().SetPosition(position);
    u.Trans().SetEulerAngles({0.0f, yaw, 0.0f});
    return u;
  }
  UnitBace& Enemy(const glm::vec3& position, int hp = 1000) {
    return Plain(Gm().enemyList, position, hp);
  }
  UnitBace& Ally(const glm::vec3& position, int hp = 1000) {
    return Plain(Gm().friendsList, position, hp);
  }

  // Runs the record's operation as its hit event would.
  static void Cast(UnitBace& my, Skill& skill, const HitEvent& hit = {}) {
    SkillPara para;
    para.power = hit.power;
    para.angle = hit.angle;
    para.chargePara = hit.chargePara;
    para.keepTime = hit.keepTime;
    para.isAssDir = hit.isAssDir;
    const engine::ObjectHandle& anchor = hit.muzzle ? *hit.muzzle : my.bulletPosMiddle;
    para.bulletPos = anchor.Get() ? &anchor.Get()->Trans() : nullptr;
    skill.skill(&my, hit.target, skill, para);
  }

  // Parks one copy of the template so that the next cast takes exactly that copy.
  EffectsBase& Prime(const std::string& name) { return *PrimeTwo(name, 1).first; }
  // Parks `count` (1 or 2) copies at once, so that a cast taking that many takes them.
  std::pair<EffectsBase*, EffectsBase*> PrimeTwo(const std::string& name, int count = 2) {
    PoolManager& pool = PoolManager::Instance();
    engine::Transform* a = pool.GetObj(name);
    engine::Transform* b = count > 1 ? pool.GetObj(name) : nullptr;
    for (engine::Transform* node : {a, b}) {
      if (!node) continue;
      node->Object().SetActive(false);
      pool.PushObj(*node);
    }
    return {a->Object().GetComponent<EffectsBase>(),
            b ? b->Object().GetComponent<EffectsBase>() : nullptr};
  }

  GameWorld game;
};

}  // namespace game::testing
