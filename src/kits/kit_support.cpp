/*
 * Looks up and fills skill records for the kits and lands blinking units on walkable ground. Fill
 * is the one place where a table row becomes a record, shared by RenewSkill and MakeSkill.
 */
#include "kits/kit_support.h"

#include <algorithm>
#include <memory>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

// Compares addresses, not contents, so a copy of a held record is not found.
SkillRef RecordOf(UnitBace& my, const Skill& skill) {
  for (SkillAni slot :
       {SkillAni::passive, SkillAni::attack, SkillAni::skill, SkillAni::ultimate, SkillAni::item}) {
    if (my.SlotRecord(slot).get() == &skill) return my.SlotRecord(slot);
    for (const SkillRef& listed : my.SlotList(slot)) {
      if (listed.get() == &skill) return listed;
    }
  }
  return nullptr;
}

namespace {

// Writes only what a row carries; running state such as nowChargePara must already be at its
// initial value, which is why RenewSkill resets the record first.
void Fill(Skill& s, const SkillRow& row) {
  s.skillName = row.name;
  s.spell = row.spell;
  s.skillAni = row.slot;
  s.aiType = row.aiType;
  s.spellDistance = row.spellDistance;
  s.max = row.max;
  s.cost = row.cost;
  s.coolTime = row.coolTime;
  s.keepTime = row.keepTime;
  s.chargePara = row.chargePara;
  s.canMoveDontBreak = row.canMoveDontBreak;
  s.isAssDir = row.isAssDir;
  s.skill = row.skill;
  s.inIt = row.inIt;
  s.desIt = row.desIt;
}

}  // namespace

Skill& RenewSkill(SkillRef& slot, const SkillRow& row) {
  Skill& s = RenewSkill(slot);
  Fill(s, row);
  return s;
}

SkillRef MakeSkill(const SkillRow& row) {
  auto s = std::make_shared<Skill>();
  Fill(*s, row);
  return s;
}

void LandAt(UnitBace& my, glm::vec3 point) {
  point.y = 0.0f;
  const engine::Navigation* mesh = my.Object().GetWorld().Find<engine::Navigation>();
  if (mesh && mesh->HasMesh()) {
    // Reaching as far as the unit's own spot: a unit standing on the mesh always finds a point.
    const glm::vec3 from = my.Trans().Position();
    // From (0, 0) to (12, 5) the distance is 13, so the search reaches 13 units, or kPlaceReach if
    // that is larger.
    const float reach =
        std::max(engine::Navigation::kPlaceReach,
                 glm::distance(glm::vec2(from.x, from.z), glm::vec2(point.x, point.z)));
    const engine::NavMeshAgent* agent = my.nav.Get();
    engine::NavHit hit;
    // A unit without an agent searches with mask -1, which has every area bit set. On a miss the
    // unit has not been moved yet, so it simply stays.
    if (!mesh->SamplePosition(point, reach, agent ? agent->AreaMask() : -1, hit)) return;
    point = {hit.position.x, 0.0f, hit.position.z};
  }
  my.Trans().SetPosition(point);
}

}  // namespace game
