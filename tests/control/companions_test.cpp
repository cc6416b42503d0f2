// The hero's set-up and its companions: bonuses, the summoning skill, four companions at most,
// the sacrifice altar, the moves at a battle start, and the random companion index.

#include <algorithm>
#include <set>

#include "control_fixture.h"
#include "core/pool_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "runes/buff_rune_sacrifice.h"

namespace game::testing {
namespace {

// Tests how PlayerManager equips a hero and how the summoning skill fills, limits and places its
// group of companions. The companion choices in friendPrafe1 and friendPrafe2 must be set before
// SetHero, which reads them when it decides whether to add the skill. Cast then runs that skill
// directly, and the summoned units are recorded in the skill's effList. The remaining tests cover
// the random item draw, the gathering at a battle start and the random index.
class Companions : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    hero = &Unit("RookieNight", nullptr, {5, 0, 5});
  }
  // The hero's copy of the summoning skill.
  SkillRef Summoning() {
    for (const SkillRef& s : hero->skills.itemList) {
      if (s->skillName == SkillName::仲間召喚) return s;
    }
    // Null is a valid answer here: the test without a chosen companion expects it.
    return nullptr;
  }
  // Runs the skill's operation directly, without the brain and without any waiting for the cool
  // time. That is why a test can cast three times in a row although useTimes is 2.
  void Cast(Skill& skill) {
    SkillPara para;
    skill.skill(hero, nullptr, skill, para);
  }
  // Counts the handles that still lead to an object. Compared with the list's size, it shows
  // whether a dismissed companion has left a dead entry behind.
  size_t Living(const Skill& skill) {
    return static_cast<size_t>(std::count_if(skill.effList.begin(), skill.effList.end(),
                                             [](const auto& h) { return h.Get() != nullptr; }));
  }

  UnitBace* hero = nullptr;
};

TEST_F(Companions, TheHeroGetsItsBonusesTheSideAndTheSummoningSkill) {
  const int move = hero->Move();
  const float crit = hero->critAttack, dodge = hero->dodge;
  players->friendPrafe1 = "DarkMage";
  players->SetHero(hero);
  EXPECT_EQ(hero->Move(), move + 100);
  EXPECT_FLOAT_EQ(hero->critAttack, crit + 0.1f);
  EXPECT_FLOAT_EQ(hero->dodge, dodge + 0.1f);
  EXPECT_EQ(players->heroPrafe, "RookieNight");
  EXPECT_EQ(game.Gm().friendsBaceList.front().Get(), hero);
  const SkillRef summoning = Summoning();
  ASSERT_NE(summoning, nullptr);
  EXPECT_EQ(summoning->aiType, AiType::runAway);
  EXPECT_FLOAT_EQ(summoning->coolTime, 3.0f);
  EXPECT_EQ(summoning->useTimes, 2);
  EXPECT_NE(players->playerBar.Get(), nullptr);
}

TEST_F(Companions, TheHerosItemIsASkillOrUltimateOfARandomHeroKindWithFourUses) {
  // Each hero kind gets a skill of reach 10 + i and an ultimate of reach 30 + i, so that the
  // copy names the kind and the slot it came from.
  const size_t kinds = players->heroBaceList.size();
  ASSERT_GE(kinds, 2u);
  for (size_t i = 0; i < kinds; ++i) {
    SkillUnit& set = players->dicAllSkills[players->heroBaceList[i]->unitName];
    // The reach serves as a label: with 3 kinds, skills carry 10 to 12 and ultimates 30 to 32. The
    // two ranges stay apart as long as there are no more than 20 kinds.
    set.skill = MakeSkill(SkillName::炎斬, SkillAni::skill, 10.0f + static_cast<float>(i));
    set.ultimate = MakeSkill(SkillName::炎爆, SkillAni::ultimate, 30.0f + static_cast<float>(i));
  }
  const auto source = [&](const Skill& s) { return static_cast<int>(s.spellDistance); };
  players->SetHero(hero);
  const Skill& item = *hero->skills.item;
  EXPECT_TRUE(item.skillName == SkillName::炎斬 || item.skillName == SkillName::炎爆);
  EXPECT_EQ(item.skillAni, SkillAni::item);
  EXPECT_EQ(item.useTimes, 4);
  EXPECT_EQ(item.nowUseTimes, 4);

  struct Case {
    int ranSkillType;
    int firstSource;  // -1: the entry is left as it was
  };
  // Type 1 draws from the skills, type 2 from the ultimates, and type 3 draws nothing.
  const Case cases[] = {{1, 10}, {2, 30}, {3, -1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {  // into an entry of the list; the slot stays
      // A new entry with reach 1, below any planted label, goes in each time, so a 1 in seen means
      // that the entry was not replaced.
      hero->skills.itemList = {MakeSkill(SkillName::爪撃, SkillAni::item, 1.0f)};
      const int slot = source(*hero->skills.item);
      players->ResetSkillWhenHeroChange(*hero, SkillAni::item, 0, c.ranSkillType);
      seen.insert(source(*hero->skills.itemList.at(0)));
      EXPECT_EQ(source(*hero->skills.item), slot);
    }
    if (c.firstSource < 0) {
      EXPECT_EQ(seen, std::set<int>{1}) << c.ranSkillType;
    } else {
      // Over 40 draws at least two kinds have to turn up; a draw made once and then reused would
      // give only one.
      EXPECT_GE(seen.size(), 2u) << c.ranSkillType << ": a kind is drawn each time";
      EXPECT_GE(*seen.begin(), c.firstSource) << c.ranSkillType;
      EXPECT_LT(*seen.rbegin(), c.firstSource + static_cast<int>(kinds)) << c.ranSkillType;
    }
  }
}

TEST_F(Companions, NoChosenCompanionNoSummoningSkill) {
  players->SetHero(hero);
  EXPECT_EQ(Summoning(), nullptr);
}

TEST_F(Companions, ThreeCastsOfTwoCompanionsLeaveFourTheOldestDismissed) {
  players->friendPrafe1 = "DarkMage";
  players->friendPrafe2 = "GoblinArcher";
  players->SetHero(hero);
  const SkillRef summoning = Summoning();
  ASSERT_NE(summoning, nullptr);
  Cast(*summoning);
  Cast(*summoning);
  // Two casts of two companions reach the limit of four exactly, so the third cast is the first
  // that has to dismiss any.
  ASSERT_EQ(summoning->effList.size(), 4u);
  const engine::ObjectHandle first = summoning->effList[0], second = summoning->effList[1];
  Cast(*summoning);
  EXPECT_EQ(summoning->effList.size(), 4u);
  EXPECT_EQ(Living(*summoning), 4u);
  // The third cast adds two and drops the two oldest, entries 0 and 1, so the list goes from 4 to
  // 4 with different members.
  EXPECT_EQ(std::count(summoning->effList.begin(), summoning->effList.end(), first), 0);
  EXPECT_EQ(std::count(summoning->effList.begin(), summoning->effList.end(), second), 0);
  // Dismissed companions must leave the side's list too, otherwise it would hold seven.
  EXPECT_EQ(game.Gm().friendsBaceList.size(), 5u) << "the hero and four companions";
  for (const auto& h : summoning->effList) {
    UnitBace* u = h.Get()->GetComponent<UnitBace>();
    EXPECT_EQ(u->Owner(), hero);
    EXPECT_EQ(u->swpanSkill, summoning);
    EXPECT_EQ(u->ai->my.Get(), u) << "its brain runs";
    EXPECT_TRUE(game.world.IsKeptAlive(u->Object()));
    const glm::vec3 at = u->Trans().Position();
    // Measured on the ground plane: the companions stand within 3 units of the hero, with 0.5 of
    // slack.
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(5, 5)), 3.0f + 0.5f);
  }
}

TEST_F(Companions, OneChosenCompanionSummonsOnePerCast) {
  // Only the second choice is filled, so the unset first one must be skipped without using up a
  // place.
  players->friendPrafe2 = "GoblinArcher";
  players->SetHero(hero);
  const SkillRef summoning = Summoning();
  ASSERT_NE(summoning, nullptr);
  Cast(*summoning);
  Cast(*summoning);
  EXPECT_EQ(summoning->effList.size(), 2u);
}

TEST_F(Companions, AtTheAltarSummonsStandNearItFacingItAndWait) {
  players->friendPrafe1 = "DarkMage";
  players->SetHero(hero);
  const std::string buffName = game.Gm().GameConf.runeBuff.RuneSacrifice;
  ASSERT_FALSE(buffName.empty());
  auto& altarBuff = game.world.CreateObject(buffName).AddComponent<BuffRuneSacrifice>();
  altarBuff.position = {8, 0, 8};  // 4.2 from the hero: every spot is more than 1.8 away
  // The summoning finds the altar through the hero's BuffDic under the configured name, so the
  // entry has to be there before the first cast.
  hero->BuffDic[buffName] = &altarBuff;
  const SkillRef summoning = Summoning();
  for (int i = 0; i < 3; ++i) Cast(*summoning);
  for (const auto& h : summoning->effList) {
    UnitBace* u = h.Get()->GetComponent<UnitBace>();
    const glm::vec3 at = u->Trans().Position();
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(8, 8)), 1.5f + 1e-4f);
    // The height is dropped from both points, so the facing is compared on the ground only; a dot
    // product above 0.999 allows less than about 2.6 degrees.
    const glm::vec3 toAltar = glm::normalize(glm::vec3(8, 0, 8) - glm::vec3(at.x, 0, at.z));
    EXPECT_GT(glm::dot(u->Trans().Forward(), toAltar), 0.999f) << "faces the altar";
    EXPECT_EQ(u->ai->my, nullptr) << "the rune starts it later";
  }
}

TEST_F(Companions, ABattleStartBringsCompanionsToTheirOwnersAndAClearFreesTheMask) {
  players->SetHero(hero);
  UnitBace& stray = Unit("DarkMage", &game.Gm().friendsList, {2, 0, 8});
  stray.skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack);
  stray.ai->Init(nullptr);
  players->FriendsFllowHero();
  EXPECT_EQ(stray.Owner(), hero);
  EXPECT_TRUE(stray.IsOwnerDead());
  EXPECT_LT(glm::distance(stray.Trans().Position(), hero->Trans().Position()), 0.5f);
  // The companion's home moves with it; with the old one it could walk back to where it had stood.
  EXPECT_EQ(stray.ai->backPos, hero->Trans().Position());
  EXPECT_EQ(stray.nav->AreaMask(), game.Gm().GetAreaMaskIndex());
  EXPECT_TRUE(stray.nav->Enabled());
  // A narrow mask is set first, so the -1 read below, which has every bit set, can only come from
  // FriendsSetNavAllArea.
  stray.nav->SetAreaMask(8);
  players->FriendsSetNavAllArea();
  EXPECT_EQ(stray.nav->AreaMask(), -1);
  EXPECT_EQ(hero->nav->AreaMask(), -1);
}

TEST_F(Companions, ARandomCompanionIndexDiffersFromTheLastOne) {
  std::set<int> afterZero, any;
  for (int i = 0; i < 200; ++i) {
    // With 0 as the last index and a count of 4, only 1, 2 and 3 may come up; -1 matches no index,
    // so all four may. 200 draws make it very unlikely that a permitted index stays unseen.
    afterZero.insert(players->GetFriendsRandom(0, 4));
    any.insert(players->GetFriendsRandom(-1, 4));
  }
  EXPECT_EQ(afterZero.count(0), 0u);
  EXPECT_EQ(afterZero.size(), 3u);
  EXPECT_EQ(any.size(), 4u);
  // Here the last index is also the highest one of a count of 3, so only 0 and 1 remain.
  for (int i = 0; i < 50; ++i) EXPECT_NE(players->GetFriendsRandom(2, 3), 2);
}

}  // namespace
}  // namespace game::testing
