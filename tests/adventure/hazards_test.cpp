// Room hazards and pickups built as the stage scenes build them, driven by units walking into
// their trigger volumes and by the quest's battle hooks: rising spikes, spike fields, warp pads,
// fountains, healing points, breakable props and rune crystals.

#include <gtest/gtest.h>

#include "adventure/ad_mode_manager.h"
#include "adventure/can_break_items.h"
#include "adventure/item_group.h"
#include "adventure/point_base.h"
#include "adventure/room_bace.h"
#include "adventure/room_stick.h"
#include "adventure/rune_crystal.h"
#include "adventure/spawn_item_ctrl.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/physics/collider.h"
#include "platform/storage/storage.h"
#include "platform/storage/temp_folder.h"
#include "platform/util/event_log.h"
#include "stage_fixture.h"
#include "support/combat_fixture.h"

namespace game::testing {
namespace {

// Checks room hazards by placing units in their trigger boxes, running the world in 0.02 s frames
// and reading back hit points, positions and the event log. HazardTest builds the pieces by hand:
// one helper makes trigger objects, another plain units that stay where they are put, a third
// rooms with a chosen index. Battles are played by raising the quest's hooks or switching a room's
// items directly, so no wave has to be fought. The last two tests load a whole stage scene through
// StageTest instead and watch the same kinds of pieces run there.
class HazardTest : public ::testing::Test {
 protected:
  // The managers must exist before PlayerManager::Instance() is read. The status is written
  // straight into the field, so the pieces see a battle although no room has been started.
  void SetUp() override {
    game.CreateManagers();
    players = PlayerManager::Instance();
    quest = &game.world.CreateObject("QuestManager").AddComponent<AdModeManager>();
    quest->questStatus = QuestStatus::battle;
  }

  // An object on the room-trigger layer with a trigger box of `size` standing on the floor.
  engine::GameObject& Piece(const char* name, glm::vec3 at, glm::vec3 size,
                            engine::Transform* parent = nullptr) {
    engine::GameObject& o = game.world.CreateObject(name, parent);
    o.SetLayer(12);
    o.Trans().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    // Lifting the centre by half the height puts the bottom of the box at the object's origin: a
    // height of 1.2 spans y 0 to 1.2 above it.
    box.center = {0.0f, size.y / 2, 0.0f};
    return o;
  }

  UnitBace& Unit(const char* kind, const ColliderList* side, glm::vec3 at) {
    UnitBace& u = game.TakeUnit(kind, 1, side);
    MakePlain(u);
    u.skills = SkillUnit{};
    // With its agent off the unit stays where SetPosition puts it, so the test alone decides when
    // a volume is entered.
    if (u.nav) u.nav->SetEnabled(false);
    u.Trans().SetPosition(at);
    return u;
  }
  RoomBace& Room(int index, glm::vec3 at) {
    engine::GameObject& o = game.world.CreateObject("Room");
    o.Trans().SetPosition(at);
    RoomBace& room = o.AddComponent<RoomBace>();
    room.Init(index);
    return room;
  }
  // The default of 0.1 s is five frames, enough for an entry into a trigger to be noticed and
  // acted on.
  void Step(float seconds = 0.1f) { game.Run(seconds, 0.02f); }

  GameWorld game;
  PlayerManager* players = nullptr;
  AdModeManager* quest = nullptr;
};

TEST_F(HazardTest, ASpikeHurtsOnlyTheFirstUnitAndRestsASecondAfterTheRoomIsCleared) {
  engine::GameObject& groupObject = game.world.CreateObject("Spikes");
  // The group stays inactive until obj and rooms are filled in, so it first becomes active with
  // its wiring complete.
  groupObject.SetActive(false);
  engine::GameObject& field = game.world.CreateObject("Field", &groupObject.Trans());
  // Lowered to y -1, the 1.2 high box still reaches 0.2 above the floor, where a unit can touch
  // it. Risen, its local y is 0.
  engine::GameObject& spikeObject = Piece("Spike", {0, -1, 0}, {1, 1.2f, 1}, &field.Trans());
  RoomStick& spike = spikeObject.AddComponent<RoomStick>();
  RoomStickGroup& group = groupObject.AddComponent<RoomStickGroup>();
  group.obj = field.Handle();
  group.rooms = {2};
  groupObject.SetActive(true);
  RoomBace& room = Room(2, {30, 0, 0});
  RoomBace& other = Room(5, {60, 0, 0});
  ASSERT_FALSE(field.ActiveSelf()) << "hidden until a battle";

  // The current room has to be set before the hook is raised, because the group decides by that
  // room. Room 5 is not in its list {2}; room 2 is, and the group moves to that room's position.
  quest->SetNowRoom(&other);
  quest->questBattle.Raise();
  EXPECT_FALSE(field.ActiveSelf()) << "a room the group is not armed in";
  quest->SetNowRoom(&room);
  quest->questBattle.Raise();
  ASSERT_TRUE(field.ActiveSelf());
  EXPECT_EQ(groupObject.Trans().Position(), glm::vec3(30, 0, 0));

  // An enemy goes in first and a friend 0.1 s later on the same spot. The second stands there for
  // a full second unhurt, which shows that a risen spike does not strike again.
  UnitBace& first = Unit("OrcHead", &game.Gm().enemyList, {30, 0, 0});
  Step();
  UnitBace& second = Unit("Wolf", &game.Gm().friendsList, {30, 0, 0});
  Step(1.0f);
  EXPECT_EQ(first.Hp(), first.hpMax - RoomStick::kDamage);
  EXPECT_EQ(second.Hp(), second.hpMax) << "it fires once and stays up";
  EXPECT_TRUE(spike.isOn);
  EXPECT_FLOAT_EQ(spikeObject.Trans().LocalPosition().y, 0.0f);

  quest->questNext.Raise();  // cleared: hidden and down
  EXPECT_FALSE(field.ActiveSelf());
  EXPECT_FALSE(spike.isOn);
  EXPECT_FLOAT_EQ(spikeObject.Trans().LocalPosition().y, -1.0f);
  // Both units leave before the next battle, so that coming back counts as a new entry.
  first.Trans().SetPosition({0, 0, 0});
  second.Trans().SetPosition({0, 0, 0});
  quest->questBattle.Raise();
  second.Trans().SetPosition({30, 0, 0});
  Step(0.5f);
  EXPECT_EQ(second.Hp(), second.hpMax) << "within a second of its reset";
  // Stepping out and in again gives a second entry, now 0.5 + 0.6 = 1.1 s after the reset. The
  // unit had full hit points until then, so losing exactly kDamage means one hit.
  second.Trans().SetPosition({0, 0, 0});
  Step(0.6f);
  second.Trans().SetPosition({30, 0, 0});
  Step();
  EXPECT_EQ(second.Hp(), second.hpMax - RoomStick::kDamage);
}

TEST_F(HazardTest, SpikeFieldsOfOneGroupHurtTenEveryHalfSecondHoweverManyAreTouched) {
  for (const int fields : {1, 2}) {
    SCOPED_TRACE(fields);
    engine::GameObject& group = game.world.CreateObject("SpikeFields");
    // The two passes lie 20 apart in z, which keeps the first pass's field and unit away from the
    // second's.
    group.Trans().SetPosition({0, 0, fields * 20.0f});
    group.AddComponent<ItemGroup>();
    for (int i = 0; i < fields; ++i) {
      // With two fields the boxes span x -1 to 1 and -0.5 to 1.5, so the unit at 0.25 stands in
      // both.
      Piece("Field", {0.5f * i, 0, fields * 20.0f}, {2, 1, 2}, &group.Trans())
          .AddComponent<SticksItemCtrl>();
    }
    UnitBace& unit = Unit("OrcHead", &game.Gm().enemyList, {0.25f, 0, fields * 20.0f});
    Step(2.0f);  // hits at the entry and every 0.5 s after
    // Hits at about 0, 0.5, 1.0 and 1.5 s make 40. Two fields hurting independently would make 80.
    EXPECT_EQ(unit.hpMax - unit.Hp(), 4 * 10);
  }
}

TEST_F(HazardTest, WarpPadsPassUnitsRoundTheGroupAndWaitBeforeTheNextPass) {
  engine::GameObject& group = game.world.CreateObject("Warps");
  group.AddComponent<ItemGroup>();
  // The pads are created in ring order, and a unit on pad i is expected on pad (i + 1) % 4, so pad
  // 3 leads back to pad 0.
  const glm::vec3 pads[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  for (const glm::vec3& at : pads) {
    Piece("Pad", at, {1.2f, 1, 1.2f}, &group.Trans()).AddComponent<WarpPointBase>();
  }
  // The middle of the square lies outside all four pads, whose boxes reach 0.6 from their centres.
  const glm::vec3 away{5, 0, 5};
  // A warped unit already stands on its next pad, so it is taken off for two frames first; putting
  // it back then counts as a fresh entry.
  auto stepOn = [&](UnitBace& u, const glm::vec3& pad) {
    u.Trans().SetPosition(away);
    Step(0.04f);
    u.Trans().SetPosition(pad);
    Step(0.04f);
  };

  UnitBace& hero = Unit("RookieNight", &game.Gm().friendsList, away);
  players->SetHero(&hero);
  players->isPlayerMove = 1000.0f;  // steered all the way
  for (int pad = 0; pad < 4; ++pad) {
    stepOn(hero, pads[pad]);
    EXPECT_EQ(hero.Trans().Position(), pads[(pad + 1) % 4]) << pad;
    Step(0.1f);  // the hero waits a tenth of a second
  }

  UnitBace& wolf = Unit("Wolf", &game.Gm().friendsList, away);
  stepOn(wolf, pads[0]);
  EXPECT_EQ(wolf.Trans().Position(), pads[1]);
  // The second try comes a little over 9 s after the warp and is refused; the third comes about
  // 10.1 s after it and passes. A refused try therefore does not start the wait anew.
  Step(9.0f);
  stepOn(wolf, pads[1]);
  EXPECT_EQ(wolf.Trans().Position(), pads[1]) << "not again within 10 s";
  Step(1.0f);
  stepOn(wolf, pads[1]);
  EXPECT_EQ(wolf.Trans().Position(), pads[2]);

  // Between rooms the AI-driven hero walks over the pads; steered, it is passed on.
  quest->questStatus = QuestStatus::next;
  // The hero last warped more than 10 s ago, so a refusal here comes from the quest status and the
  // lack of steering, not from its wait. The second try changes nothing but isPlayerMove.
  players->isPlayerMove = 0.0f;
  Step(0.2f);
  stepOn(hero, pads[2]);
  EXPECT_EQ(hero.Trans().Position(), pads[2]);
  players->isPlayerMove = 1000.0f;
  stepOn(hero, pads[2]);
  EXPECT_EQ(hero.Trans().Position(), pads[3]);
}

TEST_F(HazardTest, AFountainDropsFromOneToNineSecondsIntoTheBattleUntilTheRoomIsCleared) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    // Seeding for each pass makes its random first delay repeatable.
    game.world.Rng().Seed(seed);
    RoomBace& room = Room(0, {0, 0, seed * 30.0f});
    engine::GameObject& items = game.world.CreateObject("Items", &room.Trans());
    engine::GameObject& spot = game.world.CreateObject("Fountain", &items.Trans());
    SpawnItemCtrl& fountain = spot.AddComponent<SpawnItemCtrl>();
    EXPECT_FALSE(fountain.IsInvoking("Spawn")) << "under a room it waits for the battle";

    room.AbleItems();
    // Zero means not seen yet. If a drop never comes, the loop ends at 20 s and the range checks
    // below fail on the zero.
    float first = 0.0f, second = 0.0f;
    for (float t = 0.02f; t < 20.0f && !second; t += 0.02f) {
      Step(0.02f);
      if (!first && fountain.times == 1) first = t;
      if (!second && fountain.times == 2) second = t;
    }
    EXPECT_GE(first, 0.95f);
    EXPECT_LE(first, 9.05f);
    // The drop is noticed up to a frame or so late and t gathers rounding error, hence the
    // tolerance of three frames.
    EXPECT_NEAR(first, std::round(first), 0.06f) << "a whole number of seconds";
    EXPECT_NEAR(second - first, SpawnItemCtrl::kPeriod, 0.06f);
    room.DisableItems();  // cleared before its fifth drop
    // This outlasts both the longest first delay and the period, so a timer left running would
    // show up as a drop.
    Step(25.0f);
    EXPECT_EQ(fountain.times, 0);
    EXPECT_FALSE(fountain.IsInvoking("Spawn"));
  }
  // The drops left their points on the floor.
  std::vector<engine::GameObject*> roots;
  game.world.GetRoots(roots);
  const auto points = std::count_if(roots.begin(), roots.end(), [](engine::GameObject* root) {
    return root->ActiveInHierarchy() && root->GetComponent<PointBase>();
  });
  // Four seeds with two drops each. A drop after DisableItems would raise the count, and a point
  // that had vanished would lower it.
  EXPECT_EQ(points, 8);

  engine::GameObject& loose = game.world.CreateObject("Fountain");
  EXPECT_TRUE(loose.AddComponent<SpawnItemCtrl>().IsInvoking("Spawn")) << "outside a room";
}

TEST_F(HazardTest, AHealingPointGivesItsHitPointsOrManaAndGoesBackToThePool) {
  struct Case {
    std::string point;
    bool mana;
  };
  const GameConf& conf = game.Gm().GameConf;
  for (const Case& c :
       {Case{conf.effectsItem.HPoint, false}, Case{conf.effectsItem.MPoint, true}}) {
    SCOPED_TRACE(c.point);
    engine::Transform* node = PoolManager::Instance().GetObj(c.point);
    ASSERT_NE(node, nullptr);
    node->SetPosition({0, 0, 0});
    Step(0.2f);  // it lands up to 1.25 away in x and z
    const glm::vec3 landed = node->Position();
    EXPECT_LE(std::abs(landed.x), 1.25f);
    EXPECT_LE(std::abs(landed.z), 1.25f);
    EXPECT_EQ(landed.y, 0.0f);

    // The unit starts well outside the landing range, so its hit points and mana are set before it
    // touches the point.
    UnitBace& unit = Unit("OrcHead", &game.Gm().enemyList, {20, 0, 20});
    unit.SetHp(unit.hpMax - 80);
    unit.SetMp(0);
    unit.Trans().SetPosition(landed);
    Step();
    // Either point gives 50: with 80 missing, the healing one leaves 30 missing, while the mana
    // one leaves all 80 and lifts mana from 0 to 50.
    EXPECT_EQ(unit.Hp(), unit.hpMax - (c.mana ? 80 : 30));
    EXPECT_EQ(unit.Mp(), c.mana ? 50 : 0);
    EXPECT_FALSE(node->Object().ActiveSelf()) << "back in the pool";
    // The next point also lands near the origin, where this wounded unit could otherwise take it.
    unit.DestroyByPool();
  }
}

TEST_F(HazardTest, APropOfFiveSurvivesFourWithAFlashAndShattersOnTheNextHit) {
  engine::GameObject& crate = game.world.CreateObject("Crate");
  engine::GameObject& box = game.world.CreateObject("Box", &crate.Trans());
  box.AddComponent<engine::MeshRenderer>();
  box.AddComponent<engine::BoxCollider>().isTrigger = true;
  // The box is inactive while the prop gets its object list and colour. Layer and tag are not set
  // here, so the checks after activation show that the prop sets them itself.
  box.SetActive(false);
  auto& prop = box.AddComponent<CanBreakItems>();
  prop.materObjList = {box.Handle()};
  prop.shatterColor = {0.2f, 0.4f, 1.0f, 1.0f};
  box.SetActive(true);
  EXPECT_EQ(box.Layer(), CanBreakItems::kPropLayer);
  EXPECT_EQ(box.Tag(), "canBreakObj");
  engine::GameObject& shooter = game.world.CreateObject("Shooter");
  shooter.Trans().SetPosition({0, 0, -5});

  prop.TakeDamage(4, &shooter.Trans());
  // This reference may be used only until the second hit, which destroys the crate together with
  // the renderer.
  const engine::Material& look = *box.GetComponent<engine::MeshRenderer>()->Material();
  EXPECT_EQ(prop.hp, 1);
  EXPECT_EQ(look.rimColor, game.Gm().ColorNorHit);
  EXPECT_TRUE(look.rimOn);
  Step(0.4f);
  EXPECT_FALSE(look.rimOn) << "the flash lasts 0.3 s";

  prop.TakeDamage(1, &shooter.Trans());
  // No frame runs after the hit, so the pending destruction is carried out here before the crate
  // is looked up.
  game.world.FlushDestroyed();
  EXPECT_EQ(game.world.FindRoot("Crate"), nullptr) << "its parent is gone";
  engine::GameObject* burst = game.world.FindRoot(game.Gm().GameConf.h_Effects.h_Hit_block);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetComponentInChildren<engine::ParticleEmitter>()->startColor,
            glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
  // Turned away from the shooter: the shards fly on, out of the far side.
  EXPECT_GT(burst->Trans().Forward().z, 0.9f);
}

TEST_F(HazardTest, ARuneCrystalOffersARuneToTheHeroAloneAndIsGone) {
  engine::testing::TempFolder dir;
  auto& log = game.world.Get<engine::EventLog>();
  ASSERT_TRUE(log.Open(dir / "events.jsonl"));
  Piece("RuneCrystal", {0, 0, 0}, {0.9f, 2, 0.9f}).AddComponent<RuneCrystal>();
  UnitBace& hero = Unit("RookieNight", &game.Gm().friendsList, {10, 0, 0});
  players->SetHero(&hero);
  UnitBace& wolf = Unit("Wolf", &game.Gm().friendsList, {0, 0, 0});
  Step();
  EXPECT_NE(game.world.FindRoot("RuneCrystal"), nullptr) << "a companion passes through";
  // The companion leaves before the hero arrives, so the pickup can be due to the hero alone.
  wolf.Trans().SetPosition({-10, 0, 0});
  hero.Trans().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(game.world.FindRoot("RuneCrystal"), nullptr);
  log.Flush();
  const std::string text = engine::Storage::ReadAllText(dir / "events.jsonl").value_or("");
  // The search runs on the raw text, so the order of the keys in the log line matters. An
  // unreadable file gives an empty text and fails here.
  EXPECT_NE(text.find(R"("type":"rune_offer","source":"crystal")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("type":"pickup","kind":"rune")"), std::string::npos) << text;
}

// The pieces of a stage scene follow its rooms' battles from the first one on, though the
// map's first battle starts before the rooms' pieces wake.
TEST_F(StageTest, TheFirstRoomsPiecesRunFromTheMapsFirstBattle) {
  Start(4, "", 3);
  auto fountainOf = [&](int index) -> SpawnItemCtrl* {
    return Map()->roomList[index]->Object().GetComponentInChildren<SpawnItemCtrl>();
  };
  const int first = Quest()->nowRoom->index;
  // The seed is a precondition: if scene generation changes, another seed may be needed to start
  // in a room with a fountain.
  ASSERT_NE(fountainOf(first), nullptr) << "this seed starts in a room with a fountain";
  for (int i = 0; i < 12; ++i) {
    if (SpawnItemCtrl* f = fountainOf(i)) {
      EXPECT_EQ(f->IsInvoking("Spawn"), i == first) << i;
    }
  }
  engine::GameObject* spikes = game.world.FindRoot("Spikes");
  ASSERT_NE(spikes, nullptr);
  const auto& armed = spikes->GetComponent<RoomStickGroup>()->rooms;
  const bool armedHere = std::find(armed.begin(), armed.end(), first) != armed.end();
  // The spikes need not be armed in the first room; the field must be shown exactly when that room
  // is in the group's list.
  EXPECT_EQ(spikes->Trans().Children().front()->Object().ActiveSelf(), armedHere);

  ClearRoom();
  EXPECT_FALSE(spikes->Trans().Children().front()->Object().ActiveSelf());
  for (int i = 0; i < 12; ++i) {
    if (SpawnItemCtrl* f = fountainOf(i)) {
      EXPECT_FALSE(f->IsInvoking("Spawn")) << i;
    }
  }
}

// The scene's pads meet the units' volumes: the hero stepping on a pad during a battle is
// passed to the next pad of that room, and the log says so.
TEST_F(StageTest, AScenesWarpPadPassesTheHeroToTheNextPad) {
  Start(2, "", 3);
  std::vector<WarpPointBase*> pads;
  for (const auto& room : Map()->roomList) room->Object().GetComponentsInChildren(pads);
  ASSERT_GE(pads.size(), 4u) << "this scene has warp pads";
  WarpPointBase& from = *pads.front();
  // The pads get two frames to settle before their count is read.
  Frames(2);
  ASSERT_EQ(from.count, 4);
  ASSERT_EQ(Quest()->questStatus, QuestStatus::battle);
  UnitBace* hero = Hero();
  // The hero's agent is confined to its room and could pull it back from the pad.
  if (hero->nav) hero->nav->SetEnabled(false);
  hero->Trans().SetPosition(from.Trans().Position());
  Frames(3);
  const engine::Transform* next = from.Trans().Parent()->Children()[(from.id + 1) % 4];
  EXPECT_NEAR(glm::distance(hero->Trans().Position(), next->Position()), 0.0f, 0.05f);
  const auto warps = Events("hazard");
  // The hero spends the remaining frames on the pad it arrived at, so a single event also shows
  // that arriving does not pass it on again.
  ASSERT_EQ(warps.size(), 1u);
  EXPECT_EQ(warps[0]["kind"], "warp");
  EXPECT_EQ(warps[0]["from"], from.id);
  EXPECT_EQ(warps[0]["to"], (from.id + 1) % 4);
}

}  // namespace
}  // namespace game::testing
