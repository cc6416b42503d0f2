// The map manager's enemy waves: the wave size of a room, the weighted draw from the spawn
// table, the placing on the room's spawn points, the scaling by the room count and the rise out
// of the ground.

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/adventure_event_log.h"
#include "adventure/room_bace.h"
#include "control/ai_base.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Each of these totals is also a multiple of four, so IsMapEnd holds too and the boss gets the
// doubled hit-point bonus.
bool IsBossRoom(int total) {
  return total == 8 || total == 16 || total == 24;
}

// The last room of every map (4, 8, ..., 24) doubles the hit-point bonus.
bool IsMapEnd(int total) {
  // Zero has to be ruled out by hand, because 0 % 4 is 0 as well.
  return total > 0 && total <= AdModeManager::kRoomsPerRun && total % 4 == 0;
}

// Steps are counted in waits of kRiseWait: step 80 comes after at least 0.8 s and step 160 after
// at least 1.6 s. Each step closes 0.01 * 2 = 2% of the remaining gap, so about a fifth of the
// depth is left at step 80 and about 4% at step 160.
constexpr int kRiseJoinStep = 80;
constexpr int kRiseEndStep = 160;
constexpr float kRiseWait = 0.01f;
constexpr float kRiseRate = 2.0f;

}  // namespace

// Spawn counts from 0 up to and including this result, so the wave has one unit more: 8 stands for
// nine units, and lv 1 in the first three rooms gives three.
int AdSceneManager::WaveSize(int total, int lv, int maxCount, engine::World& world) {
  if (total == 4 || total == 12 || total == 20) return 8;
  if (total > 3) return world.Rng().Range(2, maxCount);
  return lv + 1;
}

// Lays the entries' counts end to end as ranges. With counts 3 and 2, ids 0 to 2 pick the first
// entry, 3 and 4 the second, and 5 falls back to the first. The table must not be empty, which
// Spawn checks before drawing.
const SpawnEnemDate& AdSceneManager::CountChangSpawnEnemDate(int id) const {
  const std::vector<SpawnEnemDate>& table = *enemDateTemp;
  int start = 0;
  for (const SpawnEnemDate& entry : table) {
    if (id >= start && id < start + entry.count) return entry;
    start += entry.count;
  }
  return table.front();
}

void AdSceneManager::Spawn() {
  AdModeManager* quest = AdModeManager::Instance();
  RoomBace* room = quest ? quest->nowRoom.Get() : nullptr;
  if (!room) return;
  engine::World& world = Object().GetWorld();
  const int total = quest->roomLvTotal;
  const int lv = quest->roomLv;

  Invoke("PlayVoice", 0.1f);
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SpawnShowRow.Hide();
  // A working copy, since points are struck off as units take them and the room's own list must
  // stay whole.
  freeSpawns_.assign(room->spawnList.begin(), room->spawnList.end());

  int count = WaveSize(total, lv, enemyMaxCount, world);
  int drawTotal = countEnemyAll;
  if (IsBossRoom(total)) {
    drawTotal = countBossAll;
    enemDateTemp = &enemDateBoss;
    // The inclusive loop below turns 0 into a single boss.
    count = 0;
  }
  if (enemDateTemp->empty()) return;

  enemyTypeListThis.clear();
  wave_.clear();
  PoolManager& pool = PoolManager::Instance();
  for (int i = 0; i <= count; ++i) {
    const SpawnEnemDate& entry = CountChangSpawnEnemDate(world.Rng().Range(0, drawTotal));
    engine::Transform* node = pool.GetObj(entry.enemy);
    UnitBace* unit = node ? node->Object().GetComponent<UnitBace>() : nullptr;
    if (!unit) continue;
    // Pushed only together with its unit, so that enemyTypeListThis[i] keeps describing wave_[i]
    // when a draw yields no unit.
    enemyTypeListThis.push_back(&entry);
    unit->Init();
    // The agent stays off while EnemyRun moves the unit by hand; it is switched on again at the
    // end of the rise.
    if (unit->nav) unit->nav->SetEnabled(false);
    wave_.emplace_back(unit);
  }

  // Placing waits until the whole wave is drawn, because EnemyInit divides the hit-point bonus by
  // the final size of enemyTypeListThis.
  for (size_t i = 0; i < wave_.size(); ++i) {
    UnitBace* unit = wave_[i].Get();
    if (!unit) continue;
    if (!freeSpawns_.empty()) {
      const int free = static_cast<int>(freeSpawns_.size());
      const int pick = free == 1 ? 0 : world.Rng().Range(0, free - 1);
      if (engine::GameObject* point = freeSpawns_[static_cast<size_t>(pick)].Get()) {
        unit->Trans().SetPosition(point->Trans().Position());
        unit->Trans().SetRotation(point->Trans().Rotation());
      }
      freeSpawns_.erase(freeSpawns_.begin() + pick);
    } else {
      // More enemies than spawn points: the rest rise in the middle of the room.
      unit->Trans().SetPosition(room->Trans().Position());
    }
    // Needs the final position: the effect is put there and EnemyRun takes it as the goal of the
    // rise.
    EnemyInit(*unit, *enemyTypeListThis[i]);
  }
  LogRoomBattle(total, lv, room->index, enemyTypeListThis);
  enemyTypeListThis.clear();
  wave_.clear();

  if (lv == 1 && ui) {
    ui->tips.Show(mapName);
    Invoke("HideName", 10.0f);
  }
}

void AdSceneManager::EnemyInit(UnitBace& enemy, const SpawnEnemDate& enemyData) {
  const GameManager* gm = GameManager::Instance();
  if (gm) {
    if (engine::Transform* effect =
            PoolManager::Instance().GetObj(gm->GameConf.effects.SpawnMagic)) {
      effect->SetPosition(enemy.Trans().Position());
    }
  }
  const AdModeManager* quest = AdModeManager::Instance();
  const int total = quest ? quest->roomLvTotal : 0;
  // At least 1, as it is the divisor of the bonus.
  const int n = std::max(1, static_cast<int>(enemyTypeListThis.size()));

  if (total >= 4) {
    // The wave shares the bonus, in whole numbers. Room 6 with three units gives 6 * 150 / 3 = 300
    // each; room 4 with nine gives 600 / 9 = 66, doubled to 132.
    int bonus = total * 150 / n;
    if (IsMapEnd(total)) bonus *= 2;
    enemy.hpMax += bonus;
    enemy.SetHp(enemy.hpMax);
  }
  if (IsBossRoom(total)) {
    // The steps add up: 10 in room 8, 20 in room 16 and 30 in room 24.
    enemy.attack += 10;
    if (total > 15) enemy.attack += 10;
    if (total > 23) enemy.attack += 10;
    enemy.restoreMp += reMpDown;
    enemy.mpMax += 100;
    enemy.SetMp(enemy.mpMax);
    enemy.isBoss = true;
  } else {
    enemy.SetAttackSpeed(enemy.AttackSpeed() * atSpeedPara);
  }
  // Applied after the room bonus, so hpPara scales that too; the points are then refilled to the
  // new maximum.
  enemy.hpMax = static_cast<int>(hpPara * static_cast<float>(enemy.hpMax));
  enemy.SetHp(enemy.hpMax);
  enemy.attack = static_cast<int>(attackPara * static_cast<float>(enemy.attack));
  enemy.restoreHp -= reHpDown;
  enemy.SetMove(enemy.Move() - moveSpeedDown);
  enemy.rotateSpeed *= roateSpeedDownPara;
  // The entry lies in the spawn table, so the routine can keep its address after Spawn clears
  // enemyTypeListThis.
  StartRoutine(EnemyRun(engine::Ref<UnitBace>(&enemy), &enemyData));
}

engine::Routine AdSceneManager::EnemyRun(engine::Ref<UnitBace> enemy,
                                         const SpawnEnemDate* enemyData) {
  UnitBace* unit = enemy.Get();
  if (!unit) co_return;
  // The Ref reads none once the enemy's life ends (it died and went back to the pool).
  const auto alive = [&]() {
    unit = enemy.Get();
    return unit && unit->Hp() > 0;
  };
  const glm::vec3 goal = unit->Trans().Position();
  float depth = 0.0f;
  // Sinks the unit by its full scaled capsule height; without a capsule it stays at its goal.
  if (const engine::CapsuleCollider* capsule = unit->capsuleCol.Get()) {
    depth = capsule->height * std::abs(unit->Trans().LossyScale().y);
  }
  unit->Trans().SetPosition(goal - glm::vec3(0.0f, depth, 0.0f));
  const float fraction = std::clamp(kRiseWait * kRiseRate, 0.0f, 1.0f);
  for (int step = 1; alive(); ++step) {
    co_await engine::WaitSeconds{kRiseWait};
    // The unit may have died during the wait, so it is looked up again before it is touched.
    if (!alive()) co_return;
    unit->Trans().SetPosition(glm::mix(unit->Trans().Position(), goal, fraction));
    if (step == kRiseJoinStep) {
      if (GameManager* gm = GameManager::Instance()) unit->SetGroup(&gm->enemyList);
      if (const UnitBace* target = unit->Target()) unit->LookAtPos(target->Trans().Position());
    }
    if (step == kRiseEndStep) {
      // The easing only nears the goal, so the last gap is closed here before the agent and then
      // the AI start.
      unit->Trans().SetPosition(goal);
      // A unit from the pool keeps the every-area mask it was parked with: the wave keeps to
      // the room it fights in.
      if (const GameManager* gm = GameManager::Instance(); gm && unit->nav) {
        unit->nav->SetAreaMask(gm->GetAreaMaskIndex());
      }
      if (unit->nav) unit->nav->SetEnabled(true);
      if (unit->ai) unit->ai->Init(enemyData);
      co_return;
    }
  }
}

}  // namespace game
