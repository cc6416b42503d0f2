// Grass concealment of a unit: entering and leaving grass volumes (tufts and the hero's light),
// the concealment check, and how the hidden state shows (layers for enemies, a tint for
// friends).

#include <algorithm>
#include <glm/glm.hpp>

#include "units/grass_item_ctrl.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {
namespace {

// Doubles as the switch for friends: SetInGrassLayer compares its argument with this value to
// choose between the grass tint and the default one.
constexpr int kGrassLayer = 9;
constexpr int kSeenLayer = 0;

// The loop covers direct children only; it does not walk down to their own children.
void SetLayerOfBuff(engine::GameObject& buff, int layer) {
  buff.SetLayer(layer);
  for (engine::Transform* child : buff.Trans().Children()) child->Object().SetLayer(layer);
}

}  // namespace

// Volumes may overlap, so entries are counted and the newest one becomes GrassOfEnter: entering A
// and then B leaves a count of 2 and B. The check comes last because it reads both. A volume
// without a GrassItemCtrl is counted but not listed.
void UnitBace::OnUnitEnterGrass(engine::Transform* grass, GrassItemCtrl* grassItemCtrl) {
  GrassOfEnter = grass ? grass->Object().Handle() : engine::ObjectHandle{};
  ++_grassEnterCounter;
  if (grassItemCtrl) grassList.emplace_back(grassItemCtrl);
  CheckGrassStates();
}

void UnitBace::OnUnitExitGrass(engine::Transform* grass, GrassItemCtrl* grassItemCtrl) {
  // An exit arriving after ClearGrass has zeroed the count must not take it to -1: the next entry
  // would then give 0, and CheckGrassStates would return without hiding the unit.
  _grassEnterCounter = std::max(_grassEnterCounter - 1, 0);
  if (grassItemCtrl) {
    // Matches by pointer and removes a single entry, so a tuft listed twice needs two exits.
    auto entry =
        std::find_if(grassList.begin(), grassList.end(),
                     [&](const engine::Ref<GrassItemCtrl>& g) { return g.Raw() == grassItemCtrl; });
    if (entry != grassList.end()) grassList.erase(entry);
  }
  if (_grassEnterCounter > 0) return;  // still in grass: the next check decides
  if (grass && GrassOfEnter == grass->Object().Handle()) GrassOfEnter = {};
  if (isInsideGrass) ViewInGrass("left");
}

void UnitBace::ClearGrass() {
  GrassOfEnter = {};
  _grassEnterCounter = 0;
  if (isInsideGrass) ViewInGrass("cleared");
  engine::Collider* volume = col.Raw();
  for (const engine::Ref<GrassItemCtrl>& tuft : grassList) {
    if (GrassItemCtrl* t = tuft.Get()) t->ExitCollider(volume);
  }
  grassList.clear();
}

// Looks for a reason to be seen, in the order dead, cast, opponent; the first found wins and is
// what gets logged. With no reason the unit is hidden.
void UnitBace::CheckGrassStates() {
  if (_grassEnterCounter <= 0) return;
  const char* reason = nullptr;
  if (Hp() <= 0) {
    reason = "dead";
  } else if (lastSkillTimer > 0.0f) {
    // SkillTimer counts this down step by step, so a cast keeps the unit visible until the timer
    // has run out.
    reason = "cast";
  } else if (GameManager* gm = GameManager::Instance(); gm && enemyGroup && GrassOfEnter) {
    const glm::vec3 here = Trans().Position();
    const UnitList& opponents = gm->ChangeNpcList(gm->*enemyGroup);
    for (size_t i = 0; i < opponents.size(); ++i) {
      const UnitBace* other = opponents[i].Get();
      if (!other || other == this || !(other->GrassOfEnter == GrassOfEnter)) continue;
      // The reach is the opponent's warningDefault, not this unit's, and the limit is inclusive:
      // at distance 4, an opponent with 5 reveals the unit and one with 3 does not.
      if (glm::distance(here, other->Trans().Position()) <=
          static_cast<float>(other->warningDefault)) {
        reason = "opponent";
        break;
      }
    }
  }
  if (reason) {
    if (isInsideGrass) ViewInGrass(reason);
    return;
  }
  // Runs again on each check that finds no reason, so the layer also reaches buffs gained since
  // the last one; HideInGrass logs only the change from seen to hidden.
  HideInGrass();
}

// Only units in the enemy list can be hidden from the player; a friend in grass is merely tinted,
// so the answer for it is false.
bool UnitBace::HiddenFromPlayer() const {
  if (!isInsideGrass) return false;
  const GameManager* gm = GameManager::Instance();
  return gm && gm->enemyList.Holds(col.Get());
}

void UnitBace::HideInGrass() {
  const bool was = isInsideGrass;
  isInsideGrass = true;
  SetInGrassLayer(kGrassLayer);
  if (!was) LogGrass(*this, true, "grass");
}

void UnitBace::ViewInGrass(const char* reason) {
  const bool was = isInsideGrass;
  isInsideGrass = false;
  SetInGrassLayer(kSeenLayer);
  if (was) LogGrass(*this, false, reason);
}

// Applies the look only; the callers set isInsideGrass beforehand. A unit in neither list keeps
// its look. Enemies change layer on their parts, shadow and buffs, and handles whose object is
// gone are skipped.
void UnitBace::SetInGrassLayer(int layerNum) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  engine::Collider* volume = col.Raw();
  if (gm->enemyList.Holds(volume)) {
    for (const engine::ObjectHandle& handle : materObjList) {
      if (engine::GameObject* part = handle.Get()) part->SetLayer(layerNum);
    }
    if (engine::GameObject* marker = shadow.Get()) marker->SetLayer(layerNum);
    for (auto& [name, buff] : BuffDic) {
      if (UnitBuff* b = buff.Base()) SetLayerOfBuff(b->Object(), layerNum);
    }
  } else if (gm->friendsList.Holds(volume)) {
    if (layerNum == kGrassLayer) {
      SetMaterialColor(gm->ColorInGrass, 1.0f);
    } else {
      // Returns to the colours last stored by SetMaterialColorDefult, so a default changed while
      // the unit was hidden shows from here on.
      SetMaterialColor(colorDefult, colorRimSize);
    }
  }
}

}  // namespace game
