/*
 * Sets up a fight from a list of unit kinds and then keeps score of it. Start checks the scene and
 * the setup, takes units from the pool, places them and gives them their groups, owners and AI.
 * Observe then copies newcomers from the game manager's live lists into two sorted member lists
 * that never shrink, so Count can still tell how many fell after units have left the live lists.
 * The winner is read from the hero and the live enemy list, not from those counts.
 */
#include "control/arena_battle.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "control/ai_base.h"
#include "control/control_event_log.h"
#include "control/player_manager.h"
#include "control/spawn_enem_date.h"
#include "core/enums/unit_name.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "core/quest_state.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {
namespace {

std::optional<UnitName> KindOf(const std::string& text) {
  return ParseEnum<UnitName>(text);
}

// Empty entries in the list are skipped.
bool IsHeroKind(const PlayerManager& players, UnitName kind) {
  return std::any_of(players.heroBaceList.begin(), players.heroBaceList.end(),
                     [&](const auto& u) { return u && u->unitName == kind; });
}

std::string HeroKinds(const PlayerManager& players) {
  std::string names;
  for (const auto& u : players.heroBaceList) {
    if (!u) continue;
    if (!names.empty()) names += ", ";
    names += ToText(u->unitName);
  }
  return names;
}

// Points around `centre`: the first at it, then rings of six.
glm::vec3 Around(const glm::vec3& centre, size_t index, float spacing) {
  if (index == 0) return centre;
  // Index 1 is on ring 1 at 30 degrees, one spacing out; index 7 opens ring 2 at 60 degrees, two
  // spacings out. The extra 30 degrees per ring staggers neighbouring rings.
  const size_t ring = (index - 1) / 6 + 1;
  const float angle = glm::radians(60.0f * static_cast<float>((index - 1) % 6) + 30.0f * ring);
  return centre +
         spacing * static_cast<float>(ring) * glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
}

}  // namespace

// A unit of a known kind from the pool, set up at `level`, its agent off until it is placed.
UnitBace* ArenaBattle::Take(const std::string& kind, int level) {
  const PlayerManager* players = PlayerManager::Instance();
  // Needs a kind that parses and has an entry in dicAllUnitName. Start checks both for the whole
  // setup before the first call.
  engine::Transform* node =
      PoolManager::Instance().GetObj(players->dicAllUnitName.at(*KindOf(kind)));
  UnitBace* unit = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  if (!unit) return nullptr;
  // The level is set ahead of Init so that it is already in place when the unit sets itself up.
  unit->lv = level;
  unit->Init();
  if (unit->nav) unit->nav->SetEnabled(false);
  return unit;
}

// Start relies on this check: afterwards it uses the managers, the spawn roots and the spawn point
// count without testing them again.
std::string ArenaBattle::CheckScene(engine::World& world) {
  if (!GameManager::Instance() || !PlayerManager::Instance() || !QuestState::Current()) {
    return "the arena scene has no game or quest manager";
  }
  engine::GameObject* heroSpawn = world.FindRoot("HeroSpawn");
  engine::GameObject* enemySpawns = world.FindRoot("EnemySpawns");
  if (!heroSpawn || !enemySpawns || enemySpawns->Trans().ChildCount() == 0) {
    return "the arena scene has no HeroSpawn or EnemySpawns";
  }
  return {};
}

// The whole setup is checked before the quest state, the companion names or the pool are touched,
// so a bad kind leaves them as they were. A hero the pool cannot supply is reported later, after
// the quest state and companion names have been set. An ally or enemy that cannot be taken is
// skipped.
std::string ArenaBattle::Start(engine::World& world, const ArenaSetup& setup) {
  world_ = &world;
  // Room for every unit that may join either side, summons and raised units included.
  constexpr size_t kSideRoom = 256;
  friends_.reserve(kSideRoom);
  enemies_.reserve(kSideRoom);
  if (std::string missing = CheckScene(world); !missing.empty()) return missing;
  GameManager* gm = GameManager::Instance();
  PlayerManager* players = PlayerManager::Instance();
  QuestState* quest = QuestState::Current();

  // A name must both parse as a UnitName and have a pool entry, since Take depends on the two.
  const auto known = [&](const std::string& kind) {
    const std::optional<UnitName> name = KindOf(kind);
    return name && players->dicAllUnitName.contains(*name);
  };
  const std::optional<UnitName> heroKind = KindOf(setup.hero);
  // The known test comes first because heroKind may be dereferenced only once the name has parsed.
  if (!known(setup.hero) || !IsHeroKind(*players, *heroKind)) {
    return "'" + setup.hero + "' is not a hero kind (one of: " + HeroKinds(*players) + ")";
  }
  if (setup.friends.size() > 2) return "at most two companions";
  for (const auto* list : {&setup.friends, &setup.allies, &setup.enemies}) {
    for (const std::string& kind : *list) {
      if (!known(kind)) return "unknown unit kind '" + kind + "'";
    }
  }
  if (setup.enemies.empty()) return "no enemies";

  engine::GameObject* heroSpawn = world.FindRoot("HeroSpawn");
  engine::GameObject* enemySpawns = world.FindRoot("EnemySpawns");
  quest->questStatus = QuestStatus::battle;
  quest->nowRoomIndex = 0;

  // Both names are cleared first, so a setup with fewer than two companions does not keep those of
  // an earlier fight. They are filled in before the hero casts its summoning skill.
  players->friendPrafe1 = players->friendPrafe2 = "";
  if (!setup.friends.empty())
    players->friendPrafe1 = players->dicAllUnitName[*KindOf(setup.friends[0])];
  if (setup.friends.size() > 1)
    players->friendPrafe2 = players->dicAllUnitName[*KindOf(setup.friends[1])];

  const glm::vec3 heroAt = heroSpawn->Trans().Position();
  UnitBace* hero = Take(setup.hero, setup.level);
  if (!hero) return "cannot take a " + setup.hero;
  hero->Trans().SetPosition(heroAt);
  players->SetHero(hero);
  hero->ai->Init(nullptr);
  hero_ = hero;
  LogSpawn(*hero, "friends");
  // The first matching skill is cast and the search ends, so a second copy would not summon again.
  // The cast does not depend on setup.friends having entries.
  for (const SkillRef& s : hero->skills.itemList) {
    if (s && s->skillName == SkillName::仲間召喚) {
      hero->Spelld(s, false, -1, false);
      break;
    }
  }

  for (size_t i = 0; i < setup.allies.size(); ++i) {
    UnitBace* ally = Take(setup.allies[i], setup.level);
    if (!ally) continue;
    // Index 0 would be the hero's own spot, so allies start at 1.
    ally->Trans().SetPosition(Around(heroAt, i + 1, 1.5f));
    ally->SetGroup(&gm->friendsList);
    ally->SetOwner(hero);
    ally->ai->Init(nullptr);
    LogSpawn(*ally, "friends");
  }

  // One entry serves the whole wave, with just the kind changed for each enemy.
  SpawnEnemDate entry;
  entry.skillAble = entry.ultimateAble = true;
  entry.skillColdPlus = 1.0f;
  const size_t spawnCount = enemySpawns->Trans().ChildCount();
  for (size_t i = 0; i < setup.enemies.size(); ++i) {
    UnitBace* enemy = Take(setup.enemies[i], setup.level);
    if (!enemy) continue;
    // Enemies are dealt round the spawn points, then ringed about them. With 3 points, enemies 0
    // to 2 stand on the points, enemy 3 goes to the first ring of point 0, and enemy 6 to the next
    // place on that ring.
    const glm::vec3 spawn = enemySpawns->Trans().Child(i % spawnCount)->Position();
    enemy->Trans().SetPosition(Around(spawn, i / spawnCount, 1.2f));
    enemy->SetGroup(&gm->enemyList);
    entry.enemy = setup.enemies[i];
    enemy->ai->Init(&entry);
    LogSpawn(*enemy, "enemies");
  }
  // The units placed above are noted at once, so the counts hold before the first frame has run.
  Observe();
  return {};
}

// Each side is kept in the order of Before, so noting a unit already known is one binary search.
bool ArenaBattle::Before(const Member& a, const Member& b) {
  // Life is part of the key, so a pooled object that comes back in a new life counts as a new
  // member. The key comes from the handle and not from the unit, so the order still holds after a
  // unit's life has ended.
  const engine::ObjectHandle& x = a.ObjectRef();
  const engine::ObjectHandle& y = b.ObjectRef();
  return std::tuple(x.Id().slot, x.Id().generation, x.Life()) <
         std::tuple(y.Id().slot, y.Id().generation, y.Life());
}

void ArenaBattle::Note(std::vector<Member>& side, UnitBace& unit) {
  const Member member(&unit);
  const auto at = std::lower_bound(side.begin(), side.end(), member, Before);
  // lower_bound returns the first entry not before the member. If the member is not before that
  // entry either, the two are equal and nothing is added.
  if (at != side.end() && !Before(member, *at)) return;
  side.insert(at, member);
}

// Must run often enough to see a unit while it is listed; one that joins and leaves between two
// calls is not counted.
void ArenaBattle::Observe() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (const auto& u : gm->friendsBaceList) {
    if (u) Note(friends_, *u);
  }
  for (const auto& u : gm->enemyBaceList) {
    if (u) Note(enemies_, *u);
  }
}

bool ArenaBattle::Alive(const Member& m) {
  return m && m->Hp() > 0;
}

// A member is lost when its health is 0 or below, or when its handle no longer reads a unit
// because that life has ended.
ArenaBattle::Side ArenaBattle::Count(const std::vector<Member>& side) {
  Side s;
  s.fielded = static_cast<int>(side.size());
  s.lost = static_cast<int>(
      std::count_if(side.begin(), side.end(), [](const Member& m) { return !Alive(m); }));
  return s;
}

std::string ArenaBattle::Winner() const {
  // The hero is tested first, so if it falls together with the last enemy the enemies win.
  // Surviving allies do not change that. Before Start has set a hero, this also answers "enemies".
  if (!Alive(hero_)) return "enemies";
  const GameManager* gm = GameManager::Instance();
  if (gm && gm->enemyBaceList.empty()) return "friends";
  return {};
}

bool ArenaBattle::Over() const {
  return !Winner().empty();
}

}  // namespace game
