/*
 * Keeps the one surviving game manager and the registries of units and colliders that it owns.
 * Awake claims the instance, keeps its root alive, loads the catalogue, runs the start hook and
 * then loads the player data. Units enter and leave through AddNpcList and RemoveNpcList, which
 * pick the matching unit list by the address of the collider list passed in. The mask methods turn
 * the current battle room into area bits.
 */
#include "core/game_manager.h"

#include "core/catalogue_check.h"
#include "core/quest_state.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {
namespace {

engine::Ref<GameManager> instance;
GameManager::ManagerStart managerStart = nullptr;

// The room-to-area table: room n walks area n + 3.
constexpr int kRoomCount = 12;

}  // namespace

GameManager* GameManager::Instance() {
  return instance.Get();
}

void GameManager::Read(const engine::FieldReader& /*fields*/) {}

void GameManager::SetManagerStart(ManagerStart start) {
  managerStart = start;
}

void GameManager::Awake() {
  engine::Transform* parent = Trans().Parent();
  engine::GameObject& root = parent ? parent->Object() : Object();
  if (Instance()) {
    // A second copy, brought in by loading the first scene again.
    Object().GetWorld().Destroy(root);
    // Leaves before any list, catalogue or player data is touched, so the first manager's state
    // stays as it is.
    return;
  }
  instance = engine::Ref<GameManager>(this);
  Object().GetWorld().KeepAlive(root);
  for (ColliderList* list : {&enemyList, &friendsList, &enemyBulletsList, &friendsBulletsList,
                             &friendsCanAtkList, &canNotAtkList}) {
    list->reserve(kRegistryRoom);
  }
  for (UnitList* list : {&enemyBaceList, &friendsBaceList, &dieBaceList}) {
    list->reserve(kRegistryRoom);
  }
  GameConf = LoadGameConf(Object().GetWorld());
  // The hook is optional and runs after the catalogue is stored, so it can already read GameConf
  // from the manager it receives.
  if (managerStart) managerStart(*this, root);
  LoadPlayerDate();
}

void GameManager::OnDestroy() {
  // A rejected second copy must not clear the pointer to the surviving manager, hence the
  // comparison.
  if (instance.Raw() == this) instance = nullptr;
}

void GameManager::AddNpcList(ColliderList& list, engine::Collider* col,
                             const engine::Ref<UnitBace>& unit) {
  // Compares addresses, not contents: callers must pass the manager's own list, and any other list
  // is ignored. Collider and unit are appended together.
  if (&list == &enemyList) {
    enemyList.emplace_back(col);
    enemyBaceList.emplace_back(unit);
  } else if (&list == &friendsList) {
    friendsList.emplace_back(col);
    friendsBaceList.emplace_back(unit);
  }
}

void GameManager::RemoveNpcList(ColliderList& list, engine::Collider* col,
                                const engine::Ref<UnitBace>& unit) {
  const engine::Ref<engine::Collider> volume(col);
  if (&list == &enemyList || &list == &friendsList) {
    list.Remove(volume);
    ChangeNpcList(list).Remove(unit);
  }
  friendsCanAtkList.Remove(volume);
  canNotAtkList.Remove(volume);
}

UnitList& GameManager::ChangeNpcList(const ColliderList& colList) {
  // Any list other than friendsList yields the enemy units, so RemoveNpcList checks the list
  // before calling this.
  return &colList == &friendsList ? friendsBaceList : enemyBaceList;
}

void GameManager::ClearAllList() {
  engine::World& world = Object().GetWorld();
  // Objects are destroyed through the unit lists, so this has to come before those are cleared;
  // units whose object is gone are skipped.
  for (UnitList* units : {&enemyBaceList, &friendsBaceList, &dieBaceList}) {
    for (const auto& unit : *units) {
      if (engine::GameObject* object = unit.ObjectRef().Get()) world.Destroy(*object);
    }
  }
  for (ColliderList* cols : {&enemyList, &friendsList, &enemyBulletsList, &friendsBulletsList,
                             &friendsCanAtkList, &canNotAtkList}) {
    cols->clear();
  }
  enemyBaceList.clear();
  friendsBaceList.clear();
  dieBaceList.clear();
}

int GameManager::GetRoomAreaMaskIndex() const {
  const QuestState* quest = QuestState::Current();
  // As a mask, -1 has every bit set, so outside a battle or a valid room no area is excluded.
  if (!quest || !quest->InBattle()) return -1;
  const int room = quest->nowRoomIndex;
  if (room < 0 || room >= kRoomCount) return -1;
  // Room 0 gives 1 << 3 = 8 and room 11 gives 1 << 14 = 16384.
  return 1 << (room + 3);
}

int GameManager::GetAreaMaskIndex() const {
  const int room = GetRoomAreaMaskIndex();
  return room == -1 ? -1 : room + kSharedAreaMask;
}

std::vector<int32_t> GameManager::AreaMasksInUse() {
  // Must cover whatever the two getters above can return: -1, plus a shared and a plain mask for
  // each of the 12 rooms, 25 in total.
  std::vector<int32_t> masks = {-1};
  for (int room = 0; room < kRoomCount; ++room) {
    masks.push_back((1 << (room + 3)) + kSharedAreaMask);
    masks.push_back(1 << (room + 3));
  }
  return masks;
}

}  // namespace game
