// The damage operation: gates, armour and its break, critical hits with life steal, dodge,
// damage reduction, healing, texts, hook order and death.

#include <gtest/gtest.h>

#include "adventure/ad_mode_manager.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "support/combat_fixture.h"
#include "units/damage_text.h"

namespace game::testing {
namespace {

// Sends single damage events through TakeDamage, mostly from the attacker to the victim, and
// checks hit points, the last floating text and the hooks raised on both units. Plain units start
// at 1000 hit points, so the expected values can be worked out from the amount sent. Probes write
// hook names to one shared log in the order they are raised; tests that send several events clear
// it in between, or earlier entries would be counted again. The colours tell the kinds of hit
// apart: orange for an attack, red for a critical one, cyan for magic.
const glm::vec4 kOrange{1, 0.5f, 0, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kCyan{0, 1, 1, 1};

using DamageTest = CombatTest;

TEST_F(DamageTest, ArmourAndArmourBreakShapeAnAttack) {
  struct Case {
    int armor;
    float armorBreak;
    int expectedLoss;
    const char* text;
  };
  // 100 - 100 * 0.6 / 1.6 = 62.5; broken to E = -3: 100 + 100 * 0.18 / 1.18 = 115.25.
  const Case cases[] = {{10, 0.0f, 62, "-62"}, {10, 0.3f, 115, "-115"}, {0, 0.0f, 100, "-100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Restores the victim for each case, so every loss is counted from 1000. Fractions are cut,
    // not rounded: 62.5 costs 62.
    MakePlain(*victim);
    victim->armor = c.armor;
    attacker->armorBreak = c.armorBreak;
    victim->TakeDamage(100, attacker, DamageType::attack);
    EXPECT_EQ(victim->Hp(), 1000 - c.expectedLoss);
    EXPECT_EQ(LastDamageText().text, c.text);
    EXPECT_EQ(LastDamageText().color, kOrange);
    EXPECT_EQ(LastDamageText().size, 100);
  }
}

TEST_F(DamageTest, CriticalHitMultipliesTheHitAndTheLifeSteal) {
  // A chance of 1 makes the critical hit certain: 100 x 1.5 = 150, and the text grows from size
  // 100 to 150 with it.
  attacker->critAttack = 1.0f;
  attacker->attackSuck = 3;
  // Below full, so that the stolen points have room to show.
  attacker->SetHp(500);
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 850);
  EXPECT_EQ(LastDamageText().text, "- 150 !");
  EXPECT_EQ(LastDamageText().color, kRed);
  EXPECT_EQ(LastDamageText().size, 150);
  EXPECT_EQ(attacker->Hp(), 504);  // 3 x 1.5 = 4.5, truncated
}

TEST_F(DamageTest, DodgedAttackShowsMissTakesNothingButStillRaisesTheHooksAndThorns) {
  victim->dodge = 1.0f;
  victim->armorThorns = 0.2f;
  Probes probes;
  probes.WatchAll(*victim, "v");
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 1000);
  // The thorns strike back before the hit's own part is finished, so the last text is still the
  // victim's.
  EXPECT_EQ(LastDamageText().text, "Miss");
  EXPECT_EQ(attacker->Hp(), 1000 - 40);  // thorns: (100 + 100) x 0.2 as magic
  for (const char* raised : {"v.beAttack", "v.beDamage"}) EXPECT_EQ(probes.CountOf(raised), 1u);
  // A listener that needs real loss must use hpChanged, since beAttack and beDamage come for a
  // dodged hit too.
  EXPECT_EQ(probes.CountOf("v.hpChanged"), 0u);
  EXPECT_EQ(victim->Target(), attacker);  // the dodged hit still turns it on the attacker
}

TEST_F(DamageTest, DamageReductionHalvesToAtLeastOneAndFullReductionShowsNothing) {
  victim->damageReduction = 0.5f;
  victim->TakeDamage(100, attacker, DamageType::no);
  EXPECT_EQ(victim->Hp(), 950);
  victim->TakeDamage(1, attacker, DamageType::no);
  EXPECT_EQ(victim->Hp(), 949);  // 0.5 is lifted to 1

  // Full reduction is exempt from the minimum of 1: the result stays 0, with neither loss nor
  // text.
  victim->damageReduction = 1.0f;
  // Counting the texts is what shows that no new one appeared, as the last text would look the
  // same either way.
  const int shown = LastDamageText().count;
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 949);
  EXPECT_EQ(LastDamageText().count, shown);
}

TEST_F(DamageTest, MagicIgnoresArmourAndFeedsTheAttackersMagicSuck) {
  // Armour and a certain dodge are set only to prove that they are ignored: armour alone would cut
  // the loss to 62, and the dodge would leave none.
  victim->armor = 10;
  victim->dodge = 1.0f;
  attacker->magicSuck = 0.2f;
  attacker->SetHp(500);
  victim->TakeDamage(100, attacker, DamageType::magic);
  EXPECT_EQ(victim->Hp(), 900);
  EXPECT_EQ(LastDamageText().text, "-100");
  EXPECT_EQ(LastDamageText().color, kCyan);
  // magicSuck is a share of the damage, 100 x 0.2 = 20, whereas attackSuck is a fixed number of
  // points per hit.
  EXPECT_EQ(attacker->Hp(), 520);
}

TEST_F(DamageTest, HealAtFullHitPointsIsCappedAndRaisesHpChangedTwice) {
  Probes probes;
  probes.WatchAll(*victim, "v");
  victim->TakeDamage(50, attacker, DamageType::heal);
  EXPECT_EQ(victim->Hp(), victim->hpMax);
  EXPECT_EQ(LastDamageText().text, "+ 50");
  // Both calls come from one heal that gains nothing, and the text still shows the full 50.
  // Listeners on hpChanged must cope with being called twice.
  EXPECT_EQ(probes.log, (std::vector<std::string>{"v.hpChanged", "v.hpChanged"}));
}

TEST_F(DamageTest, GatesRejectEventsWithoutAnyTrace) {
  GameManager& gm = game.Gm();
  // Registered on the victim's own side, which makes it the same-side dealer for the checks below.
  UnitBace& ally = game.TakeUnit("GoblinArcher", 1, &gm.enemyList);
  MakePlain(ally);
  Probes probes;
  probes.WatchAll(*victim, "v");

  victim->TakeDamage(100, &ally, DamageType::attack);  // same side
  EXPECT_EQ(victim->Hp(), 1000);
  victim->SetHp(900);
  probes.log.clear();
  victim->TakeDamage(50, &ally, DamageType::heal);  // same side may heal
  EXPECT_EQ(victim->Hp(), 950);

  // The lists hold colliders, not units. An entry here opens the unit to its own side: 950 - 100 =
  // 850.
  gm.friendsCanAtkList.push_back(victim->col);
  victim->TakeDamage(100, &ally, DamageType::attack);  // now its own side may hit it
  EXPECT_EQ(victim->Hp(), 850);
  victim->TakeDamage(100, victim, DamageType::attack);  // but not itself
  EXPECT_EQ(victim->Hp(), 850);
  gm.friendsCanAtkList.clear();

  // An entry here shuts out damage from the other side as well, but healing still passes: 850 + 30
  // = 880.
  gm.canNotAtkList.push_back(victim->col);
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Hp(), 850);
  victim->TakeDamage(30, attacker, DamageType::heal);
  EXPECT_EQ(victim->Hp(), 880);
  gm.canNotAtkList.clear();

  engine::GameObject& quest = game.world.CreateObject("Quest");
  quest.AddComponent<AdModeManager>().questStatus = QuestStatus::next;
  // Cleared after the last accepted event, so that the empty log below speaks for the refused hit
  // alone.
  probes.log.clear();
  victim->TakeDamage(100, attacker, DamageType::attack);  // between battles
  EXPECT_EQ(victim->Hp(), 880);
  EXPECT_TRUE(probes.log.empty());
  victim->TakeDamage(20, attacker, DamageType::heal);
  EXPECT_EQ(victim->Hp(), 900);
}

TEST_F(DamageTest, HooksOfOneAttackHitComeInTheirOrder) {
  victim->armorThorns = 0.1f;
  attacker->attackSuck = 2;
  attacker->SetHp(500);
  Probes probes;
  probes.WatchAll(*attacker, "a");
  probes.WatchAll(*victim, "v");
  victim->TakeDamage(100, attacker, DamageType::attack);
  // The thorns event runs to its end inside the victim's TakeDamage, before the hit's own hooks,
  // and raises no second inFight. Names with "be" are raised on the unit that is struck and the
  // plain ones on the dealer, so during the thorns the roles are swapped. Kits that react to one
  // hook may rely on what ran before it, so a change of order here changes play.
  const std::vector<std::string> expected = {
      "a.inFight", "v.inFight",
      // thorns: a magic event on the attacker, dealt by the victim
      "a.beSkill", "v.skill", "a.beDamage", "v.damage", "a.hpChanged", "a.targetChange",
      // life steal
      "a.hpChanged",
      // the hit itself
      "v.beAttack", "a.attack", "a.afterShock", "v.beDamage", "a.damage", "v.hpChanged",
      "v.targetChange"};
  EXPECT_EQ(probes.log, expected);
}

TEST_F(DamageTest, AftershockAndMagicArrowRaiseTheirOwnAttackHooks) {
  Probes probes;
  probes.WatchAll(*attacker, "a");
  probes.WatchAll(*victim, "v");
  victim->TakeDamage(10, attacker, DamageType::attackAftershock);
  EXPECT_EQ(probes.CountOf("a.attack"), 1u);
  // An aftershock counts as an attack but raises no afterShock, so an effect that answers that
  // hook with an aftershock does not set itself off again.
  EXPECT_EQ(probes.CountOf("a.afterShock"), 0u);
  probes.log.clear();
  // A magic arrow is both a skill and an attack, and raises the hooks of both.
  victim->TakeDamage(10, attacker, DamageType::magicArrow);
  for (const char* raised : {"v.beSkill", "a.skill", "v.beAttack", "a.attack", "a.afterShock"}) {
    EXPECT_EQ(probes.CountOf(raised), 1u) << raised;
  }
  probes.log.clear();
  victim->TakeDamage(10, attacker, DamageType::self);
  // Self damage skips the hooks of hit and dealer even though a dealer is passed in.
  EXPECT_EQ(probes.log, std::vector<std::string>{"v.hpChanged"});
}

TEST_F(DamageTest, RetargetingNeedsTheBiggestHitFromWithinWarningDistance) {
  victim->SetTarget(nullptr);
  attacker->Trans().SetPosition({50, 0, 0});
  // The blow from afar must not raise the bar: the next one is just as big, 100, and still has to
  // win the target once its dealer stands close.
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Target(), nullptr);  // too far away
  attacker->Trans().SetPosition({3, 0, 0});
  victim->TakeDamage(100, attacker, DamageType::attack);
  EXPECT_EQ(victim->Target(), attacker);
  victim->TakeDamage(10, attacker, DamageType::poison);  // no hit reaction for poison
  EXPECT_EQ(victim->Target(), attacker);
}

TEST_F(DamageTest, HitFlashesTheUnitForAFewTenthsOfASecond) {
  engine::GameObject* body = victim->materObjList.front().Get();
  ASSERT_NE(body, nullptr);
  const engine::MaterialPtr& material = body->GetComponent<engine::MeshRenderer>()->Material();
  victim->TakeDamage(10, attacker, DamageType::attack);
  // Read without running a frame, so the flash has to be set within TakeDamage itself.
  EXPECT_EQ(material->rimColor, game.Gm().ColorNorHit);
  game.Run(0.4f);
  EXPECT_EQ(material->rimColor, victim->colorDefult);
  victim->TakeDamage(10, attacker, DamageType::poison);  // no hit reaction
  EXPECT_EQ(material->rimColor, victim->colorDefult);
}

TEST_F(DamageTest, KillingHitStoresTheKillerAndRaisesKillHooksOnKillerAndOwner) {
  UnitBace& master = game.TakeUnit("GoblinArcher", 1, &game.Gm().friendsList);
  attacker->SetOwner(&master);
  Probes probes;
  probes.WatchAll(*victim, "v");
  probes.Watch(attacker->killEffects, "a.kill");
  probes.Watch(master.killEffects, "m.kill");
  // Far more than the victim has; the hit points stop at 0 and do not go negative.
  victim->TakeDamage(5000, attacker, DamageType::no);
  EXPECT_EQ(victim->Hp(), 0);
  EXPECT_EQ(victim->Killer(), attacker);
  EXPECT_EQ(probes.CountOf("v.death"), 1u);
  EXPECT_EQ(probes.CountOf("a.kill"), 1u);
  // The owner dealt nothing itself, but the kill of its summon counts for it too.
  EXPECT_EQ(probes.CountOf("m.kill"), 1u);
  EXPECT_EQ(probes.CountOf("v.friendsDie"), 1u);     // still registered when its side is told
  EXPECT_TRUE(game.Gm().enemyList.empty());          // unregistered
  victim->TakeDamage(10, attacker, DamageType::no);  // a dying unit takes nothing more
  EXPECT_EQ(victim->Hp(), 0);
}

TEST_F(DamageTest, RevivalHookReplacesDeathAndKillHooks) {
  Probes probes;
  // This subscription is more than a probe: a listener on lifeDeathEffects is what turns death
  // into revival. The kill test sees v.death under WatchAll, so that helper has to leave this hook
  // alone.
  probes.Watch(victim->lifeDeathEffects, "v.lifeDeath");
  probes.Watch(victim->deathEffects, "v.death");
  probes.Watch(attacker->killEffects, "a.kill");
  victim->TakeDamage(5000, attacker, DamageType::no);
  EXPECT_EQ(probes.log, std::vector<std::string>{"v.lifeDeath"});
}

TEST_F(DamageTest, RemovalWithEffectSkipsDeathHooksButTellsBothSides) {
  Probes probes;
  probes.WatchAll(*victim, "v");
  probes.WatchAll(*attacker, "a");
  // A removal without a killer: the unit is parked within the call, with no death clip to wait
  // for, yet both sides hear of it, friends through friendsDie and opponents through enemyDie.
  victim->ToDeathUseEff();
  EXPECT_EQ(probes.CountOf("v.death"), 0u);
  EXPECT_EQ(probes.CountOf("a.kill"), 0u);
  EXPECT_EQ(probes.CountOf("v.friendsDie"), 1u);
  EXPECT_EQ(probes.CountOf("a.enemyDie"), 1u);
  EXPECT_TRUE(victim->inPool);
}

}  // namespace
}  // namespace game::testing
