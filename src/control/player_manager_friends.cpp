// Companions: the summoning skill's action and the moves that bring companions to the hero.

#include <glm/glm.hpp>

#include "control/ai_base.h"
#include "control/buff_summon_altar.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/pool_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {
namespace {

// The caster's own record of `skill`, so that summons can name the skill that made them.
SkillRef RecordOf(UnitBace& unit, const Skill& skill) {
  const SkillUnit& set = unit.skills;
  // The match is by address, so an equal copy of the skill held elsewhere finds no record. The
  // single slots are tried before the lists.
  for (const SkillRef* slot : {&set.item, &set.skill, &set.ultimate, &set.attack, &set.passive}) {
    if (slot->get() == &skill) return *slot;
  }
  for (const auto* list :
       {&set.itemList, &set.skillList, &set.ultimateList, &set.attackList, &set.passiveList}) {
    for (const SkillRef& s : *list) {
      if (s.get() == &skill) return s;
    }
  }
  return nullptr;
}

// Null means an ordinary summon: no manager, no rune name configured, or a buff that is not a
// BuffSummonAltar. SummonFriend branches on this for the place, the facing and the AI.
const BuffSummonAltar* SacrificeOf(const UnitBace& unit) {
  const GameManager* gm = GameManager::Instance();
  if (!gm || gm->GameConf.runeBuff.RuneSacrifice.empty()) return nullptr;
  return dynamic_cast<const BuffSummonAltar*>(
      unit.CheckBuffToGet(gm->GameConf.runeBuff.RuneSacrifice));
}

// Dropping the height makes distances count along the ground only and puts every spot computed
// from it at y = 0.
glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

void PlayerManager::CallFriends(UnitBace* my, UnitBace* /*target*/, Skill& skill,
                                SkillPara& /*skillPara*/) {
  if (!my) return;
  if (AudioManager* audio = AudioManager::Instance(); audio && !my->weaponAudio.empty()) {
    audio->PlayEFAudio(my->weaponAudio);
  }
  const SkillRef record = RecordOf(*my, skill);
  // Each configured name summons one unit, so two names give two summons per cast, and each passes
  // the limit in SummonFriend by itself.
  for (const std::string* prafe : {&friendPrafe1, &friendPrafe2}) {
    if (!prafe->empty()) SummonFriend(*my, *prafe, skill, record);
  }
}

void PlayerManager::SummonFriend(UnitBace& my, const std::string& prafe, Skill& skill,
                                 const SkillRef& record) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  engine::World& world = Object().GetWorld();
  engine::Random& rng = world.Rng();
  const BuffSummonAltar* sacrifice = SacrificeOf(my);
  PoolManager& pool = PoolManager::Instance();
  engine::Transform* effect = pool.GetObj(gm->GameConf.effects.SpawnMagicShort);

  // The flattened random offset lands at most 3 units from the caster.
  glm::vec3 spot = Flat(my.Trans().Position()) + 3.0f * Flat(rng.InsideUnitSphere());
  if (sacrifice) {
    const glm::vec3 altar = Flat(sacrifice->position);
    // A spot near the altar is kept and a farther one is drawn again around it: 1.7 units away
    // stays, 2.0 is replaced by a point at most 1.5 away.
    if (glm::distance(spot, altar) > 1.8f) spot = altar + 1.5f * Flat(rng.InsideUnitSphere());
  }
  if (effect) effect->SetPosition(spot);

  engine::Transform* node = pool.GetObj(prafe);
  UnitBace* friendUnit = node ? node->Object().GetComponent<UnitBace>() : nullptr;
  if (!friendUnit) return;
  friendUnit->Init();
  // The agent is switched off before the node is moved, so that it does not steer the unit while
  // it is being placed.
  if (friendUnit->nav) friendUnit->nav->SetEnabled(false);
  node->SetPosition(spot);
  if (sacrifice) {
    const glm::vec3 toAltar = Flat(sacrifice->position) - spot;
    // A summon standing exactly on the altar has no direction to face and keeps its rotation.
    // Otherwise yaw 0 looks along +z, so an altar straight along +x gives atan2(1, 0), or 90
    // degrees.
    if (glm::dot(toAltar, toAltar) > 0.0f) {
      const float yaw = glm::degrees(std::atan2(toAltar.x, toAltar.z));
      node->SetEulerAngles({0.0f, yaw, 0.0f});
    }
  }
  friendUnit->SetGroup(&gm->friendsList);
  friendUnit->SetOwner(&my);
  if (!sacrifice && friendUnit->ai) friendUnit->ai->Init(nullptr);
  world.KeepAlive(node->Object());
  friendUnit->swpanSkill = record;
  LogSpawn(*friendUnit, "friends");
  // The size is tested before the new summon is added, so the list settles at four: with four
  // entries the oldest is ended, three remain and the push makes four again.
  if (skill.effList.size() > 3) {
    // The front object is remembered because its death may already take it off the list; erasing
    // without comparing again would then drop the next summon too.
    engine::GameObject* oldest = skill.effList.front().Get();
    UnitBace* old = oldest ? oldest->GetComponent<UnitBace>() : nullptr;
    if (old) {
      old->ToDeathUseEff();
    }
    // A summon whose death did not take it off the list (or is gone) leaves it here.
    if (!skill.effList.empty() && skill.effList.front().Get() == oldest) {
      skill.effList.erase(skill.effList.begin());
    }
  }
  skill.effList.push_back(node->Object().Handle());
}

void PlayerManager::FriendsFllowHero() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->friendsBaceList.size() <= 1) return;
  followers_ = gm->friendsBaceList;  // a snapshot: moving units changes nothing here
  for (const auto& f : followers_) {
    UnitBace* u = f.Get();
    if (!u || u == hero.Get()) continue;
    if (u->nav) u->nav->SetEnabled(false);
    // A companion without an owner is handed to the hero and marked as having lost its owner. With
    // no hero either, it stays where it is and only its agent is set up again.
    if (!u->Owner() && hero) {
      u->SetOwner(hero.Get());
      u->SetOwnerDead(true);
    }
    if (UnitBace* owner = u->Owner()) {
      const glm::vec3 at = owner->Trans().Position();
      u->Trans().SetPosition(at);
      // The home point moves along with the unit, or its AI would walk back to the old place when
      // it has no one to fight.
      if (u->ai) u->ai->backPos = at;
    }
    if (u->nav) {
      // The mask is set while the agent is still off, so it starts at the new position with the
      // right areas.
      u->nav->SetAreaMask(gm->GetAreaMaskIndex());
      u->nav->SetEnabled(true);
    }
  }
}

// A mask of -1 has every bit set and so permits all areas; it holds until FriendsFllowHero next
// sets the manager's mask.
void PlayerManager::FriendsSetNavAllArea() {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (const auto& f : gm->friendsBaceList) {
    if (UnitBace* u = f.Get(); u && u->nav) u->nav->SetAreaMask(-1);
  }
}

}  // namespace game
