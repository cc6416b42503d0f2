#pragma once
// Units of the game's data standing on the two-room test navigation (room 0: x and z 0 to 10,
// area 3), with hand-made skills so that each test states the numbers it relies on.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "control/ai_base.h"
#include "control/player_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation.h"
#include "platform/scene/transform.h"
#include "support/combat_fixture.h"
#include "support/game_world.h"

namespace game::testing {

inline int castCount = 0;
inline void CountCast(UnitBace*, UnitBace*, Skill&, SkillPara&) {
  ++castCount;
}

inline SkillRef MakeSkill(SkillName name, SkillAni slot, float reach = 3.0f, int cost = 0,
                          float coolTime = 5.0f, AiType aiType = AiType::chase) {
  auto s = std::make_shared<Skill>();
  s->skillName = name;
  s->spell = SpellType::click;
  s->skillAni = slot;
  s->spellDistance = reach;
  s->cost = cost;
  s->coolTime = coolTime;
  s->aiType = aiType;
  s->skill = SkillOperation::Of(&CountCast);
  return s;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    castCount = 0;
    CreateRoot();
    BuildNavigation();
    players = PlayerManager::Instance();
  }
  // The persistent managers; fixtures that play through the screen take the whole root.
  virtual void CreateRoot() { game.CreateManagers(); }
  // The two-room mesh; a scene load drops it.
  void BuildNavigation() { game.BuildNavigation(); }

  // A unit of `kind` on `side` at `at`, with no skills of its own and no chance in its fights.
  UnitBace& Unit(const char* kind, const ColliderList* side, glm::vec3 at) {
    UnitBace& u = game.TakeUnit(kind, 1, side);
    MakePlain(u);
    u.skills = SkillUnit{};
    if (u.nav) u.nav->SetEnabled(false);
    u.Trans().SetPosition(at);
    if (u.nav) u.nav->SetEnabled(true);
    return u;
  }
  AiBase& Ai(UnitBace& u) { return *u.ai; }

  GameWorld game;
  PlayerManager* players = nullptr;
};

}  // namespace game::testing
