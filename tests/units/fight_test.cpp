// Two real units cast their attack through their animators until one dies: the death clip
// parks the loser, nothing of it runs afterwards, and a warm fight allocates nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/game_object.h"
#include "platform/util/alloc_counter.h"
#include "platform/util/event_log.h"
#include "support/combat_fixture.h"

namespace game::testing {
namespace {

void Strike(UnitBace* caster, UnitBace* target, Skill&, SkillPara&) {
  if (target) target->TakeDamage(static_cast<float>(caster->attack), caster, DamageType::attack);
}

// Casts its unit's attack whenever it may, the way the AI does: Spelld, then Cold at once.
class Duelist : public engine::Behaviour {
 public:
  Duelist() : Behaviour(engine::kTickFixedUpdate) {}
  void FixedUpdate() override {
    UnitBace* u = Object().GetComponent<UnitBace>();
    if (!u || u->Hp() < 1 || u->isSkilling) return;
    UnitBace* target = u->Target();
    Skill& attack = *u->skills.attack;
    if (!target || target->Hp() < 1 || attack.disAble) return;
    u->Spelld(u->skills.attack, false, -1, false);
    u->Cold(attack, 0, 0);
  }
};

class FightTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    for (UnitBace* u : {attacker, victim}) {
      auto attack = std::make_shared<Skill>();
      attack->skillName = SkillName::斬撃;
      attack->spell = SpellType::click;
      attack->skillAni = SkillAni::attack;
      attack->coolTime = 1.0f;
      attack->skill = SkillOperation::Of(&Strike);
      u->skills.attack = attack;
      u->Object().AddComponent<Duelist>();
      // The duel alone: a kit's passive (the dark mage's aura pulses pooled effects every 5 s)
      // is unbound, so that the counted window holds nothing but the duel.
      if (const SkillRef passive = u->skills.passive; passive && passive->desIt) {
        passive->desIt(u, *passive);
      }
    }
    attacker->SetTarget(victim);
    victim->SetTarget(attacker);
    attacker->attack = 60;
    victim->attack = 40;
  }
};

TEST_F(FightTest, LoserIsParkedByItsDeathClipAndRunsNothingAfterwards) {
  MakePlain(*attacker, 400);
  MakePlain(*victim, 300);
  for (int second = 0; second < 30 && !victim->inPool; ++second) game.Run(1.0f);
  ASSERT_TRUE(victim->inPool);
  EXPECT_FALSE(victim->Object().ActiveSelf());
  EXPECT_GE(attacker->Hp(), 1);
  EXPECT_LT(attacker->Hp(), 400);  // it was hit back
  EXPECT_FALSE(victim->IsInvoking());
  EXPECT_TRUE(game.Gm().dieBaceList.empty());

  Skill& parked = *victim->skills.attack;
  parked.nowCoolTime = 5.0f;
  const int hp = attacker->Hp();
  game.Run(3.0f);
  EXPECT_FLOAT_EQ(parked.nowCoolTime, 5.0f);  // its skill timer is gone
  EXPECT_EQ(attacker->Hp(), hp);
}

TEST_F(FightTest, WarmFightAllocatesNothingWithTheLogOff) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  MakePlain(*attacker, 100000);
  MakePlain(*victim, 100000);
  game.Run(3.0f);  // warm: every hook, call slot and text buffer has its working size
  const int before = victim->Hp();
  engine::AllocScope scope;
  game.Run(3.0f);
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_LT(victim->Hp(), before);  // the fight went on while counted
}

TEST_F(FightTest, EventLogRecordsDamageAndDeathWithLifeIds) {
  const auto path = std::filesystem::temp_directory_path() / "combat_fight_log.jsonl";
  ASSERT_TRUE(game.world.Get<engine::EventLog>().Open(path.string()));
  MakePlain(*attacker, 400);
  MakePlain(*victim, 120);
  game.Run(6.0f);
  game.world.Get<engine::EventLog>().Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string victimLabel = "GhostAcidClaw#" + std::to_string(victim->lifeId);
  const std::string attackerLabel = "DarkMage#" + std::to_string(attacker->lifeId);
  EXPECT_NE(text.str().find("\"type\":\"damage\",\"victim\":\"" + victimLabel +
                            "\",\"attacker\":\"" + attackerLabel + "\",\"amount\":60"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("\"type\":\"death\",\"unit\":\"" + victimLabel + "\",\"killer\":\"" +
                            attackerLabel + "\""),
            std::string::npos);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace game::testing
