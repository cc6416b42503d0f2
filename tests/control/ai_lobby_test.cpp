// The brain and the hero's set-up in the lobby: a hit unit fights back for one second and then
// walks home; a hero picked there gets its bonuses but no run equipment.

#include "control_fixture.h"
#include "platform/data/scene_manager.h"

namespace game::testing {
namespace {

// Exercises one brain and one hero set-up while scene 0 is the active scene. SetUp builds the mesh
// a second time after LoadScene, because the load drops the one the base fixture made. The first
// test calls Run by hand around two hits and a stretch of frames. The second passes a hero through
// PlayerManager::SetHero and checks which parts of the set-up are applied.
class AiInLobby : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    auto& scenes = game.world.Get<engine::SceneManager>();
    ASSERT_FALSE(scenes.LoadScene(0).Failed());
    ASSERT_EQ(scenes.ActiveScene(), 0);
    BuildNavigation();
  }
};

TEST_F(AiInLobby, AHitUnitFightsBackForOneSecondAndThenWalksHome) {
  UnitBace& orc = Unit("OrcHead", &game.Gm().enemyList, {2, 0, 5});
  UnitBace& knight = Unit("RookieNight", &game.Gm().friendsList, {3, 0, 5});
  orc.skills.attack = MakeSkill(SkillName::斬撃, SkillAni::attack, 1.5f, 0, 0.1f);
  AiBase& ai = Ai(orc);
  ai.Init(nullptr);
  // With the repeating Run cancelled, the frames advanced further down only let time pass; each
  // decision comes from an explicit call.
  ai.CancelInvoke("Run");
  orc.SetTarget(&knight);
  ai.Run();
  EXPECT_FLOAT_EQ(orc.skills.attack->nowCoolTime, 0.0f) << "unprovoked: no target";

  ai.ReciveDamage(&knight);
  EXPECT_FLOAT_EQ(ai.lobbyBattleTime, 1.0f);
  ai.Run();
  EXPECT_GT(orc.skills.attack->nowCoolTime, 0.0f) << "provoked: strikes back";

  orc.isSkilling = false;
  // The knight goes from 1 to about 6.7 units away, far outside the reach of 1.5, so the next
  // decision has to be a walk.
  knight.nav->SetEnabled(false);
  knight.Trans().SetPosition({8, 0, 8});
  ai.ReciveDamage(&knight);
  ai.isWaitRun = true;
  orc.nav->SetStopped(true);
  ai.Run();
  EXPECT_LT(glm::distance(orc.nav->Destination(), glm::vec3(8, 0, 8)), 0.1f) << "chases";

  // 55 frames of 0.02 s make 1.1 s, just past the one second that the hit granted.
  for (int i = 0; i < 55; ++i) game.world.Frame(0.02f);
  EXPECT_FLOAT_EQ(ai.lobbyBattleTime, 0.0f);
  orc.nav->SetStopped(true);
  ai.Run();
  EXPECT_EQ(ai.target, nullptr);
  EXPECT_LT(glm::distance(orc.nav->Destination(), ai.backPos), 0.1f) << "walks home";
}

TEST_F(AiInLobby, AHeroPickedHereGetsItsBonusesButNoItemDrawAndNoSummoning) {
  UnitBace& hero = Unit("RookieNight", nullptr, {5, 0, 5});
  hero.skills.item = MakeSkill(SkillName::毒玉, SkillAni::item);
  // One use, where a drawn item would have four, makes a replaced item show up in the checks
  // below.
  hero.skills.item->useTimes = 1;
  // A companion is chosen on purpose: without one the summoning skill would be missing anyway, and
  // the empty itemList would prove nothing.
  players->friendPrafe1 = "DarkMage";
  const int move = hero.Move();
  players->SetHero(&hero);
  EXPECT_EQ(hero.Move(), move + 100);
  EXPECT_EQ(hero.skills.item->skillName, SkillName::毒玉);
  EXPECT_EQ(hero.skills.item->useTimes, 1);
  EXPECT_TRUE(hero.skills.itemList.empty());
  EXPECT_EQ(game.Gm().friendsBaceList.front().Get(), &hero);
}

}  // namespace
}  // namespace game::testing
