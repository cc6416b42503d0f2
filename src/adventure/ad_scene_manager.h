#pragma once
// AdSceneManager: the map manager of an adventure scene. At scene start it collects the map's
// rooms, entry areas and doors (giving rooms without doors of their own the default grid
// wiring), finds the portal and the camera follower and starts the map: the hero is put in a
// random room and its battle begins. It spawns each room's wave (ad_scene_waves.cpp): weighted
// draws from the map's spawn table, scaled by how far the run has come, rising out of the
// ground before they join the enemy side.
//
// A scene holds two maps of four rooms; `mapNames` gives each its title.

#include <string>
#include <vector>

#include "control/auto_walk_map.h"
#include "control/spawn_enem_date.h"
#include "platform/time/routine.h"

namespace engine {
class FieldReader;
class World;
}  // namespace engine

namespace game {

class DoorBace;
class FollowPlayerAdventureScene;
class RoomArea;
class RoomBace;
class UnitBace;

class AdSceneManager : public AutoWalkMap {
 public:
  AdSceneManager() : AutoWalkMap(0) {}

  static AdSceneManager* Instance();
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // The twelve-room grid: rooms 3r (middle) and 3r + 1, 3r + 2 (sides) of row r, and the doors
  // each room gets when the scene names none (indices into doorList).
  static constexpr int kGridRooms = 12;
  static constexpr int kGridDoors = 17;
  static const std::vector<int>& DefaultDoors(int room);

  // Map.
  std::string mapName;                // the current map's title
  std::vector<std::string> mapNames;  // one per map of the scene, in order
  engine::ObjectHandle roomGroup, roomAreaGroup, doorColliderGroup, transPort;
  std::vector<engine::Ref<RoomBace>> roomList;
  std::vector<engine::Ref<RoomArea>> roomAreaList;
  std::vector<engine::Ref<DoorBace>> doorList;
  engine::ObjectHandle transPortObj;  // the portal counts as shown while this is active
  engine::Ref<FollowPlayerAdventureScene> camFollow;
  // Camera limits: in a room as offsets from its centre, on the map in world coordinates.
  float CameraZMinRoom = -20, CameraZMaxRoom = -8, CameraXMinRoom = -4, CameraXMaxRoom = 4;
  float CameraZMinMap = -1e9f, CameraZMaxMap = 1e9f, CameraXMinMap = -1e9f, CameraXMaxMap = 1e9f;

  // Waves.
  int enemyMaxCount = 5;  // exclusive upper bound of the wave size after the third room
  float hpPara = 1.0f;
  float attackPara = 1.0f;
  float atSpeedPara = 0.3f;
  int reHpDown = 10;
  int reMpDown = 10;
  float roateSpeedDownPara = 3.0f;
  int moveSpeedDown = 100;
  std::vector<SpawnEnemDate> enemDate;      // the ordinary spawn table
  std::vector<SpawnEnemDate> enemDateBoss;  // the boss table
  // The table being drawn from: enemDate, then enemDateBoss from the first boss room on.
  const std::vector<SpawnEnemDate>* enemDateTemp = &enemDate;
  // The entries drawn for the wave being placed (entries of enemDateTemp).
  std::vector<const SpawnEnemDate*> enemyTypeListThis;
  int countEnemyAll = 0;
  int countBossAll = 0;

  // Starts a map: the hero in a random room, its battle begun.
  void ResetRoom();
  // Shows the portal in the middle of the current room.
  void ViewTransPort();
  void ShowTitle();
  void HideName();
  // The map's arrival sound (sounds.MagicStay).
  void PlayVoice();

  // Spawns the current room's wave.
  void Spawn();
  // The entry of enemDateTemp whose weight range holds `id`; the first entry when none does.
  const SpawnEnemDate& CountChangSpawnEnemDate(int id) const;
  // Scales one enemy of the wave and starts its rise.
  void EnemyInit(UnitBace& enemy, const SpawnEnemDate& enemyData);
  engine::Routine EnemyRun(engine::Ref<UnitBace> enemy, const SpawnEnemDate* enemyData);

  // AutoWalkMap.
  bool RoomPosition(int room, glm::vec3& out) const override;
  int RandomNeighbour(int room) override;
  bool PortalShown() const override;
  glm::vec3 PortalPosition() const override;

  void Awake() override;
  void OnDestroy() override;
  // Data: see docs/content.md (AdSceneManager).
  void Read(const engine::FieldReader& fields);

 private:
  void SetDoorAndAreaOfRoom();
  static int WaveSize(int total, int lv, int maxCount, engine::World& world);

  std::vector<engine::ObjectHandle> freeSpawns_;  // reused by every wave
  std::vector<engine::Ref<UnitBace>> wave_;       // the units of the wave being placed
  int mapIndex_ = -1;                             // maps started in this scene, less one
};

}  // namespace game
