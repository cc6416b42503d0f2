// Exchanging skills: the record copy with its state reset, and the binding operations raised
// around a change of slot or list record.

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "support/combat_fixture.h"

namespace game::testing {
namespace {

// Swaps skill records on units and checks what is copied, what is reset and which binding
// operations run. Definition builds a skill whose inIt and desIt point at Bound and Unbound; both
// append the record's cost to this shared list, so its order is the order of the calls. The test
// that reads the list clears it before each of its two parts. The last test looks at the animation
// clips of a changed slot instead.
std::vector<std::string> bindings;
void Bound(UnitBace*, Skill& s) {
  bindings.push_back("in " + std::to_string(s.cost));
}
void Unbound(UnitBace*, Skill& s) {
  bindings.push_back("out " + std::to_string(s.cost));
}

Skill Definition(int cost) {
  Skill s;
  s.skillName = SkillName::斬撃;
  s.spell = SpellType::click;
  s.skillAni = SkillAni::skill;
  s.cost = cost;
  s.coolTime = 4.0f;
  s.useTimes = 3;
  s.inIt = SkillBinding::Of(&Bound);
  s.desIt = SkillBinding::Of(&Unbound);
  return s;
}

using SkillChangeTest = CombatTest;

TEST_F(SkillChangeTest, SetSkillParaCopiesTheDefinitionAndResetsTheState) {
  Skill target;
  // Left-over state from an earlier use: each value differs from what the reset gives, so a field
  // that is missed shows up below.
  target.nowCoolTime = 3.0f;
  target.nowNextIndex = 2;
  target.isKeeping = true;
  target.effList.push_back(victim->Object().Handle());
  Skill& result = UnitBace::SetSkillPara(Definition(7), target);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target.cost, 7);
  EXPECT_FLOAT_EQ(target.coolTime, 4.0f);
  EXPECT_FLOAT_EQ(target.nowCoolTime, 0.0f);
  EXPECT_EQ(target.nowNextIndex, 0);
  EXPECT_FALSE(target.isKeeping);
  // Remaining uses start full, at the definition's useTimes of 3, while the cooldown and the index
  // go to zero.
  EXPECT_EQ(target.nowUseTimes, 3);
  EXPECT_TRUE(target.effList.empty());
}

TEST_F(SkillChangeTest, ChangingASlotUnbindsTheOldRecordAndBindsTheNewOne) {
  bindings.clear();
  Skill first = Definition(1);
  attacker->ChangSkill(first, SkillAni::item, false, -1);
  const SkillRef slot = attacker->skills.item;
  ASSERT_TRUE(slot);
  // Definition says SkillAni::skill; the record takes the slot it is put into.
  EXPECT_EQ(slot->skillAni, SkillAni::item);
  Skill second = Definition(2);
  attacker->ChangSkill(second, SkillAni::item, false, -1);
  EXPECT_EQ(attacker->skills.item, slot);  // the record stays, refilled
  EXPECT_EQ(slot->cost, 2);
  EXPECT_EQ(bindings, (std::vector<std::string>{"in 1", "in 1", "out 1", "in 2", "in 2"}));

  bindings.clear();
  attacker->ChangSkill(first, SkillAni::item, true, 0);  // appended to the list
  ASSERT_EQ(attacker->skills.itemList.size(), 1u);
  const SkillRef listed = attacker->skills.itemList[0];
  attacker->ChangSkill(second, SkillAni::item, false, 0);
  EXPECT_EQ(attacker->skills.itemList[0], listed);         // item records are refilled in place
  attacker->ChangSkill(second, SkillAni::item, false, 5);  // no such record: nothing
  // The append raises "in 2" for a record of cost 2, which the slot still holds, then "in 1" for
  // the listed one. Refilling the listed record gives "out 1" and twice "in 2"; index 5 adds
  // nothing.
  EXPECT_EQ(bindings, (std::vector<std::string>{"in 2", "in 1", "out 1", "in 2", "in 2"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(SkillChangeTest, MovedSkillBringsItsClipForTheSlotOnAUnitThatMayChangeClips) {
  UnitBace& archer = game.TakeUnit("GoblinArcher", 1, &game.Gm().friendsList);
  ASSERT_TRUE(archer.canChangeAnim);
  const engine::ClipSet* shared = &archer.anim->Clips();
  Skill moved = Definition(0);
  moved.overrClip = "Unit/ultimate";
  archer.ChangSkill(moved, SkillAni::skill, false, -1);
  EXPECT_EQ(archer.anim->Clip("skill"), &engine::AnimLibrary::Instance().Clip("Unit/ultimate"));
  EXPECT_EQ(archer.aniOverrBeforeChang, shared);
  EXPECT_NE(archer.anim->Clip("skill"), shared->Find("skill"));  // others keep the shared set

  moved.overrClip = "Unit/noSuchClip";  // unknown clips leave the slot as it is
  // The change above went to the skill slot only, so attack must still give the shared set's clip.
  archer.ChangSkill(moved, SkillAni::attack, false, -1);
  EXPECT_EQ(archer.anim->Clip("attack"), shared->Find("attack"));
}

}  // namespace
}  // namespace game::testing
