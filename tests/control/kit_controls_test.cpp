// The hero kits through the controls: the sword hero's stance and the dark mage's ultimate,
// pressed and held through the keys, last their whole hold time (the AI's cast lets go at once);
// the stick goes as the hero's death begins and comes back with its revival.

#include "buffs/buff_base.h"
#include "core/pool_manager.h"
#include "delivery/effects_base.h"
#include "platform/anim/animator.h"
#include "screen_fixture.h"

namespace game::testing {
namespace {

class HeldKitSkills : public ScreenTest {
 protected:
  // The hero of `kind` at the origin with mana to spare, assigned with its controls shown.
  UnitBace& KitHero(const char* kind) {
    UnitBace& hero = game.TakeUnit(kind, 1, &game.Gm().friendsList);
    MakePlain(hero);
    hero.mpMax = 100000;
    hero.SetMp(hero.mpMax);
    players->SetHero(&hero);
    return hero;
  }
  // Seconds of frames.
  void Play(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

TEST_F(HeldKitSkills, TheSwordHerosStanceIsHeldForItsWholeTenSeconds) {
  UnitBace& hero = KitHero("RookieNight");
  const Skill& stance = *hero.skills.skill;
  ASSERT_EQ(stance.spell, SpellType::loop);
  ASSERT_FLOAT_EQ(stance.keepTime, 10.0f);
  const std::string& buff = game.Gm().GameConf.buff.RookieNightSkill;
  script->KeyDown(In(0.01), engine::Key::kW).KeyUp(In(12.0), engine::Key::kW);
  Play(9.8f);
  EXPECT_TRUE(stance.isKeeping);
  EXPECT_TRUE(hero.CheckBuff(buff)) << "renewed all through the hold";
  Play(0.5f);
  EXPECT_FALSE(stance.isKeeping) << "let go at 10 s, the key still down";
  EXPECT_FLOAT_EQ(stance.nowKeepTime, 10.0f);
  EXPECT_GT(stance.nowCoolTime, 7.0f);
  Play(2.0f);
  EXPECT_FALSE(hero.CheckBuff(buff)) << "the stance ends a second after its last renewal";
}

TEST_F(HeldKitSkills, TheDarkMagesUltimateBurnsForAsLongAsItWasHeld) {
  UnitBace& hero = KitHero("DarkMage");
  const Skill& ultimate = *hero.skills.ultimate;
  ASSERT_EQ(ultimate.spell, SpellType::keep);
  ASSERT_FLOAT_EQ(ultimate.keepTime, 3.0f);
  // The next cone from the pool is this one.
  PoolManager& pool = PoolManager::Instance();
  engine::Transform* node = pool.GetObj(game.Gm().GameConf.effects.DarkMageUltimate);
  node->Object().SetActive(false);
  pool.PushObj(*node);
  const EffectsBase& cone = *node->Object().GetComponent<EffectsBase>();

  script->KeyDown(In(0.01), engine::Key::kE).KeyUp(In(4.0), engine::Key::kE);
  Play(3.5f);
  EXPECT_TRUE(ultimate.isKeeping) << "a keep skill waits for the release past its hold time";
  EXPECT_TRUE(Button(3).anim->GetBool("full"));
  Play(2.0f);
  EXPECT_FALSE(ultimate.isKeeping);
  EXPECT_TRUE(cone.Object().ActiveSelf());
  EXPECT_FLOAT_EQ(cone.destroyTime, 2.0f + 10.0f * 3.0f) << "held for the full 3 s";
}

TEST_F(HeldKitSkills, TheStickGoesAsTheHeroFallsAndComesBackWithItsRevival) {
  UnitBace& hero = KitHero("RookieNight");
  UnitBace& foe = Unit("OrcHead", &game.Gm().enemyList, {0, 0, 1.5f});
  ASSERT_TRUE(stick->Shown());
  hero.TakeDamage(100000.0f, &foe, DamageType::attack);  // the passive fakes the death
  ASSERT_EQ(hero.Hp(), 1);
  EXPECT_FALSE(stick->Shown()) << "hidden as the death clip starts";
  EXPECT_FALSE(Button(1).Object().ActiveInHierarchy());
  int frames = 0;
  while (!stick->Shown() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(stick->Shown()) << "shown again when the revival lands";
  EXPECT_TRUE(Button(1).Object().ActiveInHierarchy());

  UnitBace& mage = KitHero("DarkMage");
  ASSERT_TRUE(stick->Shown());
  mage.TakeDamage(100000.0f, &foe, DamageType::attack);
  EXPECT_EQ(mage.Hp(), 0);
  EXPECT_FALSE(stick->Shown()) << "a real death";
  Frames(100);
  EXPECT_FALSE(stick->Shown());
}

}  // namespace
}  // namespace game::testing
