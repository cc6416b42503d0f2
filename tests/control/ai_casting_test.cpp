// The brain's casting: the priority list and the spawn entry's switches, the hero's mana factor
// and finishing-blow rule, the ping-pong facing rule, the extra cooldown of enemies, and the
// states in which no decision is taken.

#include <vector>

#include "adventure/ad_mode_manager.h"
#include "control_fixture.h"
#include "delivery/skill_move_base.h"
#include "platform/anim/animator.h"

namespace game::testing {
namespace {

// Places an enemy and an ally one unit apart and fills every slot and list of the enemy with a
// differently named skill, so that the order the brain builds can be read from the names. Tests
// that need fewer skills replace the whole SkillUnit before calling Init.
class AiCasting : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    orc = &Unit("OrcHead", &game.Gm().enemyList, {5, 0, 5});
    knight = &Unit("RookieNight", &game.Gm().friendsList, {6, 0, 5});
    SkillUnit& s = orc->skills;
    s.skill = MakeSkill(SkillName::炎斬, SkillAni::skill);
    s.ultimate = MakeSkill(SkillName::炎爆, SkillAni::ultimate);
    s.attack = MakeSkill(SkillName::斬撃, SkillAni::attack);
    s.item = MakeSkill(SkillName::毒玉, SkillAni::item);
    // The passive slot and the passive list are filled as well, to show that neither reaches the
    // casting list.
    s.passive = MakeSkill(SkillName::防御, SkillAni::passive);
    s.attackList = {MakeSkill(SkillName::連斬, SkillAni::attack)};
    // The leading SkillName::no stands for an empty list entry, which the brain has to skip.
    s.skillList = {MakeSkill(SkillName::no, SkillAni::skill),
                   MakeSkill(SkillName::射て, SkillAni::skill)};
    s.ultimateList = {MakeSkill(SkillName::毒爆発, SkillAni::ultimate)};
    s.itemList = {MakeSkill(SkillName::爪撃, SkillAni::item)};
    s.passiveList = {MakeSkill(SkillName::不滅意志, SkillAni::passive)};
  }

  std::vector<SkillName> Order(const AiBase& ai) {
    std::vector<SkillName> names;
    for (const SkillRef& s : ai.skills) names.push_back(s->skillName);
    return names;
  }

  UnitBace* orc = nullptr;
  UnitBace* knight = nullptr;
};

// Slots come first, in the order skill, ultimate, attack, item, followed by the attack, skill,
// ultimate and item lists. The spawn entry's switches drop slots only; the list skills stay even
// with every slot off.
TEST_F(AiCasting, PriorityListFollowsSlotsThenListsAndTheSpawnEntrySwitches) {
  using N = SkillName;
  const std::vector<N> lists = {N::連斬, N::射て, N::毒爆発, N::爪撃};
  auto with = [&](std::vector<N> head) {
    head.insert(head.end(), lists.begin(), lists.end());
    return head;
  };
  const SpawnEnemDate defaults;
  SpawnEnemDate none;
  none.attackAble = none.skillAble = none.ultimateAble = none.itemAble = false;
  // Attack stays on and item stays off by default, so this entry leaves ultimate before attack.
  SpawnEnemDate ultimateAndAttack;
  ultimateAndAttack.skillAble = false;
  ultimateAndAttack.ultimateAble = true;
  struct Case {
    const char* name;
    const SpawnEnemDate* entry;
    std::vector<N> expected;
  };
  const Case cases[] = {
      {"no entry", nullptr, with({N::炎斬, N::炎爆, N::斬撃, N::毒玉})},
      {"entry defaults: attack only", &defaults, with({N::斬撃})},
      {"skill off, ultimate on", &ultimateAndAttack, with({N::炎爆, N::斬撃})},
      {"every slot off", &none, lists},
  };
  for (const Case& c : cases) {
    Ai(*orc).Init(c.entry);
    EXPECT_EQ(Order(Ai(*orc)), c.expected) << c.name;
    // Detaches the brain so that the next case builds its list from nothing.
    Ai(*orc).ExitAi();
  }
}

TEST_F(AiCasting, ADecisionCastsTheFirstReadySkillInPriorityOrder) {
  SkillUnit& s = orc->skills;
  s.skill->spellDistance = 0.5f;  // the knight stands 1 away: out of this one's reach
  s.ultimate->nowCoolTime = 2.0f;
  orc->SetTarget(knight);
  Ai(*orc).Init(nullptr);
  // Init schedules Run by name; cancelling it leaves the direct calls below as the only decisions.
  Ai(*orc).CancelInvoke("Run");
  Ai(*orc).Run();
  EXPECT_EQ(Ai(*orc).runingSkill, s.attack) << "skill out of reach, ultimate cooling";
  // The item skill was ready too, but one decision makes one cast and the attack stands before it
  // in the list.
  EXPECT_FLOAT_EQ(s.item->nowCoolTime, 0.0f);
  // Undoes what the first cast left behind, the disAble flag, the cooldown and isSkilling, as any
  // of them could keep the attack or the unit from casting again.
  s.attack->disAble = false;
  s.attack->nowCoolTime = 0.0f;  // both ready: the ultimate comes first
  orc->isSkilling = false;
  s.ultimate->nowCoolTime = 0.0f;
  Ai(*orc).Run();
  EXPECT_EQ(Ai(*orc).runingSkill, s.ultimate);
}

TEST_F(AiCasting, EmptySlotsAreLeftOutAndASkilllessUnitOnlyChases) {
  orc->skills = SkillUnit{};
  // A slot holding a skill named no counts as empty, just like one with no skill in it.
  orc->skills.attack = MakeSkill(SkillName::no, SkillAni::attack);
  Ai(*orc).Init(nullptr);
  EXPECT_TRUE(Ai(*orc).skills.empty());
  EXPECT_EQ(Ai(*orc).aiTypeNow, AiType::chase);
  EXPECT_EQ(Ai(*orc).runingSkill, nullptr);
  Ai(*orc).Run();  // walks, never casts
  EXPECT_EQ(castCount, 0);
}

// The factor applies to the hero alone: a cost of 60 needs 60 x 1.8 = 108 mana from the hero but
// 60 from an enemy. With 100 mana each, only the enemy can cast.
TEST_F(AiCasting, TheAiDrivenHeroPaysOnePointEightTimesTheCost) {
  players->SetHero(knight);
  knight->skills = SkillUnit{};
  knight->skills.skill = MakeSkill(SkillName::炎斬, SkillAni::skill, 3.0f, 60);
  orc->skills = SkillUnit{};
  orc->skills.skill = MakeSkill(SkillName::炎斬, SkillAni::skill, 3.0f, 60);
  for (UnitBace* u : {knight, orc}) {
    u->SetMp(100);
    Ai(*u).Init(nullptr);
  }
  EXPECT_EQ(Ai(*knight).ManaNeeded(*knight->skills.skill), 108);
  EXPECT_EQ(Ai(*orc).ManaNeeded(*orc->skills.skill), 60);
  knight->SetTarget(orc);
  orc->SetTarget(knight);
  Ai(*knight).Run();
  Ai(*orc).Run();
  EXPECT_FLOAT_EQ(knight->skills.skill->nowCoolTime, 0.0f) << "108 > 100: the hero holds back";
  EXPECT_GT(orc->skills.skill->nowCoolTime, 0.0f) << "the enemy casts";
}

// The skill stands before the attack in the list and is ready, so by order alone it would be cast.
// It is passed over because the target's health is no more than one attack takes away.
TEST_F(AiCasting, TheHeroLeavesATargetItsAttackWouldFinishToThatAttack) {
  players->SetHero(knight);
  knight->skills = SkillUnit{};
  knight->skills.skill = MakeSkill(SkillName::炎斬, SkillAni::skill);
  knight->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack);
  Ai(*knight).Init(nullptr);
  knight->SetTarget(orc);
  // Health equal to the attack value is the edge of the rule: one hit just finishes the target.
  orc->SetHp(knight->attack);
  Ai(*knight).Run();
  EXPECT_FLOAT_EQ(knight->skills.skill->nowCoolTime, 0.0f);
  EXPECT_GT(knight->skills.attack->nowCoolTime, 0.0f);
  EXPECT_EQ(Ai(*knight).runingSkill, knight->skills.attack);
}

TEST_F(AiCasting, EnemiesPayThePatternsCooldownFloorAndTheirEntrysExtra) {
  // coolTime 0.5 under `around` (floor 3) with skillColdPlus 1: 0.5 + 3 + 1; an ally pays none.
  SpawnEnemDate entry;
  entry.skillColdPlus = 1.0f;
  entry.attackAi = AiType::around;
  orc->skills = SkillUnit{};
  orc->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 3.0f, 0, 0.5f);
  Ai(*orc).Init(&entry);
  EXPECT_EQ(Ai(*orc).SetAiType(*orc->skills.attack), AiType::around);
  Ai(*orc).skillColdPlusAiType = 3.0f;  // as AroundPos leaves it
  orc->SetTarget(knight);
  Ai(*orc).Run();
  EXPECT_FLOAT_EQ(orc->skills.attack->nowCoolTime, 4.5f);

  knight->skills = SkillUnit{};
  // The ally has no spawn entry, so its skill carries the around pattern itself. The same floor of
  // 3 is set on its brain, yet its cooldown stays at the skill's own 0.5.
  knight->skills.attack =
      MakeSkill(SkillName::斬撃, SkillAni::attack, 3.0f, 0, 0.5f, AiType::around);
  Ai(*knight).Init(nullptr);
  Ai(*knight).skillColdPlusAiType = 3.0f;
  knight->SetTarget(orc);
  Ai(*knight).Run();
  EXPECT_FLOAT_EQ(knight->skills.attack->nowCoolTime, 0.5f);
}

TEST_F(AiCasting, APingPongEnemyDoesNotStrikeBehindItself) {
  orc->skills = SkillUnit{};
  orc->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 3.0f, 0, 5.0f, AiType::pingPlr);
  Ai(*orc).Init(nullptr);
  orc->SetTarget(knight);                    // at +x
  // The knight is at x = 6 and the orc at x = 5, so a yaw of -90 turns the orc's back to it and a
  // yaw of 90 faces it. Distance is the same in both runs, leaving the facing as the only
  // difference.
  orc->Trans().SetEulerAngles({0, -90, 0});  // facing -x
  Ai(*orc).Run();
  EXPECT_FLOAT_EQ(orc->skills.attack->nowCoolTime, 0.0f) << "target behind";
  orc->Trans().SetEulerAngles({0, 90, 0});
  Ai(*orc).Run();
  EXPECT_GT(orc->skills.attack->nowCoolTime, 0.0f) << "target ahead";
}

TEST_F(AiCasting, NoDecisionWhenTheRunIsOverOrTheUnitIsBusy) {
  orc->SetTarget(knight);
  Ai(*orc).Init(nullptr);
  // Held before any decision, because a cooldown still at 0 on the first skill in the list is the
  // sign that nothing was cast.
  const SkillRef first = Ai(*orc).skills.front();
  AdModeManager& quest = game.world.CreateObject("Quest").AddComponent<AdModeManager>();
  quest.questStatus = QuestStatus::over;
  Ai(*orc).Run();
  EXPECT_FLOAT_EQ(first->nowCoolTime, 0.0f) << "run over";
  quest.questStatus = QuestStatus::battle;
  orc->cantRun = true;
  Ai(*orc).Run();
  EXPECT_FLOAT_EQ(first->nowCoolTime, 0.0f) << "cannot act";
  orc->cantRun = false;
  // The same skill casts once both obstacles are gone, which proves that the run's status and
  // cantRun held it back and not reach or cooldown.
  Ai(*orc).Run();
  EXPECT_GT(first->nowCoolTime, 0.0f);
}

// The unit is the hero because one of the cases is the player steering, which concerns only the
// hero. Every case changes one thing from a state in which the brain casts, as the first case
// confirms.
TEST_F(AiCasting, EveryBusyStateOfTheUnitHoldsTheDecision) {
  players->SetHero(knight);
  knight->skills = SkillUnit{};
  knight->skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack);
  AiBase& brain = Ai(*knight);
  brain.Init(nullptr);
  knight->SetTarget(orc);
  // A case puts the unit or the player into a state; casts tells whether the attack must then go
  // on cooldown.
  struct Case {
    const char* name;
    void (*apply)(UnitBace&, PlayerManager&);
    bool casts;
  };
  const Case cases[] = {
      {"free", [](UnitBace&, PlayerManager&) {}, true},
      {"dashing", [](UnitBace& u, PlayerManager&) { u.skillMov->start = true; }, false},
      {"dying", [](UnitBace& u, PlayerManager&) { u.anim->SetBool("die", true); }, false},
      {"agent off", [](UnitBace& u, PlayerManager&) { u.nav->SetEnabled(false); }, false},
      {"casting", [](UnitBace& u, PlayerManager&) { u.isSkilling = true; }, false},
      {"casting, the brain may break it",
       [](UnitBace& u, PlayerManager&) { u.isSkilling = u.aiCanBreak = true; }, true},
      {"holding a skill: walks only",
       [](UnitBace& u, PlayerManager&) { u.isSkilling = u.isKeepingSkill = true; }, false},
      {"the player steers", [](UnitBace&, PlayerManager& p) { p.isPlayerMove = 0.05f; }, false},
  };
  for (const Case& c : cases) {
    knight->skills.attack->nowCoolTime = 0.0f;
    knight->skills.attack->disAble = false;  // as the cast before left it
    // The state is set after the skill has been made ready, so a missing cast can come only from
    // that state.
    c.apply(*knight, *players);
    brain.Run();
    EXPECT_EQ(knight->skills.attack->nowCoolTime > 0.0f, c.casts) << c.name;
    // Every state a case may have set is cleared here, whichever it was, so that none leaks into
    // the next. A new case that touches another field needs its reset added to this block.
    knight->skillMov->start = false;
    knight->anim->SetBool("die", false);
    knight->nav->SetEnabled(true);
    knight->isSkilling = knight->aiCanBreak = knight->isKeepingSkill = false;
    players->isPlayerMove = 0.0f;
  }
}

TEST_F(AiCasting, TheSpawnEntryChoosesThePatternOfTheFourSlotSkillsOnly) {
  // All four slot skills get runAway, a pattern the entry never names, so any other result for a
  // slot must come from the entry.
  SkillUnit& s = orc->skills;
  for (SkillRef* slot : {&s.skill, &s.ultimate, &s.attack, &s.item})
    (*slot)->aiType = AiType::runAway;
  s.attackList.front()->aiType = AiType::no;
  SpawnEnemDate entry;
  entry.attackAi = AiType::around;
  entry.skillAi = AiType::random;
  entry.ultimateAi = AiType::keepHome;
  entry.itemAi = AiType::pingPud;
  struct Case {
    const char* name;
    const SpawnEnemDate* entry;
    // A reference to the fixture's skill, so a pattern changed after the table is built, as the
    // item list's is below, still counts.
    const SkillRef& skill;
    AiType expected;
  };
  const Case cases[] = {
      {"attack", &entry, s.attack, AiType::around},
      {"skill", &entry, s.skill, AiType::random},
      {"ultimate", &entry, s.ultimate, AiType::keepHome},
      {"item", &entry, s.item, AiType::pingPud},
      {"a list skill keeps its own, and no becomes chase", &entry, s.attackList.front(),
       AiType::chase},
      {"an item-list skill is not the item slot", &entry, s.itemList.front(), AiType::pingPlr},
      {"no entry: the skill's own", nullptr, s.attack, AiType::runAway},
  };
  s.itemList.front()->aiType = AiType::pingPlr;
  for (const Case& c : cases) {
    Ai(*orc).Init(c.entry);
    EXPECT_EQ(Ai(*orc).SetAiType(*c.skill), c.expected) << c.name;
    Ai(*orc).ExitAi();
  }
  // A pattern of no in the entry means no choice was made, so the skill's own runAway applies
  // again.
  entry.attackAi = AiType::no;
  Ai(*orc).Init(&entry);
  EXPECT_EQ(Ai(*orc).SetAiType(*s.attack), AiType::runAway) << "an entry of no leaves the skill's";
}

// The attack is third in the list, behind two ready skills, yet it is the one cast. In this mode
// the brain also stands still when the target is out of reach.
TEST_F(AiCasting, OnlyAttackCastsTheAttackAndNeverWalks) {
  Ai(*orc).Init(nullptr);
  Ai(*orc).SetOnlyAttack();
  orc->SetTarget(knight);
  Ai(*orc).Run();
  EXPECT_GT(orc->skills.attack->nowCoolTime, 0.0f);
  EXPECT_FLOAT_EQ(orc->skills.skill->nowCoolTime, 0.0f);
  // Moves the knight from 1 to about 5.7 units away, as the offsets on x and z are both 4.
  knight->Trans().SetPosition({1, 0, 1});  // out of reach: the brain would walk
  orc->isSkilling = false;                 // the cast is over
  // The agent is released first, so finding it stopped afterwards shows that this decision stopped
  // it.
  orc->nav->SetStopped(false);
  Ai(*orc).Run();
  EXPECT_TRUE(orc->nav->IsStopped());
}

// Death must leave nothing that could act later: the unit pointer, the skill list, the scheduled
// Run and the current pattern are all cleared. The test never calls ExitAi itself; ToDeath brings
// it about.
TEST_F(AiCasting, ExitAiDetachesAndADeathExitsTheBrain) {
  Ai(*orc).Init(nullptr);
  EXPECT_TRUE(Ai(*orc).IsInvoking("Run"));
  orc->ToDeath();
  EXPECT_EQ(Ai(*orc).my, nullptr);
  EXPECT_TRUE(Ai(*orc).skills.empty());
  EXPECT_FALSE(Ai(*orc).IsInvoking("Run"));
  EXPECT_EQ(Ai(*orc).aiTypeNow, AiType::no);
}

}  // namespace
}  // namespace game::testing
