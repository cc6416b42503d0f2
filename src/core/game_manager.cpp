#include "core/game_manager.h"

#include <algorithm>

#include "adventure/ad_mode_manager.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/catalogue_check.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "runes/rune_manager.h"
#include "ui/ui_manager.h"
#include "units/unit_bace.h"

namespace game {
namespace {

engine::Ref<GameManager> instance;

// Same referent, by object identity: this also matches while the referent is being destroyed,
// and never matches a newer component that happens to reuse a dead one's address.
template <class T>
bool Same(const engine::Ref<T>& entry, const T* item) {
  return item && entry.Raw() == item && entry.ObjectRef() == item->Handle();
}

template <class T>
void EraseFirst(std::vector<engine::Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return Same(e, item); });
  if (it != list.end()) list.erase(it);
}

// The room-to-area table: room n walks area n + 3.
constexpr int kRoomCount = 12;

}  // namespace

GameManager* GameManager::Instance() {
  return instance.Get();
}

void GameManager::Read(const engine::FieldReader& /*fields*/) {}

void GameManager::Awake() {
  engine::Transform* parent = Trans().Parent();
  engine::GameObject& root = parent ? parent->Object() : Object();
  if (Instance()) {
    // A second copy, brought in by loading the first scene again.
    Object().GetWorld().Destroy(root);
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
  playerManager = root.GetComponentInChildren<PlayerManager>(true);
  runeManager = root.GetComponentInChildren<RuneManager>(true);
  audioManager = root.GetComponentInChildren<AudioManager>(true);
  uiManager = root.GetComponentInChildren<UIManager>(true);
  InitManagers();
  LoadPlayerDate();
}

void GameManager::InitManagers() {
  if (uiManager) uiManager->Init();
  if (playerManager) playerManager->Init();
  if (runeManager) runeManager->Init();
  if (audioManager) audioManager->Init();
}

void GameManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

void GameManager::AddNpcList(ColliderList& list, engine::Collider* col, UnitBace* unit) {
  if (&list == &enemyList) {
    enemyList.emplace_back(col);
    enemyBaceList.emplace_back(unit);
  } else if (&list == &friendsList) {
    friendsList.emplace_back(col);
    friendsBaceList.emplace_back(unit);
  }
}

void GameManager::RemoveNpcList(ColliderList& list, engine::Collider* col, UnitBace* unit) {
  if (&list == &enemyList || &list == &friendsList) {
    EraseFirst(list, col);
    EraseFirst(ChangeNpcList(list), unit);
  }
  EraseFirst(friendsCanAtkList, col);
  EraseFirst(canNotAtkList, col);
}

UnitList& GameManager::ChangeNpcList(const ColliderList& colList) {
  return &colList == &friendsList ? friendsBaceList : enemyBaceList;
}

void GameManager::ClearAllList() {
  engine::World& world = Object().GetWorld();
  for (UnitList* units : {&enemyBaceList, &friendsBaceList, &dieBaceList}) {
    for (const auto& unit : *units) {
      if (unit) world.Destroy(unit->Object());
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
  const AdModeManager* quest = AdModeManager::Instance();
  if (!quest || quest->questStatus != QuestStatus::battle) return -1;
  const int room = quest->nowRoomIndex;
  if (room < 0 || room >= kRoomCount) return -1;
  return 1 << (room + 3);
}

int GameManager::GetAreaMaskIndex() const {
  const int room = GetRoomAreaMaskIndex();
  return room == -1 ? -1 : room + kSharedAreaMask;
}

std::vector<int32_t> GameManager::AreaMasksInUse() {
  std::vector<int32_t> masks = {-1};
  for (int room = 0; room < kRoomCount; ++room) {
    masks.push_back((1 << (room + 3)) + kSharedAreaMask);
    masks.push_back(1 << (room + 3));
  }
  return masks;
}

}  // namespace game
