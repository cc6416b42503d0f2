// The player manager's unit tables and the set-up of a newly assigned hero.

#include "control/player_manager.h"

#include <typeinfo>

#include "control/ai_base.h"
#include "control/hero_controls.h"
#include "control/joystick.h"
#include "core/lobby_state.h"
#include "core/pool_manager.h"
#include "platform/data/template_library.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_bar.h"

namespace game {

PlayerManager* PlayerManager::Instance() {
  PlayerSide* side = PlayerSide::Current();
  // Asked many times a step: the exact class is told without a cast through the hierarchy.
  if (side && typeid(*side) == typeid(PlayerManager)) return static_cast<PlayerManager*>(side);
  // Reached with no side at all, where casting a null pointer gives nullptr, and with a side of
  // another class, which passes only if it derives from PlayerManager.
  return dynamic_cast<PlayerManager*>(side);
}

void PlayerManager::Init() {
  // A manager that does not become the current one stops here, with its tables and callFriends
  // left unfilled.
  if (!BecomeCurrent()) return;
  Object().GetWorld().Get<engine::Input>();  // read every frame: made now, not in play
  InitUnitInfo();
  callFriends = Skill{};
  callFriends.skillName = SkillName::仲間召喚;
  callFriends.spell = SpellType::click;
  callFriends.skillAni = SkillAni::item;
  callFriends.aiType = AiType::runAway;
  callFriends.coolTime = 3.0f;
  callFriends.useTimes = callFriends.nowUseTimes = 2;
  // The action is bound to this manager, so the skill must not be cast once the manager is gone.
  callFriends.skill = SkillOperation::Of<&PlayerManager::CallFriends>(this);
}

void PlayerManager::NewSkillsDataInDec(UnitBace& unit) {
  SkillUnit skills;
  unit.InitSkill(skills);
  // A kind met twice keeps the skill set of the later template.
  dicAllSkills[unit.unitName] = std::move(skills);
}

void PlayerManager::InitUnitInfo() {
  dicAllSkills.clear();
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  engine::World& world = Object().GetWorld();
  // The templates live under an inactive holder, so they never wake, tick or collide.
  engine::GameObject* holder = templateHolder.Get();
  if (!holder) {
    holder = &world.CreateObject("UnitTemplates", &Trans());
    // Switched off before any copy is made under it, so no template is active even for a moment.
    holder->SetActive(false);
    templateHolder = holder->Handle();
  }
  auto& templates = world.Get<engine::TemplateLibrary>();
  for (const std::string& name : gm->GameConf.unitList) {
    if (name.empty() || !templates.Has(name)) continue;
    engine::GameObject* copy = templates.Instantiate(name, &holder->Trans());
    UnitBace* u = copy ? copy->GetComponent<UnitBace>() : nullptr;
    if (!u) continue;
    // Files the skills under unitName before InitBefor runs, so the template itself must already
    // carry its kind.
    NewSkillsDataInDec(*u);
    u->InitBefor();
    if (u->isUnit) unitBaceList.emplace_back(u);
    if (u->isHero) heroBaceList.emplace_back(u);
    // Kinds marked no get no template name, though their skills are filed above. When two
    // templates share a kind, the later name wins.
    if (u->unitName != UnitName::no) dicAllUnitName[u->unitName] = name;
  }
}

void PlayerManager::SetHeroPrafe(const UnitBace& unit) {
  // A kind that is not in the table gets an empty entry from operator[], so heroPrafe then becomes
  // empty, which reads as not chosen.
  heroPrafe = dicAllUnitName[unit.unitName];
}

void PlayerManager::SetFriendsPrafe(const UnitBace& unit, int friendsNum) {
  if (friendsNum == 0) friendPrafe1 = dicAllUnitName[unit.unitName];
  if (friendsNum == 1) friendPrafe2 = dicAllUnitName[unit.unitName];
}

void PlayerManager::SetHeroRunes(HeroRunes* runes, engine::ObjectHandle owner) {
  heroRunes = runes;
  // The owner's handle stands for the life of the raw runes pointer: SetHero uses the pointer only
  // while the handle still finds its object.
  heroRunesOwner = runes ? owner : engine::ObjectHandle{};
}

void PlayerManager::SetHero(UnitBace* unit) {
  hero = unit;
  if (!unit) {
    if (HeroControls* controls = HeroControls::Current()) controls->ShowHeroControls(false);
    DestroyPlayerBarByPool();
    DestroyTargetBarByPool();
    return;
  }
  // The bonuses are added to the unit's present values, so assigning the same unit again would add
  // them again.
  unit->SetMove(unit->Move() + 100);
  unit->critAttack += 0.1f;
  unit->dodge += 0.1f;
  heroPrafe = dicAllUnitName[unit->unitName];
  if (GameManager* gm = GameManager::Instance()) unit->SetGroup(&gm->friendsList);
  if (!InLobby()) {
    // A ranSkillType of 0 lets the call draw between skill and ultimate. It may also leave the
    // slot as it was, for instance with no hero kinds loaded, so the next line tests the item
    // first.
    ResetSkillWhenHeroChange(*unit, SkillAni::item, -1, 0);
    if (unit->skills.item) unit->skills.item->useTimes = unit->skills.item->nowUseTimes = 4;
    // Works on the hero member rather than on a parameter, so hero has to be assigned before this.
    AddFirendsSkill();
  }
  HeroRunes* runes = heroRunesOwner.Get() ? heroRunes : nullptr;
  if (runes) runes->ResetDicRunesWhenHeroChange();
  // Comes after the skill changes because a button looks its skill up in the hero's set when it is
  // bound and keeps that one; a later replacement would not reach it.
  if (HeroControls* controls = HeroControls::Current()) controls->ShowHeroControls(true);
  InitPlayerBar(unit);
  if (runes && runes->IsFirstPlay()) {
    // The first run of a new install starts stronger.
    unit->attack += 50;
    unit->SetAttackSpeed(unit->AttackSpeed() + 0.8f);
    // The maximum is raised before the refill, so the hero starts full at the new value: an hpMax
    // of 300 becomes 500, and so does the Hp. The Mp below follows the same order.
    unit->hpMax += 200;
    unit->SetHp(unit->hpMax);
    unit->mpMax += 500;
    unit->SetMp(unit->mpMax);
    unit->restoreMp += 20;
  }
}

void PlayerManager::ShowJoystick(bool shown) {
  if (Joystick* stick = Joystick::Instance()) stick->Show(shown);
}

void PlayerManager::ResetSkillWhenHeroChange(UnitBace& unit, SkillAni skillPos, int index,
                                             int ranSkillType) {
  engine::Random& rng = Object().GetWorld().Rng();
  // The upper bound is left out of the draw, so this gives 1 or 2; the index draw below relies on
  // the same rule to stay inside the list.
  if (ranSkillType == 0) ranSkillType = rng.Range(1, 3);
  if (heroBaceList.empty()) return;
  const UnitBace* kind =
      heroBaceList[static_cast<size_t>(rng.Range(0, static_cast<int>(heroBaceList.size())))].Get();
  if (!kind) return;
  SkillUnit& set = dicAllSkills[kind->unitName];
  // The nullptr arm makes the whole expression a temporary SkillRef, which the reference keeps
  // alive to the end of the function. Types other than 1 and 2 end as null and change nothing.
  const SkillRef& chosen = ranSkillType == 2   ? set.ultimate
                           : ranSkillType == 1 ? set.skill
                                               : nullptr;
  if (!chosen) return;
  unit.ChangSkill(*chosen, skillPos, false, index);
}

void PlayerManager::AddFirendsSkill() {
  if (!hero || (friendPrafe1.empty() && friendPrafe2.empty())) return;
  hero->ChangSkill(callFriends, SkillAni::item, true, -1);
  // Room for the companions it calls, so a call in play allocates nothing.
  for (const SkillRef& s : hero->skills.itemList) {
    if (s && s->skillName == SkillName::仲間召喚) s->effList.reserve(8);
  }
}

namespace {

// A bar from the pool (the catalogue's NpcBar), or none when there is no game manager or the
// template carries no bar.
engine::ObjectHandle TakeBar() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return {};
  engine::Transform* node = PoolManager::Instance().GetObj(gm->GameConf.NpcBar);
  return node ? node->Object().Handle() : engine::ObjectHandle{};
}

UnitBar* BarOf(const engine::ObjectHandle& handle) {
  engine::GameObject* object = handle.Get();
  return object ? object->GetComponent<UnitBar>() : nullptr;
}

// Returns the bar to the pool: through the bar itself, or parked as it is when its template
// carries no bar behaviour.
void ParkBar(const engine::ObjectHandle& handle) {
  if (UnitBar* bar = BarOf(handle)) {
    bar->DestroyNpcBarByPool();
  } else if (engine::GameObject* object = handle.Get()) {
    object->SetActive(false);
    PoolManager::Instance().PushObj(object->Trans());
  }
}

}  // namespace

void PlayerManager::InitPlayerBar(UnitBace* unit) {
  // A bar that still exists is kept and only pointed at the new unit, so changing the unit takes
  // no second bar from the pool.
  if (!playerBar.Get()) playerBar = TakeBar();
  if (UnitBar* bar = BarOf(playerBar)) bar->InitTarget(unit);
}

void PlayerManager::InitTargetBar(UnitBace* unit) {
  if (!targetBar.Get()) targetBar = TakeBar();
  if (UnitBar* bar = BarOf(targetBar)) bar->InitTarget(unit);
}

void PlayerManager::DestroyPlayerBarByPool() {
  // The member is cleared before the bar is parked, so code run by the parking finds no bar here
  // and cannot return it twice. An empty handle makes ParkBar do nothing.
  const engine::ObjectHandle bar = playerBar;
  playerBar = {};
  ParkBar(bar);
}

void PlayerManager::DestroyTargetBarByPool() {
  const engine::ObjectHandle bar = targetBar;
  targetBar = {};
  ParkBar(bar);
}

void PlayerManager::GetHeroRandom() {
  LobbyState* lobby = LobbyState::Current();
  if (!lobby) return;
  const int count = lobby->HeroCandidateCount();
  if (count <= 0) return;
  lobby->ChooseHero(Object().GetWorld().Rng().Range(0, count));
}

int PlayerManager::GetFriendsRandom(int lastNum) {
  LobbyState* lobby = LobbyState::Current();
  if (!lobby) return -1;
  const int count = lobby->FriendCandidateCount();
  if (count <= 0) return -1;
  const int index = GetFriendsRandom(lastNum, count);
  lobby->ChooseFriend(index);
  return index;
}

void PlayerManager::ChooseMissingFriends() {
  const LobbyState* lobby = LobbyState::Current();
  if (!lobby) return;
  const int empty = lobby->EmptyFriendSlots();
  if (empty >= 2) {
    // The inner call runs first and its index becomes the one the outer call avoids; an inner -1
    // would leave the outer draw unrestricted.
    GetFriendsRandom(GetFriendsRandom(-1));
  } else if (empty == 1) {
    GetFriendsRandom(-1);
  }
}

int PlayerManager::GetFriendsRandom(int lastNum, int childCount) {
  engine::Random& rng = Object().GetWorld().Rng();
  int index = rng.Range(0, childCount);
  // A repeat is drawn again from the indexes below lastNum: with lastNum 3 of 5 candidates a
  // second 3 turns into 0, 1 or 2. Only a lastNum of 0 has nothing below it, and the draw then
  // moves to the indexes above.
  if (lastNum != -1 && index == lastNum) {
    index = rng.Range(0, lastNum);
    if (index == lastNum) index = rng.Range(lastNum + 1, childCount);
  }
  return index;
}

}  // namespace game
