// The sword hero's kit: its skill table and clips, the slashes and the blade with their damage, the
// stance (reduction, slows, glow, shock wave), the ultimate's charges, the three phases of the
// passive driven by the real death and revival clips, and the unit's return to the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "buffs/buff_base.h"
#include "delivery/bullet_base.h"
#include "delivery/delivery_rules.h"
#include "kit_fixture.h"
#include "kits/rookie_night.h"
#include "kits/rookie_night_passive.h"
#include "kits/rookie_night_stance.h"
#include "kits/rookie_night_ultimate.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/animator.h"
#include "platform/util/alloc_counter.h"

namespace game {
namespace {

using testing::KitTest;
using testing::MakePlain;
using testing::Probes;

class RookieNightTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    hero = &TakeKit<RookieNight>("RookieNight");
    MakePlain(*hero);
    foe = &game.TakeUnit("OrcHead", 5, &game.Gm().enemyList);
    foe->Trans().SetPosition({0.0f, 0.0f, 1.5f});  // inside the slashes, facing the hero
    MakePlain(*foe);
  }

  // The record's operation at the foe, with the charge the record holds.
  void Fire(const SkillRef& skill) {
    Cast(*hero, *skill, {.target = foe, .chargePara = skill->nowChargePara});
  }
  void Hit(float damage = 10.0f) { hero->TakeDamage(damage, foe, DamageType::attack); }
  void Lethal() { hero->TakeDamage(100000.0f, foe, DamageType::attack); }

  template <class T>
  T* BuffOf(const std::string& name) {
    return dynamic_cast<T*>(hero->CheckBuffToGet(name));
  }
  BuffRookieNightPassive* Passive() {
    return BuffOf<BuffRookieNightPassive>(Conf().buff.RookieNightPassive);
  }
  BuffRookieNightSkill* Stance() {
    return BuffOf<BuffRookieNightSkill>(Conf().buff.RookieNightSkill);
  }
  BuffRookieNightUltimate* Charge() {
    return BuffOf<BuffRookieNightUltimate>(Conf().buff.RookieNightUltimate);
  }
  static int Glow(const engine::Ref<engine::ParticleEmitter>& particle) {
    return particle ? particle->maxParticles : -1;
  }
  bool Untargetable() const {
    return GameManager::Instance()->canNotAtkList.Holds(hero->col.Get());
  }

  UnitBace* hero = nullptr;
  UnitBace* foe = nullptr;
};

TEST_F(RookieNightTest, BuildsItsSkillTableAndClips) {
  testing::ExpectSkillTable(
      hero->skills,
      {
          {&SkillUnit::passive, SkillName::不滅意志, SpellType::no, AiType::chase, 1.5f, 2, 0,
           180.0f, 8.0f, 0.0f, true, true},
          {&SkillUnit::attack, SkillName::斬撃, SpellType::click, AiType::chase, 3.5f, 5, 0, 0.0f},
          {&SkillUnit::skill, SkillName::防御, SpellType::loop, AiType::chase, 3.0f, 2, 20, 8.0f,
           10.0f},
          {&SkillUnit::ultimate, SkillName::連斬, SpellType::click, AiType::chase, 3.0f, 2, 50,
           5.0f, 0.0f, 3.0f, true, true},
      });

  // Every cast's clip raises its hit; the stance loop renews its 1 s buff before it lapses.
  const engine::ClipSet& clips = hero->anim->Clips();
  for (const char* key : {"attack", "attack1", "attack2", "skill", "ultimate", "passive"}) {
    SCOPED_TRACE(key);
    const engine::AnimClip* clip = clips.Find(key);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(std::any_of(clip->events.begin(), clip->events.end(),
                            [](const engine::AnimEvent& e) { return e.op == "Touch"; }));
  }
  EXPECT_LT(clips.Find("skill")->length, 1.0f);
  EXPECT_EQ(hero->skills.passive->overrClip, clips.Find("passive")->name);
}

// Slash and red slash strike the foe in front; the blade flies 2.5 units per charge.
TEST_F(RookieNightTest, SlashesAndBladeDealTheirDamage) {
  Fire(hero->skills.attack);
  game.Run(0.3f);
  EXPECT_EQ(Lost(*foe), hero->attack);

  const int damage = static_cast<int>(120.0f + 1.5f * static_cast<float>(hero->magic));
  MakePlain(*foe);
  Fire(hero->skills.ultimate);
  game.Run(0.3f);
  EXPECT_EQ(Lost(*foe), damage) << "no charge: the red slash";

  for (float charge : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(charge);
    hero->skills.ultimate->nowChargePara = charge;
    Fire(hero->skills.ultimate);
    const ColliderList& bullets = game.Gm().friendsBulletsList;
    ASSERT_FALSE(bullets.empty());
    auto* blade = bullets.back()->Object().GetComponent<BulletBase>();
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->Object().Name(), Conf().bullets.Bullet_Slash_red);
    EXPECT_EQ(blade->bulletType, BulletType::Line);
    EXPECT_FLOAT_EQ(blade->attack, 120.0f + 1.5f * static_cast<float>(hero->magic));
    EXPECT_FLOAT_EQ(blade->speed, 13.0f);
    EXPECT_FLOAT_EQ(blade->destroyDis, 2.5f * charge);
    EXPECT_FALSE(blade->collisionDestroy);
    EXPECT_EQ(blade->damageType, DamageType::magic);
    EXPECT_FLOAT_EQ(hero->skills.ultimate->nowChargePara, 0.0f) << "firing spends the charge";
    game.Run(1.0f);
  }
}

TEST_F(RookieNightTest, HitsTakenChargeTheUltimateUnlessItCannotBeCast) {
  BuffRookieNightUltimate* charge = Charge();
  ASSERT_NE(charge, nullptr);
  Skill& ultimate = *hero->skills.ultimate;
  EXPECT_EQ(charge->skillList.size(), 1u);
  EXPECT_EQ(charge->skillList.front().get(), &ultimate);
  EXPECT_EQ(charge->Object().Trans().Parent(), &hero->bulletPosRight.Get()->Trans());

  for (int i = 0; i < 4; ++i) Hit();
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 3.0f) << "capped at chargePara";
  game.Run(1.05f);
  EXPECT_EQ(Glow(charge->particle), 30);
  hero->TakeDamage(10.0f, foe, DamageType::magic);  // skill hits count too, but it is full
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 3.0f);

  struct Case {
    const char* name;
    float nowCoolTime;
    int useTimes, nowUseTimes;
    float expected;
  };
  for (const Case& c : {Case{"cooling", 5.0f, 0, 0, 0.0f}, Case{"out of uses", 0.0f, 2, 0, 0.0f},
                        Case{"uses left", 0.0f, 2, 1, 1.0f}}) {
    SCOPED_TRACE(c.name);
    ultimate.nowChargePara = 0.0f;
    ultimate.nowCoolTime = c.nowCoolTime;
    ultimate.useTimes = c.useTimes;
    ultimate.nowUseTimes = c.nowUseTimes;
    Hit();
    EXPECT_FLOAT_EQ(ultimate.nowChargePara, c.expected);
  }
  ultimate.nowCoolTime = 0.0f;
  ultimate.useTimes = 0;
  ultimate.nowChargePara = 0.0f;
  hero->TakeDamage(10.0f, foe, DamageType::magic);
  EXPECT_FLOAT_EQ(ultimate.nowChargePara, 1.0f);
  game.Run(1.0f);
  EXPECT_EQ(Glow(charge->particle), 10);
}

// A second ultimate record fed by the same buff: both charge; removing it leaves the buff to
// the other, removing the last ends the buff.
TEST_F(RookieNightTest, TheChargeBuffFollowsTheSkillsItFeeds) {
  auto& kit = dynamic_cast<RookieNight&>(*hero);
  auto extra = std::make_shared<Skill>(*hero->skills.ultimate);
  hero->skills.ultimateList.push_back(extra);
  kit.InitUltimate(hero, *extra);
  BuffRookieNightUltimate* charge = Charge();
  ASSERT_NE(charge, nullptr);
  ASSERT_EQ(charge->skillList.size(), 2u);
  Hit();
  EXPECT_FLOAT_EQ(extra->nowChargePara, 1.0f);
  EXPECT_FLOAT_EQ(hero->skills.ultimate->nowChargePara, 1.0f);

  kit.DesUltimate(hero, *extra);
  EXPECT_EQ(Charge(), charge);
  EXPECT_EQ(charge->skillList.size(), 1u);
  EXPECT_FLOAT_EQ(extra->nowChargePara, 0.0f);
  kit.DesUltimate(hero, *extra);  // no longer fed: nothing
  EXPECT_EQ(Charge(), charge);
  kit.DesUltimate(hero, *hero->skills.ultimate);
  EXPECT_EQ(Charge(), nullptr);
  EXPECT_FLOAT_EQ(hero->skills.ultimate->nowChargePara, 0.0f);
  Hit();
  EXPECT_FLOAT_EQ(hero->skills.ultimate->nowChargePara, 0.0f) << "nothing charges it now";
}

TEST_F(RookieNightTest, StanceCutsDamageSlowsOnHitsAndEndsInOneShockWave) {
  Probes probes;
  probes.Watch(foe->beSkillEffects, "foe.beSkill");
  Fire(hero->skills.skill);
  BuffRookieNightSkill* stance = Stance();
  ASSERT_NE(stance, nullptr);
  EXPECT_FLOAT_EQ(hero->damageReduction, 0.8f);
  EXPECT_EQ(Glow(stance->particle), 5);

  // Renewed every half second for 4 s: the reduction is given once and the glow fades by one
  // particle every 2 s.
  for (int i = 1; i <= 8; ++i) {
    game.Run(0.5f);
    Fire(hero->skills.skill);
    EXPECT_EQ(Stance(), stance);
    if (i == 3 || i == 5) {
      EXPECT_EQ(Glow(stance->particle), i == 3 ? 5 : 4) << i * 0.5f << " s";
    }
  }
  game.Run(0.25f);
  EXPECT_EQ(Glow(stance->particle), 3);
  EXPECT_FLOAT_EQ(hero->damageReduction, 0.8f);
  EXPECT_EQ(probes.CountOf("foe.beSkill"), 0u) << "no shock wave while it lasts";

  const int before = hero->Hp();
  Hit(100.0f);
  EXPECT_NEAR(before - hero->Hp(), 20, 1) << "a fifth of the blow, truncated";
  Hit(100.0f);
  BuffBase* slow = hero->CheckBuffToGet(Conf().buff.Slow);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->owner.Get(), foe);
  EXPECT_FLOAT_EQ(hero->MoveSpeed(), 0.5f) << "renewed, not stacked";

  // Each hit taken renews a single slow of -0.5; the stance ends 1 s after its last renewal,
  // once.
  game.Run(1.3f);
  EXPECT_EQ(Stance(), nullptr);
  EXPECT_FLOAT_EQ(hero->damageReduction, 0.0f);
  EXPECT_EQ(hero->CheckBuffToGet(Conf().buff.Slow), nullptr);
  EXPECT_FLOAT_EQ(hero->MoveSpeed(), 1.0f);
  EXPECT_EQ(probes.CountOf("foe.beSkill"), 1u);
  EXPECT_EQ(Lost(*foe), static_cast<int>(40.0f + 0.7f * static_cast<float>(hero->magic)));
  EXPECT_NE(foe->CheckBuffToGet(Conf().buff.ArmorBreak), nullptr);
  game.Run(1.0f);
  EXPECT_EQ(probes.CountOf("foe.beSkill"), 1u);
}

class RookieNightPassiveTest : public RookieNightTest {
 protected:
  // The first lethal blow, then the death and revival clips until the protected phase starts.
  void FakeDeathAndRevive() {
    Lethal();
    ASSERT_EQ(hero->Hp(), 1);
    EXPECT_TRUE(hero->cantRun);
    EXPECT_TRUE(hero->lifeDeathOnly);
    EXPECT_TRUE(Untargetable());
    EXPECT_EQ(Passive()->buffState, BuffState::wait);
    Lethal();  // a second blow while faking changes nothing
    EXPECT_EQ(hero->Hp(), 1);
    for (int frame = 0; frame < 200 && Passive()->buffState == BuffState::wait; ++frame) {
      game.world.Frame(0.02f);
    }
    ASSERT_EQ(Passive()->buffState, BuffState::start) << "the revival clip's hit";
  }
};

TEST_F(RookieNightPassiveTest, ReadyProtectedColdAndReadyAgain) {
  BuffRookieNightPassive* passive = Passive();
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->buffState, BuffState::wait);
  EXPECT_EQ(Glow(passive->particle), 5);

  FakeDeathAndRevive();
  EXPECT_FALSE(hero->cantRun);
  EXPECT_FALSE(Untargetable());
  EXPECT_EQ(Glow(passive->particle), 20);
  game.Run(4.0f);
  Lethal();
  EXPECT_EQ(hero->Hp(), 1) << "protected";
  game.Run(1.6f);
  EXPECT_EQ(Glow(passive->particle), 10);
  game.Run(2.5f);
  EXPECT_EQ(passive->buffState, BuffState::cold);
  EXPECT_FALSE(hero->lifeDeathOnly);
  EXPECT_EQ(Glow(passive->particle), 1);
  game.Run(162.0f);
  EXPECT_EQ(Glow(passive->particle), 3);
  game.Run(18.1f);
  EXPECT_EQ(passive->buffState, BuffState::wait);
  EXPECT_EQ(Glow(passive->particle), 5);
  MakePlain(*hero);
  FakeDeathAndRevive();
}

TEST_F(RookieNightPassiveTest, ColdDeathIsOrdinaryAndARevivalHitOutOfTurnDoesNothing) {
  FakeDeathAndRevive();
  BuffRookieNightPassive* passive = Passive();
  // The revival's hit event again (a passive animation played for another reason).
  Fire(hero->skills.passive);
  EXPECT_EQ(passive->buffState, BuffState::start);
  game.Run(8.5f);
  ASSERT_EQ(passive->buffState, BuffState::cold);
  Fire(hero->skills.passive);
  EXPECT_EQ(passive->buffState, BuffState::cold);

  Probes probes;
  probes.Watch(hero->deathEffects, "death");
  probes.Watch(foe->killEffects, "kill");
  Lethal();
  EXPECT_EQ(hero->Hp(), 0);
  EXPECT_EQ(probes.CountOf("death"), 1u);
  EXPECT_EQ(probes.CountOf("kill"), 1u);
  game.Run(1.5f);
  EXPECT_TRUE(hero->inPool);
  EXPECT_TRUE(hero->BuffDic.empty());
}

TEST_F(RookieNightPassiveTest, AnotherDeathCheatFirstLeavesThePassiveReady) {
  hero->lifeDeathOnly = true;
  Lethal();
  EXPECT_EQ(hero->Hp(), 0);
  EXPECT_FALSE(Untargetable());
  EXPECT_EQ(Passive()->buffState, BuffState::wait);
}

// Hits that charge the ultimate and the glow that follows the charge, once warm, allocate
// nothing.
TEST_F(RookieNightTest, WarmChargingAllocatesNothing) {
  ASSERT_TRUE(engine::AllocCounter::Active());
  MakePlain(*hero, 100000);
  Skill& ultimate = *hero->skills.ultimate;
  auto round = [&] {
    for (int i = 0; i < 3; ++i) {
      Hit();
      game.Run(1.0f);
    }
    ultimate.nowChargePara = 0.0f;
  };
  round();  // warm
  engine::AllocScope scope;
  round();
  EXPECT_EQ(scope.Allocations(), 0u);
  EXPECT_EQ(Glow(Charge()->particle), 30);
}

// A unit back from the pool carries fresh buffs that hold its new records.
TEST_F(RookieNightTest, ReleaseEndsTheBuffsAndANewLifeBindsAgain) {
  Fire(hero->skills.skill);
  Hit();
  hero->DestroyByPool();
  EXPECT_TRUE(hero->BuffDic.empty());
  EXPECT_FLOAT_EQ(hero->damageReduction, 0.0f);

  UnitBace& again = game.TakeUnit("RookieNight", 1, &game.Gm().friendsList);
  auto* charge =
      dynamic_cast<BuffRookieNightUltimate*>(again.CheckBuffToGet(Conf().buff.RookieNightUltimate));
  ASSERT_NE(charge, nullptr);
  ASSERT_EQ(charge->skillList.size(), 1u);
  EXPECT_EQ(charge->skillList.front(), again.skills.ultimate);
  EXPECT_FLOAT_EQ(again.skills.ultimate->nowChargePara, 0.0f);
  auto* passive =
      dynamic_cast<BuffRookieNightPassive*>(again.CheckBuffToGet(Conf().buff.RookieNightPassive));
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->buffState, BuffState::wait);
  EXPECT_FALSE(again.lifeDeathEffects.Empty());
}

}  // namespace
}  // namespace game
