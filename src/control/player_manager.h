#pragma once
// PlayerManager: the game-wide singleton that knows the hero. It builds the table of every unit
// kind and its skill set at start-up, sets the hero up when one is assigned (bonuses, a random
// item skill, the companion-summoning skill), summons the two chosen companions, brings them to
// the hero when a room's battle starts, and re-chooses every unit's target once per physics step.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "core/enums/skill_kinds.h"
#include "core/enums/unit_name.h"
#include "core/game_manager.h"
#include "core/registry.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "platform/ui/ui_system.h"
#include "units/player_side.h"
#include "units/skill.h"

namespace engine {
class FieldReader;
class Random;
}  // namespace engine

namespace game {

class UnitBace;

// What the hero set-up asks of the rune subsystem above this layer; the rune manager fills it in
// at start-up.
class HeroRunes {
 public:
  // The hero changed: reload its saved runes and start the run's rune state afresh.
  virtual void ResetDicRunesWhenHeroChange() = 0;
  // The rune folder was first created in this program run (the first-run boost applies).
  virtual bool IsFirstPlay() const = 0;

 protected:
  ~HeroRunes() = default;
};

class PlayerManager : public PlayerSide {
 public:
  PlayerManager() : PlayerSide(engine::kTickUpdate | engine::kTickFixedUpdate) {
    followers_.reserve(kFollowersRoom);
  }

  static PlayerManager* Instance();

  // Once: becomes the Instance (ignored when one is set), builds the unit tables and the
  // companion-summoning skill.
  void Init();

  // The unit tables. The templates are inactive copies kept under this object, never played.
  // (dicAllUnitName, kind -> template name, is a field of PlayerSide.)
  UnitList unitBaceList;                       // template units with isUnit
  UnitList heroBaceList;                       // template units with isHero
  std::map<UnitName, SkillUnit> dicAllSkills;  // kind -> its skill set
  void InitUnitInfo();
  void NewSkillsDataInDec(UnitBace& unit);
  // The inactive object holding the template copies; nullptr before InitUnitInfo.
  engine::GameObject* UnitTemplates() const { return templateHolder.Get(); }

  Skill callFriends;                                  // the companion-summoning skill template
  std::string friendPrafe1, friendPrafe2, heroPrafe;  // chosen templates; empty until chosen
  void SetHeroPrafe(const UnitBace& unit);
  // friendsNum 0 or 1; any other number changes nothing.
  void SetFriendsPrafe(const UnitBace& unit, int friendsNum);

  // Hero() and isPlayerMove (seconds the player's stick still counts as moving the hero, counted
  // down each physics step and floored at 0) are PlayerSide's.
  // Assigns the hero and sets it up, showing its controls (nullptr clears it, hides the
  // controls and returns both bars).
  void SetHero(UnitBace* unit);
  void ShowJoystick(bool shown) override;

  // The auto modes, nested: all (also the lobby's choices) > battle (every skill, walking on to
  // the next room or the portal) > attack (the basic attack only, standing). All on at start.
  bool attackAuto = true;
  bool attackAutoBefor = false;  // attackAuto as it was when idle auto play switched on
  bool battleAuto = true;
  bool allAuto = true;
  // Between rooms: the neighbouring room the auto hero walks to (-1 until drawn for this
  // clearing), and whether it has been sent to the portal.
  int nextRoom = -1;
  bool isTransPort = false;
  // The room across one of the current room's doors, drawn uniformly; -1 outside a map.
  int GetRoomRandom();
  // The idle timer: unscaled seconds since the last press, and whether it switched auto on.
  float noTouchTime = 0.0f;
  bool isnoTouch = false;
  static constexpr float kNoTouchSeconds = 30.0f;
  // Idle auto play on (all three flags on, attack-only remembered) or off (restored).
  void SetNoTouch(bool isOn);
  // The primary pointer is over one of the auto toggles.
  bool IsBotton() const;
  // The stick's movement step of the hero (each physics step while the stick is shown).
  void PlayerMove();

  // The rune side of the hero set-up; `owner` is the object whose life the seam lasts.
  void SetHeroRunes(HeroRunes* runes, engine::ObjectHandle owner);

  // Puts the skill or ultimate (ranSkillType 1 or 2; 0 draws one) of a random hero kind into
  // `unit`'s `skillPos` slot (index -1) or that slot list's entry `index`.
  void ResetSkillWhenHeroChange(UnitBace& unit, SkillAni skillPos, int index, int ranSkillType);
  // Appends a copy of the summoning skill to the hero's item list when a companion is chosen.
  void AddFirendsSkill();
  // The summoning skill's action: one companion of each chosen template near the caster (or at
  // its sacrifice altar); at most four of one skill live at a time.
  void CallFriends(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Room battle start: companions leave for their owners and keep to the room's areas.
  void FriendsFllowHero();
  // Room cleared: the whole side may walk every area.
  void FriendsSetNavAllArea();
  // A companion index among `childCount` candidates that differs from lastNum (-1: any).
  int GetFriendsRandom(int lastNum, int childCount);
  // In the lobby: chooses a random hero candidate / a random companion candidate other than
  // the one at lastNum (-1: any) and returns its index (-1 outside the lobby or with none).
  void GetHeroRandom();
  int GetFriendsRandom(int lastNum);
  // In the lobby: fills the empty companion slots at random, two different candidates when
  // both are empty.
  void ChooseMissingFriends();

  // Targeting: the hero's target, re-chosen each physics step.
  UnitBace* Target() const { return target.Get(); }
  void SetTarget(UnitBace* value);
  // The target the targeting rules give `unit` now, or nullptr.
  UnitBace* SetTargetForUnit(UnitBace* unit) override;
  void FindTarget();
  // The refresh of every unit's target, once per physics step.
  void RefreshTargets();
  void SetTargetForEnemy();
  void SetTargetForFriendly();
  float distance_min = 10000.0f;

  // The hero's and the target's bars (a UnitBar on each): taken from the pool when missing and
  // pointed at their unit; returned to it when the hero or the target is cleared or the unit
  // falls.
  engine::ObjectHandle playerBar, targetBar;
  void InitPlayerBar(UnitBace* unit);
  void InitTargetBar(UnitBace* unit);
  void DestroyPlayerBarByPool();
  void DestroyTargetBarByPool();

  // Each frame: the idle timer.
  void Update() override;
  // Each physics step: targeting, the hero's AI as the auto modes want it with its home point,
  // the stick's countdown, the lobby's auto choices and the stick's movement step.
  void FixedUpdate() override;
  void Read(const engine::FieldReader& /*fields*/) {}

 private:
  // FriendsFllowHero's snapshot of the friends, kept with its room between rooms.
  static constexpr size_t kFollowersRoom = 64;
  UnitList followers_;
  bool ValidFor(const UnitBace& unit, const UnitBace* candidate) const;
  bool Visible(const UnitBace* candidate, const UnitBace* self) const;
  // The hero's AI attached, attack-only or detached as the auto flags want, and its home point.
  void HeroAutoStep(UnitBace& unit);
  UnitBace* FirstVisible(const UnitList& list, const UnitBace* self);
  // Gives `unit` the target the rules choose now, when that differs from its own.
  void Retarget(UnitBace& unit);
  void TrackRegistries(const GameManager& gm);
  // `list`'s membership through the index of that registry where there is one.
  bool InRegistry(const GameManager& gm, const ColliderList& list,
                  const engine::Collider* col) const;
  void SummonFriend(UnitBace& my, const std::string& prafe, Skill& skill, const SkillRef& record);

  engine::Ref<UnitBace> target;
  engine::ObjectHandle templateHolder;
  HeroRunes* heroRunes = nullptr;
  engine::ObjectHandle heroRunesOwner;

  // The targeting refresh's look-ups (see player_manager_targeting.cpp).
  RegistryIndex<engine::Collider> enemyVolumes_, friendVolumes_, untouchable_;
  RegistryIndex<UnitBace> enemyUnits_, friendUnits_;
  // The first two attackable units of `list` in order, once `known`; kept during one refresh
  // until a target change.
  struct Fallback {
    const UnitList* list = nullptr;
    bool known = false;
    UnitBace* first = nullptr;
    UnitBace* second = nullptr;
  };
  Fallback enemyFallback_, friendFallback_;
  bool refreshing_ = false;
  mutable std::vector<engine::UiHit> uiHits_;  // IsBotton's ray cast, kept for its capacity
};

}  // namespace game
