#pragma once
// Two real units of opposite sides with the game's data, stripped of chance and protection so
// that tests state exactly the numbers they need; and probes that record hook raises by name.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/game_world.h"
#include "units/unit_bace.h"

namespace game::testing {

// Records "name" into a shared log each time one of its hooks is raised.
struct Probe {
  std::vector<std::string>* log;
  std::string name;
  void On() { log->push_back(name); }
  void OnUnit(UnitBace*) { log->push_back(name); }
  void OnNode(engine::Transform*) { log->push_back(name); }
  void OnCast(UnitBace*, Skill&, SkillPara&) { log->push_back(name); }
};

class Probes {
 public:
  std::vector<std::string> log;

  Probe& Make(std::string name) { return probes_.emplace_back(Probe{&log, std::move(name)}); }
  void Watch(engine::Hook<>& hook, std::string name) {
    hook.Subscribe<&Probe::On>(&Make(std::move(name)));
  }
  void Watch(engine::Hook<UnitBace*>& hook, std::string name) {
    hook.Subscribe<&Probe::OnUnit>(&Make(std::move(name)));
  }
  void Watch(engine::Hook<engine::Transform*>& hook, std::string name) {
    hook.Subscribe<&Probe::OnNode>(&Make(std::move(name)));
  }
  void Watch(engine::Hook<UnitBace*, Skill&, SkillPara&>& hook, std::string name) {
    hook.Subscribe<&Probe::OnCast>(&Make(std::move(name)));
  }
  // Every hook of `u` that a hit or death can raise, prefixed with `who`.
  void WatchAll(UnitBace& u, const std::string& who) {
    Watch(u.hpChangedEffects, who + ".hpChanged");
    Watch(u.targetChangeEffects, who + ".targetChange");
    Watch(u.beDamageEffects, who + ".beDamage");
    Watch(u.beAttackEffects, who + ".beAttack");
    Watch(u.beSkillEffects, who + ".beSkill");
    Watch(u.damageEffects, who + ".damage");
    Watch(u.attackEffects, who + ".attack");
    Watch(u.attackAfterShockEffects, who + ".afterShock");
    Watch(u.skillEffects, who + ".skill");
    Watch(u.deathEffects, who + ".death");
    Watch(u.killEffects, who + ".kill");
    Watch(u.dieEffects, who + ".die");
    Watch(u.friendsDieEffects, who + ".friendsDie");
    Watch(u.enemyDieEffects, who + ".enemyDie");
    Watch(u.inFightEffects, who + ".inFight");
  }
  size_t CountOf(const std::string& name) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), name));
  }

 private:
  std::deque<Probe> probes_;
};

// A units without chance, armour or regeneration: every number in a test is the test's own.
inline void MakePlain(UnitBace& u, int hp = 1000) {
  u.critAttack = 0.0f;
  u.critDamage = 1.5f;
  u.dodge = 0.0f;
  u.armor = 0;
  u.armorBreak = u.armorThorns = u.magicSuck = u.damageReduction = 0.0f;
  u.attackSuck = 0;
  u.restoreHp = u.restoreMp = 0;
  u.hpMax = hp;
  u.SetHp(hp);
}

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.CreateManagers();
    attacker = &game.TakeUnit("DarkMage", 1, &game.Gm().friendsList);
    victim = &game.TakeUnit("GhostAcidClaw", 1, &game.Gm().enemyList);
    attacker->Trans().SetPosition({0, 0, 0});
    victim->Trans().SetPosition({2, 0, 0});
    MakePlain(*attacker);
    MakePlain(*victim);
  }

  GameWorld game;
  UnitBace* attacker = nullptr;
  UnitBace* victim = nullptr;
};

}  // namespace game::testing
