// Every delivery hands the damage operation its amount as a float, so fractions count before
// critical hits, armour and reduction; and each hit's log line names the delivery and its amount.

#include <functional>
#include <string>

#include "../platform/storage/temp_folder.h"
#include "delivery/skill_move_base.h"
#include "delivery_fixture.h"
#include "kits/common_skills_manager.h"
#include "platform/util/event_log.h"
#include "support/event_lines.h"

namespace game::testing {
namespace {

class DamageAmountTest : public DeliveryTest {
 protected:
  // An attacker at the origin facing +z and a victim with armour 10 just ahead of it.
  void SetUp() override {
    DeliveryTest::SetUp();
    me = &Unit(&gm->friendsList, {0, 0, 0});
    foe = &Unit(&gm->enemyList, {0, 0, 1.5f});
    foe->armor = 10;
  }
  UnitBace* me = nullptr;
  UnitBace* foe = nullptr;
};

// 19.9 against armour 10: 19.9 x (1 - 0.6 / 1.6) = 12.44, so 12 hit points; 19 would give 11.
TEST_F(DamageAmountTest, EachDeliveryKeepsTheFractionOfItsAmount) {
  struct Case {
    const char* via;
    std::function<void()> deal;
  };
  const Case cases[] = {
      {"bullet",
       [this] {
         Shoot(me, BulletType::Solo, 19.9f, 10.0f, 5.0f, {0, 0.5f, 0});
         Seconds(0.5f);
       }},
      {"effect",
       [this] {
         InitArea(Effect("ExpandAura", {0, 0, 1.5f}), me, 1.0f, 19.9f, DamageType::attack);
         Seconds(0.2f);
       }},
      {"dash",
       [this] {
         me->skillMov->Init({0, 0, 1}, 1, 10, "", false, false, 19.9f, DamageType::attack, "", "",
                            "", "");
         Seconds(0.2f);
       }},
      {"direct",
       [this] {
         Skill skill;
         SkillPara para;
         para.power = 0.796f;  // x 25 = 19.9
         me->attack = 25;
         CommonSkillsManager::Instance().AttackNormal(me, foe, skill, para);
       }},
  };
  engine::testing::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.via);
    const std::string path = dir / (std::string(c.via) + ".jsonl");
    ASSERT_TRUE(g.world.Get<engine::EventLog>().Open(path));
    foe->SetHp(foe->hpMax);
    me->Trans().SetPosition({0, 0, 0});
    c.deal();
    g.world.Get<engine::EventLog>().Close();
    EXPECT_EQ(Lost(*foe), 12);

    const auto hits = ReadEvents(path, "damage");
    ASSERT_EQ(hits.size(), 1u);
    const auto& hit = hits[0];
    EXPECT_EQ(hit["via"], c.via);
    EXPECT_NEAR(hit["raw"].get<float>(), 19.9f, 1e-4f);
    EXPECT_EQ(hit["viaAmount"].get<float>(), hit["raw"].get<float>()) << "nothing lost on the way";
    EXPECT_EQ(hit["amount"], 12);
    EXPECT_EQ(hit["victimArmor"], 10);
    EXPECT_EQ(hit["hpBefore"], foe->hpMax);
    EXPECT_EQ(hit["hpAfter"], foe->hpMax - 12);
    EXPECT_EQ(hit["hpMax"], foe->hpMax);
  }
}

// A critical melee blow of 1.5 x 25 with a 1.5 factor: 56.25 reaches the law, not 37 x 1.5.
TEST_F(DamageAmountTest, MeleeMultipliesBeforeTheCriticalHit) {
  foe->armor = 0;
  me->attack = 25;
  me->critAttack = 1.0f;
  Skill skill;
  SkillPara para;
  para.power = 1.5f;
  CommonSkillsManager::Instance().AttackNormal(me, foe, skill, para);
  EXPECT_EQ(Lost(*foe), 56);
}

// An area hit of 80.3 on a unit in a 0.8 stance: 16.06 after the reduction, where 80 gives 15.99.
TEST_F(DamageAmountTest, AreaAmountKeepsItsFractionThroughDamageReduction) {
  foe->damageReduction = 0.8f;
  InitArea(Effect("ExpandAura", {0, 0, 1.5f}), me, 1.0f, 80.3f, DamageType::magic);
  Seconds(0.2f);
  EXPECT_EQ(Lost(*foe), 16);
}

}  // namespace
}  // namespace game::testing
