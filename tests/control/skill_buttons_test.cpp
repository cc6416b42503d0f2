// The five skill buttons played through scripted presses and keys: when each cast mode casts
// and cools, the automatic releases, the empty and unusable buttons, and the button faces.

#include "platform/anim/animator.h"
#include "platform/ui/text.h"
#include "screen_fixture.h"

namespace game::testing {
namespace {

using SkillButtons = ScreenTest;

TEST_F(SkillButtons, TheButtonsShowTheHerosSkillsByNameAndKey) {
  SkillUnit set;
  set.attack = ButtonSkill(SkillAni::attack, SpellType::click);
  set.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 2.0f, 1.0f);
  set.skill->skillName = SkillName::防御;
  UnitBace& hero = Hero(set);
  EXPECT_EQ(Button(1).skill, hero.skills.attack);
  EXPECT_EQ(Button(2).skill, hero.skills.skill);
  EXPECT_EQ(Button(3).skill, nullptr) << "no ultimate";
  EXPECT_EQ(Button(5).skill, nullptr) << "no companion chosen, no summoning";
  EXPECT_EQ(Button(2).textName->text, "防御");
  // A long name shrinks to fit the face on one line; a short one keeps the template's size.
  const int full = Button(2).textName->fontSize;
  // The set and the hero refer to the same skill, so a rename through the set reaches the hero's
  // button. ShowHeroControls(true) binds the buttons again before the face is read.
  set.skill->skillName = SkillName::スケルトン召喚;
  controls->ShowHeroControls(true);
  const engine::Text& name = *Button(2).textName;
  EXPECT_EQ(name.text, "スケルトン召喚");
  EXPECT_LT(name.fontSize, full);
  // The name has seven full-width characters, each about as wide as the font size, so seven times
  // the size must fit within the face.
  EXPECT_LE(name.fontSize * 7, name.Object().GetComponent<engine::RectTransform>()->Size().x);
  EXPECT_FALSE(Button(1).Unusable());
  EXPECT_TRUE(Button(3).Unusable());
  const engine::Key keys[] = {engine::Key::kQ, engine::Key::kW, engine::Key::kE, engine::Key::kR,
                              engine::Key::kF};
  // Buttons count from 1 and the array from 0: button 4 is checked against keys[3], the R key.
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Button(n).KeyOf(), keys[n - 1]) << n;
}

TEST_F(SkillButtons, AClickSkillCastsOnceOnReleaseAndItsCooldownStartsThen) {
  struct Case {
    const char* name;
    bool byKey;
  };
  // Pointer and key must meet the same expectations. Each pass builds a new skill and hero, so no
  // cooldown carries over.
  for (const Case c : {Case{"pointer", false}, Case{"key Q", true}}) {
    SCOPED_TRACE(c.name);
    // castSeen is a global; without the reset the key pass would add its cast to the pointer
    // pass's and end at 2.
    castSeen = {};
    SkillUnit set;
    set.attack = ButtonSkill(SkillAni::attack, SpellType::click, 2.0f);
    UnitBace& hero = Hero(set);
    const Skill& attack = *hero.skills.attack;
    if (c.byKey) {
      script->KeyDown(In(0.01), engine::Key::kQ).KeyUp(In(0.3), engine::Key::kQ);
    } else {
      script->Press(In(0.01), ButtonAt(1)).Release(In(0.3), ButtonAt(1));
    }
    // Ten frames of 0.02 s reach 0.2 s, before the release at 0.3 s.
    Frames(10);
    EXPECT_TRUE(attack.isKeeping) << "held";
    EXPECT_FALSE(hero.isSkilling) << "a click skill waits for the release";
    EXPECT_FLOAT_EQ(attack.nowCoolTime, 0.0f);
    // Sixteen frames in all reach 0.32 s, just past the release.
    Frames(6);
    EXPECT_FALSE(attack.isKeeping);
    EXPECT_TRUE(hero.isSkilling) << "cast on release";
    // Counted from the press at 0.01 s, about 1.7 s of the 2 s cooldown would be left, so a value
    // above 1.8 proves the later start.
    EXPECT_GT(attack.nowCoolTime, 1.8f) << "cooling from the release";
    // Two more seconds let the cast reach its operation, where SeeCast counts it; a second cast
    // would show here too.
    Frames(100);
    EXPECT_EQ(castSeen.count, 1);
  }
}

TEST_F(SkillButtons, AKeepSkillCastsOnPressFillsItsHoldBarAndCoolsOnRelease) {
  SkillUnit set;
  set.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 3.0f, 2.0f);
  UnitBace& hero = Hero(set);
  const Skill& held = *hero.skills.skill;
  script->KeyDown(In(0.01), engine::Key::kW).KeyUp(In(1.01), engine::Key::kW);
  Frames(3);
  EXPECT_TRUE(hero.isSkilling) << "cast on press";
  EXPECT_TRUE(held.isKeeping);
  Frames(47);  // 1 s held of 2
  // The key went down at 0.01 s, so about 0.99 s of 2 s is held, a fill near 0.495; the tolerance
  // covers the frame in which the press is read.
  EXPECT_NEAR(Button(2).imageKeep->FillAmount(), 0.5f, 0.06f);
  EXPECT_FLOAT_EQ(held.nowCoolTime, 0.0f) << "no cooldown while held";
  Frames(2);
  EXPECT_FALSE(held.isKeeping);
  EXPECT_FLOAT_EQ(Button(2).imageKeep->FillAmount(), 0.0f);
  // A cooldown begun at the press would be down to about 2 s by now.
  EXPECT_GT(held.nowCoolTime, 2.8f) << "cools from the release";
  Frames(100);
  EXPECT_EQ(castSeen.count, 1);
  // The skill's own keepTime is 2 s, so a value near 1 shows that the operation gets the measured
  // hold and not the configured limit.
  EXPECT_NEAR(castSeen.keepTime, 1.0f, 0.11f) << "the cast knows how long it was held";
}

TEST_F(SkillButtons, ALoopSkillLetsGoByItselfWhenItsHoldTimeRunsOut) {
  SkillUnit set;
  set.skill = ButtonSkill(SkillAni::skill, SpellType::loop, 3.0f, 1.0f);
  UnitBace& hero = Hero(set);
  const Skill& loop = *hero.skills.skill;
  script->KeyDown(In(0.01), engine::Key::kW).KeyUp(In(3.0), engine::Key::kW);
  Frames(45);
  EXPECT_TRUE(loop.isKeeping) << "0.9 s of 1";
  // Sixty frames make 1.2 s: past the 1 s hold time but well before the key up at 3 s.
  Frames(15);
  EXPECT_FALSE(loop.isKeeping) << "released at its hold time with the key still down";
  EXPECT_FLOAT_EQ(loop.nowKeepTime, 1.0f);
  const float cooling = loop.nowCoolTime;
  EXPECT_GT(cooling, 2.5f);
  Frames(100);  // the key comes up: nothing more happens
  // 160 frames, or 3.2 s, have run, so the key up has been delivered to a skill that had already
  // let go.
  EXPECT_LT(loop.nowCoolTime, cooling);
  EXPECT_FALSE(hero.isKeepingSkill);
}

TEST_F(SkillButtons, AHeldSkillWhoseManaRunsOutIsLetGo) {
  SkillUnit set;
  set.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 3.0f, 5.0f, 50);
  UnitBace& hero = Hero(set);
  hero.SetMp(100);
  const Skill& held = *hero.skills.skill;
  script->KeyDown(In(0.01), engine::Key::kW).KeyUp(In(4.0), engine::Key::kW);
  Frames(25);
  ASSERT_TRUE(held.isKeeping);
  // 10 mana is below the skill's cost of 50, which makes the button unusable in the middle of the
  // hold.
  hero.SetMp(10);
  // This ends at 0.8 s, far from both the 5 s hold time and the key up at 4 s, so neither can
  // explain the release.
  Frames(15);
  EXPECT_TRUE(Shown(Button(2).imageUnAble));
  EXPECT_FALSE(held.isKeeping) << "released by the unusable overlay, key still down";
  EXPECT_GT(held.nowCoolTime, 0.0f);
}

TEST_F(SkillButtons, RWithNoItemSkillDoesNothing) {
  SkillUnit set;
  set.attack = ButtonSkill(SkillAni::attack, SpellType::click);
  UnitBace& hero = Hero(set, nullptr);
  EXPECT_EQ(Button(4).skill, nullptr);
  EXPECT_TRUE(Shown(Button(4).imageUnAble));
  // The key and then the pointer try the empty button one after the other; 40 frames, 0.8 s, cover
  // both.
  script->KeyDown(In(0.01), engine::Key::kR).KeyUp(In(0.2), engine::Key::kR);
  script->Press(In(0.3), ButtonAt(4)).Release(In(0.4), ButtonAt(4));
  Frames(40);
  EXPECT_FALSE(hero.isSkilling);
  EXPECT_FALSE(hero.isKeepingSkill);
  EXPECT_EQ(castSeen.count, 0);
  EXPECT_FLOAT_EQ(stick->input.x, 0.0f) << "the press on the empty button starts no stick";
  EXPECT_FALSE(stick->background.Get()->ActiveSelf());
}

TEST_F(SkillButtons, CooldownChargeAndUsesAreShownEachStep) {
  SkillUnit set;
  set.attack = ButtonSkill(SkillAni::attack, SpellType::click, 4.0f);
  set.skill = ButtonSkill(SkillAni::skill, SpellType::click, 1.0f);
  set.skill->chargePara = 4.0f;
  SkillRef item = ButtonSkill(SkillAni::item, SpellType::click, 1.0f);
  item->useTimes = 4;
  item->nowUseTimes = 3;
  UnitBace& hero = Hero(set, item);
  // 1 s left of a 4 s cooldown is a quarter of the overlay. The frame that follows may take 0.02 s
  // off, giving 0.245, which the tolerance allows.
  hero.skills.attack->nowCoolTime = 1.0f;
  hero.skills.skill->nowChargePara = 4.0f;
  Frames(1);
  EXPECT_NEAR(Button(1).imageCool->FillAmount(), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(Button(2).imageCharge->FillAmount(), 1.0f);
  EXPECT_TRUE(Button(2).anim->GetBool("full")) << "fully charged";
  EXPECT_TRUE(Shown(Button(4).imageTimes));
  EXPECT_EQ(Button(4).textTimes->text, "3");
  hero.skills.skill->nowChargePara = 0.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(Button(2).imageCharge->FillAmount(), 0.0f);
  EXPECT_FALSE(Button(2).anim->GetBool("full"));
}

TEST_F(SkillButtons, HidingTheStickLetsAHeldButtonGo) {
  SkillUnit set;
  set.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 3.0f, 5.0f);
  UnitBace& hero = Hero(set);
  // No key up is scripted, so the hold can end through nothing but the hiding below.
  script->KeyDown(In(0.01), engine::Key::kW);
  Frames(10);
  ASSERT_TRUE(hero.skills.skill->isKeeping);
  // No frame runs between this call and the checks: the release has to happen inside the call.
  players->ShowJoystick(false);  // the hero's death begins
  EXPECT_FALSE(hero.skills.skill->isKeeping);
  EXPECT_FALSE(hero.isKeepingSkill);
  EXPECT_FALSE(Button(2).Object().ActiveInHierarchy());
  players->ShowJoystick(true);
  EXPECT_TRUE(Button(2).Object().ActiveInHierarchy());
}

TEST_F(SkillButtons, AnotherHeroTakingTheButtonsLetsTheFormerHerosHoldGo) {
  SkillUnit set;
  set.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 3.0f, 5.0f);
  UnitBace& first = Hero(set);
  script->KeyDown(In(0.01), engine::Key::kW);
  Frames(10);
  ASSERT_TRUE(first.skills.skill->isKeeping);
  UnitBace& second = Unit("DarkMage", nullptr, {6, 0, 6});
  // The skill is put in place before SetHero, because the assignment is what binds the buttons to
  // it.
  second.skills.skill = ButtonSkill(SkillAni::skill, SpellType::keep, 3.0f, 5.0f);
  players->SetHero(&second);
  EXPECT_FALSE(first.skills.skill->isKeeping);
  EXPECT_FALSE(first.isKeepingSkill) << "the hold ends on the hero that held it";
  EXPECT_GT(first.skills.skill->nowCoolTime, 0.0f);
  EXPECT_EQ(Button(2).skill, second.skills.skill);
  // The W key is still down, but the old press must neither start a hold on the new hero nor
  // charge it a cooldown.
  EXPECT_FLOAT_EQ(second.skills.skill->nowCoolTime, 0.0f);
  EXPECT_FALSE(second.isKeepingSkill);
}

}  // namespace
}  // namespace game::testing
