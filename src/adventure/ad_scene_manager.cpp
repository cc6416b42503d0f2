// The map manager's scene start, the default door wiring, the start of a map and the portal.

#include "adventure/ad_scene_manager.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/door_bace.h"
#include "adventure/follow_player.h"
#include "adventure/room_bace.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/enums/ai_type.h"
#include "core/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/data/template_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// Set by the first manager to wake and reset when that same one is destroyed.
engine::Ref<AdSceneManager> instance;

// A missing name leaves `out` at its default. A value that is no string and a string that names no
// pattern end in the same failure. Fail must not return, since the empty optional would be read
// right after it.
void ReadAi(const engine::FieldReader& fields, const nlohmann::json& record, const char* name,
            const std::string& where, AiType& out) {
  if (!record.contains(name)) return;
  const nlohmann::json& value = record[name];
  const std::optional<AiType> parsed =
      value.is_string() ? ParseEnum<AiType>(value.get<std::string>()) : std::nullopt;
  if (!parsed) fields.Fail(where + "." + name, "expected a movement pattern name");
  out = *parsed;
}

template <class T>
void ReadValue(const engine::FieldReader& fields, const nlohmann::json& record, const char* name,
               const std::string& where, T& out) {
  if (!record.contains(name)) return;
  const nlohmann::json& value = record[name];
  // The kind is checked by hand because the JSON library converts between numbers without
  // complaint: 2.7 read as an int would become 2. A float field does accept a whole number such as
  // 3.
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) fields.Fail(where + "." + name, "expected true or false");
  } else if constexpr (std::is_same_v<T, int>) {
    if (!value.is_number_integer()) fields.Fail(where + "." + name, "expected an integer");
  } else if constexpr (std::is_same_v<T, float>) {
    if (!value.is_number()) fields.Fail(where + "." + name, "expected a number");
  } else {
    if (!value.is_string()) fields.Fail(where + "." + name, "expected a text");
  }
  out = value.get<T>();
}

// A spawn table: a non-empty list of entries of known unit templates whose weights are at
// least 0 and sum to more than 0.
void ReadTable(const engine::FieldReader& fields, const char* name,
               std::vector<SpawnEnemDate>& out) {
  const nlohmann::json* list = fields.Sub(name);
  // A missing table is no error here and leaves `out` as it was; Read decides whether the table is
  // required.
  if (!list) return;
  if (!list->is_array() || list->empty()) fields.Fail(name, "expected a list of spawn entries");
  // Enemy names are checked against this library, so the unit templates have to be loaded before a
  // map manager is read.
  const auto& templates = engine::World::Current().Get<engine::TemplateLibrary>();
  out.clear();
  int total = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& record = (*list)[i];
    // Gives error paths such as enemDate[2].count, with entries counted from 0.
    const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
    if (!record.is_object()) fields.Fail(where, "expected a spawn entry");
    SpawnEnemDate entry;
    if (!record.contains("enemy")) fields.Fail(where + ".enemy", "is required");
    ReadValue(fields, record, "enemy", where, entry.enemy);
    if (!templates.Has(entry.enemy)) fields.Fail(where + ".enemy", "no template " + entry.enemy);
    ReadValue(fields, record, "count", where, entry.count);
    if (entry.count < 0) fields.Fail(where + ".count", "must not be negative");
    ReadValue(fields, record, "skillColdPlus", where, entry.skillColdPlus);
    ReadValue(fields, record, "attackAble", where, entry.attackAble);
    ReadValue(fields, record, "skillAble", where, entry.skillAble);
    ReadValue(fields, record, "ultimateAble", where, entry.ultimateAble);
    ReadValue(fields, record, "itemAble", where, entry.itemAble);
    ReadAi(fields, record, "attackAi", where, entry.attackAi);
    ReadAi(fields, record, "skillAi", where, entry.skillAi);
    ReadAi(fields, record, "ultimateAi", where, entry.ultimateAi);
    ReadAi(fields, record, "itemAi", where, entry.itemAi);
    // Single weights may be 0: counts of 0, 3 and 1 pass with a total of 4, while a table of zeros
    // alone is refused below.
    total += entry.count;
    out.push_back(std::move(entry));
  }
  if (total <= 0) fields.Fail(name, "the weights must sum to more than 0");
}

// The children of `group` carrying a T, in child order.
template <class T>
void ChildrenWith(const engine::ObjectHandle& group, std::vector<engine::Ref<T>>& out) {
  out.clear();
  engine::GameObject* parent = group.Get();
  if (!parent) return;
  for (engine::Transform* child : parent->Trans().Children()) {
    // Children without a T are skipped and take no index, so a room's number is its place among
    // the rooms and not among all children of the group.
    if (T* item = child->Object().GetComponent<T>()) out.emplace_back(item);
  }
}

}  // namespace

AdSceneManager* AdSceneManager::Instance() {
  return instance.Get();
}

const engine::OperationTable& AdSceneManager::ClassOperations() {
  // Built once, on the first call, and chained to Behaviour's own table. The quoted names are the
  // ones the methods are registered under, so they have to be kept in step with any text that uses
  // them.
  static const engine::OperationTable table(
      &Behaviour::ClassOperations(),
      {engine::Operation::Of<&AdSceneManager::PlayVoice>("PlayVoice"),
       engine::Operation::Of<&AdSceneManager::HideName>("HideName"),
       engine::Operation::Of<&AdSceneManager::ShowTitle>("ShowTitle")});
  return table;
}

const std::vector<int>& AdSceneManager::DefaultDoors(int room) {
  // The row is the room's index and the numbers are indices into doorList. Each of the doors 0 to
  // 16 stands in exactly two rows, the two rooms it joins: door 0 is in rows 0 and 3, door 16 in
  // rows 9 and 11. A change to one row therefore needs its match in another.
  static const std::vector<int> kTable[kGridRooms] = {
      {0, 1, 2},       {1, 3},      {2, 4},      {5, 7, 0, 6}, {6, 8, 3}, {7, 9, 4},
      {10, 12, 5, 11}, {11, 13, 8}, {12, 14, 9}, {10, 15, 16}, {13, 15},  {14, 16}};
  // The function returns a reference, so the empty answer also needs an object that outlives the
  // call.
  static const std::vector<int> kNone;
  return room >= 0 && room < kGridRooms ? kTable[room] : kNone;
}

void AdSceneManager::Read(const engine::FieldReader& fields) {
  fields.Read("mapName", mapName);
  fields.Read("mapNames", mapNames);
  fields.ReadRef("roomGroup", roomGroup);
  fields.ReadRef("roomAreaGroup", roomAreaGroup);
  fields.ReadRef("doorColliderGroup", doorColliderGroup);
  fields.ReadRef("transPort", transPort);
  fields.Read("CameraZMinRoom", CameraZMinRoom);
  fields.Read("CameraZMaxRoom", CameraZMaxRoom);
  fields.Read("CameraXMinRoom", CameraXMinRoom);
  fields.Read("CameraXMaxRoom", CameraXMaxRoom);
  fields.Read("CameraZMinMap", CameraZMinMap);
  fields.Read("CameraZMaxMap", CameraZMaxMap);
  fields.Read("CameraXMinMap", CameraXMinMap);
  fields.Read("CameraXMaxMap", CameraXMaxMap);
  fields.Read("enemyMaxCount", enemyMaxCount);
  if (enemyMaxCount < 3) fields.Fail("enemyMaxCount", "must be at least 3");
  fields.Read("hpPara", hpPara);
  fields.Read("attackPara", attackPara);
  fields.Read("atSpeedPara", atSpeedPara);
  fields.Read("reHpDown", reHpDown);
  fields.Read("reMpDown", reMpDown);
  fields.Read("roateSpeedDownPara", roateSpeedDownPara);
  fields.Read("moveSpeedDown", moveSpeedDown);
  ReadTable(fields, "enemDate", enemDate);
  ReadTable(fields, "enemDateBoss", enemDateBoss);
  // ReadTable passes over a missing table without a word, so this is where its absence is caught.
  if (enemDate.empty()) fields.Fail("enemDate", "is required");
  if (enemDateBoss.empty()) fields.Fail("enemDateBoss", "is required");
}

void AdSceneManager::Awake() {
  if (instance) return;  // a second manager while the first lives does nothing
  instance = engine::Ref<AdSceneManager>(this);
  RegisterWalkMap();
  if (engine::Camera* camera = engine::Camera::Main()) {
    camFollow = camera->Object().GetComponent<FollowPlayerAdventureScene>();
  }

  // The three lists have to be filled before the wiring, which pairs their entries by index.
  ChildrenWith(roomGroup, roomList);
  ChildrenWith(roomAreaGroup, roomAreaList);
  ChildrenWith(doorColliderGroup, doorList);
  SetDoorAndAreaOfRoom();

  transPortObj = transPort;
  // Points into this manager's own table, so it is valid only while the manager lives.
  enemDateTemp = &enemDate;
  // Sums of the weights in each table; ReadTable has refused tables whose sum is not above 0.
  countEnemyAll = countBossAll = 0;
  for (const SpawnEnemDate& e : enemDate) countEnemyAll += e.count;
  for (const SpawnEnemDate& e : enemDateBoss) countBossAll += e.count;
  // Room for nine entries is set aside up front, so lists up to that size fill without allocating;
  // longer ones would still grow.
  constexpr size_t largestWave = 9;
  freeSpawns_.reserve(largestWave * 2);
  wave_.reserve(largestWave);
  enemyTypeListThis.reserve(largestWave);

  if (AdModeManager* quest = AdModeManager::Instance()) {
    // Comes before ResetRoom, which needs the hero that StartRun provides in order to place him.
    // SkillCheck is called again here because on later maps StartRun returns at once.
    quest->StartRun();
    quest->SkillCheck();
  }
  ResetRoom();
}

void AdSceneManager::OnDestroy() {
  UnregisterWalkMap();
  // A second manager that did nothing on Awake must not clear the first one's entry when it goes.
  if (instance.Raw() == this) instance = nullptr;
}

void AdSceneManager::SetDoorAndAreaOfRoom() {
  for (size_t i = 0; i < roomList.size(); ++i) {
    RoomBace* room = roomList[i].Get();
    if (!room) continue;
    if (i < roomAreaList.size() && roomAreaList[i]) roomAreaList[i]->SetRoom(room);
    // Doors given in the scene's data win; the default table fills in only for a room that has
    // none. Indices beyond the doors present are passed over, so a smaller map may use the same
    // table.
    if (room->doorList.empty()) {
      for (int door : DefaultDoors(static_cast<int>(i))) {
        if (door < static_cast<int>(doorList.size()) && doorList[door]) {
          room->doorList.push_back(doorList[door]);
        }
      }
    }
  }
  // A loop of its own, so that no room is initialised while a later one still lacks its doors.
  for (size_t i = 0; i < roomList.size(); ++i) {
    if (RoomBace* room = roomList[i].Get()) room->Init(static_cast<int>(i));
  }
}

void AdSceneManager::ResetRoom() {
  AdModeManager* quest = AdModeManager::Instance();
  if (!quest || roomList.empty()) return;
  engine::World& world = Object().GetWorld();
  // The list's size is passed as the upper bound, so this relies on Range leaving that bound out.
  RoomBace* room = roomList[world.Rng().Range(0, static_cast<int>(roomList.size()))].Get();
  if (!room) return;
  quest->SetNowRoom(room);
  ++mapIndex_;
  if (!mapNames.empty()) {
    // The names repeat once used up: with three names, a mapIndex_ of 4 gives the name at index 1.
    mapName = mapNames[static_cast<size_t>(mapIndex_) % mapNames.size()];
  }

  PlayerManager* players = PlayerManager::Instance();
  if (UnitBace* hero = players ? players->Hero() : nullptr) {
    // The agent is off while the hero is set down by hand and comes back only at the new place.
    // The mask -1 has every bit set, so no area is barred to him; ToBattle then sets the mask for
    // the fight.
    if (hero->nav) hero->nav->SetEnabled(false);
    hero->Trans().SetPosition(room->Trans().Position());
    hero->Trans().SetRotation(room->Trans().Rotation());
    if (hero->nav) {
      hero->nav->SetAreaMask(-1);
      hero->nav->SetEnabled(true);
    }
  }
  // Follows the hero's move, so the camera is set up with him already in the room.
  if (FollowPlayerAdventureScene* camera = camFollow.Get()) {
    camera->InRoom();
    camera->Init();
  }
  // Must come last: it runs ToBattle at once, which uses the room and hero set above and ends by
  // calling this manager's Spawn.
  quest->SetQuestStatus(QuestStatus::battle);
}

void AdSceneManager::ViewTransPort() {
  const AdModeManager* quest = AdModeManager::Instance();
  engine::GameObject* portal = transPortObj.Get();
  const RoomBace* room = quest ? quest->nowRoom.Get() : nullptr;
  if (!portal || !room) return;
  // Moved before it is switched on, so it does not show at its old place first.
  portal->Trans().SetPosition(room->Trans().Position());
  portal->SetActive(true);
}

void AdSceneManager::ShowTitle() {
  const AdModeManager* quest = AdModeManager::Instance();
  if (UIManager* ui = UIManager::Instance()) ui->SpawnShowRow.Show(quest ? quest->roomLvTotal : 0);
}

void AdSceneManager::HideName() {
  if (UIManager* ui = UIManager::Instance()) ui->tips.Hide();
}

void AdSceneManager::PlayVoice() {
  const GameManager* gm = GameManager::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (gm && audio) audio->PlayEFAudio(gm->GameConf.sounds.MagicStay);
}

bool AdSceneManager::RoomPosition(int room, glm::vec3& out) const {
  // On false `out` is left untouched, so the caller must check the result before using it.
  if (room < 0 || room >= static_cast<int>(roomList.size()) || !roomList[room]) return false;
  out = roomList[room]->Trans().Position();
  return true;
}

// Picks one of the room's doors and returns the index of the room behind it. With the default
// doors, room 0 has doors 0, 1 and 2, shared with rooms 3, 1 and 2. The answer is -1 for a bad
// index, a room without doors, a door that is gone or one with no room behind it.
int AdSceneManager::RandomNeighbour(int room) {
  if (room < 0 || room >= static_cast<int>(roomList.size()) || !roomList[room]) return -1;
  const RoomBace& from = *roomList[room];
  if (from.doorList.empty()) return -1;
  engine::Random& rng = Object().GetWorld().Rng();
  const DoorBace* door =
      from.doorList[static_cast<size_t>(rng.Range(0, static_cast<int>(from.doorList.size())))]
          .Get();
  const RoomBace* other = door ? door->OtherRoom(&from) : nullptr;
  return other ? other->index : -1;
}

bool AdSceneManager::PortalShown() const {
  const engine::GameObject* portal = transPortObj.Get();
  return portal && portal->ActiveSelf();
}

glm::vec3 AdSceneManager::PortalPosition() const {
  const engine::GameObject* portal = transPortObj.Get();
  // The origin stands for no portal and cannot be told from a portal placed there; PortalShown
  // tells the two apart.
  return portal ? portal->Trans().Position() : glm::vec3(0.0f);
}

}  // namespace game
