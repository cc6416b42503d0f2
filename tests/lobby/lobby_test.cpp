// The lobby scene played through scripted touches: choosing the hero and the companions, the
// slots' alternation, locked kinds, the sky, the tips, walking into the portal with the stick,
// and full auto leaving the lobby by itself.

#include <gtest/gtest.h>

#include <string>

#include "adventure/ad_mode_manager.h"
#include "control/ai_base.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "control/player_manager.h"
#include "core/quest_state.h"
#include "lobby/lobby_manager.h"
#include "lobby/unit_choise.h"
#include "platform/camera/camera.h"
#include "platform/data/scene_manager.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/transform.h"
#include "platform/sky/sky.h"
#include "platform/ui/rect_transform.h"
#include "support/game_world.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

// Loads the lobby scene afresh for each test and plays it through scripted input. The lobby
// pointer belongs to the loaded scene, so a test that loads scene 0 again must fetch it again.
class Lobby : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the source that input now reads from, so that the tests can queue presses, drags and
    // releases on it.
    script = &game.world.Get<engine::Input>().UseSource<engine::ScriptedInput>();
    ASSERT_FALSE(scenes().LoadScene(0).Failed());
    lobby = LobbyManager::Instance();
    ASSERT_NE(lobby, nullptr);
    players = PlayerManager::Instance();
    ASSERT_NE(players, nullptr);
  }
  engine::SceneManager& scenes() { return game.world.Get<engine::SceneManager>(); }
  // The player plays: no auto mode chooses for them.
  void HandsOn() { players->attackAuto = players->battleAuto = players->allAuto = false; }

  static engine::Transform& Group(const engine::ObjectHandle& group) {
    return group.Get()->Trans();
  }
  // The index counts the children the group has at this moment. A chosen unit leaves its group, so
  // the same index can name another unit after a pick. The child must exist and carry a UnitBace,
  // since both are dereferenced unchecked.
  UnitBace& Candidate(const engine::ObjectHandle& group, size_t index) {
    return *Group(group).Child(index)->Object().GetComponent<UnitBace>();
  }
  // Where `unit` shows on the screen (its middle, a little above its feet).
  static glm::vec2 OnScreen(const UnitBace& unit) {
    // Aims 0.8 above the unit's position, so that the touch lands on the body rather than on the
    // ground at its feet.
    const glm::vec3 p =
        engine::Camera::Main()->WorldToScreenPoint(unit.Trans().Position() + glm::vec3(0, 0.8f, 0));
    return {p.x, p.y};
  }
  // A touch on `unit`, played through the frames it takes.
  void Touch(const UnitBace& unit) {
    const glm::vec2 at = OnScreen(unit);
    // Script times are absolute on the unscaled clock, so they are built from the present moment.
    // The release at +0.05 s falls within the four frames run below, which step 0.08 s in all.
    const double now = game.world.Time().UnscaledNow();
    script->Press(now + 0.01, at).Release(now + 0.05, at);
    Frames(4);
  }
  void Frames(int n) {
    // Every frame steps 0.02 s, so 50 frames make one second. The frame counts in the tests rest
    // on this.
    for (int i = 0; i < n; ++i) game.world.Frame(0.02f);
  }
  // A unit without a chooser and a unit whose chooser is disabled both count as not choosable.
  bool Choosable(const UnitBace& unit) {
    const UnitChoise* chooser = unit.Object().GetComponent<UnitChoise>();
    return chooser && chooser->Enabled();
  }
  // The side is read from the game manager's list, which is searched by collider and not by unit.
  bool OnEnemySide(const UnitBace& unit) { return game.Gm().enemyList.Holds(unit.col.Get()); }

  GameWorld game;
  engine::ScriptedInput* script = nullptr;
  LobbyManager* lobby = nullptr;
  PlayerManager* players = nullptr;
};

// The child counts are asserted before any candidate is fetched, because Candidate needs an index
// that exists.
TEST_F(Lobby, TheLobbyShowsSixHeroesEightOrMoreCompanionsAndLockedKinds) {
  ASSERT_EQ(Group(lobby->HeroGroup).ChildCount(), 6u);
  EXPECT_GE(Group(lobby->friendsGroup).ChildCount(), 8u);
  ASSERT_GE(Group(lobby->unitLockGroup).ChildCount(), 1u);
  for (size_t i = 0; i < 6; ++i) {
    const UnitBace& hero = Candidate(lobby->HeroGroup, i);
    EXPECT_TRUE(hero.isHero);
    EXPECT_TRUE(Choosable(hero));
    EXPECT_TRUE(OnEnemySide(hero)) << "candidates wander on the enemy side";
  }
  const UnitBace& locked = Candidate(lobby->unitLockGroup, 0);
  EXPECT_FALSE(locked.isHero);
  EXPECT_EQ(locked.Object().GetComponent<UnitChoise>(), nullptr);
  EXPECT_TRUE(lobby->transPort.Get()->ActiveInHierarchy());
  EXPECT_EQ(players->Hero(), nullptr);
  EXPECT_FALSE(Joystick::Instance()->Shown()) << "no hero, no stick";
}

TEST_F(Lobby, CompanionsAreChoosableOnlyAfterTheFirstHeroPick) {
  HandsOn();
  UnitBace& friendUnit = Candidate(lobby->friendsGroup, 1);
  // The same unit is touched before and after the hero pick, so the hero is what makes the
  // difference between the two results.
  Touch(friendUnit);
  EXPECT_EQ(lobby->friend1.Get(), nullptr);
  EXPECT_EQ(friendUnit.Trans().Parent(), &Group(lobby->friendsGroup));

  UnitBace& hero = Candidate(lobby->HeroGroup, 2);
  Touch(hero);
  ASSERT_EQ(players->Hero(), &hero);
  EXPECT_EQ(hero.Trans().Parent(), nullptr) << "the chosen hero leaves its group";
  EXPECT_EQ(UIManager::Instance()->tips.Text(), LobbyManager::kHeroChosenTip);
  EXPECT_TRUE(Joystick::Instance()->Shown());
  EXPECT_EQ(Joystick::Instance()->Button(5)->skill, nullptr) << "no summoning in the lobby";

  Touch(friendUnit);
  EXPECT_EQ(lobby->friend1.Get(), &friendUnit);
  EXPECT_EQ(friendUnit.Owner(), &hero);
  EXPECT_TRUE(game.Gm().friendsList.Holds(friendUnit.col.Get()));
  // The player manager remembers a companion by the name listed for its kind, and not by a pointer
  // to the unit.
  EXPECT_EQ(players->friendPrafe1, players->dicAllUnitName[friendUnit.unitName]);
}

TEST_F(Lobby, NeitherACandidateNorAChosenCompanionDiesHere) {
  HandsOn();
  UnitBace& hero = Candidate(lobby->HeroGroup, 0);
  Touch(hero);
  UnitBace& companion = Candidate(lobby->friendsGroup, 0);
  Touch(companion);
  ASSERT_EQ(lobby->friend1.Get(), &companion);
  ASSERT_EQ(companion.Owner(), &hero);
  // The companion has left the group by now, so index 0 gives a different unit that nobody has
  // chosen.
  UnitBace& candidate = Candidate(lobby->friendsGroup, 0);
  for (UnitBace* unit : {&companion, &candidate, &hero}) {
    // Ten times the full health would kill any of them if damage were taken in full; here each
    // must stop at 1.
    unit->TakeDamage(static_cast<float>(unit->hpMax) * 10, nullptr, DamageType::self);
    EXPECT_EQ(unit->Hp(), 1) << unit->Object().Name();
  }
  EXPECT_TRUE(game.Gm().friendsList.Holds(companion.col.Get()));
  // Another 0.2 s lets any effect that follows the blow a few frames later show itself before the
  // slot is read again.
  Frames(10);
  EXPECT_EQ(lobby->friend1.Get(), &companion) << "still chosen after the blow";
}

TEST_F(Lobby, ASecondHeroReturnsTheFirstWithoutItsBonusesAndKeepsTheCompanions) {
  HandsOn();
  UnitBace& first = Candidate(lobby->HeroGroup, 0);
  // Both heroes are fetched while the group is still whole. Once the first is picked it leaves the
  // group, and index 3 would count among the remaining five.
  UnitBace& second = Candidate(lobby->HeroGroup, 3);
  // The plain values are noted before the pick, so that the returned hero can be compared with
  // what it was without bonuses.
  const int move = first.Move();
  const float crit = first.critAttack, dodge = first.dodge;
  Touch(first);
  ASSERT_EQ(players->Hero(), &first);
  // Being chosen adds 100 to the hero's move value. The check after the second pick expects
  // exactly that amount to be gone again.
  EXPECT_EQ(first.Move(), move + 100);
  UnitBace& companion = Candidate(lobby->friendsGroup, 0);
  Touch(companion);
  ASSERT_EQ(lobby->friend1.Get(), &companion);

  Touch(second);
  EXPECT_EQ(players->Hero(), &second);
  EXPECT_EQ(first.Trans().Parent(), &Group(lobby->HeroGroup));
  EXPECT_TRUE(Choosable(first));
  EXPECT_TRUE(OnEnemySide(first));
  EXPECT_EQ(first.Move(), move);
  EXPECT_FLOAT_EQ(first.critAttack, crit);
  EXPECT_FLOAT_EQ(first.dodge, dodge);
  EXPECT_NE(first.ai->my, nullptr) << "wandering again";
  // The slot keeps the same companion while its owner changes, so it must follow the new hero and
  // not the returned one.
  EXPECT_EQ(companion.Owner(), &second);
  EXPECT_EQ(lobby->friend1.Get(), &companion);
  EXPECT_EQ(Joystick::Instance()->Button(5)->skill, nullptr)
      << "a companion chosen, yet no summoning in the lobby";
  // The attack button must be bound again to the new hero's skill; otherwise it would still fire
  // that of the returned hero.
  EXPECT_EQ(Joystick::Instance()->Button(1)->skill, second.skills.attack);
}

TEST_F(Lobby, ThreeCompanionPicksLeaveTheSecondAndTheThird) {
  HandsOn();
  Touch(Candidate(lobby->HeroGroup, 1));
  // Each pick leaves the group, so the next candidate to touch is at the same index.
  UnitBace& a = Candidate(lobby->friendsGroup, 0);
  Touch(a);
  UnitBace& b = Candidate(lobby->friendsGroup, 0);
  Touch(b);
  UnitBace& c = Candidate(lobby->friendsGroup, 0);
  Touch(c);
  // The picks alternate between the slots: a goes to the first, b to the second, and c takes the
  // first again and sends a back to the group.
  EXPECT_EQ(lobby->friend1.Get(), &c);
  EXPECT_EQ(lobby->friend2.Get(), &b);
  EXPECT_EQ(players->friendPrafe1, players->dicAllUnitName[c.unitName]);
  EXPECT_EQ(players->friendPrafe2, players->dicAllUnitName[b.unitName]);
  EXPECT_EQ(a.Trans().Parent(), &Group(lobby->friendsGroup));
  EXPECT_TRUE(Choosable(a));
  EXPECT_TRUE(OnEnemySide(a));
  EXPECT_EQ(lobby->friendsNum, 1) << "the next pick replaces the second slot";
}

TEST_F(Lobby, ATouchOnAButtonOverACandidateChoosesNothing) {
  HandsOn();
  Touch(Candidate(lobby->HeroGroup, 0));
  // A hero is needed first, because without one companions cannot be chosen anyway and the test
  // would prove nothing about the button.
  ASSERT_NE(players->Hero(), nullptr);
  // A companion candidate standing where the attack button is drawn.
  UnitBace& hidden = Candidate(lobby->friendsGroup, 0);
  const JoystickSkill& attack = *Joystick::Instance()->Button(1);
  const glm::vec2 at = attack.Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
  glm::vec3 ground;
  ASSERT_TRUE(engine::Camera::Main()->ScreenToWorldOnGround(at, ground));
  // With its ai stopped and its agent off, the candidate is not walked away from the spot it is
  // given.
  hidden.ai->StopAi();
  hidden.nav->SetEnabled(false);
  // Screen up is north, so moving the feet 0.6 south of the ground point brings the body, which
  // shows higher on the screen, under the button's centre.
  hidden.Trans().SetPosition(ground - glm::vec3(0, 0, 0.6f));
  const double now = game.world.Time().UnscaledNow();
  // The timing is the same as in Touch, but the point is the button's centre. The press must go to
  // the button and not through it to the candidate.
  script->Press(now + 0.01, at).Release(now + 0.05, at);
  Frames(4);
  EXPECT_EQ(lobby->friend1.Get(), nullptr);
  EXPECT_TRUE(Choosable(hidden));
}

TEST_F(Lobby, LockedKindsAreTintedAndTheSkySweepsTenSecondsEachWay) {
  for (size_t i = 0; i < Group(lobby->unitLockGroup).ChildCount(); ++i) {
    const UnitBace& locked = Candidate(lobby->unitLockGroup, i);
    EXPECT_EQ(locked.Object().GetComponent<UnitChoise>(), nullptr);
    ASSERT_FALSE(locked.materObjList.empty());
    auto* body = locked.materObjList.front().Get()->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->Material()->rimColor, game.Gm().ColorIsLock);
    EXPECT_FLOAT_EQ(body->Material()->rimSize, 1.0f);
  }

  // The sweep below runs for about 15 s. Left on, the automatic modes could choose a party and
  // leave the lobby in that time.
  HandsOn();
  engine::Sky& sky = *lobby->sky;
  sky.SetTimeOfDay(0.0f);
  // True means the time of day is rising. Both values are set by hand so that the sweep starts
  // from a known point.
  lobby->timeWay = true;
  // 250 frames are 5 s, half of a ten-second sweep, so the time of day goes from 0 to 0.5.
  Frames(250);
  EXPECT_NEAR(sky.TimeOfDay(), 0.5f, 0.01f);
  // One frame more than 5 s, so that rounding in the summed steps cannot leave the sweep just
  // short of 1, where it turns.
  Frames(251);
  EXPECT_FLOAT_EQ(sky.TimeOfDay(), 1.0f);
  EXPECT_FALSE(lobby->timeWay) << "turns at day";
  Frames(250);
  EXPECT_NEAR(sky.TimeOfDay(), 0.5f, 0.01f);
}

TEST_F(Lobby, APlayerPicksAPartyAndWalksTheHeroIntoThePortalWithTheStick) {
  HandsOn();
  Touch(Candidate(lobby->HeroGroup, 4));
  UnitBace& hero = *players->Hero();
  Touch(Candidate(lobby->friendsGroup, 2));
  // Index 5 counts among the companions that remain after the first has left the group.
  Touch(Candidate(lobby->friendsGroup, 5));
  ASSERT_NE(lobby->friend2.Get(), nullptr);
  // The names are copied now because the scene load comes before the comparison at the end.
  const std::string friend1 = players->friendPrafe1, friend2 = players->friendPrafe2;

  // A finger on the stick pushed toward the portal (screen up is north, screen right east):
  // the hero walks up the carpet and into the portal, and a first-stage scene loads.
  const glm::vec3 way = lobby->transPort.Get()->Trans().Position() - hero.Trans().Position();
  // World x and z become screen x and y, and the length is always 120 pixels. A portal straight to
  // the north, with way (0, 0, 10), gives a push of (0, 120).
  const glm::vec2 push = glm::normalize(glm::vec2(way.x, way.z)) * 120.0f;
  const glm::vec2 down(200, 300);
  const double now = game.world.Time().UnscaledNow();
  // The drag ends without a release, so the stick stays pushed while the frames below run.
  script->Press(now + 0.01, down).Drag(now + 0.02, now + 0.2, down, down + push, 6);
  int frames = 0;
  // The limit of 1000 frames is 20 s of play. If the hero does not arrive, the scene is still 0
  // and the stage check fails instead of the loop hanging.
  while (scenes().ActiveScene() == 0 && frames < 1000) {
    Frames(1);
    ++frames;
  }
  const int stage = scenes().ActiveScene();
  EXPECT_TRUE(stage == 1 || stage == 4 || stage == 5) << "a first-stage scene: " << stage;
  // The hero at index 4 is expected to be of this kind. The choices live in the player manager, so
  // they can be read after the lobby has gone.
  EXPECT_EQ(players->heroPrafe, players->dicAllUnitName[UnitName::SkeletonPoisonMage]);
  EXPECT_EQ(players->friendPrafe1, friend1);
  EXPECT_EQ(players->friendPrafe2, friend2);
}

TEST_F(Lobby, FullAutoChoosesAPartyAndLeavesThroughThePortal) {
  // HandsOn is left out on purpose: the automatic modes must fill the hero and both companion
  // slots within a single frame.
  Frames(1);
  UnitBace* hero = players->Hero();
  ASSERT_NE(hero, nullptr) << "the first step picks a hero";
  ASSERT_NE(lobby->friend1.Get(), nullptr);
  ASSERT_NE(lobby->friend2.Get(), nullptr);
  EXPECT_NE(lobby->friend1.Get(), lobby->friend2.Get());
  int frames = 0;
  while (scenes().ActiveScene() == 0 && frames < 1500) {
    Frames(1);
    ++frames;
  }
  EXPECT_NE(scenes().ActiveScene(), 0) << "left the lobby within 30 s";
  EXPECT_FALSE(players->heroPrafe.empty());
  EXPECT_FALSE(players->friendPrafe1.empty());
  EXPECT_FALSE(players->friendPrafe2.empty());
}

TEST_F(Lobby, ThePortalFillsAnEmptyCompanionSlot) {
  HandsOn();
  Touch(Candidate(lobby->HeroGroup, 0));
  Touch(Candidate(lobby->friendsGroup, 0));
  // Only one companion was picked, so the second name is still empty and the portal has something
  // to fill.
  ASSERT_TRUE(players->friendPrafe2.empty());
  UnitBace& hero = *players->Hero();
  // 80 frames are 1.6 s, just over that delay.
  Frames(80);  // the portal arms 1.5 s after the lobby opens
  // The agent is off while the hero is moved, then on again, so that it takes up from the portal
  // and does not hold the hero to its old place.
  hero.nav->SetEnabled(false);
  hero.Trans().SetPosition(lobby->transPort.Get()->Trans().Position());
  hero.nav->SetEnabled(true);
  Frames(5);
  EXPECT_FALSE(players->friendPrafe2.empty());
}

TEST_F(Lobby, ArrivingEndsTheQuestOfTheRunBeforeAndShowsTheTip) {
  // A quest manager that survived its run, as the game-over screen leaves it.
  engine::GameObject& quest = game.world.CreateObject("QuestManager");
  quest.AddComponent<AdModeManager>();
  // Without this the object would go with the old scene, and the test would not show that arriving
  // in the lobby is what ends the quest.
  game.world.KeepAlive(quest);
  ASSERT_FALSE(scenes().LoadScene(0).Failed());
  // Destroyed objects go only when they are flushed, so the quest is looked up after this call.
  game.world.FlushDestroyed();
  EXPECT_EQ(QuestState::Current(), nullptr);
  lobby = LobbyManager::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(UIManager::Instance()->tips.Shown());
  HandsOn();
  // 101 frames are 2.02 s, one frame past the delay, so rounding cannot leave the tip still
  // hidden.
  Frames(101);
  EXPECT_TRUE(UIManager::Instance()->tips.Shown()) << "2 s after arriving";
  EXPECT_EQ(UIManager::Instance()->tips.Text(), UITips::kDefaultTip);
}

}  // namespace
}  // namespace game::testing
