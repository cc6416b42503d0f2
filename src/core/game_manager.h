#pragma once
// GameManager: the game-wide singleton on the persistent root. It starts the sibling managers in
// a fixed order, keeps the asset catalogue and the tuning constants, and owns the nine faction
// registries through which units, projectiles and damage rules find friend and foe.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/game_conf.h"
#include "core/option_settings.h"
#include "core/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"

namespace game {

class UnitBace;
class PlayerManager;
class RuneManager;
class AudioManager;
class UIManager;

using ColliderList = Registry<engine::Collider>;
using UnitList = Registry<UnitBace>;

class GameManager : public engine::Behaviour {
 public:
  // The one game manager; nullptr before start-up and once its object is destroyed.
  static GameManager* Instance();

  ::game::GameConf GameConf;  // readable by all, set only at start-up
  engine::Ref<PlayerManager> playerManager;
  engine::Ref<RuneManager> runeManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<UIManager> uiManager;

  const float armorPara = 0.06f;
  const float minMoveSpeed = 0.2f;
  const float minAttackSpeed = 0.2f;
  const float minSkillSpeed = 0.2f;
  const float minUltimateSpeed = 0.2f;
  const float minPassiveSpeed = 0.2f;
  const float invokeLoopTime = 0.1f;
  const float bulletLoopTime = 0.03f;
  const float AiStopDis = 0.5f;
  const float DoubleSkillWaitTime = 0.3f;
  const float ColorRimSize = 0.3f;
  const glm::vec4 ColorDefult{1, 1, 1, 1};
  const glm::vec4 ColorNorHit{8, 8, 8, 1};  // over-bright flash
  const glm::vec4 ColorIsDie{0.6f, 0.4f, 0.4f, 1};
  const glm::vec4 ColorIsDieLv3{0.3f, 0, 0, 1};
  const glm::vec4 ColorIsGangerLv1{0, 0.3f, 1, 1};
  const glm::vec4 ColorIsGangerLv2{0.3f, 0.8f, 1, 1};
  const glm::vec4 ColorInGrass{0.5f, 0.5f, 0.5f, 1};
  const glm::vec4 ColorIsLock{0.2f, 0.2f, 0.2f, 1};
  const glm::vec4 ColorOutlineFriendly{0, 0.5f, 1, 1};
  std::string folderPath, filePath;  // settings file location
  // The options in effect: the file's, or the defaults when it was missing or unusable. They
  // stay in memory when the file cannot be written.
  OptionSettings playerSettings;

  // The registries (see Registry for what membership means), in insertion order. A side's
  // volume list and unit list change together. Each starts with room for kRegistryRoom
  // entries, so a fight registers and unregisters without allocating.
  static constexpr size_t kRegistryRoom = 256;
  ColliderList enemyList, friendsList;
  UnitList enemyBaceList, friendsBaceList;
  ColliderList enemyBulletsList, friendsBulletsList;
  ColliderList friendsCanAtkList;  // friendly volumes their own side may also damage
  ColliderList canNotAtkList;      // volumes nothing may damage or target
  UnitList dieBaceList;            // died, not yet back in the pool

  // Registers with a side; only enemyList and friendsList are accepted. No duplicate test.
  void AddNpcList(ColliderList& list, engine::Collider* col, const engine::Ref<UnitBace>& unit);
  // Unregisters from a side (when `list` is one), then always from the two special lists.
  void RemoveNpcList(ColliderList& list, engine::Collider* col, const engine::Ref<UnitBace>& unit);
  // The unit list of a volume list: friendsBaceList for friendsList, else enemyBaceList.
  UnitList& ChangeNpcList(const ColliderList& colList);
  // Ends a run: destroys (not parks) every unit of both sides and of the dead, then empties
  // all nine registries. Destruction is deferred, so the lists are walked unchanged.
  void ClearAllList();

  // The navigation area bit of the room being fought in, or -1 outside a battle.
  int GetRoomAreaMaskIndex() const;
  // That bit plus the always-walkable shared areas, or -1 (every area) outside a battle.
  int GetAreaMaskIndex() const;
  // Every area mask the two above give, for any room: what the navigation must tell apart.
  static std::vector<int32_t> AreaMasksInUse();

  // Start-up, last: reads Option/Settings.json of the persistent data folder (writing the
  // defaults for this device when it is missing; setting an unusable file aside as .bad and
  // writing the defaults in its place), binds the option screen to the saves below and applies
  // the stored options.
  void LoadPlayerDate();
  // Apply and store one option. Each store reads the file, changes that member and writes the
  // whole file back atomically; when it cannot be written the value stays in memory and one
  // message goes to stderr.
  void SaveBGM(float volume);
  void SaveSE(float volume);
  // Levels 1 and 5 only; the level already in effect changes nothing and writes nothing.
  void SaveQuality(int lv);

  // Starts the sibling managers found under the persistent root `root`, in the game's order
  // (UI, player, rune, audio), and fills the four references above. Those managers live in
  // higher folders, so the program's component registration sets this once; unset, start-up
  // starts no sibling manager.
  using ManagerStart = void (*)(GameManager& gm, engine::GameObject& root);
  static void SetManagerStart(ManagerStart start);

  void Awake() override;
  void OnDestroy() override;
  void Read(const engine::FieldReader& fields);

 private:
  enum class SettingsMember { kQuality, kSe, kBgm };
  void StoreSetting(SettingsMember member, float value);
  bool WriteSettings(const OptionSettings& settings);
  // Moves an unusable settings file out of the way, saying why on stderr.
  void SetAsideSettings(const std::string& why);
  bool settingsWriteReported_ = false;
  bool settingsLoading_ = false;  // inside LoadPlayerDate
};

// Areas 2, 15, 16 and 17: shared floor every unit may always walk.
inline constexpr int kSharedAreaMask = 4 + 32768 + 65536 + 131072;

}  // namespace game
